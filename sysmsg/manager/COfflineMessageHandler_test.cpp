#include "sysmsg/manager/COfflineMessageHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/OfflineMessageHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "sysmsg/interfaces/NoLongerRemindRequest.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/testing/FakeMessageObjects.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using sysmsgtesting::ByteList;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The log lines expected below spell this number out, so changing it means changing those texts
// too.
constexpr uint32_t kOwnUin = 10001;

// The words of a 28-byte request.
ByteList Words(std::initializer_list<uint32_t> words) {
    ByteList bytes;
    size_t at = 0;
    // Each word lands 4 bytes after the one before, so seven words take offsets 0 to 24 and fill
    // 28 bytes.
    for (uint32_t word : words) {
        sysmsgtesting::Put<uint32_t>(bytes, at, word);
        at += 4;
    }
    return bytes;
}
// Only the fourth word, at offset 12, varies: Fetch(3) is 10001, 32, 0, 3, 1, 272, 0.
ByteList Fetch(uint32_t kind) { return Words({kOwnUin, 32, 0, kind, 1, 272, 0}); }
// The service is the second word and the other variable the sixth: Purpose(300, 1) is 10001, 300,
// 2, 1, 32, 1, 0.
ByteList Purpose(uint32_t service, uint32_t second) { return Words({kOwnUin, service, 2, 1, 32, second, 0}); }

class OfflineMessageHandlerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterOfflineMessageHandlers();
        // The UIN at offset 4 of this block is the one the handler must put into its requests and
        // log lines.
        ByteList base(hallsvc::CLoginStandIn::kBaseUserInfoSize, 0);
        sysmsgtesting::Put<uint32_t>(base, 0, 96);
        sysmsgtesting::Put<uint32_t>(base, 4, kOwnUin);
        login.SetBaseUserInfo(base);
        // Both globals have to be there before a test calls Initialize: the host comes from the
        // social root and the UIN from the login.
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        // Every request of the five classes, in the order they leave.
        wendrop::SetRequestObserver([this](wendrop::StandInHandlerCore& core, const wendrop::RecordedRequest& r) {
            sent.push_back({core.ClassId(), r.bytes, r.timeoutMilliseconds});
        });
        // Made after the log levels are set: a logger takes them when it is made.
        handler = std::make_unique<COfflineMessageHandler>();
        (void)handler->Init(&Hall().Context());
    }
    void TearDown() override {
        // Runs while the social root is still registered. Some tests have finalized the handler
        // already and others never initialized it, so Finalize has to accept both.
        handler->Finalize();
        // The observer captures this fixture and has to go before the fixture does.
        wendrop::SetRequestObserver({});
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        Hall().Objects().UnregisterGlobalObject(kLoginGlobalId);
        // As long as the handler's request timeout of 60000 ms, so a timeout started during the
        // test comes due before the base class tears down.
        network.Clock().Advance(60000);
        HallTest::TearDown();
    }
    template <class H>
    static H* Newest(uint32_t classId) {
        // The handler keeps its protocol handlers private, so tests reach them by class id, once
        // Initialize has made them.
        return wendrop::FindLatest<H>(classId);
    }
    std::vector<uint32_t> SentClasses() const {
        std::vector<uint32_t> classes;
        for (const auto& s : sent) classes.push_back(s.classId);
        return classes;
    }

    // Holds the bytes themselves, so they can be compared after the request has left.
    struct Sent {
        uint32_t classId;
        ByteList bytes;
        uint32_t timeout;
    };
    // Members are destroyed in reverse order: the handler goes first, while the manager it
    // borrows, the list its requests were recorded in and the network all still exist. The journal
    // stands before the manager, which is constructed with it.
    wendrop::StandInNetworkScope network{Hall().Context()};
    hallsvc::CLoginStandIn login;
    hallsvc::CSNSSystemStandIn social;
    socialtesting::CallJournal journal;
    sysmsgtesting::FakeSystemMessageManager manager{journal, [](const void*) { return std::string(); }};
    std::vector<Sent> sent;
    std::unique_ptr<COfflineMessageHandler> handler;
};

