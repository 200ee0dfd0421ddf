#pragma once
// The content of one VIP tip's window (class 0x9030): the own avatar, the VIP level icons, the
// caption, two links, three picture buttons and a close button. Made by the VIP tip display, one
// per shown tip. Operations in slot order after ILogicObject's.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISkinADTip;

constexpr uint32_t kVIPTipUIProviderClassId = 0x9030;

// The texts array of Initialize, by index: the tip's eleven texts in the order of its record.
enum VIPTipText : size_t {
    kVIPTipCaption = 0,
    kVIPTipText1 = 1,
    kVIPTipUrl1 = 2,
    kVIPTipText2 = 3,
    kVIPTipUrl2 = 4,
    kVIPTipText3 = 5,
    kVIPTipUrl3 = 6,
    kVIPTipText5 = 7,
    kVIPTipUrl5 = 8,
    kVIPTipText4 = 9,
    kVIPTipUrl4 = 10,
    kVIPTipTextCount = 11,
};

class IVIPTipUIProvider : public ILogicObject {
public:
    // Builds the content in the window (borrowed until Finalize); true only when every element was made.
    virtual bool Initialize(ISkinADTip* window, const char16_t* const* texts) = 0;
    virtual void Finalize() = 0;
    virtual ~IVIPTipUIProvider() = default;
};

class IVIPTipUIProviderEvent : public IEvent {
public:
    virtual void OnCloseClicked() = 0;

protected:
    ~IVIPTipUIProviderEvent() = default;
};
