#pragma once
// A system-message manager (global 0x70003) that keeps a copy of every message it receives and
// counts the other calls, for the tests of the message sources (the own player, web-game
// notices, temporary chat) and of those who ask for the bubble tips (the VIP button group).
//
//   RecordingSystemMessageManager messages;
//   Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
//   ...
//   ASSERT_EQ(messages.received.size(), 1u);
//   EXPECT_EQ(messages.received[0].nType, 19u);
//   EXPECT_EQ(messages.bubbleTipFetches, 1);
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"

class RecordingSystemMessageManager final : public testkit::FakeObject<ISystemMessageManager, 0x9028> {
public:
    bool Initialize() override { return true; }
    void SetParams(int32_t, int32_t) override {}
    void Finalize() override {}
    // The record is the caller's and valid during the call only: a copy is kept. The raw record
    // an offline message wraps is borrowed too, so its pointer is not kept.
    void ReceiveMessage(const SystemMessageInfo* message) override {
        if (!message) {
            ++nullMessages;
            return;
        }
        received.push_back(*message);
        received.back().pRawRecord = nullptr;
    }
    void AddController(ISystemMessageController* controller) override {
        if (controller) controllers.push_back(controller);
    }
    void RemoveController(ISystemMessageController* controller) override {
        if (controller)
            controllers.erase(std::remove(controllers.begin(), controllers.end(), controller), controllers.end());
    }
    void SetRoundAdController(IRoundAdController* controller) override { roundAd = controller; }
    IRoundAdController* GetRoundAdController() override { return roundAd; }
    void SetMsgCenterController(IMsgCenterController* controller) override { msgCenter = controller; }
    IMsgCenterController* GetMsgCenterController() override { return msgCenter; }
    void SetNormalMessageController(INormalMessageController* controller) override { normal = controller; }
    INormalMessageController* GetNormalMessageController() override { return normal; }
    bool ReqNoLongerRemind(NoLongerRemindRequest*) override {
        ++noLongerRemindRequests;
        return fetchAnswer;
    }
    bool FetchBubbleTipMsg() override {
        ++bubbleTipFetches;
        return fetchAnswer;
    }

    std::vector<SystemMessageInfo> received;
    int nullMessages = 0;
    std::vector<ISystemMessageController*> controllers;
    IRoundAdController* roundAd = nullptr;
    IMsgCenterController* msgCenter = nullptr;
    INormalMessageController* normal = nullptr;
    int noLongerRemindRequests = 0;
    int bubbleTipFetches = 0;
    bool fetchAnswer = true;  // what both requests answer
};
