/*
 * Copies the identifying words out of an avatar answer once the buffer is known to hold a whole
 * record.
 */
#include "social/avatar/OthersAvatarWire.h"

#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/sdk/IRequestOthersAvatarProfileProtocol.h"
#include "platform/sdk/Record.h"

namespace avatar {

// Ties the two layouts, so an answer that passes the completeness check fills a whole profile.
static_assert(OthersAvatarAnswerRecord::kSize == sizeof(AvatarProfileInfo), "the answer is a whole profile");

bool ReadOthersAvatarAnswer(const void* bytes, size_t length, OthersAvatarAnswerHead* out) {
    using R = OthersAvatarAnswerRecord;
    const RecordView<R> view(bytes, length);
    // On failure the caller's struct is left untouched.
    if (!out || !view.IsComplete()) return false;
    out->result = view.Get<R::Result>();
    out->responseUin = view.Get<R::ResponseUin>();
    out->profileUin = view.Get<R::ProfileUin>();
    return true;
}

}  // namespace avatar
