#pragma once
// Whether the player's own faces are shown, and the info bit that asks the server for them. Both
// the report pushes' VIP faces and every query that asks for base information follow the same
// rule: the faces count as on unless the own-player manager exists and says they are off.
#include <cstdint>

#include "ownplayer/interfaces/IIdentoManager.h"

// manager: the own-player manager (global kIdentoManagerGlobalId), or null when there is none.
inline bool FaceSystemAssumedOn(IIdentoManager* manager) { return !manager || manager->IsFaceSystemEnabled(); }

// A mask that asks for base information (bit 0x2) also asks for the face (bit 0x200) while the
// faces count as on; other masks stay as they are.
inline uint32_t WithFaceInfoBit(uint32_t mask, IIdentoManager* manager) {
    return (mask & 0x2u) && FaceSystemAssumedOn(manager) ? mask | 0x200u : mask;
}
