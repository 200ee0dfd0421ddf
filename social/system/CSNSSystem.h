#pragma once
// The root of the social logic (global 0x301C, registered by the hall): Initialize has one
// CSNSBuilder make the social objects, the getters hand them out to every other subsystem, and the
// root relays the relationship manager's confirmed moves on ISNSSystemEvent. The social main panel
// and the game proxy are made on first use.
//
//   root->Initialize();                  // false while an object the social logic needs is missing
//   root->GetSNSCrossQuery();            // borrowed from the builder
//   root->UpdateRelationship(uin, 1, 2); // OnUpdateRelationshipSuccess once the server confirms
//   root->Finalize();                    // the builder and everything it made go
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/ISNSSystem.h"
#include "social/interfaces/ISNSBuilder.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ISNSSystemEvent.h"

class ISNSRelationshipManager;
class ISNSTelluFriendProvider;
class ISNSUIManager;

class CSNSSystem final : public ILogicObjectImpl<kSNSSystemClassId, 1, CSNSSystem,
                                                 IEventProducerImpl<CSNSSystem, ISNSSystemEvent, ISNSSystem>> {
public:
    // The caller's move is the head of a zero-filled block of this size.
    static constexpr size_t kUpdateRequestBlockSize = 312;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSSystem SNS-RANK";
    ~CSNSSystem() override;

    IQuilletProtocolHandlerHost* GetQuilletProtocolHandlerHost() override { return m_host; }
    bool Initialize() override;
    bool ShowSNSMainPanel() override;
    bool Finalize() override;
    bool IsInGroup(uint32_t group, uint32_t uin) override;
    bool UpdateRelationship(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) override;
    ISNSPlaymateProvider* GetPlaymateProvider(uint16_t groupId) override;
    int32_t GetTelluFriendByIndex(int32_t index, TelluFriendItem* out, int32_t size) override;
    int32_t GetTelluFriendCount() override;
    ISNSCrossQuery* GetSNSCrossQuery() override { return m_crossQuery; }
    IQuickGameQuery* GetQuickGameQuery() override { return m_quickGame; }
    IUnLockBeanProxy* GetUnLockBeanProxy() override { return m_lockedCurrency; }
    ITelluTempCommunicateManager* GetTelluTempCommunicateManager() override { return m_tempChat; }
    IMissionSystemProxy* GetMissionSystemProxy() override { return m_mission; }
    IOpenSNSSystemProxy* GetOpenSNSSystemProxy() override { return m_feed; }
    ICommonNotifyDispatcher* GetCommonNotifyDispatcher() override { return m_notices; }
    IChampionShipInfoAdapterProxy* GetChampionShipInfoAdapterProxy() override { return m_championship; }

private:
    // Only the confirmed move is relayed.
    class RelationshipSink final : public Sink<ISNSRelationshipManagerEvent> {
    public:
        using Sink::Sink;
        void OnFetchRelationshipSuccess() override {}
        void OnUpdateRelationshipFail(const UpdateFailInfo*) override {}
        void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) override {
            owner().OnUpdateRelationshipSuccess(info);
        }
        void OnNotifyAddFriend(const AddFriendRequestInfo*) override {}
        void OnGroupChanged(uint32_t, bool) override {}
        void OnAddFromTelluFriendResult(int16_t, int16_t) override {}
    };

    void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info);
    void ForgetObjects();

    // Borrowed from the builder.
    ISNSUIManager* m_uiManager = nullptr;
    ISNSRelationshipManager* m_relationships = nullptr;
    ISNSTelluFriendProvider* m_friendProvider = nullptr;
    ISNSCrossQuery* m_crossQuery = nullptr;
    IQuickGameQuery* m_quickGame = nullptr;
    IUnLockBeanProxy* m_lockedCurrency = nullptr;
    ITelluTempCommunicateManager* m_tempChat = nullptr;
    IMissionSystemProxy* m_mission = nullptr;
    IOpenSNSSystemProxy* m_feed = nullptr;
    ICommonNotifyDispatcher* m_notices = nullptr;
    IQuilletProtocolHandlerHost* m_host = nullptr;
    IChampionShipInfoAdapterProxy* m_championship = nullptr;

    HostObject<ISNSBuilder> m_builder;
    RelationshipSink m_relationshipSink{this};
    ScopedSink<> m_relationshipObservation{&m_relationshipSink};  // leaves before the builder goes
};
