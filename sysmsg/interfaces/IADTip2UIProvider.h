#pragma once
// The content of one tip message's window (class 0x902d): the caption, close button, picture,
// title link, body text, watch button and, for game VIPs, the box with which they opt out. Made by
// the tip-message display, one per shown tip. Operations in slot order after ILogicObject's.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISkinADTip;

constexpr uint32_t kADTip2UIProviderClassId = 0x902d;

// The texts of one tip (borrowed during Initialize); null or empty when missing.
struct ADTip2Params {
    uint32_t nTipType = 0;  // 0 text and picture, 1 text, 2 picture
    const char16_t* pszCaption = nullptr;
    const char16_t* pszText = nullptr;
    const char16_t* pszTextTitle = nullptr;
    const char16_t* pszTextLink = nullptr;  // run when the title link is clicked
    const char16_t* pszPicturePath = nullptr;
    const char16_t* pszPictureClickUrl = nullptr;  // run when the picture is clicked
    const char16_t* pszButtonText = nullptr;
    const char16_t* pszButtonUrl = nullptr;  // run when the watch button is clicked
};

// The content flags: which elements the window gets beside the caption, close and watch buttons.
enum ADTip2Content : uint32_t {
    kADTip2CheckBox = 1,
    kADTip2Picture = 2,
    kADTip2BodyText = 4,
    kADTip2TitleLink = 8,
};

class IADTip2UIProvider : public ILogicObject {
public:
    // Builds the content in the window (borrowed until Finalize); true only when every element the
    // flags ask for was made.
    virtual bool Initialize(ISkinADTip* window, uint32_t contentFlags, const ADTip2Params* params) = 0;
    // Releases everything Initialize made; the window stays the caller's.
    virtual void Finalize() = 0;
    // The window's event 5, handed on to the picture.
    virtual void OnWindowEvent() = 0;
    virtual ~IADTip2UIProvider() = default;
};

class IADTip2UIProviderEvent : public IEvent {
public:
    virtual void OnCloseClicked() = 0;
    virtual void OnWatchButtonClicked() = 0;
    virtual void OnCheckBoxClicked(bool ticked) = 0;
    virtual void OnTitleLinkClicked() = 0;
    virtual void OnPictureClicked() = 0;

protected:
    ~IADTip2UIProviderEvent() = default;
};
