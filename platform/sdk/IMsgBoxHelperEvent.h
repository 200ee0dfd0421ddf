#pragma once
// Events of a hall message box that reports back.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IObject.h"

// Handed with OnMsgBoxClosed, in a block of the Kelmar2 memory factory that the receiver frees.
struct MsgBoxCloseRecord {
    IObject* box;
    uint32_t userValue;
};

class IMsgBoxHelperEvent : public IEvent {
public:
    // 1: the box closed with the button's result (1 OK, 2 cancel, 3 abort, 6 yes, 7 no, 8 close).
    virtual void OnMsgBoxClosed(int32_t result, MsgBoxCloseRecord* record) = 0;
    // 2: the link line of the box was clicked.
    virtual void OnMsgBoxLinkClicked(const char16_t* address) = 0;
    // 3: a notice of the box's own (its check line toggled: code 1, value 0 or 1).
    virtual void OnMsgBoxNotify(uint32_t code, uint32_t value) = 0;

protected:
    ~IMsgBoxHelperEvent() = default;
};
