#include "platform/wendrop/MissionFeedHandlers.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

struct Bytes {
    std::vector<uint8_t> data;
    explicit Bytes(size_t size) : data(size, 0) {}
    template <class T>
    Bytes& At(size_t offset, T value) {
        std::memcpy(data.data() + offset, &value, sizeof value);
        return *this;
    }
};

// A status answer: result, then the list head with `count` and `entries` 40-byte states whose
// first word is their index + 1.
std::vector<uint8_t> StatusAnswer(int16_t result, uint16_t count, size_t entries) {
    Bytes bytes(wendrop::kMissionStatusAnswerHead + entries * 40);
    bytes.At<int16_t>(0, result).At<uint32_t>(4, 10001).At<int16_t>(16, 7).At<uint16_t>(18, count);
    for (size_t i = 0; i < entries; ++i) bytes.At<int16_t>(wendrop::kMissionStatusAnswerHead + i * 40, int16_t(i + 1));
    return bytes.data;
}
std::vector<uint8_t> AchievementAnswer(uint16_t count, size_t entries) {
    Bytes bytes(wendrop::kAchievementAnswerHead + entries * 48);
    bytes.At<uint32_t>(4, 10001).At<uint32_t>(8, 3).At<int16_t>(12, 7).At<uint16_t>(20, count);
    return bytes.data;
}
std::vector<uint8_t> TitleAnswer(uint16_t count, size_t entries) {
    Bytes bytes(wendrop::kTitleListAnswerHead + entries * 4);
    bytes.At<uint32_t>(0, 10001).At<uint32_t>(4, 1).At<int16_t>(8, 7).At<uint16_t>(10, count);
    return bytes.data;
}

TEST(MissionAnswerReaders, ListsWhoseCountsDoNotFitAreRefusedWhole) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool read;
        bool hasList;
    };
    const Case cases[] = {
        {"status: no result", {1, 0, 0}, false, false},
        {"status: result only", {2, 0, 0, 0}, true, false},
        {"status: a head cut short", std::vector<uint8_t>(10, 0), false, false},
        {"status: empty list", StatusAnswer(0, 0, 0), true, true},
        {"status: 512 entries", StatusAnswer(0, 512, 512), true, true},
        {"status: 513 claimed and given", StatusAnswer(0, 513, 513), false, false},
        {"status: 3 claimed, 2 given", StatusAnswer(0, 3, 2), false, false},
        {"achievements: result only", {0, 0, 0, 0}, true, false},
        {"achievements: 512 entries", AchievementAnswer(512, 512), true, true},
        {"achievements: 513 claimed", AchievementAnswer(513, 513), false, false},
        {"achievements: 1 claimed, 0 given", AchievementAnswer(1, 0), false, false},
        {"titles: 256 entries", TitleAnswer(256, 256), true, true},
        {"titles: 257 claimed", TitleAnswer(257, 257), false, false},
        {"titles: 2 claimed, 1 given", TitleAnswer(2, 1), false, false},
        {"titles: a head cut short", std::vector<uint8_t>(11, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const uint8_t* data = c.bytes.data();
        const size_t size = c.bytes.size();
        if (name.rfind("status", 0) == 0) {
            const auto answer = wendrop::ReadMissionStatusAnswer(data, size);
            ASSERT_EQ(answer.has_value(), c.read);
            if (answer) {
                EXPECT_EQ(answer->list != nullptr, c.hasList);
            }
        } else if (name.rfind("achievements", 0) == 0) {
            const auto answer = wendrop::ReadAchievementAnswer(data, size);
            ASSERT_EQ(answer.has_value(), c.read);
            if (answer) {
                EXPECT_EQ(answer->list != nullptr, c.hasList);
            }
        } else {
            EXPECT_EQ(wendrop::ReadTitleListAnswer(data, size) != nullptr, c.read);
        }
    }
}

TEST(MissionAnswerReaders, ListsLandAtTheirRecordsOffsets) {
    const auto status = wendrop::ReadMissionStatusAnswer(StatusAnswer(-3, 2, 2).data(), StatusAnswer(-3, 2, 2).size());
    ASSERT_TRUE(status && status->list);
    EXPECT_EQ(status->result, -3);
    EXPECT_EQ(status->list->Get<MissionStatusList::Uin>(), 10001u);
    EXPECT_EQ(status->list->Get<MissionStatusList::GameId>(), 7);
    EXPECT_EQ(status->list->Get<MissionStatusList::Num>(), 2);
    OneMissionStatus second = status->list->GetRecord<RecordBlock<16 + 40, 40>, OneMissionStatus>();
    EXPECT_EQ(second.Get<OneMissionStatus::GameId>(), 2);

    const std::vector<uint8_t> bytes = AchievementAnswer(1, 1);
    const auto achievements = wendrop::ReadAchievementAnswer(bytes.data(), bytes.size());
    ASSERT_TRUE(achievements && achievements->list);
    EXPECT_EQ(achievements->list->Get<AchievementStatusList::Uin>(), 10001u);
    EXPECT_EQ(achievements->list->Get<AchievementStatusList::SceneId>(), 3u);
    EXPECT_EQ(achievements->list->Get<AchievementStatusList::GameId>(), 7);
    EXPECT_EQ(achievements->list->Get<AchievementStatusList::Num>(), 1);
}

TEST(MissionAnswerReaders, FixedAnswersNeedTheirWholeLength) {
    const std::vector<uint8_t> use =
        Bytes(16).At<int16_t>(0, 2).At<uint32_t>(4, 9).At<int16_t>(8, -1).At<uint32_t>(12, 0x10005).data;
    const auto read = wendrop::ReadUseTitleAnswer(use.data(), use.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->result, 2);
    EXPECT_EQ(read->uin, 9u);
    EXPECT_EQ(read->gameId, -1);
    EXPECT_EQ(read->titleId, 0x10005u);
    EXPECT_FALSE(wendrop::ReadUseTitleAnswer(use.data(), 15));
    EXPECT_FALSE(wendrop::ReadMissionLoginAnswer(use.data(), 1));
    EXPECT_FALSE(wendrop::ReadMissionLogoutAnswer(use.data(), 7));
    EXPECT_FALSE(wendrop::ReadMissionVersionAnswer(use.data(), 3));
    EXPECT_FALSE(wendrop::ReadTitleInfoAnswer(use.data(), 11));
    EXPECT_FALSE(wendrop::ReadConfirmAddFeedAnswer(use.data(), 15));
    EXPECT_FALSE(wendrop::ReadMissionLoginAnswer(nullptr, 2));
    // A completion push of a kind that is neither a mission nor an achievement.
    for (uint16_t kind : {uint16_t{0}, uint16_t{3}}) {
        const std::vector<uint8_t> push = Bytes(16).At<uint16_t>(0, kind).data;
        EXPECT_FALSE(wendrop::ReadMissionCompletePush(push.data(), push.size()));
    }
}

struct CompleteSink : INotifyMissionCompleteProtocalHandlerEvent, IFetchMissionStatusProtocolHandlerEvent {
    virtual ~CompleteSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override { events.push_back("timeout"); }
    void OnNotifyMissionComplete(uint32_t uin, int16_t game, int16_t id, uint32_t time) override {
        events.push_back("mission " + std::to_string(uin) + " " + std::to_string(game) + " " + std::to_string(id) +
                         " " + std::to_string(time));
    }
    void OnNotifyAchievementComplete(uint32_t uin, int16_t game, int16_t id, uint32_t time) override {
        events.push_back("achievement " + std::to_string(uin) + " " + std::to_string(game) + " " + std::to_string(id) +
                         " " + std::to_string(time));
    }
    void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) override {
        events.push_back("status " + std::to_string(result) + (list ? " list" : " none"));
    }
    std::vector<std::string> events;
};

