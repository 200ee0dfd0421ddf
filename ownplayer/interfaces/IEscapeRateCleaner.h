#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kEscapeRateCleanerClassId = 0x1002008;

// The escape-rate cleaner item (class 0x1002008): resets the own player's escape rate in a game by
// spending one escape-rate cleaner item, with its messages in the game room's window.
class IEscapeRateCleaner : public ILogicObject {
public:
    // Makes the two guard timers; true when both exist.
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    // hasEscapeRate 0: message 610; busy: 617; otherwise asks how many items the player holds.
    virtual int32_t UseEscapeRateCleaner(uint32_t gameId, uint32_t value, int32_t hasEscapeRate) = 0;
    virtual int32_t OpenExchangeShop() = 0;
    // The room whose window shows the messages: game id and two room keys.
    virtual void SetContext(uint32_t a, uint32_t b, uint32_t c) = 0;
    // Forgets the first two context values when all three match.
    virtual void IsSameContext(uint32_t a, uint32_t b, uint32_t c) = 0;
    virtual int32_t IsEnabled() = 0;
    virtual ~IEscapeRateCleaner() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook; does nothing here
};
