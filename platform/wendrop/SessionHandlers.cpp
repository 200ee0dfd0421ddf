/*
 * Turns login results and logout notices into sink events. Typed calls queue a callback with a
 * delay, while raw bytes are checked for their exact size, decoded and fired at once. Both login
 * paths end in CallLogin, so 0 means success in each.
 */
#include "platform/wendrop/SessionHandlers.h"

#include <cstring>

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {
void CallLogin(IQuilletSessionLoginProtocolHandlerEvent& sink, int32_t result) {
    if (result == 0)
        sink.OnLoginSucc();
    else
        sink.OnLoginFail(result);
}
}  // namespace

void CSessionLoginHandler::AnswerLogin(int32_t result, uint32_t delayMilliseconds) {
    AnswerAfter(delayMilliseconds,
                [result](IQuilletSessionLoginProtocolHandlerEvent& sink) { CallLogin(sink, result); });
}

bool CSessionLoginHandler::DeliverAnswerBytes(const std::vector<uint8_t>& bytes) {
    // False refuses the bytes before any sink is called.
    if (bytes.size() != kSessionLoginAnswerSize) return false;
    int32_t result = 0;
    // Copied instead of cast, as a byte vector promises no alignment for an int32_t; the value
    // takes the machine's byte order.
    std::memcpy(&result, bytes.data(), sizeof result);
    FireAnswer(result);
    return true;
}

void CSessionLoginHandler::FireAnswer(int32_t result) {
    FireAll([result](IQuilletSessionLoginProtocolHandlerEvent& sink) { CallLogin(sink, result); });
}

void CSessionLogoutHandler::PushLogout(uint32_t uin, uint32_t reason, uint32_t delayMilliseconds) {
    Deliver(
        delayMilliseconds,
        [uin, reason](IQuilletSessionLogoutProtocolHandlerEvent& sink) { sink.OnNotifyLogout(uin, reason); }, "push");
}

bool CSessionLogoutHandler::DeliverPushBytes(const std::vector<uint8_t>& bytes) {
    // Stops the build if the push size and the two words copied below ever disagree.
    static_assert(sizeof(uint32_t[2]) == kSessionLogoutPushSize, "uin and reason");
    if (bytes.size() != kSessionLogoutPushSize) return false;
    uint32_t words[2] = {};  // uin, reason
    std::memcpy(words, bytes.data(), sizeof words);
    const uint32_t uin = words[0];
    const uint32_t reason = words[1];
    // No delay is added here, unlike in PushLogout: the sinks are called before this returns.
    FireAll([uin, reason](IQuilletSessionLogoutProtocolHandlerEvent& sink) { sink.OnNotifyLogout(uin, reason); });
    return true;
}

void RegisterSessionHandlers() {
    RegisterHandlerClass(kWendropModule, kSessionLoginHandlerClassId, MakeHandler<CSessionLoginHandler>);
    RegisterHandlerClass(kWendropModule, kSessionHeartHandlerClassId, MakeHandler<CSessionHeartHandler>);
    RegisterHandlerClass(kWendropModule, kSessionLogoutHandlerClassId, MakeHandler<CSessionLogoutHandler>);
}

}  // namespace wendrop
