/*
 * Declares a view that hears its events through nested sink classes, each of which forwards to a
 * method of the owning view. Many of these events end directly in Refresh; those that name a
 * player or a group first pass through a narrower method, such as RefreshIfMember or
 * OnRankChanged. Initialize receives the outside parts, and the scoped members at the end attach
 * the sinks. Row gestures arrive as row numbers and are handled by ShowCard, Join and
 * ShowGameList.
 */
#pragma once
// A playmate list view (class 0x9072): one group of the social panel as a page of the panel's
// multi-list, captioned "name[online/count]". Its owner-drawn list holds one row per member; each
// row is filled when drawn (nickname, status line, face, presence, VIP and badge marks and, in
// ranking mode, the rank) into the one SNSCellData the Harrik renderer reads. It refreshes on the
// social events that touch its group and routes the row gestures: the card, the game-list tip,
// joining (through the panel) and the context menu.
#include <array>
#include <cstdint>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/TStringManipulate.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/StyledSkinControl.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IDirTreeModel.h"
#include "platform/sdk/ILargeFaceImageList.h"
#include "platform/sdk/ISNSCellControlUI.h"
#include "platform/sdk/ISkinControls.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSGameProxyEvent.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "socialui/interfaces/IPlaymataListView.h"
#include "socialui/interfaces/IPlaymataListViewEvent.h"

class ISNSPlaymate;
class ISNSPlaymateProvider;
class ISNSRelationshipManager;

