#pragma once
// The control of the web-game notices (0x9039): a message of type 19 becomes one
// OnSNSWebGameTipMessage with the game, kind, caption, text and display time and the button, text
// link and picture found among its first three items.
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/ISNSWebGameTipMessageControl.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class CSNSWebGameTipMessageControl final
    : public ISystemMessageController,
      public ILogicObjectImpl<kSNSWebGameTipMessageControlClassId, 1, CSNSWebGameTipMessageControl,
                              IEventProducerImpl<CSNSWebGameTipMessageControl, ISNSWebGameTipMessageControlEvent,
                                                 ISNSWebGameTipMessageControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CSNSWebGameTipMessageControl";
    static constexpr uint32_t kType = 19;
    static constexpr int32_t kButtonItem = 0;
    static constexpr int32_t kTextItem = 1;
    static constexpr int32_t kPictureItem = 2;
    static constexpr size_t kItemsLookedAt = 3;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}

    // The record of a type-19 message; its texts point into the message.
    static SNSWebGameTipEventInfo InfoOf(const SystemMessageInfo& message);
};
