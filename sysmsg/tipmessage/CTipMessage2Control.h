#pragma once
// The control of the tip messages (0x902a): a message of type 15 becomes one OnTipMessage2 with
// its type, caption, text and duration and the button, text and picture found among its first
// three items, unless the hall's OfflineMsg/Enable is 1 (read on every message).
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/ISystemMessageController.h"
#include "sysmsg/interfaces/ITipMessage2Control.h"

class CTipMessage2Control final
    : public ISystemMessageController,
      public ILogicObjectImpl<kTipMessage2ControlClassId, 1, CTipMessage2Control,
                              IEventProducerImpl<CTipMessage2Control, ITipMessage2ControlEvent, ITipMessage2Control>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CTipMessage2Control";
    static constexpr uint32_t kType = 15;
    static constexpr const char16_t* kSwitchSection = u"OfflineMsg";
    static constexpr const char16_t* kSwitchKey = u"Enable";
    static constexpr int32_t kSwitchDefault = 1;
    static constexpr int32_t kSwitchDropsTips = 1;  // the other values pass them
    static constexpr int32_t kButtonItem = 0;
    static constexpr int32_t kTextItem = 1;
    static constexpr int32_t kPictureItem = 2;
    static constexpr size_t kItemsLookedAt = 3;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}

    // The record of a type-15 message; its texts point into the message.
    static TipMessage2Params ParamsOf(const SystemMessageInfo& message);
};
