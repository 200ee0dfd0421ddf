#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/SlotOf.h"

namespace {

// The stand-in never reads the record: any bytes do as the profile.
const AvatarProfileInfo* Record(const uint8_t* bytes) { return reinterpret_cast<const AvatarProfileInfo*>(bytes); }

struct Listener final : IPlayerInfoDataManagerEvent {
    int32_t IsValid() override { return 1; }
    void OnGetPlayerInfo(const AvatarProfileInfo* record) override { heard.push_back(record); }
    std::vector<const AvatarProfileInfo*> heard;
};

TEST(PlayerInfoDataManagerStandInTest, OperationsSitAtTheHallsSlots) {
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IPlayerInfoDataManager::RequestPlayerInfo), 7);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataManager::RequestPlayerData8), 8);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataManagerEvent::OnGetPlayerInfo), 1);
}

TEST(PlayerInfoDataManagerStandInTest, RequestsAreRecordedAndEveryAnswerReachesEverySink) {
    tessaly2::ScopedManualClock clock;
    hallsvc::CPlayerInfoDataManagerStandIn data;
    Listener a, b;
    data.AddEventSink(&a, 0);
    data.AddEventSink(&b, 0);
    data.RequestPlayerInfo(5);
    data.RequestPlayerData8(6);
    data.RequestPlayerInfo(7);
    EXPECT_EQ(data.RequestedUins(), (std::vector<uint32_t>{5, 7}));
    ASSERT_EQ(data.Requests().size(), 3u);
    EXPECT_EQ(data.Requests()[1].operation, hallsvc::CPlayerInfoDataManagerStandIn::Operation::RequestPlayerData8);
    clock->Advance(1000);
    EXPECT_TRUE(a.heard.empty());  // nobody answers unless told to

    const uint8_t bytes[16] = {};
    EXPECT_EQ(data.Deliver(Record(bytes)), 2u);
    EXPECT_EQ(data.Deliver(nullptr), 2u);
    EXPECT_EQ(a.heard, (std::vector<const AvatarProfileInfo*>{Record(bytes), nullptr}));
    EXPECT_EQ(b.heard, a.heard);
    data.RemoveEventSink(&a);
    data.RemoveEventSink(&b);
}

TEST(PlayerInfoDataManagerStandInTest, AnswersComeFromThePumpAfterTheDelayAndAreDroppedWithTheStandIn) {
    tessaly2::ScopedManualClock clock;
    const uint8_t bytes[16] = {};
    Listener listener;
    auto data = std::make_unique<hallsvc::CPlayerInfoDataManagerStandIn>();
    data->AddEventSink(&listener, 0);
    data->AnswerRequests(300, [&](uint32_t uin) { return uin == 5 ? Record(bytes) : nullptr; });
    data->RequestPlayerInfo(5);
    data->RequestPlayerInfo(6);  // no profile for it: nothing is delivered
    EXPECT_EQ(data->PendingAnswers(), 2u);
    clock->Advance(299);
    EXPECT_TRUE(listener.heard.empty());
    clock->Advance(1);
    EXPECT_EQ(listener.heard, std::vector<const AvatarProfileInfo*>{Record(bytes)});
    EXPECT_EQ(data->PendingAnswers(), 0u);

    data->RequestPlayerInfo(5);
    data.reset();  // goes before its answer is due
    clock->Advance(1000);
    EXPECT_EQ(listener.heard.size(), 1u);
}

}  // namespace
