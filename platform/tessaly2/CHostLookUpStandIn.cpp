#include "platform/tessaly2/CHostLookUpStandIn.h"

#include <map>

namespace tessaly2 {

namespace {
struct HostRule {
    std::vector<uint32_t> addresses;
    uint32_t delay = 0;
};

std::u16string Lower(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

std::map<std::u16string, HostRule>& Rules() {
    static std::map<std::u16string, HostRule> rules;
    return rules;
}
}  // namespace

bool CHostLookUpStandIn::Resolve(const char16_t* hostName) {
    if (!hostName || !*hostName) return false;
    CancelScheduled();  // only the newest lookup reports
    m_names.emplace_back(hostName);
    auto rule = Rules().find(Lower(hostName));
    if (rule != Rules().end()) {
        if (rule->second.addresses.empty())
            Fail(rule->second.delay);
        else
            Succeed(rule->second.addresses, rule->second.delay);
    }
    return true;
}

void CHostLookUpStandIn::Succeed(std::vector<uint32_t> addresses, uint32_t delayMilliseconds) {
    if (addresses.empty()) return Fail(delayMilliseconds);
    Schedule(delayMilliseconds, [this, addresses = std::move(addresses)] {
        Producer().Fire(&IHostLookUpEvent::OnLookUpSuccess, addresses.data(), static_cast<uint32_t>(addresses.size()));
    });
}

void CHostLookUpStandIn::Fail(uint32_t delayMilliseconds) {
    Schedule(delayMilliseconds, [this] { Producer().Fire(&IHostLookUpEvent::OnLookUpFail); });
}

void SetHostAddresses(const std::u16string& hostName, std::vector<uint32_t> addresses, uint32_t delayMilliseconds) {
    Rules()[Lower(hostName)] = HostRule{std::move(addresses), delayMilliseconds};
}

void ClearHostAddresses() { Rules().clear(); }

}  // namespace tessaly2
