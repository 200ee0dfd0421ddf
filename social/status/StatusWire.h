#pragma once
// The status proxy's records on the social link: the set-flag request it sends and the readers of
// what the server sends (status pushes, set-flag answers, the playmate entries of a report push).
// Every reader checks the length before it reads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdk/Record.h"
#include "social/crossquery/CrossQueryWire.h"
#include "social/interfaces/CrossSvrQueryRequest.h"
#include "social/interfaces/PlaymateRecords.h"

namespace status {

enum SetFlagOperation : uint8_t { kClearFlag = 3, kSetFlag = 4 };

struct SetFlagRecord : ByteRecord<20> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using Uin = RecordField<uint32_t, 8>;
    using FlagWord = RecordField<uint32_t, 12>;  // the flag, or its complement to clear it
    using Operation = RecordField<uint8_t, 16>;
};
static_assert(sizeof(SetFlagRecord) == 20, "SetFlagRecord is 20 bytes");

// The request that sets (add) or clears one flag of a playmate.
SetFlagRecord MakeSetFlagRecord(uint32_t ownUin, uint32_t time, uint32_t uin, uint32_t flag, bool add);

struct SetFlagAnswer {
    uint32_t uin = 0;
    uint32_t flagWord = 0;  // as sent
    uint8_t operation = 0;
};
constexpr size_t kSetFlagAnswerSize = 17;
// nullopt for an answer too short for its operation byte.
std::optional<SetFlagAnswer> ReadSetFlagAnswer(const void* bytes, size_t length);

// A status push as a status record: the bytes given (at most the record's size), the rest zero,
// and the game count cut to 0..10 and to the entries the bytes hold. nullopt for a push too short
// for its UIN, status word and count. *cut (when given) tells whether the count had to be cut.
constexpr size_t kStatusHeaderSize = 8;
std::optional<StatusRecord> ReadStatusPush(const void* bytes, size_t length, bool* cut = nullptr);
// The push's 32-bit word at byte 4 (the status word with the game count above it), as the record
// carries it.
inline uint32_t StatusPushWord(const StatusRecord& record) { return record.Get<RecordField<uint32_t, 4>>(); }

// The report push's playmate entries, in order, each with its VIP face while the faces count as
// on; nullopt (and *fault) for a push whose counts do not fit their tables or its bytes, read as
// the cross query reads it.
std::optional<std::vector<PlaymateInfo>> ReadReportEntries(const void* bytes, size_t length, bool facesOn,
                                                           crossquery::ReportFault* fault = nullptr);

// The base-information query of one player (group 1, info mask 0x2), as the presence and
// invitation objects ask for a player without a social nick.
CrossSvrQueryRequest MakeProfileQuery(uint32_t uin);

// Every cross-server query waits this long (the proxy's send). The shared handler's time-out does
// not say whose request was lost, so a query of ours counts as lost once a time-out comes after it
// has waited the whole time.
constexpr uint32_t kCrossQueryTimeoutMilliseconds = 60000;
inline bool CrossQueryLost(uint32_t sentTick, uint32_t nowTick) {
    return nowTick - sentTick >= kCrossQueryTimeoutMilliseconds;
}

}  // namespace status
