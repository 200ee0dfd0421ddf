#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/Record.h"

// The quick-game handler of Wendrop.dll (0x2002056), owned by the quick-game query and put into
// the social host. Sinks implement IAppQuickGameProtocolHandlerEvent.
class IAppQuickGameProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: a QuickGameRequest, copied during the call; false for null or when it cannot be sent.
    virtual bool SendRequest(const void* request, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IAppQuickGameProtocolHandler() = default;
};

constexpr uint32_t kAppQuickGameHandlerClassId = 0x2002056;

// The quick-game request, little-endian, zero but for the fields below.
struct QuickGameRequest : ByteRecord<172> {
    using Version = RecordField<uint32_t, 132>;  // 1
    using Count = RecordField<int32_t, 136>;     // 1
    using SpecifyAppId = RecordField<int32_t, 140>;
    using GameId = RecordField<uint16_t, 144>;
    using Wildcard1 = RecordField<uint8_t, 146>;  // 0xff
    using Wildcard2 = RecordField<uint8_t, 147>;  // 0xff
    using SearchType = RecordField<uint32_t, 148>;
    using Kind = RecordField<uint8_t, 152>;    // 12 by game, 14 by node
    using Scene = RecordField<uint32_t, 156>;  // scene id, or node id
    using ExpectAppId = RecordField<int32_t, 160>;
    using ServerId = RecordField<uint16_t, 164>;  // or the expected game id by node
    using RoomId = RecordField<uint16_t, 166>;
    using NodeTail = RecordField<int32_t, 168>;  // -1 by node
};
static_assert(sizeof(QuickGameRequest) == 172, "QuickGameRequest is 172 bytes");

// The handler's answer record, as its sinks get it (bytes and length).
struct QuickGameAnswerRecord {
    using GameId = RecordField<uint16_t, 144>;
    using SearchType = RecordField<uint32_t, 148>;
    using Scene = RecordField<uint32_t, 156>;  // echoed from the request
    using Result = RecordField<uint16_t, 172>;
    static constexpr size_t kTextOffset = 176;
    static constexpr size_t kTextUnits = 256;
    using SceneId = RecordField<uint32_t, 688>;
    using ApplicationId = RecordField<uint32_t, 692>;
    using ServerId = RecordField<uint16_t, 696>;
    using RoomId = RecordField<uint16_t, 698>;
    static constexpr size_t kSize = 700;
};
static_assert(QuickGameAnswerRecord::kTextOffset + QuickGameAnswerRecord::kTextUnits * 2 ==
                  QuickGameAnswerRecord::SceneId::kOffset,
              "the text runs up to the scene id");
