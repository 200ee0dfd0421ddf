#include "platform/wendrop/StatusInviteHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {
// The handlers' protocol ids are their own; the stand-ins only report them back.
constexpr uint32_t kSetFlagProtocolId = 0x200f;
constexpr uint32_t kNotifyStatusProtocolId = 0x2001;
constexpr uint32_t kInviteProtocolId = 0x200d;
constexpr uint32_t kNotifyInviteProtocolId = 0x200e;
}  // namespace

CSetFlagHandler::CSetFlagHandler() : TStandInProtocolHandler(kSNSSetFlagHandlerClassId, kSetFlagProtocolId) {}

int32_t CSetFlagHandler::SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) {
    if (!record) return 0;
    return Record("SendRequest", record, length, timeoutMilliseconds) != 0;
}

bool CSetFlagHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](ISNSSetFlagProtocolHandlerEvent& sink) { sink.OnSetFlagResult(bytes.data(), length); });
    return true;
}

CNotifyStatusHandler::CNotifyStatusHandler()
    : TStandInProtocolHandler(kSNSNotifyStatusHandlerClassId, kNotifyStatusProtocolId) {}

bool CNotifyStatusHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([](ISNSNotifyStatusProtocolHandlerEvent& sink) { sink.OnNotifyStatusBegin(); });
    FireAll([&](ISNSNotifyStatusProtocolHandlerEvent& sink) { sink.OnNotifyStatus(bytes.data(), length); });
    FireAll([](ISNSNotifyStatusProtocolHandlerEvent& sink) { sink.OnNotifyStatusEnd(); });
    return true;
}

CInviteHandler::CInviteHandler() : TStandInProtocolHandler(kSNSInviteHandlerClassId, kInviteProtocolId) {}

int32_t CInviteHandler::SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) {
    if (!record) return 0;
    return Record("SendRequest", record, length, timeoutMilliseconds) != 0;
}

CNotifyInviteHandler::CNotifyInviteHandler()
    : TStandInProtocolHandler(kSNSNotifyInviteHandlerClassId, kNotifyInviteProtocolId) {}

bool CNotifyInviteHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    FireAll([&](ISNSNotifyInviteProtocolHandlerEvent& sink) { sink.OnNotifyInvite(bytes.data(), length); });
    return true;
}

void RegisterStatusInviteHandlers() {
    RegisterHandlerClass(kWendropModule, kSNSSetFlagHandlerClassId, MakeHandler<CSetFlagHandler>);
    RegisterHandlerClass(kWendropModule, kSNSNotifyStatusHandlerClassId, MakeHandler<CNotifyStatusHandler>);
    RegisterHandlerClass(kWendropModule, kSNSInviteHandlerClassId, MakeHandler<CInviteHandler>);
    RegisterHandlerClass(kWendropModule, kSNSNotifyInviteHandlerClassId, MakeHandler<CNotifyInviteHandler>);
}

}  // namespace wendrop
