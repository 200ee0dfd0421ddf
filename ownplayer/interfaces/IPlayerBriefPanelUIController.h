#pragma once
// The brief player card (class 0x90b1 of "Idento.dll", created by its user as a shared object);
// fires IPlayerBriefPanelUIControllerEvent. Operations in slot order after ILogicObject's.
//
//   card->Create(nullptr, true, nullptr, nullptr, 0, 0, 0xFFFF, 0xFFFF, x, y);  // the own card
//   card->ShowPlayer(false, &block, profile, 1, x, y);                     // another player
//   card->HidePanel(0);
//   card->Destroy();                                                       // before the last release
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

struct PlaymateCardBlock;
struct AvatarProfileInfo;
class IPlayerInfoDataProxy;

constexpr uint32_t kPlayerBriefPanelUIControllerClassId = 0x90b1;
constexpr uint16_t kBriefCardNoRoomKey = 0xFFFF;

class IPlayerBriefPanelUIController : public ILogicObject {
public:
    // Builds the window once and shows the first player at the screen point (x, y). The player
    // record (null for the own card) is read during the call; a caller holding only a room record
    // zero-fills the rest of the block. Mode: 0 own card, 1 playmate, 2 and 3 with room context.
    virtual bool Create(HWND parentWindow, bool isSelf, const PlaymateCardBlock* player,
                        const AvatarProfileInfo* profile, int32_t mode, int32_t evaluation, uint16_t roomKeyA,
                        uint16_t roomKeyB, int32_t x, int32_t y) = 0;
    // Borrowed; kept until replaced.
    virtual void SetPlayerInfoDataProxy(IPlayerInfoDataProxy* proxy) = 0;
    // Called by the creator before it drops the card.
    virtual void Destroy() = 0;
    // fade not 0: the card fades out instead of stopping at once.
    virtual void HidePanel(int32_t fade) = 0;
    virtual bool IsPanelVisible() = 0;
    // Shows the card again; mode -1 keeps it, a negative x or y leaves the window where it is.
    virtual bool ShowPlayer(bool isSelf, const PlaymateCardBlock* player, const AvatarProfileInfo* profile,
                            int32_t mode, int32_t x, int32_t y) = 0;
    // True while the pointer is inside the card's client rectangle.
    virtual bool IsMouseOver() = 0;
    virtual ~IPlayerBriefPanelUIController() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};

class IPlayerBriefPanelUIControllerEvent : public IEvent {
public:
    virtual void OnPanelLostFocus() = 0;
    virtual void OnPanelMouseEnter() = 0;
    virtual void OnPanelMouseLeave() = 0;

protected:
    ~IPlayerBriefPanelUIControllerEvent() = default;
};
