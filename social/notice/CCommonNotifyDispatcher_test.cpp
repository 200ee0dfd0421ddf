#include "social/notice/CCommonNotifyDispatcher.h"

#include <gtest/gtest.h>
#include <vector>

#include "core/framework/ScopedSink.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/NoticeHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/CommonNoticeInfo.h"

namespace {

// Keeps a copy of the bytes next to the pointer, so a record can be compared after the notice
// itself is gone.
struct Listener final : ICommonNotifyDispatcherEvent {
    virtual ~Listener() = default;
    int32_t IsValid() override { return 1; }
    void OnNotifyCommonNotice(const void* notice) override {
        pointers.push_back(notice);
        const auto* bytes = static_cast<const uint8_t*>(notice);
        records.emplace_back(bytes, bytes + kCommonNoticeRecordSize);
    }
    std::vector<const void*> pointers;
    std::vector<std::vector<uint8_t>> records;
};

class CommonNotifyDispatcherTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        Hall().Context().SetProtocolHandlerFactory(network.Factory());
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterNoticeHandlers();
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        RegisterModuleClass<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        dispatcher = Create<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        ASSERT_NE(dispatcher, nullptr);
    }
    void TearDown() override {
        // The subscription is dropped while the dispatcher still exists; only then is the
        // dispatcher finalised and released.
        listening.Reset();
        if (dispatcher) {
            dispatcher->Finalize();
            Release(dispatcher);
        }
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        HallTest::TearDown();
    }
    // Gives null when no such handler is alive, which the tests use to show that it was released
    // or never made.
    wendrop::CNotifyCommonNoticeHandler* Handler() {
        return wendrop::FindLatest<wendrop::CNotifyCommonNoticeHandler>(kNotifyCommonNoticeHandlerClassId);
    }

    tessaly2::ScopedManualClock clock;
    wendrop::StandInNetworkScope network;
    hallsvc::CSNSSystemStandIn social;
    CCommonNotifyDispatcher* dispatcher = nullptr;
    Listener listener;
    ScopedSink<> listening{&listener};
};

TEST_F(CommonNotifyDispatcherTest, EveryNoticeReachesTheListenersUnchanged) {
    ASSERT_TRUE(dispatcher->Initialize(&social.Host()));
    ASSERT_NE(Handler(), nullptr);
    EXPECT_TRUE(social.Host().Has(Handler()));
    ASSERT_TRUE(listening.Observe(static_cast<ICommonNotifyDispatcher*>(dispatcher)));

    // The dispatcher does not filter: type 99, which none of the named listeners picks, must
    // arrive like the others.
    for (uint16_t type : {3, 4, 6, 7, 99}) {
        CommonNoticeInfo notice;
        // The pattern depends on both position and type, cut to a byte: type 3 begins 3, 10, 17. A
        // shifted, shortened or stale record would therefore not match. The type is set afterwards
        // because the fill overwrites its field.
        for (size_t i = 0; i < notice.kSize; ++i) notice.data()[i] = static_cast<uint8_t>(i * 7 + type);
        notice.Set<CommonNoticeInfo::Type>(type);
        Handler()->PushNotice(std::vector<uint8_t>(notice.data(), notice.data() + notice.kSize));
        clock->Advance(0);
        ASSERT_FALSE(listener.records.empty());
        EXPECT_EQ(listener.records.back(), std::vector<uint8_t>(notice.data(), notice.data() + notice.kSize))
            << "type " << type;
    }
    EXPECT_EQ(listener.records.size(), 5u);

    dispatcher->Finalize();
    EXPECT_EQ(Handler(), nullptr) << "released";
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
}

TEST_F(CommonNotifyDispatcherTest, InitializeFailsWithoutHostHandlerOrInsertion) {
    EXPECT_FALSE(dispatcher->Initialize(nullptr));
    // Only the next creation fails, so the later calls in this test can make the handler.
    wendrop::FailNextCreations(u"Wendrop.dll", kNotifyCommonNoticeHandlerClassId, 1);
    EXPECT_FALSE(dispatcher->Initialize(&social.Host()));
    EXPECT_EQ(Handler(), nullptr);
    // Now creation works and insertion fails, which leaves a finished but unbound handler behind.
    social.Host().RefuseInserts(true);
    EXPECT_FALSE(dispatcher->Initialize(&social.Host()));
    social.Host().RefuseInserts(false);
    EXPECT_TRUE(dispatcher->Initialize(&social.Host())) << "the handler made before is bound now";
    EXPECT_TRUE(dispatcher->Initialize(&social.Host())) << "and kept";
    // Four calls with a host gave one handler in total: the first made none, the others shared the
    // same one.
    EXPECT_EQ(wendrop::LiveStandInCount(), 1u);
}

// Callers reach these methods by their place in the virtual table, so adding or reordering a
// virtual method ahead of them would shift the numbers.
TEST(CommonNotifyDispatcherSlots, OperationsSitInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    EXPECT_EQ(testkit::SlotOf(&ICommonNotifyDispatcher::Initialize), 5);
    EXPECT_EQ(testkit::SlotOf(&ICommonNotifyDispatcher::Finalize), 6);
    EXPECT_EQ(testkit::SlotOf(&INotifyCommonNoticeProtocolHandlerEvent::OnNotifyCommonNotice), 2);
}

}  // namespace
