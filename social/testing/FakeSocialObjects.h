/*
 * Gathers the fakes around one CallJournal, so a test can check the order of calls across
 * different objects in a single list. RegisterAll hands the registrar one maker per class id, and
 * each maker returns the set's own member, so the test can script a fake beforehand and inspect it
 * afterwards. Lifecycle calls are journaled, some requests keep their arguments in public fields,
 * and the rest give fixed answers. Pointers received by Initialize are stored without ownership.
 * The makers refer to the set's members, so the set must outlive every use of them.
 */
#pragma once
// Journaling fakes of all fourteen objects the social builder makes, sharing one journal, and a
// set of them that a test registers under their class ids in one call. Each fake notes its
// creation, Initialize, Finalize (Uninitialize for the social user interface's objects) and
// release, and answers Initialize as scripted.
//
//   socialtesting::SocialObjectFakes fakes;
//   fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
//   fakes.crossQuery.initializeAnswer = false;
//   ...
//   EXPECT_THAT(fakes.journal.Starting("create "), ElementsAre(...));
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/IUnLockBeanProxy.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/interfaces/TelluFriendItem.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "social/testing/FakeSNSSysMsgManager.h"
#include "social/testing/FakeSNSUIManager.h"
#include "social/testing/TJournalingFake.h"

namespace socialtesting {

// A fake whose interface takes only the handler host in Initialize and has Finalize second.
template <class I, uint32_t ClassId>
class THostUserFake : public TJournalingFake<I, ClassId> {
public:
    using TJournalingFake<I, ClassId>::TJournalingFake;
    bool Initialize(IQuilletProtocolHandlerHost* host) override {
        // Stored before the scripted answer is given, so the host can be checked even when
        // Initialize is told to fail. The `this->` is needed because the parameter hides the
        // field.
        this->host = host;
        // The base class depends on the template parameters, so its members are found only through
        // `this->`.
        return this->Initialized();
    }
    // Leaves `host` set, so a test can still look at it after the object was finalised.
    void Finalize() override { this->Note("Finalize"); }

    IQuilletProtocolHandlerHost* host = nullptr;  // as the last Initialize was given it
};

// A host that accepts handlers but keeps none: insertion and removal succeed, while a lookup
// answers null. It also reports no connection and refuses Connect, so code under test sees a host
// that is offline.
class FakeHandlerHost final : public TJournalingFake<IQuilletProtocolHandlerHost, kQuilletProtocolHandlerHostClassId> {
public:
    explicit FakeHandlerHost(CallJournal& journal) : TJournalingFake(journal, "QuilletProtocolHandlerHost") {}
    bool Initialize() override { return Initialized(); }
    void Finalize() override { Note("Finalize"); }
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler*) override { return true; }
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler*) override { return true; }
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t*) override { return nullptr; }
    IQuilletSession* GetQuilletSession() override { return nullptr; }
    // A constant, not a running count: the matching ReduceLongLinkRefrence changes nothing.
    int32_t IncreaseLongLinkRefrence() override { return 1; }
    void ReduceLongLinkRefrence() override {}
    void AddOneCacheTask(const CacheTask*) override {}
    void DeleteOneCacheTask(uint32_t) override {}
    void TouchLastActiveTime() override {}
    // Each request gets the number 1, so requests can't be told apart by number with this host.
    uint32_t GetNextRequestNumber() override { return 1; }
    bool IsConnected() override { return false; }
    bool Connect() override { return false; }
    void Disconnect() override {}
};

// TJournalingFake takes a single interface type, so the manager and its event producer are joined
// here. With the template's Producer argument true, the base becomes FakeProducerObject, which
// supplies the producer operations.
class IRelationshipManagerWithProducer : public ISNSRelationshipManager, public IEventProducer {};

