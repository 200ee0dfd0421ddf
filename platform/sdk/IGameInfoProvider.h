#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"
#include "platform/sdk/Record.h"

// The hall's game record of one game id, as IGameInfoProvider fills it.
struct GameInfoRecord : ByteRecord<3100> {
    using Word0 = RecordField<uint16_t, 0>;  // the caller sets it to 0 before the call
    using GameName = RecordText<24, 256>;
};
static_assert(sizeof(GameInfoRecord) == 3100, "GameInfoRecord is 3100 bytes");

// The hall's game information (global 0x3006).
class IGameInfoProvider : public IObject {
public:
    static constexpr uint32_t kGlobalId = 0x3006;

    // Fills record (GameInfoRecord::kSize bytes) for the game; false when the game is unknown.
    virtual bool GetGameInfo(uint16_t gameId, void* record) = 0;

protected:
    ~IGameInfoProvider() = default;
};
