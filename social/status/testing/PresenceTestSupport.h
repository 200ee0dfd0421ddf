#pragma once
// The hall around the status proxy and the invitation object in their tests, as a fixture member:
// the social host (with the report and cross-server shared handlers) and its session, the
// own-player manager, a relationship manager over real playmates in real groups and a
// cross-server query proxy that keeps every query sent through it; and builders of the server's
// bytes.
//
//   presence_test::PresenceHall presence;     // a fixture member, before HallTest::SetUp's work
//   void SetUp() override {
//       HallTest::SetUp();
//       RegisterModuleClass<CSNSPlaymate>(...);  // the playmate classes and the class under test
//       presence.SetUp(Hall());
//       presence.AddGroup(1, {kOwnUin, kFriend});
//   }
//   void TearDown() override { ...; presence.TearDown(Hall()); HallTest::TearDown(); }
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <utility>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/lumora/Hall.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StatusInviteHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/crossquery/testing/CrossQueryTestSupport.h"
#include "social/interfaces/CrossSvrQueryRequest.h"
#include "social/interfaces/ISNSCrossQueryProxy.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/testing/FakeRelationships.h"

namespace presence_test {

using crossquery_test::Info;
using socialtesting::FakeRelationships;

// Keeps a copy of every query handed to SendCrossQuery (as the caller filled it) and answers
// `sends`.
class FakeCrossQueryProxy final : public testkit::FakeObject<ISNSCrossQueryProxy, kSNSCrossQueryProxyClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*, ISNSRelationshipManager*) override { return true; }
    void Finalize() override {}
    int16_t GetMyRank(int16_t, int16_t) override { return 0; }
    ISNSPlaymate* GetPlaymateByRank(int16_t, int16_t, int16_t) override { return nullptr; }
    bool QueryRank(int16_t, int16_t) override { return false; }
    bool QueryAllOnlineStatus() override { return false; }
    bool QueryOnlineCount(int16_t) override { return false; }
    bool SendCrossQuery(CrossSvrQueryRequest* request) override {
        if (!request) return false;
        queries.push_back(*request);
        return sends;
    }

    std::vector<CrossSvrQueryRequest> queries;
    bool sends = true;
};

// The one-UIN base-information query both objects send: group 1, mask 0x2, nothing else.
inline CrossSvrQueryRequest ProfileQuery(uint32_t uin) {
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(0x1);
    request.Set<CrossSvrQueryRequest::UinInfoMask>(0x2);
    request.Set<CrossSvrQueryRequest::UinCount>(1);
    request.SetAt<CrossSvrQueryRequest::Uins>(0, uin);
    return request;
}

struct Bytes {
    std::vector<uint8_t> data;
    explicit Bytes(size_t size) : data(size, 0) {}
    template <class T>
    Bytes& At(size_t offset, T value) {
        std::memcpy(data.data() + offset, &value, sizeof value);
        return *this;
    }
    template <class T>
    static void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
};

