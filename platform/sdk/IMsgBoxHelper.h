#pragma once
// The hall's message-box helper (style object "Skenna.dll" 0xc001) and the box objects it opens.
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kMsgBoxHelperClassId = 0xc001;
constexpr uint32_t kMsgBoxClassId = 0xc002;

// Button sets and icons of a box.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;

// A box that reports back: its producer fires IMsgBoxHelperEvent. It is made through the host
// context and released through it by whoever took it.
class IMsgBox : public IObject, public IEventProducer {
public:
    virtual uint32_t GetBoxId() = 0;

protected:
    ~IMsgBox() = default;
};

class IMsgBoxHelper : public IObject {
public:
    // 4 to 6, 8 to 12: operations the module does not use.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    // 7: a modal yes/no question; answers 1 for yes.
    virtual int32_t ShowConfirmBox(const char16_t* text, const char16_t* caption, HWND owner, uint32_t reserved1,
                                   uint32_t reserved2) = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    // 13: a box with an optional link line. With reportBack 1 the box stays open and reports
    // through IMsgBoxHelperEvent; it is answered in *box (when box is not null) for the caller to
    // listen to and release. Answers the box id (> 0), or 0 when no box was shown.
    virtual int32_t ShowMessageBoxEx(uint32_t buttons, const char16_t* text, const char16_t* caption,
                                     const char16_t* linkText, const char16_t* linkAddress, HWND owner,
                                     uint32_t icon, uint32_t reserved1, uint32_t defaultButton, uint32_t reportBack,
                                     uint32_t reserved2, uint32_t userValue, uint32_t reserved3, uint32_t reserved4,
                                     IMsgBox** box) = 0;

protected:
    ~IMsgBoxHelper() = default;
};
