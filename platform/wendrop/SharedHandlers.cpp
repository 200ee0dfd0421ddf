#include "platform/wendrop/SharedHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

CRequestTelluGroupHandler::CRequestTelluGroupHandler()
    : TStandInProtocolHandler(kRequestTelluGroupHandlerClassId, kRequestTelluGroupProtocolId) {}

bool CRequestTelluGroupHandler::SendRequest(const void* request, uint32_t timeoutMilliseconds) {
    if (!request) return false;
    return Record("SendRequest", request, kTelluGroupRequestSize, timeoutMilliseconds) != 0;
}

void CRequestTelluGroupHandler::AnswerFriendGroups(std::vector<uint8_t> answer, uint32_t delayMilliseconds) {
    answer.resize(kTelluGroupAnswerSize);
    AnswerAfter(delayMilliseconds, [answer = std::move(answer)](ISNSRequestTelluGroupProtocolHandlerEvent& sink) {
        sink.OnResponseFriendGroups(answer.data());
    });
}

bool CRequestTelluGroupHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > kTelluGroupAnswerSize) return false;
    std::vector<uint8_t> answer(bytes);
    answer.resize(kTelluGroupAnswerSize);
    FireAll([&answer](ISNSRequestTelluGroupProtocolHandlerEvent& sink) { sink.OnResponseFriendGroups(answer.data()); });
    return true;
}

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
