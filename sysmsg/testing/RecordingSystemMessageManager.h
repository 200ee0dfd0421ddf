#pragma once
// A system-message manager (global 0x70003) that keeps a copy of every message it receives, for
// the tests of the message sources (the own player, web-game notices, temporary chat).
//
//   RecordingSystemMessageManager messages;
//   Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
//   ...
//   ASSERT_EQ(messages.received.size(), 1u);
//   EXPECT_EQ(messages.received[0].nType, 19u);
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

    std::vector<SystemMessageInfo> received;
    int nullMessages = 0;
};
