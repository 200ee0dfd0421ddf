#include "platform/wendrop/TempChatHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

void RegisterTempChatHandlers() {
    RegisterHandlerClass(kWendropModule, kSNSReqSignatureHandlerClassId, MakeHandler<CReqSignatureHandler>);
    RegisterHandlerClass(kWendropModule, kSetTelluTempTalkLimitHandlerClassId, MakeHandler<CSetTempTalkLimitHandler>);
    RegisterHandlerClass(kWendropModule, kQueryTelluTempTalkLimitHandlerClassId,
                         MakeHandler<CQueryTempTalkLimitHandler>);
}

}  // namespace wendrop
