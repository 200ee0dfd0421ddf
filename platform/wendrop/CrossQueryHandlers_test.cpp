#include "platform/wendrop/CrossQueryHandlers.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

// The records reach the sinks as the module's types; here they are read as the bytes they are.
template <class R>
uint32_t WordAt(const R* record, size_t offset) {
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const uint8_t*>(record) + offset, sizeof word);
    return word;
}

class CrossSvrSink final : public ISNSQueryCrossSvrProtocolHandlerEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override { events.push_back("timeout"); }
    void OnGroupCountRecord(const GroupCountRecord* r) override { events.push_back("count " + Hex(WordAt(r, 0))); }
    void OnQueryAnswerBegin() override { events.push_back("begin"); }
    void OnPlaymateRecord(const PlaymateInfo* r) override {
        events.push_back("playmate " + std::to_string(WordAt(r, 0)) + " " + std::to_string(WordAt(r, 172)));
    }
    void OnPlaymateStatus(const StatusRecord* r) override {
        events.push_back("status " + std::to_string(WordAt(r, 0)));
    }
    void OnRankRecord(const CrossSvrRankRecord* r) override {
        events.push_back("rank " + std::to_string(WordAt(r, 0)) + " " + std::to_string(WordAt(r, 128)));
    }
    void OnQueryAnswerEnd() override { events.push_back("end"); }
    static std::string Hex(uint32_t v) { return std::to_string(v & 0xffff) + "/" + std::to_string(v >> 16); }
    std::vector<std::string> events;
};

class ReportSink final : public ISNSNotifyReportProtocolHandlerEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnNotifyReport(void* push, uint32_t length) override {
        pushes.emplace_back(static_cast<uint8_t*>(push), static_cast<uint8_t*>(push) + length);
    }
    std::vector<std::vector<uint8_t>> pushes;
};

class GameListSink final : public ISNSGetGameListProtocolHandlerEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnGetGameStatusList(const GameStatusList* list) override {
        uins.push_back(WordAt(list, 0));
        lastWord = WordAt(list, 122);
    }
    std::vector<uint32_t> uins;
    uint32_t lastWord = 0;
};

class CrossQueryHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        wendrop::RegisterSharedHandlers();
        wendrop::RegisterCrossQueryHandlers();
    }
    void TearDown() override {
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::TakeDiagnostics();
    }
    template <class T>
    T* Make(uint32_t classId) {
        return dynamic_cast<T*>(factory->CreateProtocolHandler(&owner, u"wendrop.dll", classId));
    }
    void Release(IObject* object) { EXPECT_EQ(factory->ReleaseProtocolHandler(object, 0), 1); }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x908d> owner;
};

TEST_F(CrossQueryHandlersTest, ARawCrossServerAnswerArrivesAsBeginRecordsEndOrNotAtAll) {
    auto* handler = Make<wendrop::CQueryCrossSvrHandler>(kQueryCrossSvrHandlerClassId);
    ASSERT_NE(handler, nullptr);
    CrossSvrSink sink;
    handler->AddEventSink(&sink, 0);
    const std::vector<uint8_t> good = {
        1, 6, 0, 1,    0,    2, 0, 12, 0,  // group count: group 1, game type 2, count 12
        2, 4, 0, 0x21, 0x4e, 0, 0,         // playmate 20001, the rest zero
        3, 4, 0, 0x22, 0x4e, 0, 0,         // status of 20002
        4, 4, 0, 0x23, 0x4e, 0, 0,         // rank of 20003
    };
    EXPECT_TRUE(handler->DeliverAnswerBytes(good));
    EXPECT_TRUE(handler->DeliverAnswerBytes({}));  // an answer without records
    const std::vector<std::vector<uint8_t>> bad = {
        {9, 1, 0, 0},                    // unknown kind
        {1, 7, 0, 0, 0, 0, 0, 0, 0, 0},  // longer than a group count
        {2, 10, 0, 1, 2, 3},             // cut short
        {1, 6},                          // no length
    };
    for (const auto& bytes : bad) EXPECT_FALSE(handler->DeliverAnswerBytes(bytes));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"begin", "count 1/2", "playmate 20001 0", "status 20002",
                                                     "rank 20003 0", "end", "begin", "end"}));

    std::array<uint8_t, kCrossSvrQueryRequestSize> request{};
    request[0] = 7;
    EXPECT_TRUE(handler->SendRequest(reinterpret_cast<const CrossSvrQueryRequest*>(request.data()), 60000));
    EXPECT_FALSE(handler->SendRequest(nullptr, 60000));
    ASSERT_EQ(handler->Requests().size(), 1u);
    EXPECT_EQ(handler->LastRequest()->bytes, std::vector<uint8_t>(request.begin(), request.end()));
    handler->RemoveEventSink(&sink);
    Release(handler);
}

