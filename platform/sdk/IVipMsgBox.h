#pragma once
// The VIP message box of Vantor.dll (class 0x1000006): a skinned box from the layout
// "UI\VipMsgBox.kiv" with a title, a message, an optional link and image, two buttons, and a kind
// that picks its look. Shown modally it answers how it closed; it also reports on IVipMsgBoxEvent.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IHotKeyManager.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/Types.h"

constexpr uint32_t kVipMsgBoxClassId = 0x1000006;
constexpr const char16_t* kVipMsgBoxModule = u"Vantor.dll";

// How a box closed.
constexpr int32_t kVipMsgBoxClosed = 0;  // closed without a button
constexpr int32_t kVipMsgBoxFirstButton = 1;
constexpr int32_t kVipMsgBoxSecondButton = 2;

struct VipMsgBoxSetup {
    KIV::IRootViewLoader* layoutLoader = nullptr;
    IHotKeyManager* hotKeys = nullptr;
    ICommandExecutor* executor = nullptr;
    std::u16string layoutPath;
    HWND parent = nullptr;
    std::u16string title;
    std::u16string message;
    std::u16string linkText;
    std::u16string linkAddress;
    boost::shared_ptr<KIV::IImage> image;
    std::u16string firstButton;
    std::u16string secondButton;  // empty: one button only
    int32_t kind = 0;
    // Three further words of the caller's, after the kind, kept as given.
    int32_t settings[3] = {};
    // The pay page the first button opens; empty for none.
    std::u16string payLink;
};

// What a box's action button does, handed to the box with SetActionData and back with its action.
struct VipBoxAction {
    uint32_t kind = 0;  // the caller's
    uint32_t value = 0;
    uint32_t uin = 0;
};
static_assert(sizeof(VipBoxAction) == 12, "VipBoxAction is 12 bytes");

class IVipMsgBox;

class IVipMsgBoxEvent : public IEvent {
public:
    // The player pressed the box's action button; action is the box's copy of its action data.
    virtual void OnVipMsgBoxAction(IVipMsgBox* box, const VipBoxAction* action) = 0;
    virtual void OnVipMsgBoxClosed(IVipMsgBox* box) = 0;

protected:
    ~IVipMsgBoxEvent() = default;
};

class IVipMsgBox : public IObject, public IEventProducer {
public:
    // Answers 1 when the layout loaded.
    virtual int32_t Setup(const VipMsgBoxSetup& setup) = 0;
    virtual void SetActionData(uint32_t kind, uint32_t value, uint32_t uin) = 0;
    // Modal (1): runs until the box closes and answers how (kVipMsgBox...). Modeless (0): answers
    // 1 when shown; the closing comes on IVipMsgBoxEvent.
    virtual int32_t Show(int32_t modal) = 0;

protected:
    ~IVipMsgBox() = default;
};
