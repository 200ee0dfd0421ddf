#pragma once
// The content of one invite-to-game tip (class 0x9080): builds the face, texts and buttons in the
// tip window it is given, paints them and reports the buttons on IInviteToGameTipUIProviderEvent.
// One provider per shown tip. Operations in slot order after ILogicObject's; then the destructor
// and the register hook.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISkinADTip;

constexpr uint32_t kInviteToGameTipUIProviderClassId = 0x9080;

// One queued tip, as the display builds it from a tip record.
struct InviteTipItem {
    uint32_t type = 0;  // 0 or 1
    uint32_t uin = 0;
    uint16_t serverId = 0;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    uint16_t tableId = 0;
    uint32_t faceId = 0;
    uint32_t faceType = 0;  // 0 system face, 1 or 2 custom face
    char16_t title[128] = {};
    char16_t mainText[128] = {};
    char16_t roomDescription[512] = {};
    char16_t gameStatusText[32] = {};
    char16_t firstButtonText[128] = {};
    char16_t secondButtonText[128] = {};
};
static_assert(sizeof(InviteTipItem) == 2136, "InviteTipItem is 2136 bytes");

class IInviteToGameTipUIProvider : public ILogicObject {
public:
    // Builds the content in the tip (borrowed until CloseTip); false when a step failed.
    virtual bool ShowTip(ISkinADTip* tip, const InviteTipItem* item) = 0;
    // Takes the content down again.
    virtual void CloseTip() = 0;
    virtual ~IInviteToGameTipUIProvider() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};

class IInviteToGameTipUIProviderEvent : public IEvent {
public:
    virtual void OnCloseClicked() = 0;
    virtual void OnAcceptClicked() = 0;
    virtual void OnIgnoreClicked() = 0;

protected:
    ~IInviteToGameTipUIProviderEvent() = default;
};
