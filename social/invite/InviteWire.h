#pragma once
// The invitation object's records on the social link: the invite record it sends and the reader
// of the server's invitation push, which checks the length before it reads.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/sdk/Record.h"
#include "social/interfaces/InviteRequest.h"

namespace invite {

struct InviteRecord : ByteRecord<20> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using InviteeUin = RecordField<uint32_t, 8>;
    using Place = RecordArray<uint16_t, 12, 4>;  // the request's four words, in order
};
static_assert(sizeof(InviteRecord) == 20, "InviteRecord is 20 bytes");

InviteRecord MakeInviteRecord(uint32_t ownUin, uint32_t time, const InviteRequest& request);

// +8 u32 inviter UIN, +12 four u16 words: the invitation as the user interface reads it (inviter
// first). nullopt for a push too short for the four words.
constexpr size_t kInvitePushSize = 20;
std::optional<InviteRequest> ReadInvitePush(const void* bytes, size_t length);

}  // namespace invite
