/*
 * Builds the 20-byte record for an outgoing invitation and reads an incoming push into an
 * InviteRequest, whose UIN then names the inviter instead of the invitee.
 */
#include "social/invite/InviteWire.h"

namespace invite {

namespace {
constexpr size_t kPushInviterOffset = 8;
constexpr size_t kPushPlaceOffset = 12;
constexpr size_t kPlaceWords = InviteRequest::Place::kCount;
static_assert(InviteRecord::Place::kCount == kPlaceWords, "the record carries the request's words");
}  // namespace

InviteRecord MakeInviteRecord(uint32_t ownUin, uint32_t time, const InviteRequest& request) {
    InviteRecord record;
    record.Set<InviteRecord::OwnUin>(ownUin);
    record.Set<InviteRecord::Time>(time);
    record.Set<InviteRecord::InviteeUin>(request.Get<InviteRequest::Uin>());
    for (size_t i = 0; i < kPlaceWords; ++i)
        (void)record.SetAt<InviteRecord::Place>(i, request.GetAt<InviteRequest::Place>(i));
    return record;
}

std::optional<InviteRequest> ReadInvitePush(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    uint32_t inviter = 0;
    // The full size is checked before a field is read, so 19 bytes give nullopt and not a
    // half-filled invitation.
    if (!reader.Has(0, kInvitePushSize) || !reader.Read(kPushInviterOffset, &inviter)) return std::nullopt;
    InviteRequest invitation;
    invitation.Set<InviteRequest::Uin>(inviter);
    for (size_t i = 0; i < kPlaceWords; ++i) {
        uint16_t word = 0;
        // The words lie at 12, 14, 16 and 18, so the last one ends exactly at byte 20.
        if (!reader.Read(kPushPlaceOffset + i * sizeof word, &word)) return std::nullopt;
        (void)invitation.SetAt<InviteRequest::Place>(i, word);
    }
    return invitation;
}

}  // namespace invite
