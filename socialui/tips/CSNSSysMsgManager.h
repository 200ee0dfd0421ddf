#pragma once
// The social tip manager (class 0x907e): turns the relationship manager's and the cross query's
// events into social tip records and hands each to the two tip pipelines it owns, the invite-to-game
// tips (control 0x907f, display 0x9081) and the relationship-change tips (control 0x9082, display
// 0x9083). Made by the social builder, which calls Initialize with the cross query and
// Uninitialize before the release.
//
//   manager->Initialize(crossQuery);   // true when the cross query gave a relationship manager
//   ...                                // events -> records -> controls -> displays
//   manager->Uninitialize();
#include <cstdint>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ISNSSysMsgManager.h"
#include "socialui/interfaces/IChangeRelationMagControl.h"
#include "socialui/interfaces/IChangeRelationshipMsgDisplay.h"
#include "socialui/interfaces/IInviteToGameTipMsgControl.h"
#include "socialui/interfaces/IInviteToGameTipMsgDisplay.h"

class ISNSRelationshipManager;
struct SNSSysMessageInfo;

class CSNSSysMsgManager final
    : public ILogicObjectImpl<kSNSSysMsgManagerClassId, 1, CSNSSysMsgManager, ISNSSysMsgManager> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSSysMsgManager";

    ~CSNSSysMsgManager() override;

    bool Initialize(ISNSCrossQuery* crossQuery) override;
    void Uninitialize() override;
    int32_t OnRegister() override { return 1; }

    IChangeRelationMagControl* RelationshipControlForTesting() { return m_held->relationshipControl.get(); }
    IInviteToGameTipMsgControl* InviteControlForTesting() { return m_held->inviteControl.get(); }
    IInviteToGameTipMsgDisplay* InviteDisplayForTesting() { return m_held->inviteDisplay.get(); }
    IChangeRelationshipMsgDisplay* RelationshipDisplayForTesting() { return m_held->relationshipDisplay.get(); }

private:
    class RelationshipSink final : public Sink<ISNSRelationshipManagerEvent> {
    public:
        using Sink::Sink;
        void OnFetchRelationshipSuccess() override {}
        void OnUpdateRelationshipFail(const UpdateFailInfo* info) override { owner().OnNotice(info); }
        void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) override { owner().OnMoved(info); }
        void OnNotifyAddFriend(const AddFriendRequestInfo* info) override { owner().OnAddFriend(info); }
        void OnGroupChanged(uint32_t, bool) override {}
        void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed) override {
            owner().OnBatchResult(succeeded, failed);
        }
    };
    class CrossQuerySink final : public Sink<ISNSCrossQueryEvent> {
    public:
        using Sink::Sink;
        void OnNotifyInvite(const InviteRequest* invitation) override { owner().OnInvite(invitation); }
        void OnStatusPlaymateUpdated(uint32_t uin) override { owner().OnPlaymateGame(uin); }
        void OnStatusReset(uint32_t) override { owner().OnSecurity(); }
    };

    // What Initialize makes and Uninitialize takes down, in reverse declaration order: the
    // invite-to-game display, the relationship-change display, the relationship-change control,
    // the invite-to-game control, then the cross query's sink and the relationship sink.
    struct Held {
        explicit Held(CSNSSysMsgManager& owner);
        ScopedSink<> relationshipEvents;
        ScopedSink<> crossQueryEvents;
        HostObject<IInviteToGameTipMsgControl> inviteControl;
        HostObject<IChangeRelationMagControl> relationshipControl;
        HostObject<IChangeRelationshipMsgDisplay> relationshipDisplay;
        HostObject<IInviteToGameTipMsgDisplay> inviteDisplay;
    };

    template <class T, class Start, class Undo>
    void Make(HostObject<T>& slot, uint32_t classId, Start start, Undo undo);

    void OnNotice(const UpdateFailInfo* info);
    void OnMoved(const UpdateSuccessInfo* info);
    void OnAddFriend(const AddFriendRequestInfo* info);
    void OnBatchResult(int16_t succeeded, int16_t failed);
    void OnInvite(const InviteRequest* invitation);
    void OnPlaymateGame(uint32_t uin);
    void OnSecurity();
    // Face, nickname (while still empty) and, with gameStatus, the first game of the playmate.
    void FillFromPlaymate(SNSSysMessageInfo& record, bool gameStatus);
    void Dispatch(const SNSSysMessageInfo* record);

    RelationshipSink m_relationshipSink{this};
    CrossQuerySink m_crossQuerySink{this};

    ISNSCrossQuery* m_crossQuery = nullptr;              // borrowed, from Initialize
    ISNSRelationshipManager* m_relationships = nullptr;  // borrowed, from the cross query

    HolderGroup<Held, CSNSSysMsgManager> m_held{*this};
};
