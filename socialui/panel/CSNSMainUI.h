/*
 * Declares the panel as one object that listens to many sources through small nested sinks, each
 * of which forwards to a private handler. The sinks are members and are handed to the controls and
 * objects gathered in Held, so they have to outlive that group; the order of the members takes
 * care of this. Initialize fills most of Held, the first ShowPanel adds the views and the page
 * style, and Uninitialize empties it. The few plain fields beside it hold borrowed pointers, the
 * font, the icon and the state of closing, page building and the chooser's look.
 */
#pragma once
// The social main panel (class 0x9071): a skinned dialog with a top strip (messenger-friends and
// settings buttons), one multi-list page per playmate group (a CPlaymataListView each) and an
// extra page, the ranking chooser in the page header and a VIP bar at the bottom; beside it the
// brief card, the game-list tip, the context menu and the messenger-friends picker. The close box
// only hides it, and once the user closed it the hall showing its windows again leaves it hidden
// until the next ShowPanel.
//
//   panel->Initialize(hallWindow, crossQuery, friendProvider);
//   panel->ShowPanel(true);     // pages built on the first show
//   panel->ClosePanel();
//   panel->Uninitialize();
#include <cstdint>
#include <memory>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/StyledSkinControl.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/IMultiListPageStyle.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "socialui/interfaces/IPlaymataListView.h"
#include "socialui/interfaces/IPlaymataListViewEvent.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"
#include "socialui/interfaces/ISNSContextMenu.h"
#include "socialui/interfaces/ISNSGameListTips.h"
#include "socialui/interfaces/ISNSGameListTipsEvent.h"
#include "socialui/interfaces/ISNSMainUI.h"
#include "socialui/interfaces/ISNSMainUIEvent.h"
#include "socialui/interfaces/ISNSRankMenu.h"
#include "socialui/interfaces/ISNSRankMenuEvent.h"
#include "socialui/interfaces/ISNSTelluFriendsDlg.h"

class ISNSRelationshipManager;

// The sinks and Held point back to this object, so it has to stay at one address for as long as
// anything is built. The class is final, so the Uninitialize called from the destructor is the one
// defined here.
class CSNSMainUI final : public ILogicObjectImpl<kSNSMainUIClassId, 1, CSNSMainUI,
                                                 IEventProducerImpl<CSNSMainUI, ISNSMainUIEvent, ISNSMainUI>>,
                         public GDIHelper<CSNSMainUI>,
                         public TUIControlManager<CSNSMainUI> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSMainUI";
    using ILogicObjectImpl::IsValid;
    // The ids go to the controls when their windows are created. Button clicks are told apart by
    // pointer, the link by its id.
    static constexpr uint32_t kSettingButtonId = 1;
    static constexpr uint32_t kTelluFriendButtonId = 2;
    static constexpr uint32_t kVipIconId = 10;
    static constexpr uint32_t kVipTextId = 11;
    static constexpr uint32_t kVipButtonId = 12;
    // The ranking chooser's look: 0 normal, 1 hover, 2 selected, 3 list open.
    enum LookState : int32_t { kNormal = 0, kHover = 1, kSelected = 2, kListOpen = 3 };

    CSNSMainUI();
    ~CSNSMainUI() override;

    // False means that a step of the build failed. What was built before it is kept, and
    // Uninitialize is still needed to give it back.
    bool Initialize(HWND parent, ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) override;
    void Uninitialize() override;
    // Does not look at its argument. It also clears the closed state, which lets the hall's show
    // events act on the panel again.
    void ShowPanel(bool show) override;
    void ClosePanel() override;

    // What tests read.
    ISkinDlg* DialogForTesting() const { return m_held->dialog.get(); }
    // These accessors return null while the part has not been built, and again after a build that
    // did not reach it.
    ISkinWnd* FrameForTesting() const { return m_held->frame.get(); }
    ISkinMultiList* MultiListForTesting() const { return m_held->multiList.get(); }
    ISkinButton* StripButtonForTesting(uint32_t id) const;
    ISkinHyperLink* VipTextForTesting() const { return m_held->vipText.get(); }
    ISkinButton* VipButtonForTesting() const { return m_held->vipButton.get(); }
    ISNSRankMenu* RankMenuForTesting() const { return m_held->rank.get(); }
    ISNSTelluFriendsDlg* PickerForTesting() const { return m_held->picker.get(); }
    IPlaymateInfoPanelDisplay* PaneForTesting() const { return m_held->pane.get(); }
    size_t ViewCountForTesting() const { return m_held->views.size(); }
    // Null for an index past the last view.
    IPlaymataListView* ViewForTesting(size_t index) const;
    int32_t LookStateForTesting() const { return m_lookState; }
    bool ClosedForTesting() const { return m_closed; }

