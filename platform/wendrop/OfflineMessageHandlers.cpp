#include "platform/wendrop/OfflineMessageHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

void RegisterOfflineMessageHandlers() {
    RegisterHandlerClass(kWendropModule, kFetchOfflineMessageHandlerClassId, MakeHandler<CFetchOfflineMessageHandler>);
    RegisterHandlerClass(kWendropModule, kNotifyOfflineMessageHandlerClassId,
                         MakeHandler<CNotifyOfflineMessageHandler>);
    RegisterHandlerClass(kWendropModule, kReqOfflineMessagePurposeHandlerClassId,
                         MakeHandler<CReqOfflineMessagePurposeHandler>);
    RegisterHandlerClass(kWendropModule, kNotifyOfflineMsgPurposeHandlerClassId,
                         MakeHandler<CNotifyOfflineMsgPurposeHandler>);
    RegisterHandlerClass(kWendropModule, kReqNoLongerRemindHandlerClassId, MakeHandler<CReqNoLongerRemindHandler>);
}

}  // namespace wendrop