TEST_F(CrossQueryHandlersTest, ARawReportPushIsLaidOutAsTheWholePush) {
    // One entry (UIN 20001) and one face pair {20001, 77}.
    std::vector<uint8_t> raw(12 + 176, 0);
    raw[8] = 1;
    raw[12] = 0x21, raw[13] = 0x4e;
    const uint8_t faces[] = {1, 0, 0, 0, 0x21, 0x4e, 0, 0, 77, 0, 0, 0};
    raw.resize(188 + sizeof faces);
    std::memcpy(raw.data() + 188, faces, sizeof faces);
    const std::vector<uint8_t> push = wendrop::ExpandRawReportPush(raw);
    ASSERT_EQ(push.size(), 176012u + sizeof faces);
    EXPECT_EQ(push[12], 0x21);
    EXPECT_EQ(push[176012], 1);
    EXPECT_EQ(push[176016], 0x21);
    EXPECT_EQ(push[176020], 77);
    // Without a face part the push still carries the face count word (zero).
    EXPECT_EQ(wendrop::ExpandRawReportPush(std::vector<uint8_t>(raw.begin(), raw.begin() + 188)).size(), 176016u);
    // Counts that the bytes do not hold are refused.
    std::vector<uint8_t> tooMany = raw;
    tooMany[8] = 2;
    EXPECT_TRUE(wendrop::ExpandRawReportPush(std::vector<uint8_t>(tooMany.begin(), tooMany.begin() + 188)).empty());
    std::vector<uint8_t> negative = raw;
    negative[9] = 0x80;
    EXPECT_TRUE(wendrop::ExpandRawReportPush(negative).empty());
    EXPECT_TRUE(wendrop::ExpandRawReportPush({1, 2, 3}).empty());

    auto* handler = Make<wendrop::CNotifyReportHandler>(kNotifyReportHandlerClassId);
    ReportSink sink;
    handler->AddEventSink(&sink, 0);
    EXPECT_TRUE(handler->DeliverPushBytes(raw));
    handler->PushReport(push);
    clock->Advance(0);
    ASSERT_EQ(sink.pushes.size(), 2u);
    EXPECT_EQ(sink.pushes[0], push);
    EXPECT_EQ(sink.pushes[1], push);
    handler->RemoveEventSink(&sink);
    Release(handler);
}

TEST_F(CrossQueryHandlersTest, TheGameListHandlerRecordsItsRequestAndAnswersThePaddedList) {
    auto* handler = Make<wendrop::CGetGameListHandler>(kGetGameListHandlerClassId);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->ProtocolId(), 0x2012u);
    GameListSink sink;
    handler->AddEventSink(&sink, 0);
    const uint32_t request[3] = {10001, 1700000000, 20002};
    EXPECT_TRUE(handler->SendRequest(request, 60000));
    EXPECT_FALSE(handler->SendRequest(nullptr, 60000));
    ASSERT_EQ(handler->Requests().size(), 1u);
    EXPECT_EQ(handler->LastRequest()->bytes.size(), 12u);
    handler->AnswerGameStatusList({0x22, 0x4e, 0, 0});
    clock->Advance(0);
    EXPECT_TRUE(handler->DeliverAnswerBytes(std::vector<uint8_t>(126, 1)));
    EXPECT_FALSE(handler->DeliverAnswerBytes(std::vector<uint8_t>(127, 1)));
    EXPECT_FALSE(handler->DeliverAnswerBytes({}));
    EXPECT_EQ(sink.uins, (std::vector<uint32_t>{20002, 0x01010101}));
    EXPECT_EQ(sink.lastWord, 0x01010101u);
    handler->RemoveEventSink(&sink);
    Release(handler);
}

}  // namespace
