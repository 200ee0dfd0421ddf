#pragma once
// The content of one play-time-limit bar (class 0x9033): the prompt picture, the notice in the
// rich-text mark-up with its link, and the countdown of the seconds left. Made by the display,
// one per bar. Operations in slot order after ILogicObject's.
#include <cstdint>
#include <string>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISkinWnd;

constexpr uint32_t kAntiIndulgenceUIProviderClassId = 0x9033;

// The display's record of one notice.
struct AntiIndulgenceTipInfo {
    uint16_t shRoomId = 0;
    uint32_t nSeconds = 0;
    std::u16string strMarkup;  // the text and link in the rich text's mark-up
};

class IAntiIndulgenceUIProvider : public ILogicObject {
public:
    // 5: builds the content in the bar window (borrowed until CloseTip), whose edges are given;
    // false only for a null window.
    virtual bool ShowTip(ISkinWnd* parent, const AntiIndulgenceTipInfo* tip, int32_t left, int32_t top, int32_t right,
                         int32_t bottom) = 0;
    // 6: lets go of the window; the controls stay until the provider goes.
    virtual void CloseTip() = 0;
    virtual ~IAntiIndulgenceUIProvider() = default;
};

// Produced by the provider; nothing is ever told on it.
class IAntiIndulgenceUIProviderEvent : public IEvent {
protected:
    ~IAntiIndulgenceUIProviderEvent() = default;
};
