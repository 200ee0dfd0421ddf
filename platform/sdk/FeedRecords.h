#pragma once
// The confirm-add-feed request and answer of the feed handler of Wendrop.dll (0x200202c). The
// module passes both through unchanged; the layouts are the protocol library's.
#include <cstdint>

#include "platform/sdk/Record.h"

struct ConfirmAddFeedRequest : ByteRecord<16> {
    using Uin = RecordField<uint32_t, 0>;
    using FeedId = RecordField<uint32_t, 4>;
    using AppId = RecordField<uint32_t, 8>;
    using Confirm = RecordField<uint32_t, 12>;  // 1 add the entry, 0 refuse it
};
static_assert(sizeof(ConfirmAddFeedRequest) == 16, "ConfirmAddFeedRequest is 16 bytes");

struct ConfirmAddFeedAnswer : ByteRecord<16> {
    using Result = RecordField<int16_t, 0>;  // 0 done
    using Uin = RecordField<uint32_t, 4>;
    using FeedId = RecordField<uint32_t, 8>;
    using AppId = RecordField<uint32_t, 12>;
};
static_assert(sizeof(ConfirmAddFeedAnswer) == 16, "ConfirmAddFeedAnswer is 16 bytes");