// Keeps the moves it is handed (the whole block the caller passes) and fires on `producer`.
class FakeRelationshipManager final
    : public TJournalingFake<IRelationshipManagerWithProducer, kSNSRelationshipManagerClassId, true> {
public:
    // UpdateRelationship reads this many bytes from the request pointer without looking at any
    // length in it, so a caller must pass a non-null block at least this long.
    static constexpr size_t kMoveBlockSize = 312;

    explicit FakeRelationshipManager(CallJournal& journal) : TJournalingFake(journal, "SNSRelationshipManager") {}
    bool Initialize(IQuilletProtocolHandlerHost* host) override {
        this->host = host;
        return Initialized();
    }
    void Finalize() override { Note("Finalize"); }
    ISNSPlaymate* FindPlaymate(uint32_t) override { return nullptr; }
    uint16_t GetGroupCount() override { return 0; }
    ISNSPlaymateProvider* GetProviderByIndex(uint16_t) override { return nullptr; }
    // Answers the same `provider` for any group id, null until the test sets one. Only the last id
    // asked for is kept.
    ISNSPlaymateProvider* GetProviderByGroupId(uint16_t groupId) override {
        askedGroupId = groupId;
        return provider;
    }
    bool IsInGroup(uint16_t groupId, uint32_t uin) override {
        // Holds the latest question only; the answer is the scripted one whatever the pair was.
        inGroupAsked = {groupId, uin};
        return inGroupAnswer;
    }
    void BeginUpdateRelationship() override {}
    bool UpdateRelationship(const UpdateRelationshipRequest* request, int32_t* result) override {
        Note("UpdateRelationship");
        const auto* bytes = reinterpret_cast<const uint8_t*>(request);
        // Copies the bytes, so the block can be examined after the caller's own is gone. A later
        // move replaces the earlier one.
        moveBlock.assign(bytes, bytes + kMoveBlockSize);
        // Records what the caller had put in the result before the call. A null pointer is
        // recorded as 0, just like a real 0, and the result itself is never written.
        resultOnEntry = result ? *result : 0;
        return updateAnswer;
    }
    void EndUpdateRelationship() override {}
    void AckAddFriend(const AckAddFriendAnswer*) override {}

    IQuilletProtocolHandlerHost* host = nullptr;
    ISNSPlaymateProvider* provider = nullptr;
    uint16_t askedGroupId = 0;
    std::pair<uint16_t, uint32_t> inGroupAsked{};
    bool inGroupAnswer = true;
    bool updateAnswer = true;
    std::vector<uint8_t> moveBlock;  // what the last move handed over
    int32_t resultOnEntry = 0;
};

class FakeTelluFriendProvider final : public THostUserFake<ISNSTelluFriendProvider, kSNSTelluFriendProviderClassId> {
public:
    explicit FakeTelluFriendProvider(CallJournal& journal) : THostUserFake(journal, "SNSTelluFriendProvider") {}
    int32_t GetFriendCount() override { return static_cast<int32_t>(friends.size()); }
    int32_t GetFriends(int32_t index, TelluFriendItem* out, int32_t max) override {
        // Guards the loop below: without a target, with a negative or past-the-end index, or with
        // no room, nothing is written and the answer is 0.
        if (!out || index < 0 || max < 1 || index >= GetFriendCount()) return 0;
        int32_t n = 0;
        // Stops at `max` or at the end of the list, whichever comes first. With friends {11, 22,
        // 33}, index 1 and max 5 it writes 22 and 33 to out[0] and out[1] and answers 2. Only the
        // UIN of each item is set; its other fields stay as the caller left them.
        for (; n < max && index + n < GetFriendCount(); ++n)
            out[n].Set<TelluFriendItem::Uin>(friends[static_cast<size_t>(index + n)]);
        return n;
    }
    void EnumerateGroups(ITelluFriendGroupIterator*) override {}
    void ForgetIterator(ITelluFriendGroupIterator*) override {}

    std::vector<uint32_t> friends;
};

