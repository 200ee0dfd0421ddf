#pragma once
// The control of the common user tips (0x9035): a message of type 18 becomes one
// OnComUserTipMessage with its seconds, title and the first item's link text and target, unless
// the hall's OfflineMsg/Enable is 1 (read on every message) or either text of the first item is
// empty. The item count is not looked at.
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/IComUserTipMessageControl.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class CComUserTipMessageControl final
    : public ISystemMessageController,
      public ILogicObjectImpl<
          kComUserTipMessageControlClassId, 1, CComUserTipMessageControl,
          IEventProducerImpl<CComUserTipMessageControl, IComUserTipMessageControlEvent, IComUserTipMessageControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CComUserTipMessageControl";
    static constexpr uint32_t kType = 18;
    static constexpr const char16_t* kSwitchSection = u"OfflineMsg";
    static constexpr const char16_t* kSwitchKey = u"Enable";
    static constexpr int32_t kSwitchDefault = 1;
    static constexpr int32_t kSwitchDropsTips = 1;  // the other values pass them

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}
};
