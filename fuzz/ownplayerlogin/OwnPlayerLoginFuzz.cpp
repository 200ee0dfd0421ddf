// Input: the login text. A known player is loaded first; a refused text must leave all of it as it
// was (records, account and city texts), and a taken one gives records that keep their sizes, key
// length and terminated nickname.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IProfileTextService.h"

namespace {

constexpr std::string_view kKnown = "Uin=10001\nNickName=Kept\nAccount=kept@hall\nKeyHex=0A0B\nCity.7=Seven\n";

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Snapshot {
    std::vector<uint8_t> login = std::vector<uint8_t>(hallsvc::CLoginStandIn::kLoginInfoSize);
    std::vector<uint8_t> base = std::vector<uint8_t>(hallsvc::CLoginStandIn::kBaseUserInfoSize);
    std::u16string account;
    std::u16string city;

    bool operator==(const Snapshot& o) const {
        return login == o.login && base == o.base && account == o.account && city == o.city;
    }
};

Snapshot Take(hallsvc::COwnPlayerServices& services, IProfileTextService& texts) {
    Snapshot s;
    // The caller's size word in front, as the copy-out asks.
    const uint32_t loginSize = hallsvc::CLoginStandIn::kLoginInfoSize, baseSize = hallsvc::CLoginStandIn::kBaseUserInfoSize;
    std::memcpy(s.login.data(), &loginSize, 4);
    std::memcpy(s.base.data(), &baseSize, 4);
    Check(services.Login().GetLoginInfo(s.login.data()) != 0);
    Check(services.Login().GetBaseUserInfo(s.base.data()) != 0);
    char16_t buffer[256] = {};
    if (services.Login().GetAccount(buffer, 256)) s.account = buffer;
    char16_t city[64] = {};
    if (texts.LookUp(IProfileTextService::City, 7, city, 64)) s.city = city;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One hall for the run: installing registers handler classes that outlive a single input.
    static lumora::Hall hall;
    static hallsvc::COwnPlayerServices services;
    static IProfileTextService* texts = [] {
        services.Install(hall);
        auto* object = dynamic_cast<IProfileTextService*>(hall.Objects().GetGlobalObject(kProfileTextServiceGlobalId));
        Check(object != nullptr);
        return object;
    }();

    Check(services.LoadLogin(kKnown));
    const Snapshot before = Take(services, *texts);
    Check(before.account == u"kept@hall" && before.city == u"Seven");

    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!services.LoadLogin(text, &error)) {
        Check(!error.empty());
        Check(Take(services, *texts) == before);
        return 0;
    }
    const Snapshot after = Take(services, *texts);
    uint32_t word = 0;
    std::memcpy(&word, after.login.data(), 4);
    Check(word == hallsvc::CLoginStandIn::kLoginInfoSize);
    std::memcpy(&word, after.base.data(), 4);
    Check(word == hallsvc::CLoginStandIn::kBaseUserInfoSize);
    Check(after.login[169] <= hallsvc::CLoginStandIn::kLoginInfoSize - 170);
    Check(after.base[94] == 0 && after.base[95] == 0);  // the nickname keeps its terminator
    return 0;
}