TEST_F(OfflineMessageHandlerTest, StartUpAsksForBothServicesThenTheTipsThenTheAds) {
    ASSERT_TRUE(handler->Initialize(&manager));
    // All five handlers must be in the host, although only two of the classes send anything at
    // start.
    for (uint32_t id : {kFetchOfflineMessageHandlerClassId, kNotifyOfflineMessageHandlerClassId,
                        kReqOfflineMessagePurposeHandlerClassId, kNotifyOfflineMsgPurposeHandlerClassId,
                        kReqNoLongerRemindHandlerClassId})
        EXPECT_TRUE(social.Host().Has(Newest<IQuilletProtocolHandler>(id))) << std::hex << id;
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].bytes, Purpose(100, 0));
    EXPECT_EQ(sent[1].bytes, Purpose(300, 1));
    EXPECT_EQ(sent[2].bytes, Fetch(1));
    EXPECT_EQ(sent[3].bytes, Fetch(3));
    EXPECT_THAT(SentClasses(),
                ElementsAre(kReqOfflineMessagePurposeHandlerClassId, kReqOfflineMessagePurposeHandlerClassId,
                            kFetchOfflineMessageHandlerClassId, kFetchOfflineMessageHandlerClassId));
    for (const Sent& s : sent) EXPECT_EQ(s.timeout, 60000u);
    EXPECT_TRUE(Logged(u"[OfflineMsg]FetchOfflineMessage unUin: 10001"));

    // The do-not-remind request is completed with the constant and the own UIN.
    NoLongerRemindRequest request;
    request.Set<NoLongerRemindRequest::MsgId>(77);
    EXPECT_FALSE(handler->ReqNoLongerRemind(nullptr));
    ASSERT_TRUE(handler->ReqNoLongerRemind(&request));
    // A count of five, not six, also shows that the null request above sent nothing.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[4].classId, kReqNoLongerRemindHandlerClassId);
    // The caller set only MsgId; the 32 and the UIN must have been filled in by the handler.
    NoLongerRemindRequest expected;
    expected.Set<NoLongerRemindRequest::Constant>(32);
    expected.Set<NoLongerRemindRequest::Uin>(kOwnUin);
    expected.Set<NoLongerRemindRequest::MsgId>(77);
    EXPECT_EQ(sent[4].bytes, ByteList(expected.bytes.begin(), expected.bytes.end()));

    handler->Finalize();
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    // The call fails for want of a handler, yet the line with the UIN is still logged, because the
    // login remains registered.
    EXPECT_FALSE(handler->FetchBubbleTipMsg()) << "no handler any more";
    EXPECT_TRUE(Logged(u"[OfflineMsg]FetchBubbleTipMsg unUin: 10001"));
}

TEST_F(OfflineMessageHandlerTest, WhenTheTipsCannotBeAskedForTheAdsAreNotAskedForEither) {
    ASSERT_TRUE(handler->Initialize(&manager));
    // Drops the four start-up requests, so that the list holds only what the second call sends.
    sent.clear();
    Newest<wendrop::CFetchOfflineMessageHandler>(kFetchOfflineMessageHandlerClassId)->refuseSends = true;
    // The result is false even though both service requests have gone out: they come before the
    // tips, and the refusal concerns the fetch handler alone.
    EXPECT_FALSE(handler->FetchOfflineMessage());
    EXPECT_THAT(SentClasses(),
                ElementsAre(kReqOfflineMessagePurposeHandlerClassId, kReqOfflineMessagePurposeHandlerClassId));
}

TEST_F(OfflineMessageHandlerTest, WithoutRootHostOrHandlerNothingIsAskedFor) {
    struct Case {
        const char* what;
        bool noRoot, noHost, refuseInserts;
        uint32_t failingClass;
    };
    // Each case breaks one link of the start-up; a failingClass of 0 means that every creation
    // succeeds.
    const Case cases[] = {
        {"no social root", true, false, false, 0},
        {"a root that hands out no host", false, true, false, 0},
        {"a handler that cannot be made", false, false, false, kNotifyOfflineMsgPurposeHandlerClassId},
        {"a host that refuses the handlers", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noRoot) Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        social.HandOutNoHost(c.noHost);
        social.Host().RefuseInserts(c.refuseInserts);
        // This class is the fourth of the five to be made, so three handlers already exist when
        // the creation fails, and Finalize has to release them.
        if (c.failingClass) wendrop::FailNextCreations(wendrop::kWendropModule, c.failingClass, 1);
        EXPECT_FALSE(handler->Initialize(&manager));
        EXPECT_THAT(sent, IsEmpty());
        // Finalize must clean up after a failed Initialize and leave the handler fit for the next
        // case, which uses the same object.
        handler->Finalize();
        EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
        // Everything is restored, whichever link was broken, so that the next case fails for its
        // own reason only.
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        social.HandOutNoHost(false);
        social.Host().RefuseInserts(false);
    }
    // Root, host and creation work again here, which leaves the null manager as the only cause of
    // failure.
    EXPECT_FALSE(handler->Initialize(nullptr));
    EXPECT_TRUE(Logged(u"OfflineMessageHandler::Initialize the social root hands out no handler host"));
}

