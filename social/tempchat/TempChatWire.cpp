#include "social/tempchat/TempChatWire.h"

#include <algorithm>

namespace tempchat {

namespace {

constexpr uint32_t kRequestOne = 1;
constexpr uint32_t kRequestTwo = 2;
constexpr uint32_t kChatReportSource = 45;
constexpr uint32_t kChatReportKind = 3;

// Signature answer.
constexpr size_t kResultOffset = 0;
constexpr size_t kOwnUinOffset = 4;
constexpr size_t kServiceTagOffset = 8;
constexpr size_t kPeerUinOffset = 12;
constexpr size_t kValueOffset = 24;
constexpr size_t kErrorLengthOffset = 2132;
static_assert(kSignatureOffset + kSignatureBytes == kErrorLengthOffset, "the signature ends at the length word");
static_assert(kErrorLengthOffset + 2 == kSignatureAnswerSize, "the error text follows its length");

// Set-limit and query-limit answers.
constexpr size_t kSetLimitErrorLengthOffset = 12;
constexpr size_t kQueryLimitValueOffset = 12;

// The error text of `declaredBytes` bytes from `offset`, bounded by the bytes present; an odd
// count is rounded down to whole units and the text stops at a terminator.
std::u16string ReadErrorText(const ByteReader& reader, size_t offset, uint16_t declaredBytes) {
    const size_t present = reader.Length() > offset ? reader.Length() - offset : 0;
    const size_t units = std::min<size_t>(declaredBytes, present) / 2;
    std::u16string text;
    (void)reader.ReadText(offset, units, &text);
    return text;
}

}  // namespace

SignatureRequest MakeSignatureRequest(uint32_t ownUin, uint32_t ticks, uint32_t peerUin) {
    SignatureRequest request;
    request.Set<SignatureRequest::OwnUin>(ownUin);
    request.Set<SignatureRequest::Ticks>(ticks);
    request.Set<SignatureRequest::One>(kRequestOne);
    request.Set<SignatureRequest::ServiceTag>(kChatServiceTag);
    request.Set<SignatureRequest::Two>(kRequestTwo);
    request.Set<SignatureRequest::PeerUin>(peerUin);
    return request;
}

LimitRequest MakeLimitRequest(uint32_t ownUin, uint32_t limit) {
    LimitRequest request;
    request.Set<LimitRequest::OwnUin>(ownUin);
    request.Set<LimitRequest::Zero>(0);
    request.Set<LimitRequest::Limit>(limit);
    return request;
}

std::optional<SignatureAnswer> ReadSignatureAnswer(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    if (!reader.Has(0, kSignatureAnswerSize)) return std::nullopt;
    SignatureAnswer answer;
    uint16_t errorBytes = 0;
    if (!reader.Read(kResultOffset, &answer.result) || !reader.Read(kOwnUinOffset, &answer.ownUin) ||
        !reader.Read(kServiceTagOffset, &answer.serviceTag) || !reader.Read(kPeerUinOffset, &answer.peerUin) ||
        !reader.Read(kValueOffset, &answer.value) || !reader.Read(kErrorLengthOffset, &errorBytes))
        return std::nullopt;
    // One unit more than the field holds: a text that fills the whole field has no terminator.
    std::u16string signature;
    if (reader.ReadText(kSignatureOffset, kSignatureUnits, &signature) && !signature.empty() &&
        signature.size() < kSignatureUnits) {
        answer.signedOk = true;
        answer.signature = std::move(signature);
    }
    answer.errorText = ReadErrorText(reader, kSignatureAnswerSize, errorBytes);
    return answer;
}

std::optional<SetLimitAnswer> ReadSetLimitAnswer(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    SetLimitAnswer answer;
    uint16_t errorBytes = 0;
    if (!reader.Has(0, kSetLimitAnswerSize) || !reader.Read(kResultOffset, &answer.result) ||
        !reader.Read(kSetLimitErrorLengthOffset, &errorBytes))
        return std::nullopt;
    answer.errorText = ReadErrorText(reader, kSetLimitAnswerSize, errorBytes);
    return answer;
}

std::optional<QueryLimitAnswer> ReadQueryLimitAnswer(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    QueryLimitAnswer answer;
    if (!reader.Has(0, kQueryLimitAnswerSize) || !reader.Read(kResultOffset, &answer.result) ||
        !reader.Read(kQueryLimitValueOffset, &answer.limit))
        return std::nullopt;
    return answer;
}

ChatUsageReport MakeChatUsageReport(uint32_t peerUin, uint32_t matchedGroup, int32_t result) {
    ChatUsageReport report;
    report.Set<ChatUsageReport::Size>(static_cast<uint32_t>(ChatUsageReport::size()));
    report.Set<ChatUsageReport::SourceA>(kChatReportSource);
    report.Set<ChatUsageReport::SourceB>(kChatReportSource);
    report.Set<ChatUsageReport::Kind>(kChatReportKind);
    report.Set<ChatUsageReport::PeerUin>(peerUin);
    report.Set<ChatUsageReport::MatchedGroup>(matchedGroup);
    report.Set<ChatUsageReport::Result>(result);
    report.Set<ChatUsageReport::Word144>(0);
    return report;
}

}  // namespace tempchat
