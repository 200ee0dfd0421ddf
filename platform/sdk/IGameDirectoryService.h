#pragma once
// The hall's game-directory service (global 0x5009), as far as the module calls it: the games
// linked with a game (other editions of one client). Operations in slot order after the object
// operations.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kGameDirectoryServiceGlobalId = 0x5009;

class IGameDirectoryService : public IObject {
public:
    // 4 to 25: operations the module does not use.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    virtual void Reserved19() = 0;
    virtual void Reserved20() = 0;
    virtual void Reserved21() = 0;
    virtual void Reserved22() = 0;
    virtual void Reserved23() = 0;
    virtual void Reserved24() = 0;
    virtual void Reserved25() = 0;
    // 26: the ids linked with gameId, at most capacity of them, into ids; their number into *count.
    // Answers 1 when the game is known, 0 otherwise (*count then 0).
    virtual int32_t GetLinkedGameIds(int16_t gameId, int16_t* ids, int32_t capacity, int32_t* count) = 0;

protected:
    ~IGameDirectoryService() = default;
};
