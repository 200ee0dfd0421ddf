#pragma once
// The messenger-friends picker (class 0x9089): a skinned dialog with one page per messenger group
// (a CTelluFriendsListView each), filled by the messenger-friend provider through this object's
// ITelluFriendGroupIterator and shown when the friends have been reported. OK adds each newly
// checked friend to the friends group (one batch for two or more) and hides the dialog. Closing
// only hides; once the user closed it, the hall showing its windows again leaves it hidden, as
// before the first fill.
//
//   picker->Initialize(frame, relationships, tellu);
//   picker->LoadFriendGroups();        // the provider calls back, now or after the server answers
//   picker->Uninitialize();
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/StyledSkinControl.h"
#include "core/ui/TMessageUsage.h"
#include "core/ui/TUIControlManager.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ITelluFriendGroupIterator.h"
#include "socialui/interfaces/ISNSTelluFriendsDlg.h"
#include "socialui/interfaces/ISNSTelluFriendsDlgEvent.h"
#include "socialui/interfaces/ITelluFriendsListView.h"

class CSNSTelluFriendsDlg final
    : public ILogicObjectImpl<kSNSTelluFriendsDlgClassId, 1, CSNSTelluFriendsDlg,
                              IEventProducerImpl<CSNSTelluFriendsDlg, ISNSTelluFriendsDlgEvent, ISNSTelluFriendsDlg>>,
      public GDIHelper<CSNSTelluFriendsDlg>,
      public TUIControlManager<CSNSTelluFriendsDlg>,
      public TMessageUsage<CSNSTelluFriendsDlg>,
      public ITelluFriendGroupIterator {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSTelluFriendsDlg";
    using ILogicObjectImpl::IsValid;
    static constexpr uint32_t kOkButtonId = 100;

    CSNSTelluFriendsDlg();
    ~CSNSTelluFriendsDlg() override;

    bool Initialize(HWND parent, ISNSRelationshipManager* relationships, ISNSTelluFriendProvider* tellu) override;
    void Uninitialize() override;
    void LoadFriendGroups() override;
    void HideDialog() override;

    // ITelluFriendGroupIterator
    void BeginGroups() override {}
    void AddGroup(uint8_t number, const char16_t* name) override;
    void EndGroups() override {}
    void BeginFriends() override;
    void AddFriend(uint32_t uin, uint8_t groupNumber) override;
    void EndFriends() override;
    void BeginNicks() override {}
    void SetFriendNick(uint32_t uin, const char16_t* nick, uint16_t faceId) override;
    void EndNicks() override {}

    // What tests read.
    ISkinDlg* DialogForTesting() const { return m_held->dialog.get(); }
    ISkinMultiList* MultiListForTesting() const { return m_held->multiList.get(); }
    ISkinButton* OkForTesting() const { return m_held->ok.get(); }
    // The page of a messenger group (null when it has none).
    ITelluFriendsListView* PageForTesting(uint8_t group) const;
    bool ClosedByUserForTesting() const { return m_closedByUser; }

private:
    class ButtonSink final : public Sink<ISkinButtonEvent> {
    public:
        using Sink::Sink;
        void OnClick(ISkinWindow* button) override { owner().OnClick(button); }
        void OnMouseEnter(ISkinWindow*) override {}
        void OnMouseLeave(ISkinWindow*) override {}
    };
    class VisibleSink final : public Sink<IVisibleControllerEvent> {
    public:
        using Sink::Sink;
        void OnHide() override { owner().Hide(); }
        void OnShow() override { owner().OnHallShow(); }
        void OnRestore() override { owner().OnHallShow(); }
    };
    class DlgSink final : public DefaultSink<ISkinDlgEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnQueryClose(ISkinWindow*, int32_t* answer) override { owner().OnQueryClose(answer); }
    };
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

    bool CreateDialog(HWND parent);
    bool CreateMultiList();
    bool CreateOkButton();
    void Place();
    void AddCheckedFriends();
    void Add(uint32_t uin);
    void OnClick(ISkinWindow* button);
    void OnQueryClose(int32_t* answer);
    void Hide();  // the hall's hide: its next show brings the picker back
    void OnHallShow();
    void OnMoved(const UpdateSuccessInfo* info);

    ButtonSink m_buttonSink{this};
    VisibleSink m_visibleSink{this};
    DlgSink m_dlgSink{this};
    RelationshipSink m_relationshipSink{this};

    HWND m_parent = nullptr;
    ISNSRelationshipManager* m_relationships = nullptr;  // borrowed
    ISNSTelluFriendProvider* m_tellu = nullptr;          // borrowed
    HFONT m_font = nullptr;                              // the GDI mix-in's
    HICON m_icon = nullptr;
    HIMAGELIST m_leds = nullptr;
    int32_t m_nextListIndex = 0;
    bool m_initialized = false;
    // Nothing to show again before the first fill has ended.
    bool m_closedByUser = true;

    // The pages by messenger group, each uninitialised before its shared reference is dropped.
    struct Pages {
        ~Pages() {
            for (auto& [group, page] : byGroup) page->Uninitialize();
        }
        std::map<uint8_t, boost::shared_ptr<ITelluFriendsListView>> byGroup;
    };
    // Everything Initialize builds, taken down in reverse: the subscriptions, the button, the
    // frame, the pages, the multi-list, the dialog.
    struct Held {
        explicit Held(CSNSTelluFriendsDlg& owner)
            : dialog(&owner.m_dlgSink),
              ok(&owner.m_buttonSink),
              relationshipEvents(&owner.m_relationshipSink),
              visibility(&owner.m_visibleSink) {}
        StyledSkinControl<ISkinDlg> dialog;
        StyledSkinControl<ISkinMultiList> multiList;
        Pages pages;
        StyledSkinControl<ISkinWnd> frame;
        StyledSkinControl<ISkinButton> ok;
        ScopedSink<> relationshipEvents;
        GlobalSubscription visibility;
    };
    HolderGroup<Held, CSNSTelluFriendsDlg> m_held{*this};
};
