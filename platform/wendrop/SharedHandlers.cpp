#include "platform/wendrop/SharedHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

CRequestTelluGroupHandler::CRequestTelluGroupHandler()
    : TStandInProtocolHandler(kRequestTelluGroupHandlerClassId, kRequestTelluGroupProtocolId) {}

CQueryCrossSvrHandler::CQueryCrossSvrHandler()
    : TStandInProtocolHandler(kQueryCrossSvrHandlerClassId, kQueryCrossSvrProtocolId) {}

CNotifyReportHandler::CNotifyReportHandler()
    : TStandInProtocolHandler(kNotifyReportHandlerClassId, kNotifyReportProtocolId) {}

CGameQuilletChannelHandler::CGameQuilletChannelHandler()
    : TStandInProtocolHandler(kGameQuilletChannelHandlerClassId, kGameQuilletChannelProtocolId) {}

void RegisterSharedHandlers() {
    RegisterHandlerClass(kWendropModule, kRequestTelluGroupHandlerClassId, MakeHandler<CRequestTelluGroupHandler>);
    RegisterHandlerClass(kWendropModule, kQueryCrossSvrHandlerClassId, MakeHandler<CQueryCrossSvrHandler>);
    RegisterHandlerClass(kWendropModule, kNotifyReportHandlerClassId, MakeHandler<CNotifyReportHandler>);
    RegisterHandlerClass(kWendropModule, kGameQuilletChannelHandlerClassId, MakeHandler<CGameQuilletChannelHandler>);
}

}  // namespace wendrop
