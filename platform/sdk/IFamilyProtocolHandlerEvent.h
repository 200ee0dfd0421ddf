#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

// One item of a family-info answer: its encoded bytes (borrowed for the call) and their length.
struct FamilyAnswerItem {
    uint32_t length = 0;
    const uint8_t* bytes = nullptr;
};

// The answer record of the family protocol handler. It holds pointers, so its layout is a plain
// struct of its own rather than the 32-bit wire form; only the items are read by the module.
// itemCount comes from the server: readers check it against kItemCapacity.
struct FamilyInfoAnswer {
    static constexpr int32_t kItemCapacity = 256;
    int16_t itemCount = 0;
    FamilyAnswerItem items[kItemCapacity];
};

// Sink of a family protocol handler (Ulvent.dll 0x2009004).
class IFamilyProtocolHandlerEvent : public IEvent {
public:
    // tag: the value the request was sent with. The answer is valid for the call only.
    virtual void OnGotFamilyInfo(uint32_t tag, const FamilyInfoAnswer* answer) = 0;

protected:
    ~IFamilyProtocolHandlerEvent() = default;
};
