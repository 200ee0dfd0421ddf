#include "core/links/URLWithSignHelper.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/links/ClickReportTags.h"
#include "core/links/ISignIdentity.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHostContext.h"

namespace {

constexpr uint32_t kConfigStoreId = 0x30001;
constexpr int32_t kLevelWarning = 30;
constexpr int32_t kLevelError = 40;

// Length of a text, or limit + 1 when it is longer than limit (never reads further).
size_t BoundedLength(const char16_t* text, size_t limit) {
    size_t n = 0;
    while (n <= limit && text[n] != 0) ++n;
    return n;
}

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

size_t FindNoCase(std::u16string_view text, std::u16string_view what, size_t from) {
    if (what.empty() || text.size() < what.size()) return std::u16string_view::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i)
        if (EqualNoCase(text.substr(i, what.size()), what)) return i;
    return std::u16string_view::npos;
}

void ReplaceEvery(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    if (what.empty()) return;
    size_t at = 0;
    while ((at = text.find(what.data(), at, what.size())) != std::u16string::npos) {
        text.replace(at, what.size(), with.data(), with.size());
        at += with.size();
    }
}

template <size_t N>
void Wipe(std::array<char16_t, N>& buffer) {
    // Volatile stores so that clearing the login key is not dropped as a dead write.
    volatile char16_t* p = buffer.data();
    for (size_t i = 0; i < N; ++i) p[i] = 0;
}

IObject* FindGlobal(IHostContext* context, uint32_t id) {
    if (!context) return nullptr;
    IGlobalObjectManager* registry = context->GetGlobalObjectManager();
    return registry ? registry->GetGlobalObject(id) : nullptr;
}

}  // namespace

void URLWithSignHelper::SetSignHostContext(IHostContext* context) {
    m_context = context;
    m_jumpHost = kDefaultLoginJumpHost;
    auto* store = dynamic_cast<IClientDataFileAdapter*>(FindGlobal(context, kConfigStoreId));
    if (!store) return;
    std::array<char16_t, 260> host{};
    const int32_t length = store->GetString(kHostSection, kHostKey, host.data(), static_cast<uint32_t>(host.size()));
    if (length > 0 && static_cast<size_t>(length) < host.size())
        m_jumpHost.assign(host.data(), static_cast<size_t>(length));
}

void URLWithSignHelper::Log(int32_t level, const std::u16string& line) const {
    if (m_log) m_log(level, line);
}

uint32_t URLWithSignHelper::ReadUin() const {
    auto* manager = dynamic_cast<ISignIdentity*>(FindGlobal(m_context, kSignIdentityGlobalId));
    return manager ? manager->GetUin() : 0;
}

bool URLWithSignHelper::ReadSignature(char16_t* buffer, uint32_t capacity) const {
    auto* manager = dynamic_cast<ISignIdentity*>(FindGlobal(m_context, kSignIdentityGlobalId));
    if (!manager) return false;
    buffer[0] = 0;
    if (!manager->GetSignatureHex(buffer, capacity)) return false;
    buffer[capacity - 1] = 0;
    return buffer[0] != 0;
}

int32_t URLWithSignHelper::ReplaceFirst(const char16_t* text, const char16_t* placeholder, const char16_t* replacement,
                                        char16_t* out, size_t outSize) {
    if (!text || !placeholder || !replacement || !out || outSize == 0 || placeholder[0] == 0) return -1;
    const std::u16string_view source(text);
    const std::u16string_view what(placeholder);
    const std::u16string_view with(replacement);
    const size_t at = source.find(what);
    if (at == std::u16string_view::npos) {
        if (source.size() >= outSize) return -1;
        std::copy(source.begin(), source.end(), out);
        out[source.size()] = 0;
        return 0;
    }
    const size_t length = source.size() - what.size() + with.size();
    if (length >= outSize || length > 0x7fffffff) return -1;
    char16_t* p = std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), out);
    p = std::copy(with.begin(), with.end(), p);
    p = std::copy(source.begin() + static_cast<std::ptrdiff_t>(at + what.size()), source.end(), p);
    *p = 0;
    return static_cast<int32_t>(length);
}

URLWithSignHelper::JumpAddress URLWithSignHelper::ClassifyJumpAddress(std::u16string_view address, size_t sigAt,
                                                                      std::u16string_view jumpHost, size_t* schemeAt) {
    if (jumpHost.empty()) return JumpAddress::kOther;
    size_t start = 0;
    if (StartsNoCase(address, u"lumora://")) {
        // A hall command that opens a page: the page is what follows its one "URL=".
        const size_t url = FindNoCase(address, u"URL=", 0);
        if (url == std::u16string_view::npos || FindNoCase(address, u"URL=", url + 1) != std::u16string_view::npos)
            return JumpAddress::kOther;
        start = url + 4;
    }
    if (sigAt < start || start > address.size()) return JumpAddress::kOther;
    std::u16string_view target = address.substr(start);
    JumpAddress kind;
    if (StartsNoCase(target, u"https://")) {
        kind = JumpAddress::kHttps;
        target.remove_prefix(8);
    } else if (StartsNoCase(target, u"http://")) {
        kind = JumpAddress::kHttp;
        target.remove_prefix(7);
    } else {
        return JumpAddress::kOther;
    }
    const size_t end = target.find_first_of(u"/\\?#");
    std::u16string_view host = target.substr(0, end);
    // A user part could make a look-alike address point elsewhere.
    if (host.find(u'@') != std::u16string_view::npos) return JumpAddress::kOther;
    const size_t colon = host.find(u':');
    if (colon != std::u16string_view::npos) host = host.substr(0, colon);
    if (!EqualNoCase(host, jumpHost)) return JumpAddress::kOther;
    if (schemeAt) *schemeAt = start;
    return kind;
}

