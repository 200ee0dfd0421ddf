#pragma once
// The content of one web-game notice's window (class 0x903a): caption, close button, picture,
// text link, opt-out box and watch button. Made by the web-game tip display, one per shown tip.
// Operations in slot order after ILogicObject's.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISkinADTip;

constexpr uint32_t kSNSWebGameUIProviderClassId = 0x903a;

// The texts array of ShowTip, by index (pointer-sized entries; 0 holds the tip kind as a number).
enum SNSGameTipText : size_t {
    kSNSGameTipKind = 0,
    kSNSGameTipCaption = 1,
    kSNSGameTipUnused = 2,
    kSNSGameTipText = 3,
    kSNSGameTipTextLink = 4,
    kSNSGameTipPicturePath = 5,
    kSNSGameTipPictureUrl = 6,
    kSNSGameTipButtonText = 7,
    kSNSGameTipButtonUrl = 8,
    kSNSGameTipTextCount = 9,
};

// The content flags.
enum SNSGameTipContent : uint32_t {
    kSNSGameTipCheckBox = 1,
    kSNSGameTipPicture = 2,
    kSNSGameTipTextLinkShown = 8,
};

class ISNSGameUIProvider : public ILogicObject {
public:
    // Builds the content in the window (borrowed until CloseTip); true only when every element was made.
    virtual bool ShowTip(ISkinADTip* window, uint32_t contentFlags, const char16_t* const* texts) = 0;
    virtual void CloseTip() = 0;
    // The window's fifth event, handed on to the picture.
    virtual void OnWindowEvent() = 0;
    virtual ~ISNSGameUIProvider() = default;
};

class ISNSGameUIProviderEvent : public IEvent {
public:
    virtual void OnCloseClicked() = 0;
    virtual void OnWatchClicked() = 0;
    virtual void OnCheckBoxClicked(bool ticked) = 0;
    virtual void OnTextLinkClicked() = 0;
    virtual void OnPictureClicked() = 0;

protected:
    ~ISNSGameUIProviderEvent() = default;
};
