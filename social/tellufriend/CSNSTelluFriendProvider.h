#pragma once
// The player's messenger friends as the social server reports them. Once the hall is ready the
// plain UIN list is asked for (kind 0; the first answer fills it); the messenger's groups and each
// friend's memberships are asked for (kind 3) on the first EnumerateGroups and kept once they
// came; nick pushes fill in the friends' nicks and faces and go to the last iterator given.
//
//   provider->Initialize(host);                // the social builder
//   provider->EnumerateGroups(&picker);        // BeginGroups ... EndFriends, then nicks
//   provider->GetFriends(0, items, 50);        // the UINs of the plain list
#include <array>
#include <cstdint>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/ISNSNotifyTelluFriendNickProtocolHandler.h"
#include "platform/sdk/ISNSNotifyTelluFriendNickProtocolHandlerEvent.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandler.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandlerEvent.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/ITelluFriendGroupIterator.h"

class CSNSTelluFriendProvider final
    : public ILogicObjectImpl<kSNSTelluFriendProviderClassId, 1, CSNSTelluFriendProvider,
                              IEventProducerImpl<CSNSTelluFriendProvider, IEvent, ISNSTelluFriendProvider>>,
      public TBaseProtocolHandlerHelper<CSNSTelluFriendProvider> {
public:
    static constexpr uint16_t kKindPlainList = 0;
    static constexpr uint16_t kKindGroups = 3;
    static constexpr uint32_t kDefaultGroupNameId = 36930;
    static constexpr size_t kGroupCapacity = 100;  // the default group and 99 of the server's
    static constexpr size_t kGroupNameUnits = 64;  // terminator included
    static constexpr size_t kFriendCapacity = 1024;
    static constexpr size_t kGroupsPerFriend = 10;
    static constexpr size_t kNickUnits = 40;  // a nick of 40 units or more is not taken
    static constexpr uint32_t kRequestTimeoutMilliseconds = 60000;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSTelluFriendProvider";
    CSNSTelluFriendProvider();
    ~CSNSTelluFriendProvider() override;

    int32_t OnRegister() override;
    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    int32_t GetFriendCount() override { return static_cast<int32_t>(m_friendUins.size()); }
    int32_t GetFriends(int32_t index, TelluFriendItem* out, int32_t max) override;
    void EnumerateGroups(ITelluFriendGroupIterator* iterator) override;
    void ForgetIterator(ITelluFriendGroupIterator* iterator) override {
        if (iterator && iterator == m_iterator) m_iterator = nullptr;
    }

    // The handlers' entries, for the fuzz target (answers: kTelluGroupAnswerSize bytes, pushes:
    // kTelluFriendNickPushSize bytes).
    void OnResponseFriendGroupsForTesting(const void* answer) { OnFriendGroups(answer); }
    void OnNotifyFriendNickForTesting(const void* push) { OnFriendNick(push); }
    void SetIteratorForTesting(ITelluFriendGroupIterator* iterator) { m_iterator = iterator; }
    int16_t GroupCountForTesting() const { return m_groupCount; }
    int16_t FriendCountForTesting() const { return m_friendCount; }

private:
    class BroadcastSink final : public Sink<IGlobalEventBroadcastEvent> {
    public:
        using Sink::Sink;
        void OnGlobalEvent(uint32_t eventId, uint32_t, uint32_t, uint32_t) override { owner().OnGlobalEvent(eventId); }
    };
    class GroupSink final : public Sink<ISNSRequestTelluGroupProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override { owner().OnGroupsTimeout(); }
        void OnResponseFriendGroups(const void* answer) override { owner().OnFriendGroups(answer); }
    };
    class NickSink final : public Sink<ISNSNotifyTelluFriendNickProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyFriendNick(const void* push) override { owner().OnFriendNick(push); }
    };

    struct Group {
        uint8_t number = 0;
        char16_t name[kGroupNameUnits] = {};
    };
    struct Friend {
        uint32_t uin = 0;
        int8_t groupCount = 0;
        uint8_t groups[kGroupsPerFriend] = {};
        bool nickReceived = false;
        uint16_t faceId = 0;
        char16_t nick[kNickUnits] = {};
    };

    void OnGlobalEvent(uint32_t eventId);
    void OnGroupsTimeout() { m_groupsAsked = false; }
    void OnFriendGroups(const void* answer);
    void OnFriendNick(const void* push);
    bool SendRequest(uint16_t kind);
    void TakePlainList(const void* answer);
    void TakeGroups(const void* answer);
    void DeliverGroupsAndFriends();
    void DeliverNicks();
    bool GroupHandlerHandedOut(const IEventProducer* producer) const;

    BroadcastSink m_broadcastSink{this};
    GroupSink m_groupSink{this};
    NickSink m_nickSink{this};

    std::vector<uint32_t> m_friendUins;  // from the first plain answer
    std::array<Group, kGroupCapacity> m_groups{};
    int16_t m_groupCount = 1;
    std::vector<Friend> m_friends;  // kFriendCapacity entries
    int16_t m_friendCount = 0;
    bool m_groupsAsked = false;  // a kind-3 request waits for its answer

    ITelluFriendGroupIterator* m_iterator = nullptr;                 // borrowed, the last one given
    IQuilletProtocolHandlerHost* m_host = nullptr;                   // borrowed
    ISNSRequestTelluGroupProtocolHandler* m_groupHandler = nullptr;  // shared, borrowed

    // Released from the last up: the shared handler's sink, the nick handler, the broadcast.
    GlobalSubscription m_broadcast{&m_broadcastSink};
    ScopedHandler<ISNSNotifyTelluFriendNickProtocolHandler> m_nickHandler{&m_nickSink, &SocialSystemHandsOut};
    ScopedSink<> m_groupObservation{&m_groupSink};
};
