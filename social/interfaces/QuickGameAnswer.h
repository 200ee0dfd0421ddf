#pragma once
// Where the social server says a quick game can start, as the quick-game query hands it to its
// listeners (IQuickGameQueryEvent::OnQuickGameQuerySuccess). Built from the handler's answer.
#include <cstdint>

#include "platform/sdk/Record.h"

struct QuickGameAnswer : ByteRecord<32> {
    using Result = RecordField<uint16_t, 0>;  // 0: found
    using ApplicationId = RecordField<uint32_t, 4>;
    using GameId = RecordField<uint16_t, 8>;
    using ServerId = RecordField<uint16_t, 10>;  // kNoQuickGameServer: none
    using RoomId = RecordField<uint16_t, 12>;
    using TextLength = RecordField<uint16_t, 14>;    // characters of the answer's text
    using SearchFlag = RecordField<uint32_t, 16>;    // 1 when the server searched with type 3
    using RequestScene = RecordField<uint32_t, 20>;  // the scene (or node) word of the request
    using SceneId = RecordField<uint32_t, 24>;
    using Reserved = RecordField<uint32_t, 28>;  // always 0
};
static_assert(sizeof(QuickGameAnswer) == 32, "QuickGameAnswer is 32 bytes");

constexpr uint16_t kNoQuickGameServer = 65535;