class CPlaymataListView final
    : public ILogicObjectImpl<kPlaymataListViewClassId, 1, CPlaymataListView,
                              IEventProducerImpl<CPlaymataListView, IPlaymataListViewEvent, IPlaymataListView>>,
      public TStringManipulate<CPlaymataListView>,
      public GDIHelper<CPlaymataListView>,
      public IContextMenuSupport {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CPlaymataListView";
    using ILogicObjectImpl::IsValid;

    // The card opens this far left of the multi-list.
    static constexpr int32_t kCardLeftOfList = 361;

    CPlaymataListView();
    ~CPlaymataListView() override;

    // groupIndex counts from 0 and is both the page and the group's index; index 0 is group id 1
    // in the tests. With a null menu the call returns false and no list is made.
    bool Initialize(ISkinMultiList* multiList, int32_t groupIndex, ISNSCrossQuery* crossQuery, ISNSContextMenu* menu,
                    ISNSGameListTips* tips, IPlaymateInfoPanelDisplay* pane, ISNSGameProxy* proxy) override;
    void Refresh() override;
    // Null until the list has been created, and still null after an Initialize refused for a
    // missing part.
    ISkinList* GetListControl() override { return m_list.get(); }
    // The kind already set is ignored. A new kind sorts again: 2 shows the playmate's extra value
    // 1, 3 shows extra value 2, and 0 hides the ranks.
    void SetRankType(int32_t kind) override;

    int32_t OnPrepareContextMenu(ISkinMenu* menu, ContextMenuInfo* info) override;
    void OnContextMenuCommand(uint32_t commandId, int32_t x) override;

    ISNSCellControlUI* RendererForTesting() const { return m_renderer.get(); }
    const SNSCellImages& ImagesForTesting() const { return m_images; }

private:
    // Overrides just the request for a row's data; the list's other events are left to
    // DefaultSink.
    class ListSink final : public DefaultSink<ISkinListEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnGetItem(ISkinList*, SkinListItem* item) override { owner().FillRow(item); }
    };
    class CellSink final : public Sink<ISNSCellControlUIEvent> {
    public:
        using Sink::Sink;
        void OnShowPlayerCard(int32_t row) override { owner().ShowCard(row); }
        void OnJoinGameRequest(int32_t row) override { owner().Join(row); }
        void OnShowGameList(int32_t row) override { owner().ShowGameList(row); }
    };
    // The uin of an added face is not used, so a face arriving for a stranger redraws the list
    // too.
    class FaceSink final : public Sink<ILargeFaceImageListEvent> {
    public:
        using Sink::Sink;
        void OnFaceImageAdded(uint32_t) override { owner().Refresh(); }
        void OnFaceImagesChanged() override { owner().Refresh(); }
    };
    class RelationshipSink final : public Sink<ISNSRelationshipManagerEvent> {
    public:
        using Sink::Sink;
        void OnFetchRelationshipSuccess() override { owner().Refresh(); }
        // Left empty, so a failed move causes no redraw.
        void OnUpdateRelationshipFail(const UpdateFailInfo*) override {}
        void OnUpdateRelationshipSuccess(const UpdateSuccessInfo*) override { owner().Refresh(); }
        void OnNotifyAddFriend(const AddFriendRequestInfo*) override {}
        void OnGroupChanged(uint32_t uin, bool added) override { owner().OnGroupChanged(uin, added); }
        void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed) override {
            // A batch that moved nobody, 0 and 0, needs no redraw; 0 succeeded with 1 failed still
            // refreshes.
            if (succeeded > 0 || failed > 0) owner().Refresh();
        }
    };
    class CrossSink final : public Sink<ISNSCrossQueryEvent> {
    public:
        using Sink::Sink;
        void OnPlaymateInfoEnd() override { owner().Refresh(); }
        void OnReserved(uint32_t uin) override { owner().RefreshIfMember(uin); }
        void OnStatusFlagSet(uint32_t uin, uint32_t, uint32_t) override { owner().RefreshIfMember(uin); }
        void OnGetGameStatusList(const void* answer) override { owner().OnGameStatusList(answer); }
        void OnStatusReset(uint32_t) override { owner().Refresh(); }
        // The second and fourth arguments are dropped: the row reads its rank anew when it is
        // drawn, so group and uin are enough to decide.
        void OnPlaymateRankRemoved(int32_t group, int32_t, uint32_t uin, int32_t) override {
            owner().OnRankChanged(group, uin);
        }
        void OnPlaymateRankComputed(int32_t group, int32_t, uint32_t uin, int32_t) override {
            owner().OnRankChanged(group, uin);
        }
        void OnStatusUpdateEnd() override { owner().Refresh(); }
        void OnCrossAnswerEnd() override { owner().RefreshIfFriends(); }
    };
    class ProxySink final : public Sink<ISNSGameProxyEvent> {
    public:
        using Sink::Sink;
        void OnGameInfoChanged() override { owner().RefreshIfFriends(); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        // Both result values are ignored, so the friends' view refreshes whatever the outcome was.
        void OnChangeAvatarInfoResult(uint32_t, uint32_t) override { owner().RefreshIfFriends(); }
    };
    class DirSink final : public Sink<IDirTreeModelEvent> {
    public:
        using Sink::Sink;
        // The directory matters here only for the room texts on an open card, so the other two
        // events do nothing.
        void OnDirTreeUpdated() override {}
        void OnDirTreeRefreshed() override {}
        void OnRoomTextsChanged() override { owner().RefreshShownCard(); }
    };

    bool CreateList();
    bool CreateRenderer();
    void FillRow(SkinListItem* item);
    void FillStatusLine(ISNSPlaymate* playmate, int32_t group);
    void FillFace(ISNSPlaymate* playmate, int32_t group);
    void FillPresence(ISNSPlaymate* playmate, int32_t group);
    void FillBadge(ISNSPlaymate* playmate);
    // The id, not m_groupIndex: events and the context menu speak in group ids, and mixing the two
    // would be off by one.
    int32_t GroupId() const;
    ISNSPlaymate* RowPlaymate(int32_t row) const;
    void ShowCard(int32_t row);
    void Join(int32_t row);
    void ShowGameList(int32_t row);
    void RefreshIfMember(uint32_t uin);
    void RefreshIfFriends();
    // Refreshes for a member. A uin that has just been removed can no longer be found in a group,
    // so the recent group also refreshes on a removal, as the tests expect.
    void OnGroupChanged(uint32_t uin, bool added);
    void OnGameStatusList(const void* answer);
    // The tests expect a refresh only when the event names group 1 and the uin is a member of this
    // view's group, whichever group that is.
    void OnRankChanged(int32_t group, uint32_t uin);
    void RefreshShownCard();

    // The sinks are declared before the scoped members that attach them, so they are destroyed
    // after them. Moving them below would leave attached pointers to dead sinks.
    ListSink m_listSink{this};
    CellSink m_cellSink{this};
    FaceSink m_faceSink{this};
    RelationshipSink m_relationshipSink{this};
    CrossSink m_crossSink{this};
    ProxySink m_proxySink{this};
    IdentoSink m_identoSink{this};
    DirSink m_dirSink{this};

    // Plain pointers that this class does not release through any smart member; the parts must
    // outlive the view.
    ISkinMultiList* m_multiList = nullptr;
    ISNSPlaymateProvider* m_provider = nullptr;
    ISNSRelationshipManager* m_relationships = nullptr;
    ISNSCrossQuery* m_crossQuery = nullptr;
    ISNSContextMenu* m_menu = nullptr;
    ISNSGameListTips* m_tips = nullptr;
    IPlaymateInfoPanelDisplay* m_pane = nullptr;
    ISNSGameProxy* m_proxy = nullptr;
    // One cell serves all the rows, so it holds the row filled last and must be rewritten
    // completely for each row, or marks of the previous row would show.
    SNSCellData m_cell;
    int32_t m_groupIndex = 0;
    SNSCellImages m_images;
    uint32_t m_ownUin = 0;
    std::array<std::array<char16_t, 260>, 4> m_paths{};
    std::array<char16_t, 1024> m_status{};
    std::array<char16_t, 128> m_rankText{};
    int32_t m_rankKind = 0;

    // Released in reverse: the global sinks first, then the renderer and the list (their sinks
    // come off with them).
    StyledSkinControl<ISkinList> m_list{&m_listSink};
    HostObject<ISNSCellControlUI> m_renderer;
    ScopedSink<> m_rendererEvents{&m_cellSink};
    ScopedSink<> m_proxyEvents{&m_proxySink};
    ScopedSink<> m_crossEvents{&m_crossSink};
    ScopedSink<> m_relationshipEvents{&m_relationshipSink};
    ScopedSink<> m_faceEvents{&m_faceSink};
    GlobalSubscription m_identoEvents{&m_identoSink};
    ScopedSink<> m_dirEvents{&m_dirSink};
};
