#pragma once
// The records the offline-message handler sends and the heads of the answers it splits into
// messages. All words are 32-bit little-endian; the constant words are the server's and are sent
// as they stand.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"
#include "sysmsg/interfaces/OfflineMessage.h"

namespace offline_wire {

// The fetch of one kind of offline messages (handler 0x2002033).
struct FetchRequest : ByteRecord<28> {
    using Uin = RecordField<uint32_t, 0>;
    using Word4 = RecordField<uint32_t, 4>;    // 32
    using Kind = RecordField<uint32_t, 12>;    // OfflineMessage::MsgKind wanted
    using Word16 = RecordField<uint32_t, 16>;  // 1
    using Word20 = RecordField<uint32_t, 20>;  // 272

    FetchRequest(uint32_t uin, uint32_t kind) {
        Set<Uin>(uin);
        Set<Word4>(32);
        Set<Kind>(kind);
        Set<Word16>(1);
        Set<Word20>(272);
    }
};
static_assert(sizeof(FetchRequest) == 28, "the fetch request is 28 bytes");

// The message centre's request for one service tag (handler 0x2002035).
struct PurposeRequest : ByteRecord<28> {
    using Uin = RecordField<uint32_t, 0>;
    using ServiceTag = RecordField<uint32_t, 4>;
    using Word8 = RecordField<uint32_t, 8>;    // 2
    using Word12 = RecordField<uint32_t, 12>;  // 1
    using Word16 = RecordField<uint32_t, 16>;  // 32
    using Second = RecordField<uint32_t, 20>;  // 0 for the first service tag, 1 for the second

    PurposeRequest(uint32_t uin, uint32_t serviceTag, uint32_t second) {
        Set<Uin>(uin);
        Set<ServiceTag>(serviceTag);
        Set<Word8>(2);
        Set<Word12>(1);
        Set<Word16>(32);
        Set<Second>(second);
    }
};
static_assert(sizeof(PurposeRequest) == 28, "the purpose request is 28 bytes");

// Where the count and the records of an answer or a push of offline messages lie.
struct RecordList {
    size_t countOffset;
    size_t firstRecord;
};
constexpr RecordList kFetchAnswer{8, 12};
constexpr RecordList kOfflinePush{4, 8};

}  // namespace offline_wire
