#pragma once
// The hall's game-directory service (global 0x5009), as far as the module calls it: the games
// linked with a game (other editions of one client). Operations in slot order after the object
// operations.
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr uint32_t kGameDirectoryServiceGlobalId = 0x5009;

class IGameDirectoryService : public IObject {
public:
    // 4 to 25: operations the module does not use (empty, so an implementation names only what it has).
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    virtual void Reserved11() {}
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    virtual void Reserved19() {}
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual void Reserved22() {}
    virtual void Reserved23() {}
    virtual void Reserved24() {}
    virtual void Reserved25() {}
    // 26: the ids linked with gameId, at most capacity of them, into ids; their number into *count.
    // Answers 1 when the game is known, 0 otherwise (*count then 0).
    virtual int32_t GetLinkedGameIds(int16_t gameId, int16_t* ids, int32_t capacity, int32_t* count) = 0;

protected:
    ~IGameDirectoryService() = default;
};
