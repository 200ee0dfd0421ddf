#pragma once
// Stand-in of the hall's login data (global 0x3003): the records the hall filled at login. The
// object is also a producer of ILoginEvent: listeners add their sink to it, and a test tells them
// that the login's key and signature were renewed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/ILogin.h"

namespace hallsvc {

class CLoginStandIn final : public TServiceObject<ILogin>, public lumora::TProducerPart<IEventProducer> {
public:
    static constexpr size_t kLoginInfoSize = 300;
    static constexpr size_t kBaseUserInfoSize = 96;

    CLoginStandIn();

    int32_t GetLoginInfo(void* loginInfo) override;
    int32_t GetBaseUserInfo(void* baseUserInfo) override;
    int32_t GetAccount(char16_t* buffer, int32_t length) override;

    // The records as the hall holds them (size words included); empty makes the Get fail.
    void SetLoginInfo(std::vector<uint8_t> bytes) { m_loginInfo = std::move(bytes); }
    void SetBaseUserInfo(std::vector<uint8_t> bytes) { m_baseUserInfo = std::move(bytes); }
    void SetAccount(std::u16string account) { m_account = std::move(account); }
    int LoginInfoReads() const { return m_loginReads; }

    // The hall renewed the login's key and signature: every ILoginEvent sink hears it at once.
    void FireRefreshLoginInfo();
    // Drops every sink, for a test whose hall let the login data go while a listener still had
    // its sink on it (the listener then must not touch it).
    void ClearSinks() { m_producer.Clear(); }

private:
    static int32_t Fill(void* out, const std::vector<uint8_t>& record, size_t size);
    std::vector<uint8_t> m_loginInfo;
    std::vector<uint8_t> m_baseUserInfo;
    std::u16string m_account;
    int m_loginReads = 0;
};

}  // namespace hallsvc