// Each record of an answer or a push is one message of type 20 whose raw record is that record in
// the bytes received; a count beyond the bytes is cut to the records they hold.
TEST_F(OfflineMessageHandlerTest, AnswersAndPushesBecomeOneMessagePerRecordTheBytesHold) {
    ASSERT_TRUE(handler->Initialize(&manager));
    std::vector<ByteList> records;
    for (uint32_t id = 1; id <= 3; ++id)
        records.push_back(sysmsgtesting::OfflineRecord(OfflineMessage::kOfflineTip, 0, {}, 0, -1, id));
    struct Seen {
        uint32_t type, msgId, length;
        int16_t countBefore;  // the count word found where the head says, before the first record
        ptrdiff_t fromFirst;
    };
    std::vector<Seen> seen;
    const uint8_t* first = nullptr;
    const size_t countOffset = 4;  // the count lies 4 bytes before the first record in both
    // The bytes are examined inside the callback because the raw record is valid only during the
    // handler's event. The first message of a case fixes the base address; reading the count in
    // front of it and measuring later records from it shows that the pointers lead into the
    // received block and not to separate copies.
    manager.onMessage = [&](const SystemMessageInfo& m) {
        const auto* record = static_cast<const uint8_t*>(m.pRawRecord);
        if (seen.empty()) first = record;
        uint32_t id = 0;
        std::memcpy(&id, record + OfflineMessage::MsgId::kOffset, 4);
        int16_t count = 0;
        std::memcpy(&count, first - countOffset, 2);
        seen.push_back({m.nType, id, m.nRawLength, count, record - first});
    };
    struct Case {
        const char* what;
        bool push;
        ByteList bytes;
        size_t expected;
    };
    // One byte short of three full records: the third is incomplete and must be dropped, leaving
    // two.
    ByteList cut = sysmsgtesting::FetchAnswer(records);
    cut.pop_back();
    // The smaller of the announced and the held count wins: 32000 announced with 3 held gives 3. A
    // count of -3, or 5 bytes with no room for the count, gives no message at all.
    const Case cases[] = {
        {"an answer of three", false, sysmsgtesting::FetchAnswer(records), 3},
        {"a push of three", true, sysmsgtesting::OfflinePush(records), 3},
        {"an answer announcing more than it holds", false, sysmsgtesting::FetchAnswer(records, 32000), 3},
        {"an answer cut inside its third record", false, cut, 2},
        {"a negative count", true, sysmsgtesting::OfflinePush(records, -3), 0},
        {"a push too short for its count", true, ByteList(5, 0x7f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        if (c.push) {
            Newest<wendrop::CNotifyOfflineMessageHandler>(kNotifyOfflineMessageHandlerClassId)
                ->PushBytesAfter(0, c.bytes);
        } else {
            ASSERT_TRUE(Newest<wendrop::CFetchOfflineMessageHandler>(kFetchOfflineMessageHandlerClassId)
                            ->AnswerBytesAfter(0, c.bytes));
        }
        // Bytes queued with a delay of 0 are delivered by this step, so the results are checked
        // only after it.
        network.Clock().Advance(0);
        ASSERT_EQ(seen.size(), c.expected);
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].type, 20u);
            EXPECT_EQ(seen[i].msgId, i + 1);
            EXPECT_EQ(seen[i].length, OfflineMessage::kSize);
            // Records lie back to back, so the third starts 2 * kSize after the first.
            EXPECT_EQ(seen[i].fromFirst, static_cast<ptrdiff_t>(i * OfflineMessage::kSize));
        }
        if (!seen.empty()) {
            // Compared with 0 and not with 3, since one of the cases announces 32000.
            EXPECT_NE(seen[0].countBefore, 0) << "the first record follows the count's head";
        }
    }
    EXPECT_TRUE(Logged(u"OfflineMessageHandler::OnFetchOfflineMessage 32000 records announced, 12480 bytes hold 3"));

    // The message centre's answer and push go on whole, with their length.
    manager.onMessage = nullptr;
    // The callback was taken off first because it reads OfflineMessage fields, and the bytes that
    // follow have another layout. With the list emptied, exactly the two messages below remain.
    manager.received.clear();
    const ByteList answer = sysmsgtesting::PurposeAnswer(100, {{100, {1}}}, {});
    ASSERT_TRUE(Newest<wendrop::CReqOfflineMessagePurposeHandler>(kReqOfflineMessagePurposeHandlerClassId)
                    ->AnswerBytesAfter(0, answer));
    Newest<wendrop::CNotifyOfflineMsgPurposeHandler>(kNotifyOfflineMsgPurposeHandlerClassId)
        ->PushBytesAfter(0, sysmsgtesting::PurposePush({{1, 100, 1, 1}}));
    network.Clock().Advance(0);
    ASSERT_EQ(manager.received.size(), 2u);
    EXPECT_EQ(manager.received[0].nType, 21u);
    // Only type and length are checked, because the raw record may no longer be read once the
    // event is over.
    EXPECT_EQ(manager.received[0].nRawLength, answer.size());
    EXPECT_EQ(manager.received[1].nType, 22u);
    EXPECT_EQ(manager.received[1].nRawLength, 28u);
}