bool URLWithSignHelper::SignUrl(const char16_t* address, char16_t* out, size_t outSize, const char16_t* uinPlaceholder,
                                const char16_t* sigPlaceholder) {
    if (!address || !out || outSize == 0 || !uinPlaceholder || !sigPlaceholder) {
        Log(kLevelError, u"URLWithSignHelper::SignUrl null argument");
        return false;
    }
    out[0] = 0;
    const size_t length = BoundedLength(address, kMaxAddress);
    if (length == 0 || length > kMaxAddress) {
        Log(kLevelError, u"URLWithSignHelper::SignUrl address is empty or longer than 4095 characters");
        return false;
    }

    // Without the own-player manager there is no own UIN to give: the caller opens the address as it is.
    if (!dynamic_cast<ISignIdentity*>(FindGlobal(m_context, kSignIdentityGlobalId))) {
        Log(kLevelError, u"URLWithSignHelper::SignUrl no own-player manager");
        return false;
    }
    std::array<char16_t, kMaxAddress + 1> work{};  // 4095 characters and the terminator
    const std::u16string uin = [&] {
        const std::string digits = std::to_string(ReadUin());
        return std::u16string(digits.begin(), digits.end());
    }();
    if (ReplaceFirst(address, uinPlaceholder, uin.c_str(), work.data(), work.size()) < 0) {
        Log(kLevelError, u"URLWithSignHelper::SignUrl address with the UIN does not fit");
        return false;
    }

    const std::u16string_view withUin(work.data());
    const size_t sigAt = sigPlaceholder[0] ? withUin.find(sigPlaceholder) : std::u16string_view::npos;
    if (sigAt == std::u16string_view::npos) {
        // Nothing to sign: the address goes out with its UIN only.
        const bool ok = ReplaceFirst(work.data(), sigPlaceholder, u"", out, outSize) >= 0;
        if (!ok) Log(kLevelError, u"URLWithSignHelper::SignUrl result does not fit");
        return ok;
    }
    size_t schemeAt = 0;
    switch (ClassifyJumpAddress(withUin, sigAt, m_jumpHost, &schemeAt)) {
        case JumpAddress::kHttps:
            break;
        case JumpAddress::kHttp: {
            // The host is our own setting and serves https: the key goes there only encrypted.
            const size_t length = withUin.size();
            if (length + 1 > kMaxAddress) {
                Log(kLevelError, u"URLWithSignHelper::SignUrl address made https does not fit");
                Wipe(work);
                return false;
            }
            const size_t at = schemeAt + 4;  // just after "http"
            std::copy_backward(work.begin() + static_cast<std::ptrdiff_t>(at),
                               work.begin() + static_cast<std::ptrdiff_t>(length + 1),
                               work.begin() + static_cast<std::ptrdiff_t>(length + 2));
            work[at] = u's';
            Log(kLevelWarning, u"URLWithSignHelper::SignUrl signs an http address of the login-jump host as https");
            break;
        }
        case JumpAddress::kOther:
            Log(kLevelError,
                u"URLWithSignHelper::SignUrl refused: the address is not on the login-jump host over http or https");
            return false;
    }

    std::array<char16_t, kSignatureCapacity> signature{};
    bool ok = ReadSignature(signature.data(), kSignatureCapacity);
    if (!ok) {
        Log(kLevelError, u"URLWithSignHelper::SignUrl no signature from the own-player manager");
    } else if (ReplaceFirst(work.data(), sigPlaceholder, signature.data(), out, outSize) < 0) {
        Log(kLevelError, u"URLWithSignHelper::SignUrl signed address does not fit");
        ok = false;
    }
    Wipe(signature);
    Wipe(work);
    if (!ok) out[0] = 0;
    return ok;
}

bool URLWithSignHelper::BuildTrackedUrl(uint32_t tagNumber, std::u16string& address, const char16_t* suffix,
                                        const char16_t* superId) {
    if (tagNumber == ClickReportTags::kNoTag) return true;
    const char16_t* text = ClickReportTags::GetTag(tagNumber);
    if (!text) {
        Log(
            kLevelError, u"URLWithSignHelper::BuildTrackedUrl tag number " + [&] {
                const std::string d = std::to_string(tagNumber);
                return std::u16string(d.begin(), d.end());
            }() + u" is outside the table");
        return false;
    }
    std::u16string tag(text);
    if (suffix && suffix[0]) {
        tag += u'.';
        tag += suffix;
    }
    ReplaceEvery(address, u"#REFER#", tag);
    ReplaceEvery(address, u"#ADTAG#", tag);
    if (superId && superId[0]) ReplaceEvery(address, u"#SUPERID#", superId);
    return true;
}
