#pragma once
// The control of the VIP tips (0x902e): a message of type 16 with at least five items becomes one
// OnVIPTipMessage with its caption, duration and the five items' texts and addresses, unless the
// hall's OfflineMsg/Enable is 1 (read on every message) or the headline's text, its address or any
// of the other four addresses is empty.
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/ISystemMessageController.h"
#include "sysmsg/interfaces/IVIPTipMessageControl.h"

class CVIPTipMessageControl final
    : public ISystemMessageController,
      public ILogicObjectImpl<
          kVIPTipMessageControlClassId, 1, CVIPTipMessageControl,
          IEventProducerImpl<CVIPTipMessageControl, IVIPTipMessageControlEvent, IVIPTipMessageControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CVIPTipMessageControl";
    static constexpr uint32_t kType = 16;
    static constexpr int16_t kItemsNeeded = 5;
    static constexpr const char16_t* kSwitchSection = u"OfflineMsg";
    static constexpr const char16_t* kSwitchKey = u"Enable";
    static constexpr int32_t kSwitchDefault = 1;
    static constexpr int32_t kSwitchDropsTips = 1;  // the other values pass them

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}

    // The record of a type-16 message of five items or more; its texts point into the message.
    static VIPTipParams ParamsOf(const SystemMessageInfo& message);
    // Whether the record has every text and address a VIP tip needs.
    static bool IsComplete(const VIPTipParams& params);
};
