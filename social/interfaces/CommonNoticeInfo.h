#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"

// A common notice of the social server as the notice handler delivers it: an 8-byte head the
// module does not read, the notice type, the payload length and the payload. The handler hands
// over whole records of this size, so a length word claiming more than the payload room is a
// malformed notice.
struct CommonNoticeInfo : ByteRecord<2048> {
    using Type = RecordField<uint16_t, 8>;
    using PayloadLength = RecordField<uint16_t, 10>;

    static constexpr size_t kPayloadOffset = 12;
    static constexpr size_t kPayloadCapacity = kSize - kPayloadOffset;

    // Notice types the module's listeners take.
    static constexpr uint16_t kTypeFeed = 3;
    static constexpr uint16_t kTypeWebGame = 4;
    static constexpr uint16_t kTypeSelfFamily = 6;
    static constexpr uint16_t kTypeRefreshItems = 7;

    bool PayloadFits() const { return Get<PayloadLength>() <= kPayloadCapacity; }
    const uint8_t* Payload() const { return data() + kPayloadOffset; }
};
static_assert(sizeof(CommonNoticeInfo) == 2048, "CommonNoticeInfo is 2048 bytes");
