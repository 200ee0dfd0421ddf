#pragma once
// The quick-game lookup's bytes: the two requests the query sends and the reader of the handler's
// answer record, shared by the query and its fuzz target.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IAppQuickGameProtocolHandler.h"
#include "social/interfaces/QuickGameAnswer.h"

namespace quickgame {

// Search types of a request.
constexpr uint32_t kSearchByGame = 1;
constexpr uint32_t kSearchByKind12 = 2;
constexpr uint32_t kSearchWide = 3;
constexpr uint32_t kSearchByNode = 4;

// The search type of a lookup by game: the caller's kind word (the server-id argument) 8 or 12
// with bit 0 of its reserve word choose another search than 1.
uint32_t SearchType(uint16_t kind, uint32_t reserve);

// The application id the request names: the caller's own only when it expects none (-1).
int32_t SpecifiedAppId(int32_t specifyAppId, int32_t expectAppId);

QuickGameRequest MakeGameRequest(uint16_t gameId, uint16_t serverId, uint16_t roomId, uint32_t sceneId,
                                 uint32_t reserve, int32_t specifyAppId, int32_t expectAppId);
QuickGameRequest MakeNodeRequest(uint16_t gameId, int16_t expectGameId, uint32_t nodeId, int32_t appId,
                                 int32_t expectAppId);

// Builds the listeners' answer from the handler's record; false for null or a record shorter
// than QuickGameAnswerRecord::kSize.
bool ReadQuickGameAnswer(const void* bytes, size_t length, QuickGameAnswer* out);

}  // namespace quickgame
