#pragma once
// The temporary-chat records on the social link: the signature and limit requests the manager
// sends, and the readers of the three answers, which check every length before they read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/Record.h"

namespace tempchat {

struct SignatureRequest : ByteRecord<52> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Ticks = RecordField<uint32_t, 4>;  // milliseconds since the system started
    using One = RecordField<uint32_t, 8>;
    using ServiceTag = RecordField<uint16_t, 12>;
    using Two = RecordField<uint32_t, 16>;
    using PeerUin = RecordField<uint32_t, 48>;
};
static_assert(sizeof(SignatureRequest) == 52, "SignatureRequest is 52 bytes");

// The set-limit request (limit as given) and the query-limit request (limit 0).
struct LimitRequest : ByteRecord<12> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Zero = RecordField<uint32_t, 4>;
    using Limit = RecordField<uint32_t, 8>;
};
static_assert(sizeof(LimitRequest) == 12, "LimitRequest is 12 bytes");

constexpr uint16_t kChatServiceTag = 1;

SignatureRequest MakeSignatureRequest(uint32_t ownUin, uint32_t ticks, uint32_t peerUin);
LimitRequest MakeLimitRequest(uint32_t ownUin, uint32_t limit);

// The signature answer: a fixed part of 2134 bytes, then the error text.
constexpr size_t kSignatureAnswerSize = 2134;
constexpr size_t kSignatureOffset = 28;
constexpr size_t kSignatureBytes = 2104;
constexpr size_t kSignatureUnits = kSignatureBytes / 2;

struct SignatureAnswer {
    int16_t result = 0;  // 0: granted
    uint32_t ownUin = 0;
    uint16_t serviceTag = 0;
    uint32_t peerUin = 0;
    uint32_t value = 0;        // handed to the messenger with the signature
    bool signedOk = false;     // a signature that ends within its 2104 bytes is present
    std::u16string signature;  // empty unless signedOk; a secret, never logged
    std::u16string errorText;  // the declared length, cut to the bytes present, odd rounded down
};
// nullopt for an answer shorter than its fixed part.
std::optional<SignatureAnswer> ReadSignatureAnswer(const void* bytes, size_t length);

constexpr size_t kSetLimitAnswerSize = 14;
struct SetLimitAnswer {
    int16_t result = 0;  // 0: done
    std::u16string errorText;
};
std::optional<SetLimitAnswer> ReadSetLimitAnswer(const void* bytes, size_t length);

constexpr size_t kQueryLimitAnswerSize = 16;
struct QueryLimitAnswer {
    int16_t result = 0;  // 0: done
    uint32_t limit = 0;
};
std::optional<QueryLimitAnswer> ReadQueryLimitAnswer(const void* bytes, size_t length);

// The usage report of a chat request, handed to the hall's statistics service.
struct ChatUsageReport : ByteRecord<3752> {
    using Size = RecordField<uint32_t, 0>;
    using SourceA = RecordField<uint32_t, 4>;
    using SourceB = RecordField<uint32_t, 8>;
    using Kind = RecordField<uint32_t, 20>;
    using PeerUin = RecordField<uint32_t, 24>;
    using MatchedGroup = RecordField<uint32_t, 28>;
    using Result = RecordField<int32_t, 32>;
    using Word144 = RecordField<uint32_t, 144>;
};
static_assert(sizeof(ChatUsageReport) == 3752, "ChatUsageReport is 3752 bytes");
ChatUsageReport MakeChatUsageReport(uint32_t peerUin, uint32_t matchedGroup, int32_t result);

}  // namespace tempchat
