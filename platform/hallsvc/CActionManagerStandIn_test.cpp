#include "platform/hallsvc/CActionManagerStandIn.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/SlotOf.h"

namespace {

// Takes its turn only when told to; notes each call.
struct Asker final : IActionManagerEvent {
    int32_t IsValid() override { return 1; }
    void OnCallNumber(int32_t number, int32_t* result) override {
        heard.push_back(number);
        if (result) *result = take ? 2 : 1;
        if (take && actions) actions->RemoveCallNumber(number);
    }
    bool take = false;
    IActionManager* actions = nullptr;
    std::vector<int32_t> heard;
};

TEST(ActionManagerStandInTest, RunCallsCallsTheWaitingNumbersBackAtTheNextPumpUntilOneIsTaken) {
    tessaly2::ScopedManualClock clock;
    hallsvc::CActionManagerStandIn actions;
    Asker asker;
    asker.actions = &actions;
    actions.AddEventSink(&asker, 0);
    actions.AddCallNumber(5);
    actions.AddCallNumber(5);
    actions.RunCalls();
    EXPECT_TRUE(asker.heard.empty()) << "nothing runs inside the call that asked";
    clock->RunPending();
    EXPECT_EQ(asker.heard, std::vector<int32_t>{5});
    EXPECT_EQ(actions.Waiting(), std::vector<int32_t>{5}) << "not taken: it waits on";

    asker.take = true;
    EXPECT_EQ(actions.CallWaiting(), 2);
    EXPECT_TRUE(actions.Waiting().empty());
    EXPECT_EQ(actions.CallWaiting(), 0);
    EXPECT_EQ(actions.Calls(), (std::vector<std::string>{"AddCallNumber 5", "AddCallNumber 5", "RunCalls",
                                                         "call 5 -> 1", "RemoveCallNumber 5", "call 5 -> 2"}));
    actions.RemoveEventSink(&asker);
}

TEST(ActionManagerStandInTest, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IActionManager::RunCalls), 9);
    EXPECT_EQ(SlotOf(&IActionManager::AddCallNumber), 10);
    EXPECT_EQ(SlotOf(&IActionManager::RemoveCallNumber), 12);
    EXPECT_EQ(SlotOf(&IActionManagerEvent::OnCallNumber), 1);
}

}  // namespace