class MissionFeedHandlersTest : public ::testing::Test {
protected:
    void SetUp() override { wendrop::RegisterMissionFeedHandlers(); }
    void TearDown() override {
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::TakeDiagnostics();
    }
    IObject* Make(uint32_t classId) { return factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, classId); }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x9097> owner;
    CompleteSink sink;
};

TEST_F(MissionFeedHandlersTest, RawPushesAndAnswersReachTheSinksThroughTheReaders) {
    IObject* complete = Make(kNotifyMissionCompleteHandlerClassId);
    IObject* status = Make(kFetchMissionStatusHandlerClassId);
    ASSERT_TRUE(complete && status);
    dynamic_cast<IEventProducer*>(complete)->AddEventSink(
        static_cast<INotifyMissionCompleteProtocalHandlerEvent*>(&sink), 0);
    dynamic_cast<IEventProducer*>(status)->AddEventSink(static_cast<IFetchMissionStatusProtocolHandlerEvent*>(&sink),
                                                        0);
    auto* pushes = dynamic_cast<wendrop::StandInHandlerCore*>(complete);
    auto* answers = dynamic_cast<wendrop::StandInHandlerCore*>(status);
    pushes->PushBytesAfter(0, Bytes(16)
                                  .At<uint16_t>(0, 1)
                                  .At<uint32_t>(4, 10001)
                                  .At<int16_t>(8, 7)
                                  .At<int16_t>(10, 12)
                                  .At<uint32_t>(12, 99)
                                  .data);
    pushes->PushBytesAfter(0, Bytes(16)
                                  .At<uint16_t>(0, 2)
                                  .At<uint32_t>(4, 10001)
                                  .At<int16_t>(8, -1)
                                  .At<int16_t>(10, 3)
                                  .At<uint32_t>(12, 98)
                                  .data);
    pushes->PushBytesAfter(0, Bytes(15).At<uint16_t>(0, 1).data);  // too short: goes nowhere
    ASSERT_TRUE(answers->AnswerBytesAfter(0, {1, 0, 0, 0}));
    ASSERT_TRUE(answers->AnswerBytesAfter(0, StatusAnswer(0, 1, 1)));
    clock->Advance(0);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"mission 10001 7 12 99", "achievement 10001 -1 3 98",
                                                     "status 1 none", "status 0 list"}));
    dynamic_cast<IEventProducer*>(complete)->RemoveEventSink(
        static_cast<INotifyMissionCompleteProtocalHandlerEvent*>(&sink));
    dynamic_cast<IEventProducer*>(status)->RemoveEventSink(
        static_cast<IFetchMissionStatusProtocolHandlerEvent*>(&sink));
    EXPECT_EQ(factory->ReleaseProtocolHandler(complete, 0), 1);
    EXPECT_EQ(factory->ReleaseProtocolHandler(status, 0), 1);
}

}  // namespace
