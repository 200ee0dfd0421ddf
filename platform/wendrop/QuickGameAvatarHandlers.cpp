#include "platform/wendrop/QuickGameAvatarHandlers.h"

#include <string>
#include <utility>

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {

// A raw answer padded to the record's size; false (and nothing changed) for a longer one.
bool Padded(const std::vector<uint8_t>& bytes, size_t size, std::vector<uint8_t>* out) {
    if (bytes.empty() || bytes.size() > size) {
        Diagnose("QuickGameAvatarHandlers: a raw answer of " + std::to_string(bytes.size()) +
                 " bytes does not fit the record of " + std::to_string(size));
        return false;
    }
    *out = bytes;
    out->resize(size);
    return true;
}

}  // namespace

CAppQuickGameHandler::CAppQuickGameHandler()
    : TStandInProtocolHandler(kAppQuickGameHandlerClassId, kAppQuickGameProtocolId) {}

bool CAppQuickGameHandler::SendRequest(const void* request, uint32_t timeoutMilliseconds) {
    if (!request) return false;
    return Record("SendRequest", request, QuickGameRequest::kSize, timeoutMilliseconds) != 0;
}

void CAppQuickGameHandler::AnswerRecord(std::vector<uint8_t> bytes, uint32_t delayMilliseconds) {
    AnswerAfter(delayMilliseconds, [bytes = std::move(bytes)](IAppQuickGameProtocolHandlerEvent& sink) {
        sink.OnGetQuickGameInfo(bytes.empty() ? nullptr : bytes.data(), static_cast<uint32_t>(bytes.size()));
    });
}

bool CAppQuickGameHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> answer;
    if (!Padded(bytes, QuickGameAnswerRecord::kSize, &answer)) return false;
    const uint32_t length = static_cast<uint32_t>(answer.size());
    FireAll([&](IAppQuickGameProtocolHandlerEvent& sink) { sink.OnGetQuickGameInfo(answer.data(), length); });
    return true;
}

COthersAvatarHandler::COthersAvatarHandler()
    : TStandInProtocolHandler(kRequestOthersAvatarProfileClassId, kOthersAvatarProtocolId) {}

bool COthersAvatarHandler::SendRequest(uint32_t timeoutMilliseconds, const void* request) {
    if (!request) return false;
    return Record("SendRequest", request, OthersAvatarRequest::kSize, timeoutMilliseconds) != 0;
}

void COthersAvatarHandler::AnswerRecord(std::vector<uint8_t> bytes, uint32_t delayMilliseconds) {
    AnswerAfter(delayMilliseconds, [bytes = std::move(bytes)](IRequestOthersAvatarProfileProtocolEvent& sink) {
        sink.OnResponseAvatarProfile(bytes.empty() ? nullptr : bytes.data(), static_cast<uint32_t>(bytes.size()));
    });
}

bool COthersAvatarHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> answer;
    if (!Padded(bytes, OthersAvatarAnswerRecord::kSize, &answer)) return false;
    const uint32_t length = static_cast<uint32_t>(answer.size());
    FireAll(
        [&](IRequestOthersAvatarProfileProtocolEvent& sink) { sink.OnResponseAvatarProfile(answer.data(), length); });
    return true;
}

void RegisterQuickGameAvatarHandlers() {
    RegisterHandlerClass(kWendropModule, kAppQuickGameHandlerClassId, MakeHandler<CAppQuickGameHandler>);
    RegisterHandlerClass(kWendropModule, kRequestOthersAvatarProfileClassId, MakeHandler<COthersAvatarHandler>);
}

}  // namespace wendrop