// The manager answers its handler's start and forwards the VIP buttons' bubble-tip request, which
// they reach through global 0x70003.
class ManagerOfflineMessagesTest : public OfflineMessageHandlerTest {
protected:
    // The handler made by the base fixture is never initialized in these tests, so the requests
    // recorded come from the manager's own member.
    void SetUp() override {
        OfflineMessageHandlerTest::SetUp();
        tessaly2::RegisterClasses();
        RegisterModuleClass<CSystemMessageManager>(kSystemMessageManagerClassId);
    }
};

TEST_F(ManagerOfflineMessagesTest, TheManagerStartsItsHandlerAndForwardsTheBubbleTipsAndDoNotRemind) {
    auto* real = Create<CSystemMessageManager>(kSystemMessageManagerClassId);
    ASSERT_NE(real, nullptr);
    sysmsgtesting::FakeMessageControl<0x903d> control{journal, "control"};
    real->AddController(&control);
    Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, real);
    EXPECT_TRUE(real->Initialize());
    ASSERT_EQ(sent.size(), 4u);

    auto* messages =
        dynamic_cast<ISystemMessageManager*>(Hall().Objects().GetGlobalObject(kSystemMessageManagerGlobalId));
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->FetchBubbleTipMsg());
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[4].classId, kFetchOfflineMessageHandlerClassId);
    // Kind 4 is asked for on demand only; the start-up asks for kinds 1 and 3.
    EXPECT_EQ(sent[4].bytes, Fetch(4));
    NoLongerRemindRequest request;
    EXPECT_TRUE(messages->ReqNoLongerRemind(&request));
    EXPECT_EQ(sent.back().classId, kReqNoLongerRemindHandlerClassId);

    // An answer reaches the manager's controls as a message of type 20.
    ASSERT_TRUE(Newest<wendrop::CFetchOfflineMessageHandler>(kFetchOfflineMessageHandlerClassId)
                    ->AnswerBytesAfter(0, sysmsgtesting::FetchAnswer({sysmsgtesting::OfflineRecord(1, 0, {}, 0)})));
    network.Clock().Advance(0);
    // Type 20 is neither 3 nor 4, so ReceiveMessage dispatches it at once, with no postponement
    // timer to wait for.
    ASSERT_EQ(control.received.size(), 1u);
    EXPECT_EQ(control.received[0].nType, 20u);

    // The manager only borrows its controls and Finalize does not clear the list, so a control has
    // to be removed before it goes out of scope.
    real->RemoveController(&control);
    real->Finalize();
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
    // The pointer still leads to the manager, which lives until Release; the call fails because
    // Finalize has taken the handlers down.
    EXPECT_FALSE(messages->FetchBubbleTipMsg());
    Hall().Objects().UnregisterGlobalObject(kSystemMessageManagerGlobalId);
    Release(real);

    // A root without a host: the manager's start fails and nothing is asked for.
    sent.clear();
    // The manager's Initialize returns the result of its offline handler, so a missing host makes
    // the whole start fail.
    social.HandOutNoHost(true);
    real = Create<CSystemMessageManager>(kSystemMessageManagerClassId);
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->Initialize());
    EXPECT_THAT(sent, IsEmpty());
    // Finalize is called after the failed start as well, before the object is released.
    real->Finalize();
    Release(real);
}

}  // namespace
