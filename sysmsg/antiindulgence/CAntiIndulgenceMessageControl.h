#pragma once
// The control of the play-time-limit notices (0x9031): a message of type 17 with at least one item
// becomes one OnAntiIndulgenceMessage with its room, seconds, text and the first item's address.
// No setting switches it off.
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "sysmsg/interfaces/IAntiIndulgenceMessageControl.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

class CAntiIndulgenceMessageControl final
    : public ISystemMessageController,
      public ILogicObjectImpl<kAntiIndulgenceMessageControlClassId, 1, CAntiIndulgenceMessageControl,
                              IEventProducerImpl<CAntiIndulgenceMessageControl, IAntiIndulgenceMessageControlEvent,
                                                 IAntiIndulgenceMessageControl>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CAntiIndulgenceMessageControl";
    static constexpr uint32_t kType = 17;

    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}
};
