/*
 * Translates between the query's plain arguments and the fixed-layout quick-game records. Both
 * request builders start from CommonRequest and add what differs, with SearchType and
 * SpecifiedAppId deriving the two fields that depend on a combination of arguments.
 * ReadQuickGameAnswer goes the other way, turning raw bytes into a QuickGameAnswer. Nothing here
 * keeps state between calls.
 */
#include "social/quickgame/QuickGameWire.h"

#include "platform/sdk/Record.h"

namespace quickgame {

namespace {
constexpr uint8_t kKindByGame = 12;
constexpr uint8_t kKindByNode = 14;
constexpr uint16_t kWideKind = 8;
constexpr uint16_t kKind12 = 12;
constexpr uint8_t kWildcard = 0xff;

// Both wildcard bytes are 0xff, so offsets 146 and 147 of the record read as 0xffff.
QuickGameRequest CommonRequest(uint16_t gameId, int32_t specifyAppId, int32_t expectAppId) {
    QuickGameRequest request;
    request.Set<QuickGameRequest::Version>(1);
    request.Set<QuickGameRequest::Count>(1);
    request.Set<QuickGameRequest::SpecifyAppId>(SpecifiedAppId(specifyAppId, expectAppId));
    request.Set<QuickGameRequest::GameId>(gameId);
    request.Set<QuickGameRequest::Wildcard1>(kWildcard);
    request.Set<QuickGameRequest::Wildcard2>(kWildcard);
    request.Set<QuickGameRequest::ExpectAppId>(expectAppId);
    return request;
}
}  // namespace

// The kind is the caller's server id. Only bit 0 of the reserve counts: kind 8 with reserve 3 is
// wide, with reserve 2 it falls back to the search by game.
uint32_t SearchType(uint16_t kind, uint32_t reserve) {
    const bool wide = (reserve & 1u) != 0;
    if (kind == kWideKind && wide) return kSearchWide;
    if (kind == kKind12) return wide ? kSearchWide : kSearchByKind12;
    return kSearchByGame;
}

// Only an expected id of -1 lets the specified one through: (3, -1) gives 3, but (3, 0) and (3, 5)
// give -1.
int32_t SpecifiedAppId(int32_t specifyAppId, int32_t expectAppId) { return expectAppId == -1 ? specifyAppId : -1; }

QuickGameRequest MakeGameRequest(uint16_t gameId, uint16_t serverId, uint16_t roomId, uint32_t sceneId,
                                 uint32_t reserve, int32_t specifyAppId, int32_t expectAppId) {
    QuickGameRequest request = CommonRequest(gameId, specifyAppId, expectAppId);
    request.Set<QuickGameRequest::SearchType>(SearchType(serverId, reserve));
    request.Set<QuickGameRequest::Kind>(kKindByGame);
    request.Set<QuickGameRequest::Scene>(sceneId);
    request.Set<QuickGameRequest::ServerId>(serverId);
    request.Set<QuickGameRequest::RoomId>(roomId);
    return request;
}

QuickGameRequest MakeNodeRequest(uint16_t gameId, int16_t expectGameId, uint32_t nodeId, int32_t appId,
                                 int32_t expectAppId) {
    QuickGameRequest request = CommonRequest(gameId, appId, expectAppId);
    request.Set<QuickGameRequest::SearchType>(kSearchByNode);
    request.Set<QuickGameRequest::Kind>(kKindByNode);
    request.Set<QuickGameRequest::Scene>(nodeId);
    // The expected game travels in the server slot. The cast keeps the bit pattern, so -1 would go
    // out as 65535.
    request.Set<QuickGameRequest::ServerId>(static_cast<uint16_t>(expectGameId));
    request.Set<QuickGameRequest::NodeTail>(-1);
    return request;
}

bool ReadQuickGameAnswer(const void* bytes, size_t length, QuickGameAnswer* out) {
    using R = QuickGameAnswerRecord;
    const RecordView<R> view(bytes, length);
    // An incomplete record is refused before any field is read, and the caller's answer is left
    // untouched.
    if (!out || !view.IsComplete()) return false;
    const ByteReader reader(bytes, length);
    uint16_t textLength = 0;
    // Counts units up to the first zero one; text that fills its whole field without a zero ends
    // at kTextUnits.
    for (; textLength < R::kTextUnits; ++textLength) {
        uint16_t unit = 0;
        if (!reader.Read(R::kTextOffset + size_t{textLength} * 2, &unit) || unit == 0) break;
    }
    QuickGameAnswer answer;
    answer.Set<QuickGameAnswer::Result>(view.Get<R::Result>());
    answer.Set<QuickGameAnswer::ApplicationId>(view.Get<R::ApplicationId>());
    answer.Set<QuickGameAnswer::GameId>(view.Get<R::GameId>());
    answer.Set<QuickGameAnswer::ServerId>(view.Get<R::ServerId>());
    answer.Set<QuickGameAnswer::RoomId>(view.Get<R::RoomId>());
    answer.Set<QuickGameAnswer::TextLength>(textLength);
    // Only the wide search is told apart: type 3 becomes 1, other types become 0.
    answer.Set<QuickGameAnswer::SearchFlag>(view.Get<R::SearchType>() == kSearchWide ? 1u : 0u);
    answer.Set<QuickGameAnswer::RequestScene>(view.Get<R::Scene>());
    answer.Set<QuickGameAnswer::SceneId>(view.Get<R::SceneId>());
    *out = answer;
    return true;
}

}  // namespace quickgame
