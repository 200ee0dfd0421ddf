#include "platform/wendrop/CrossQueryHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {

// The sinks take the list as the module's record type, which this library does not see.
const GameStatusList* AsList(const std::vector<uint8_t>& bytes) {
    return reinterpret_cast<const GameStatusList*>(bytes.data());
}

}  // namespace

CGetGameListHandler::CGetGameListHandler()
    : TStandInProtocolHandler(kGetGameListHandlerClassId, kGetGameListProtocolId) {}

bool CGetGameListHandler::SendRequest(const void* request, uint32_t timeoutMilliseconds) {
    if (!request) return false;
    return Record("SendRequest", request, kGameListRequestSize, timeoutMilliseconds) != 0;
}

void CGetGameListHandler::AnswerGameStatusList(std::vector<uint8_t> answer, uint32_t delayMilliseconds) {
    answer.resize(kGameStatusListAnswerSize);
    AnswerAfter(delayMilliseconds, [answer = std::move(answer)](ISNSGetGameListProtocolHandlerEvent& sink) {
        sink.OnGetGameStatusList(AsList(answer));
    });
}

bool CGetGameListHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > kGameStatusListAnswerSize) return false;
    std::vector<uint8_t> answer(bytes);
    answer.resize(kGameStatusListAnswerSize);
    FireAll([&answer](ISNSGetGameListProtocolHandlerEvent& sink) { sink.OnGetGameStatusList(AsList(answer)); });
    return true;
}

void RegisterCrossQueryHandlers() {
    RegisterHandlerClass(kWendropModule, kGetGameListHandlerClassId, MakeHandler<CGetGameListHandler>);
}

}  // namespace wendrop
