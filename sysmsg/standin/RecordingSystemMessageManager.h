#pragma once
// A system-message manager (global 0x70003) that keeps a copy of every message it receives and
// counts the other calls, for the tests of the message sources (the own player, web-game
// notices, temporary chat) and of those who ask for the bubble tips (the VIP button group), and
// for the stand-in hall program, which tells each message as it arrives through onMessage.
//
//   RecordingSystemMessageManager messages;
//   messages.onMessage = [&](const SystemMessageInfo& message) { ... };  // optional
//   Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
//   ...
//   ASSERT_EQ(messages.received.size(), 1u);
//   EXPECT_EQ(messages.received[0].nType, 19u);
//   EXPECT_EQ(messages.bubbleTipFetches, 1);
#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/NoLongerRemindRequest.h"

class RecordingSystemMessageManager final : public ISystemMessageManager {
public:
    static constexpr uint32_t kClassId = kSystemMessageManagerClassId;
    virtual ~RecordingSystemMessageManager() = default;

    // Owned by whoever registers it: release and the self reference change nothing.
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kClassId; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext*) override { return 1; }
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
        received.back().nRawLength = 0;
        if (onMessage) onMessage(received.back());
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
    bool ReqNoLongerRemind(NoLongerRemindRequest* request) override {
        ++noLongerRemindRequests;
        if (request) remindRequests.push_back(*request);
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
    std::vector<NoLongerRemindRequest> remindRequests;  // a copy of each record, as handed over
    int bubbleTipFetches = 0;
    bool fetchAnswer = true;                                  // what both requests answer
    std::function<void(const SystemMessageInfo&)> onMessage;  // each message as it is received
};
