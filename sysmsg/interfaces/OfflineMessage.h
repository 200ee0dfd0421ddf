#pragma once
// One offline message as the server sends it (4156 bytes), read in place through RecordView: the
// offline-message handler hands each record on as the raw record of a message of type 20. The
// controls that keep a message keep the record whole, as an OfflineMessage.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"

struct OfflineMessage : ByteRecord<4156> {
    using MsgId = RecordField<uint32_t, 4>;
    using DisplayIndex = RecordField<uint32_t, 8>;
    using DisplayVer = RecordField<uint32_t, 12>;
    using ServiceType = RecordField<uint32_t, 24>;
    using SubServiceType = RecordField<uint32_t, 28>;
    using MsgKind = RecordField<uint32_t, 32>;
    using DisplayTime = RecordField<uint32_t, 40>;
    using ShowDuration = RecordField<uint32_t, 44>;
    using ParaNum = RecordField<uint16_t, 48>;
    using ParaLen = RecordField<uint32_t, 52>;
    using ParaData = RecordBlock<56, 4100>;

    // The message kinds (MsgKind), which decide the control that takes the message.
    static constexpr uint32_t kOfflineTip = 1;
    static constexpr uint32_t kRoundAd = 3;
    static constexpr uint32_t kBubbleTip = 4;

    // ParaLen as far as it can be trusted: the parameter stream never reaches past ParaData.
    static uint32_t ClampedParaLen(uint32_t paraLen) {
        return paraLen < ParaData::kSize ? paraLen : static_cast<uint32_t>(ParaData::kSize);
    }
};
static_assert(OfflineMessage::ParaData::kEnd == OfflineMessage::kSize, "the parameters end the record");
static_assert(sizeof(OfflineMessage) == OfflineMessage::kSize, "a kept message is the record alone");

// The message types the offline-message handler makes.
constexpr uint32_t kOfflineMessageType = 20;   // one offline message
constexpr uint32_t kMsgCenterAnswerType = 21;  // the message centre's answer, whole
constexpr uint32_t kMsgCenterPushType = 22;    // the message centre's push, whole
