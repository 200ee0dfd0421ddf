#include "platform/hallsvc/CLoginStandIn.h"

#include <cstring>

#include "platform/sdk/ILoginEvent.h"

namespace hallsvc {

CLoginStandIn::CLoginStandIn() : TServiceObject(kLoginGlobalId) {}

int32_t CLoginStandIn::Fill(void* out, const std::vector<uint8_t>& record, size_t size) {
    if (!out || record.size() != size) return 0;
    uint32_t callerSize;
    std::memcpy(&callerSize, out, 4);
    if (callerSize < size) return 0;
    std::memcpy(out, record.data(), size);
    return 1;
}

int32_t CLoginStandIn::GetLoginInfo(void* loginInfo) {
    ++m_loginReads;
    return Fill(loginInfo, m_loginInfo, kLoginInfoSize);
}

void CLoginStandIn::FireRefreshLoginInfo() { m_producer.Fire(&ILoginEvent::OnRefreshLoginInfo); }

int32_t CLoginStandIn::GetBaseUserInfo(void* baseUserInfo) {
    return Fill(baseUserInfo, m_baseUserInfo, kBaseUserInfoSize);
}

int32_t CLoginStandIn::GetAccount(char16_t* buffer, int32_t length) {
    if (!buffer || length <= 0 || m_account.empty() || m_account.size() >= static_cast<size_t>(length)) return 0;
    std::memcpy(buffer, m_account.data(), m_account.size() * 2);
    buffer[m_account.size()] = 0;
    return 1;
}

}  // namespace hallsvc
