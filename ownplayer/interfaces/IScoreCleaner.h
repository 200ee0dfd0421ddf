#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IRootView.h"

constexpr uint32_t kScoreCleanerClassId = 0x1002004;

// The negative-score cleaner item (class 0x1002004): resets the own player's negative score with
// a free cleaning, a cleaner item from the bag, or by buying one. The target is the game room's
// window handle: the value handed on to a purchase and the parent of the boxes it shows. Its
// producer part fires IScoreCleanerEvent.
class IScoreCleaner : public ILogicObject {
public:
    // Stores the UIN and starts the item count and free-cleaning queries; always true.
    virtual bool Initialize(uint32_t uin) = 0;
    virtual int32_t IsSupported() = 0;  // always 1
    virtual void Uninitialize() = 0;
    virtual void UseFreeScoreCleaner(int16_t gameId, int32_t count, int32_t score) = 0;
    virtual int32_t IsFreeQueried() = 0;
    virtual int32_t GetFreeCount() = 0;
    // Buys with the window of the room view as the source value (0 for null).
    virtual void BuyScoreCleanerFor(KIV::IRootView* roomView) = 0;
    // A confirmation in the VIP message box; true when the player took the first button.
    virtual bool ShowVipMsgBox(const char16_t* text, int32_t kind) = 0;
    virtual int32_t IsItemCountKnown() = 0;
    virtual int32_t GetItemCount() = 0;
    virtual uint32_t SetTarget(uint32_t target) = 0;
    // Target := the window handle of the room view; answers it.
    virtual uint32_t SetTargetFrom(KIV::IRootView* roomView) = 0;
    virtual int32_t SetItemCount(int32_t count) = 0;
    // The window handle of the room view, as a target value.
    virtual uint32_t Forward18(KIV::IRootView* roomView) = 0;
    virtual void UseScoreCleanerItem(int16_t gameId, int32_t count, int32_t score) = 0;
    // The tooltip of the room's cleaner button; answers the length written.
    virtual int32_t GetScoreCleanerButtonTips(char16_t* buffer, int32_t size) = 0;
    // Free cleaning first, then an item from the bag, else a purchase.
    virtual void CleanScore(int16_t gameId, int32_t score) = 0;
    virtual ~IScoreCleaner() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook; does nothing here
};