// Also the producer of ISNSCrossQueryEvent the test fires on: the root hands the query out
// untyped, and whoever watches it reaches the producer through a cast.
class FakeCrossQuery final : public TJournalingFake<ISNSCrossQuery, kSNSCrossQueryClassId>,
                             public lumora::StandInProducer {
public:
    explicit FakeCrossQuery(CallJournal& journal) : TJournalingFake(journal, "SNSCrossQuery") {}
    bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) override {
        // Both pointers are kept whatever the scripted answer is, and Finalize doesn't clear them.
        this->host = host;
        this->relationshipManager = relationshipManager;
        return Initialized();
    }
    void Finalize() override { Note("Finalize"); }
    // Hands back what Initialize was given, so it is null before the first Initialize.
    ISNSRelationshipManager* GetRelationshipManager() override { return relationshipManager; }
    void SetStatusFlag(uint32_t uin, uint32_t flag, bool add) override { statusFlags.push_back({uin, flag, add}); }
    bool InviteToPlay(const InviteRequest* request) override {
        // Keeps a copy, so the caller's request may be a local variable. A null request is refused
        // and leaves no entry.
        if (request) invitations.push_back(*request);
        return request != nullptr;
    }
    // Only records the question. No list comes back by itself; a test that needs one fires the
    // event.
    void GetGameStatusList(uint32_t uin) override { gameListAsks.push_back(uin); }
    int32_t ReservedQueryA(uint32_t, uint32_t) override { return -1; }
    int32_t ReservedQueryB(uint32_t, uint32_t, uint32_t) override { return 0; }
    bool QueryRank(int16_t group, int16_t gameType) override {
        // The question is recorded although the answer is false, so a test can check what was
        // asked while the caller takes its failure path.
        rankQueries.push_back({group, gameType});
        return false;
    }
    bool QueryAllOnlineStatus() override { return false; }

    // SetStatusFlag fills this by position. `uin` and `flag` have the same type, so swapping the
    // two fields would still compile and mix up the recorded values.
    struct StatusFlag {
        uint32_t uin;
        uint32_t flag;
        bool add;
    };
    IQuilletProtocolHandlerHost* host = nullptr;
    ISNSRelationshipManager* relationshipManager = nullptr;
    std::vector<StatusFlag> statusFlags;                   // each SetStatusFlag, in order
    std::vector<InviteRequest> invitations;                // each invitation sent, in order
    std::vector<uint32_t> gameListAsks;                    // each GetGameStatusList's UIN
    std::vector<std::pair<int16_t, int16_t>> rankQueries;  // each QueryRank's group and game type
};

// Refuses both kinds of query without recording them; only its lifecycle shows in the journal.
class FakeQuickGameQuery final : public THostUserFake<IQuickGameQuery, kQuickGameQueryClassId> {
public:
    explicit FakeQuickGameQuery(CallJournal& journal) : THostUserFake(journal, "QuickGameQuery") {}
    bool GetQuickGameInfo(uint16_t, uint16_t, uint16_t, uint32_t, uint32_t, int32_t, int32_t) override { return false; }
    bool QueryNodeQuickGame(uint16_t, int16_t, uint32_t, uint32_t, int32_t, int32_t) override { return false; }
};

// Stands in for the proxy as a whole, so no request gets in flight here and no answer or time-out
// follows from it.
class FakeUnLockBeanProxy final : public THostUserFake<IUnLockBeanProxy, kUnLockBeanProxyClassId> {
public:
    explicit FakeUnLockBeanProxy(CallJournal& journal) : THostUserFake(journal, "UnLockBeanProxy") {}
    bool QueryLockInfo(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) override { return false; }
    bool RequestUnlock(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) override { return false; }
};

// Can't build on THostUserFake, because its Initialize takes the relationship manager ahead of the
// host.
class FakeTelluTempCommunicateManager final
    : public TJournalingFake<ITelluTempCommunicateManager, kTelluTempCommunicateManagerClassId> {
public:
    explicit FakeTelluTempCommunicateManager(CallJournal& journal)
        : TJournalingFake(journal, "TelluTempCommunicateManager") {}
    bool Initialize(ISNSRelationshipManager* relationshipManager, IQuilletProtocolHandlerHost* host) override {
        this->relationshipManager = relationshipManager;
        this->host = host;
        return Initialized();
    }
    void Finalize() override { Note("Finalize"); }
    bool StartTempCommunicate(uint32_t uin, HWND window) override {
        // Records the attempt before answering false, so the UIN and window can be checked even
        // though no chat is reported as started.
        chats.push_back({uin, window});
        return false;
    }
    bool SetTempTalkLimit(uint32_t, uint32_t, uint32_t) override { return false; }
    bool QueryTempTalkLimit(uint32_t, uint32_t) override { return false; }

    ISNSRelationshipManager* relationshipManager = nullptr;
    IQuilletProtocolHandlerHost* host = nullptr;
    std::vector<std::pair<uint32_t, HWND>> chats;  // each StartTempCommunicate's UIN and window
};

// Its requests are dropped without a journal note, so a test can't learn from this fake whether
// one was made.
class FakeMissionSystemProxy final : public THostUserFake<IMissionSystemProxy, kMissionSystemProxyClassId> {
public:
    explicit FakeMissionSystemProxy(CallJournal& journal) : THostUserFake(journal, "MissionSystemProxy") {}
    void LoginMission() override {}
    void LogoutMission() override {}
    void FetchMissionStatus(uint32_t, uint32_t) override {}
    void FetchMissionTitle(uint32_t, uint32_t, uint16_t) override {}
    void FetchAchievement(uint32_t, uint16_t, uint32_t) override {}
    void UseTitle(uint32_t, uint32_t) override {}
    void GetSvrMissionCfgVersion() override {}
    void FetchTitleInfo(uint32_t, uint32_t, uint32_t) override {}
};