// A report push with the entries and the VIP-face pairs {UIN, face}; count: the entry count word
// (-1: the number of entries).
inline std::vector<uint8_t> ReportPush(const std::vector<PlaymateInfo>& entries,
                                       const std::vector<std::pair<uint32_t, uint16_t>>& faces = {},
                                       int16_t count = -1) {
    Bytes push(176016 + faces.size() * 8);
    push.At<int16_t>(8, count >= 0 ? count : static_cast<int16_t>(entries.size()));
    for (size_t i = 0; i < entries.size() && i < 1000; ++i)
        std::memcpy(push.data.data() + 12 + i * 176, entries[i].data(), 176);
    push.At<int16_t>(176012, static_cast<int16_t>(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i)
        push.At<uint32_t>(176016 + i * 8, faces[i].first).At<uint16_t>(176020 + i * 8, faces[i].second);
    return push.data;
}

class PresenceHall {
public:
    static constexpr uint32_t kOwnUin = 10001;
    static constexpr uint32_t kNow = 1700000000;

    // The handler classes, the own-player manager (kOwnUin, faces on), the shared handlers and the
    // playmate collection; the test has registered the playmate classes.
    void SetUp(lumora::Hall& hall) {
        m_hall = &hall;
        network.Install(hall.Context());
        wendrop::RegisterSharedHandlers();
        wendrop::RegisterStatusInviteHandlers();
        ON_CALL(idento, GetUin()).WillByDefault(::testing::Return(kOwnUin));
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(::testing::Return(true));
        hall.Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        clock->SetWallTime(kNow);
        IProtocolHandlerFactory* factory = hall.Context().GetProtocolHandlerFactory();
        for (auto [name, classId] : {std::pair{u"QUILLET_NOTIFY_REPORT_PROTOCOL", kNotifyReportHandlerClassId},
                                     std::pair{u"QUILLET_QUERY_CROSS_SVR_PROTOCOL", kQueryCrossSvrHandlerClassId}}) {
            IObject* object = factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, classId);
            host.shared[name] = dynamic_cast<IQuilletProtocolHandler*>(object);
            m_shared.push_back(object);
        }
        relationships.collection = Make<ISNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
    }
    // After the object under test is gone, before HallTest::TearDown.
    void TearDown(lumora::Hall& hall) {
        for (ISNSPlaymateProvider* provider : relationships.indexed) {
            provider->Uninitialize();
            hall.Context().ReleaseObject(provider, 0);
        }
        relationships.indexed.clear();
        relationships.groups.clear();
        if (relationships.collection) hall.Context().ReleaseObject(relationships.collection, 0);
        relationships.collection = nullptr;
        IProtocolHandlerFactory* factory = hall.Context().GetProtocolHandlerFactory();
        for (IObject* object : m_shared) factory->ReleaseProtocolHandler(object, 0);
        m_shared.clear();
        hall.Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    }
    void AddGroup(uint16_t id, const std::vector<uint32_t>& uins) {
        auto* provider = Make<ISNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        GroupRecord record;
        record.Set<GroupRecord::GroupId>(id);
        record.Set<GroupRecord::Count>(static_cast<int16_t>(uins.size()));
        for (size_t i = 0; i < uins.size(); ++i) record.SetAt<GroupRecord::Uins>(i, uins[i]);
        EXPECT_TRUE(provider && provider->Initialize(relationships.collection, &record));
        relationships.groups[id] = provider;
        relationships.indexed.push_back(provider);
    }
    ISNSPlaymate* Playmate(uint32_t uin) { return relationships.FindPlaymate(uin); }
    void SetNicks(uint32_t uin, const std::u16string& socialNick, const std::u16string& telluNick = u"") {
        PlaymateInfo info = Info(uin, socialNick);
        info.SetText<PlaymateInfo::TelluNick>(telluNick);
        Playmate(uin)->SetPlaymateInfo(&info);
    }

    template <class T>
    static T* Latest(uint32_t classId) {
        return wendrop::FindLatest<T>(classId);
    }
    // Raw bytes pushed by the newest handler of the class, delivered at once.
    void PushBytes(uint32_t classId, const std::vector<uint8_t>& bytes) {
        Latest<wendrop::StandInHandlerCore>(classId)->PushBytesAfter(0, bytes);
        clock->Advance(0);
    }
    void CrossSvrPush(std::function<void(ISNSQueryCrossSvrProtocolHandlerEvent&)> call) {
        Latest<wendrop::CQueryCrossSvrHandler>(kQueryCrossSvrHandlerClassId)->Push(std::move(call));
        clock->Advance(0);
    }
    void TimeOut() {
        CrossSvrPush([](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
            sink.OnRequestTimeout(wendrop::kQueryCrossSvrProtocolId);
        });
    }
    void Report(std::vector<uint8_t> push) {
        Latest<wendrop::CNotifyReportHandler>(kNotifyReportHandlerClassId)
            ->Push([push](ISNSNotifyReportProtocolHandlerEvent& sink) mutable {
                sink.OnNotifyReport(push.data(), static_cast<uint32_t>(push.size()));
            });
        clock->Advance(0);
    }
    size_t QueriesFor(uint32_t uin) const {
        size_t n = 0;
        for (const CrossSvrQueryRequest& query : crossQuery.queries)
            if (query.bytes == ProfileQuery(uin).bytes) ++n;
        return n;
    }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    ::testing::NiceMock<MockIdentoManager> idento;
    FakeRelationships relationships;
    FakeCrossQueryProxy crossQuery;

private:
    template <class T>
    T* Make(uint32_t classId) {
        IObject* object = m_hall->Context().CreateObject(nullptr, kModuleName, classId);
        T* typed = dynamic_cast<T*>(object);
        EXPECT_NE(typed, nullptr) << classId;
        return typed;
    }

    lumora::Hall* m_hall = nullptr;
    std::vector<IObject*> m_shared;
};

// The fixture of a presence object T (class id kClassId) under test: the playmate classes and T
// registered, the hall around it, and Start/Stop making and initialising, then finalising and
// releasing T with the listener subscribed.
template <class T, uint32_t kClassId, class Listener>
class PresenceObjectTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        AddTeardownCheck(wendrop::LeftBehind);
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        RegisterModuleClass<T>(kClassId);
        presence.SetUp(Hall());
    }
    void TearDown() override {
        Stop();
        presence.TearDown(Hall());
        HallTest::TearDown();
    }

    void Start() {
        object = Create<T>(kClassId);
        ASSERT_NE(object, nullptr);
        object->AddEventSink(&listener, 0);
        ASSERT_TRUE(object->Initialize(&host, &relationships, &crossQuery));
    }
    void Stop() {
        if (!object) return;
        object->Finalize();
        object->RemoveEventSink(&listener);
        Release(object);
        object = nullptr;
    }

    PresenceHall presence;
    tessaly2::ManualClock* clock = presence.clock;
    std::vector<std::string>& log = presence.log;
    relationship_test::FakeSession& session = presence.session;
    relationship_test::FakeHost& host = presence.host;
    FakeRelationships& relationships = presence.relationships;
    FakeCrossQueryProxy& crossQuery = presence.crossQuery;
    Listener listener;
    T* object = nullptr;
};

}  // namespace presence_test
