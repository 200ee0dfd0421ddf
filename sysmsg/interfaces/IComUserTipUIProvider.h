#pragma once
// The content of one common user tip's window (class 0x9037): the title, the own avatar in a
// framed box, one link and a close button. Made by the common user tip display, one per shown
// tip. Operations in slot order after ILogicObject's.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISkinADTip;

constexpr uint32_t kComUserTipUIProviderClassId = 0x9037;

// The texts array of ShowTip, by index: eleven entries, of which only the first three are used.
enum ComUserTipText : size_t {
    kComUserTipTitle = 0,
    kComUserTipLinkText = 1,
    kComUserTipLinkUrl = 2,
    kComUserTipTextCount = 11,
};

class IComUserTipUIProvider : public ILogicObject {
public:
    // Builds the content in the window (borrowed until CloseTip); true only when every element was made.
    virtual bool ShowTip(ISkinADTip* window, const char16_t* const* texts) = 0;
    virtual void CloseTip() = 0;
    virtual ~IComUserTipUIProvider() = default;
};

class IComUserTipUIProviderEvent : public IEvent {
public:
    virtual void OnTipClosed() = 0;  // the close button was clicked

protected:
    ~IComUserTipUIProviderEvent() = default;
};
