#include "platform/wendrop/NoticeHandlers.h"

#include <utility>

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {
// Raw bytes of the scenario: none, or more than the record holds, are refused.
bool PadRaw(const std::vector<uint8_t>& bytes, size_t size, std::vector<uint8_t>& record) {
    if (bytes.empty() || bytes.size() > size) return false;
    record = bytes;
    record.resize(size);
    return true;
}
}  // namespace

CNotifyTelluFriendNickHandler::CNotifyTelluFriendNickHandler()
    : TStandInProtocolHandler(kNotifyTelluFriendNickHandlerClassId, kNotifyTelluFriendNickProtocolId) {}

void CNotifyTelluFriendNickHandler::PushFriendNick(std::vector<uint8_t> record, uint32_t delayMilliseconds) {
    record.resize(kTelluFriendNickPushSize);
    Deliver(
        delayMilliseconds,
        [record = std::move(record)](ISNSNotifyTelluFriendNickProtocolHandlerEvent& sink) {
            sink.OnNotifyFriendNick(record.data());
        },
        "push");
}

bool CNotifyTelluFriendNickHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> record;
    if (!PadRaw(bytes, kTelluFriendNickPushSize, record)) return false;
    FireAll([&record](ISNSNotifyTelluFriendNickProtocolHandlerEvent& sink) { sink.OnNotifyFriendNick(record.data()); });
    return true;
}

CNotifyCommonNoticeHandler::CNotifyCommonNoticeHandler()
    : TStandInProtocolHandler(kNotifyCommonNoticeHandlerClassId, kNotifyCommonNoticeProtocolId) {}

void CNotifyCommonNoticeHandler::PushNotice(std::vector<uint8_t> record, uint32_t delayMilliseconds) {
    record.resize(kCommonNoticeRecordSize);
    Deliver(
        delayMilliseconds,
        [record = std::move(record)](INotifyCommonNoticeProtocolHandlerEvent& sink) {
            sink.OnNotifyCommonNotice(record.data());
        },
        "push");
}

bool CNotifyCommonNoticeHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> record;
    if (!PadRaw(bytes, kCommonNoticeRecordSize, record)) return false;
    FireAll([&record](INotifyCommonNoticeProtocolHandlerEvent& sink) { sink.OnNotifyCommonNotice(record.data()); });
    return true;
}

void RegisterNoticeHandlers() {
    RegisterHandlerClass(kWendropModule, kNotifyTelluFriendNickHandlerClassId,
                         MakeHandler<CNotifyTelluFriendNickHandler>);
    RegisterHandlerClass(kWendropModule, kNotifyCommonNoticeHandlerClassId, MakeHandler<CNotifyCommonNoticeHandler>);
}

}  // namespace wendrop