class FakeOpenSNSSystemProxy final : public THostUserFake<IOpenSNSSystemProxy, kOpenSNSSystemProxyClassId> {
public:
    explicit FakeOpenSNSSystemProxy(CallJournal& journal) : THostUserFake(journal, "OpenSNSSystemProxy") {}
    void RequestConfirmAddFeed(const void*) override {}
};

// The shared base already covers the whole interface, so only a name for the journal is added.
class FakeCommonNotifyDispatcher final : public THostUserFake<ICommonNotifyDispatcher, kCommonNotifyDispatcherClassId> {
public:
    explicit FakeCommonNotifyDispatcher(CallJournal& journal) : THostUserFake(journal, "CommonNotifyDispatcher") {}
};

class FakeChampionShipInfoAdapterProxy final
    : public THostUserFake<IChampionShipInfoAdapterProxy, kChampionShipInfoAdapterProxyClassId> {
public:
    explicit FakeChampionShipInfoAdapterProxy(CallJournal& journal)
        : THostUserFake(journal, "ChampionShipInfoAdapterProxy") {}
    void ReqChampionshipInfo(const void*, uint32_t) override {}
    void ReqChampionshipControl(const void*, uint32_t) override {}
    void SyncChampionshipMatchInfo(const void*, uint32_t) override {}
};

// Use the set in place: its fakes hold a pointer to this set's journal, so the fakes of a copy
// would go on writing to the original's journal.
struct SocialObjectFakes {
    using Registrar = std::function<void(uint32_t classId, std::function<IObject*()> make)>;

    // Registers every fake's Create under its class id.
    void RegisterAll(const Registrar& registrar) {
        // `fake` refers to a member of the set, so the maker stays valid after this call returns.
        // Create reads `refuseCreation` at the time of creation, so a test may still change it
        // after registering.
        ForEach([&](auto& fake, uint32_t classId) { registrar(classId, [&fake] { return fake.Create(); }); });
    }
    // True while any fake was created more often than released.
    bool AnyLive() {
        bool live = false;
        // Compares counts, so a fake created twice and released once is still live. `live` is
        // tested first, which keeps a true result from being overwritten by a later fake.
        ForEach([&](auto& fake, uint32_t) { live = live || fake.Live(); });
        return live;
    }
    // The one list that pairs each fake with its class id. The fakes have different types, so the
    // visitor must be generic. A fake left out here would be neither registered by RegisterAll nor
    // seen by AnyLive.
    template <class F>
    void ForEach(F&& visit) {
        visit(host, kQuilletProtocolHandlerHostClassId);
        visit(relationships, kSNSRelationshipManagerClassId);
        visit(friends, kSNSTelluFriendProviderClassId);
        visit(sysMsg, kSNSSysMsgManagerClassId);
        visit(uiManager, kSNSUIManagerClassId);
        visit(gameProxy, kSNSGameProxyClassId);
        visit(crossQuery, kSNSCrossQueryClassId);
        visit(quickGame, kQuickGameQueryClassId);
        visit(lockedCurrency, kUnLockBeanProxyClassId);
        visit(tempChat, kTelluTempCommunicateManagerClassId);
        visit(mission, kMissionSystemProxyClassId);
        visit(feed, kOpenSNSSystemProxyClassId);
        visit(notices, kCommonNotifyDispatcherClassId);
        visit(championship, kChampionShipInfoAdapterProxyClassId);
    }

    // Must stay ahead of the fakes: members are constructed in the order of declaration, and each
    // fake takes the journal's address in its constructor.
    CallJournal journal;
    FakeHandlerHost host{journal};
    FakeRelationshipManager relationships{journal};
    FakeTelluFriendProvider friends{journal};
    FakeSNSSysMsgManager sysMsg{journal};
    FakeSNSUIManager uiManager{journal};
    FakeSNSGameProxy gameProxy{journal};
    FakeCrossQuery crossQuery{journal};
    FakeQuickGameQuery quickGame{journal};
    FakeUnLockBeanProxy lockedCurrency{journal};
    FakeTelluTempCommunicateManager tempChat{journal};
    FakeMissionSystemProxy mission{journal};
    FakeOpenSNSSystemProxy feed{journal};
    FakeCommonNotifyDispatcher notices{journal};
    FakeChampionShipInfoAdapterProxy championship{journal};
};

}  // namespace socialtesting