private:
    // DefaultSink covers the dialog events that are not overridden here. Moving the dialog hides
    // the brief card unless the pointer is over it, since the card would otherwise stay behind at
    // the old place.
    class DlgSink final : public DefaultSink<ISkinDlgEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnQueryClose(ISkinWindow*, int32_t* answer) override { owner().OnQueryClose(answer); }
        void OnAppearanceChanged(ISkinWindow*) override { owner().OnAppearanceChanged(); }
        void OnMoved(ISkinWindow*) override { owner().HideCardUnlessHovered(); }
        void OnActivated(ISkinWindow* dialog) override { owner().OnActivated(dialog); }
    };
    // Follows the hall's windows. Hiding leaves m_closed as it is, so the show or restore that
    // follows can bring the panel back.
    class VisibleSink final : public Sink<IVisibleControllerEvent> {
    public:
        using Sink::Sink;
        void OnHide() override { owner().ClosePanel(); }
        void OnShow() override { owner().OnHallShow(); }
        void OnRestore() override { owner().OnHallShow(); }
    };
    // Of these events just a successful update matters to the panel, and of those just the removal
    // of a playmate. The others have empty bodies.
    class RelationshipSink final : public Sink<ISNSRelationshipManagerEvent> {
    public:
        using Sink::Sink;
        void OnFetchRelationshipSuccess() override {}
        void OnUpdateRelationshipFail(const UpdateFailInfo*) override {}
        void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) override { owner().OnMoved(info); }
        void OnNotifyAddFriend(const AddFriendRequestInfo*) override {}
        void OnGroupChanged(uint32_t, bool) override {}
        void OnAddFromTelluFriendResult(int16_t, int16_t) override {}
    };
    // Passes on the offset or the flag and drops the other arguments; the header's rectangle is
    // read from the list itself when it is needed.
    class MultiListSink final : public Sink<ISkinMultiListEvent> {
    public:
        using Sink::Sink;
        void OnHeaderLayout(int32_t, int32_t, int32_t, int32_t, int32_t offset) override {
            owner().OnHeaderLayout(offset);
        }
        void OnHeaderHover(int32_t, int32_t flag) override { owner().OnHeaderHover(flag); }
        void OnHeaderLeave(int32_t, int32_t flag) override { owner().OnHeaderLeave(flag); }
        void OnHeaderSelect(int32_t, int32_t flag) override { owner().OnHeaderSelect(flag); }
        void OnHeaderExpand(int32_t, int32_t flag) override { owner().OnHeaderExpand(flag); }
    };
    // One sink serves the settings, messenger-friends and VIP buttons, so the handler has to look
    // at the sender. The VIP icon has no sink and its clicks go nowhere.
    class ButtonSink final : public Sink<ISkinButtonEvent> {
    public:
        using Sink::Sink;
        void OnClick(ISkinWindow* button) override { owner().OnClick(button); }
        void OnMouseEnter(ISkinWindow*) override {}
        void OnMouseLeave(ISkinWindow*) override {}
    };
    // The entry belongs to the caller; the handler copies what it needs during the call.
    class TipsSink final : public Sink<ISNSGameListTipsEvent> {
    public:
        using Sink::Sink;
        void OnGameLinkClicked(const GameStatusDetail* entry) override { owner().OnGameLink(entry); }
    };
    // One sink is shared by all list views. The handler does not need to know which one fired,
    // because the uin is enough to find the playmate.
    class ViewSink final : public Sink<IPlaymataListViewEvent> {
    public:
        using Sink::Sink;
        void OnPlaymateSelected(uint32_t uin) override { owner().OnPlaymateSelected(uin); }
    };
    // The id alone decides what happens; the three values that come with it are ignored.
    class BroadcastSink final : public Sink<IGlobalEventBroadcastEvent> {
    public:
        using Sink::Sink;
        void OnGlobalEvent(uint32_t id, uint32_t, uint32_t, uint32_t) override { owner().OnGlobalEvent(id); }
    };
    class RankSink final : public Sink<ISNSRankMenuEvent> {
    public:
        using Sink::Sink;
        void OnRankChanged(int32_t group, uint32_t rankType) override { owner().OnRankChanged(group, rankType); }
    };
    // Attached to the frame and not to the body or the VIP bar, so the size seen by the handler is
    // the frame's.
    class WndSink final : public DefaultSink<ISkinWndEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnSize(ISkinWindow* window) override { owner().OnFrameSize(window); }
    };
    // The link reports a plain click as well as a link click. Just the link click acts, so one
    // press does not open the page twice.
    class LinkSink final : public Sink<ISkinHyperLinkEvent> {
    public:
        using Sink::Sink;
        void OnClick(ISkinWindow*) override {}
        void OnMouseEnter(ISkinWindow*) override {}
        void OnMouseLeave(ISkinWindow*) override {}
        void OnLinkClick(uint32_t controlId) override { owner().OnLinkClick(controlId); }
    };

    // Runs the Create functions below in order, except CreateVipBar, which Initialize calls by
    // itself because a failure there does not count.
    bool BuildChain(HWND parent);
    bool CreateFrame();
    bool CreateStripButtons();
    bool CreateMultiList();
    bool CreateRankMenu();
    bool CreateCompanions(HWND parent);
    void CreateVipBar();
    // On failure the holder passed in is either untouched or emptied, so it never keeps a button
    // without a window.
    bool MakeButton(StyledSkinControl<ISkinButton>& button, ISkinWindow* parent, uint32_t style, uint32_t id,
                    const RECT& rect, const char16_t* image, int32_t states);
    // The returned handle stays with the group and must not be released by the caller.
    HBITMAP Bitmap(const char16_t* path);
    void BuildPages();
    // Also the page index: BuildPages calls it with 0, 1, 2 and so on, so that each view meets the
    // page added for it.
    bool CreateListView(int32_t index);

    void OnQueryClose(int32_t* answer);
    void OnAppearanceChanged();
    void OnActivated(ISkinWindow* dialog);
    void OnHallShow();
    void PutOnTop();
    void HideCardUnlessHovered();
    void OnFrameSize(ISkinWindow* window);
    void OnClick(ISkinWindow* button);
    void OnLinkClick(uint32_t controlId);
    void OnPlaymateSelected(uint32_t uin);
    void OnGameLink(const GameStatusDetail* entry);
    void OnRankChanged(int32_t group, uint32_t rankType);
    void OnMoved(const UpdateSuccessInfo* info);
    void OnGlobalEvent(uint32_t id);
    void OnHeaderLayout(int32_t offset);
    void OnHeaderHover(int32_t flag);
    void OnHeaderLeave(int32_t flag);
    void OnHeaderSelect(int32_t flag);
    void OnHeaderExpand(int32_t flag);
    void SetLook(int32_t state);

    // The sinks are declared before m_held. Members are destroyed in reverse order, so even
    // without a call to Uninitialize the controls go first and cannot call a sink that no longer
    // exists.
    DlgSink m_dlgSink{this};
    VisibleSink m_visibleSink{this};
    RelationshipSink m_relationshipSink{this};
    MultiListSink m_multiListSink{this};
    ButtonSink m_buttonSink{this};
    TipsSink m_tipsSink{this};
    ViewSink m_viewSink{this};
    BroadcastSink m_broadcastSink{this};
    RankSink m_rankSink{this};
    WndSink m_wndSink{this};
    LinkSink m_linkSink{this};

    ISNSCrossQuery* m_crossQuery = nullptr;               // borrowed
    // Null when Initialize got no cross query; users test it before each call.
    ISNSRelationshipManager* m_relationships = nullptr;   // borrowed, from the cross query
    ISNSTelluFriendProvider* m_friendProvider = nullptr;  // borrowed
    HFONT m_font = nullptr;                               // the GDI mix-in's
    // Loaded once by CreateFrame, and released by Uninitialize after the dialog that shows it is
    // gone.
    HICON m_icon = nullptr;
    // True from the start, so that a show event from the hall before the first ShowPanel brings
    // nothing up.
    bool m_closed = true;
    // Means that building was tried, not that it succeeded.
    bool m_viewsBuilt = false;
    int32_t m_lookState = kNormal;
    // The flag of the last expand event, or -1 when there was none or a select event came after
    // it. 0 makes kListOpen the resting look; other values make it kNormal.
    int32_t m_headerFlag = -1;

    // A list view with the panel's sink on it (off first).
    struct View {
        explicit View(IEvent* sink) : events(sink) {}
        HostObject<IPlaymataListView> view;
        ScopedSink<> events;
    };
    // The skin bitmaps the panel loaded, given back when the group goes.
    struct Bitmaps {
        // Keeps a reference to the panel, because the images are released through the panel's own
        // GDI helper. The group therefore has to go while the panel is still whole.
        explicit Bitmaps(CSNSMainUI& owner) : owner(owner) {}
        ~Bitmaps() {
            for (HBITMAP image : images) (void)owner.ReleaseSkinBitmap(image);
        }
        CSNSMainUI& owner;
        std::vector<HBITMAP> images;
    };
    // Everything Initialize and ShowPanel build, taken down in reverse declaration order: the
    // subscriptions, the context menu, the card, the relationship sink, the strip buttons, the
    // chooser, the list views (they borrow the multi-list), the multi-list, the game-list tip,
    // the picker, the VIP bar, the body and frame windows, the dialog, the bitmaps, the game proxy
    // and the extra page's style object.
    struct Held {
        // Pairs each control with the sink it reports to. Members missing from this list have no
        // listener, like the body and the VIP icon, or are observed through a separate ScopedSink,
        // like the chooser and the tip.
        explicit Held(CSNSMainUI& owner)
            : bitmaps(owner),
              dialog(&owner.m_dlgSink),
              frame(&owner.m_wndSink),
              vipText(&owner.m_linkSink),
              vipButton(&owner.m_buttonSink),
              multiList(&owner.m_multiListSink),
              rankEvents(&owner.m_rankSink),
              tipsEvents(&owner.m_tipsSink),
              settings(&owner.m_buttonSink),
              tellu(&owner.m_buttonSink),
              relationshipEvents(&owner.m_relationshipSink),
              visibility(&owner.m_visibleSink),
              broadcast(&owner.m_broadcastSink) {}
        FactoryObject<IMultiListPageStyle> pageStyle;
        // The function given here runs on whatever is held at teardown. The picker and the card
        // have one too; the tip, the chooser and the menu are held without one.
        HostObject<ISNSGameProxy> gameProxy{[](ISNSGameProxy* proxy) { proxy->Uninitialize(); }};
        // Declared before the windows and so destroyed after them: the images must last as long as
        // the controls that paint with them.
        Bitmaps bitmaps;
        StyledSkinControl<ISkinDlg> dialog;
        StyledSkinControl<ISkinWnd> frame;
        StyledSkinControl<ISkinWnd> body;
        StyledSkinControl<ISkinWnd> vipBar;
        StyledSkinControl<ISkinButton> vipIcon;
        StyledSkinControl<ISkinHyperLink> vipText;
        StyledSkinControl<ISkinButton> vipButton;
        HostObject<ISNSTelluFriendsDlg> picker{[](ISNSTelluFriendsDlg* picker) { picker->Uninitialize(); }};
        HostObject<ISNSGameListTips> tips;
        StyledSkinControl<ISkinMultiList> multiList;
        // The pointers keep each view at a fixed address when the vector grows.
        std::vector<std::unique_ptr<View>> views;
        HostObject<ISNSRankMenu> rank;
        // Declared after the object it listens to, so the listener comes off before that object is
        // released. tipsEvents stands after tips for the same reason.
        ScopedSink<> rankEvents;
        ScopedSink<> tipsEvents;
        StyledSkinControl<ISkinButton> settings;
        StyledSkinControl<ISkinButton> tellu;
        ScopedSink<> relationshipEvents;
        HostObject<IPlaymateInfoPanelDisplay> pane{[](IPlaymateInfoPanelDisplay* pane) { pane->Uninitialize(); }};
        HostObject<ISNSContextMenu> menu;
        // The two subscriptions come last and so end first, which keeps hall events from arriving
        // while the rest is being taken down.
        GlobalSubscription visibility;
        GlobalSubscription broadcast;
    };
    // Has to stay the last member: its constructor takes the addresses of the sinks above, and its
    // destruction has to come before theirs.
    HolderGroup<Held, CSNSMainUI> m_held{*this};
};
