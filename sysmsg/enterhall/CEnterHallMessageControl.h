#pragma once
// The control of the enter-hall messages (0x9021): a message of type 1 becomes one
// OnEnterHallMessage with its caption kind, style, content and number, and the button and the
// hyperlink found among its first two items.
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/IEnterHallMessageControl.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class CEnterHallMessageControl final
    : public ISystemMessageController,
      public ILogicObjectImpl<
          kEnterHallMessageControlClassId, 1, CEnterHallMessageControl,
          IEventProducerImpl<CEnterHallMessageControl, IEnterHallMessageControlEvent, IEnterHallMessageControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CEnterHallMessageControl";
    static constexpr uint32_t kType = 1;
    static constexpr int32_t kButtonItem = 0;
    static constexpr int32_t kLinkItem = 1;
    static constexpr size_t kItemsLookedAt = 2;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}

    // The record of a type-1 message; its texts point into the message.
    static EnterHallMessageParams ParamsOf(const SystemMessageInfo& message);
};
