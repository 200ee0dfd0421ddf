/*
 * Plain text helpers without shared state: one group builds a web tip's address, the other takes
 * apart what a page hands back. For the address, the nickname goes through EncodeNickName, which
 * cleans and converts it and passes the bytes to UrlEncode, before ReplaceUserPlaceholders inserts
 * it. Length limits are checked before text is added, so a result never has to be trimmed
 * afterwards.
 */
#include "sysmsg/normaltip/WebTipAddress.h"

#include <utility>

#include "platform/kernel32/CodePage.h"

namespace offlinetip {

namespace {

bool KeepsItself(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("$-_.!*'(),").find(static_cast<char>(c)) != std::string_view::npos;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The length check comes first so that the loop never reads past a short text.
bool StartsNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

// The search resumes behind the inserted value, so a value holding its own placeholder is not
// expanded again and the loop ends.
void ReplaceEvery(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    size_t at = 0;
    while ((at = text.find(what.data(), at, what.size())) != std::u16string::npos) {
        // With 100 times "$NICK$" (600 characters) and a 1000-character value, each replacement
        // adds 994: three give 3582, the fourth would give 4576 and ends the pass.
        if (text.size() - what.size() + with.size() > kMaxAddressUnits) return;
        text.replace(at, what.size(), with.data(), with.size());
        at += with.size();
    }
}

}  // namespace

std::u16string UrlEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    for (const char byte : bytes) {
        // Without the unsigned cast, a byte above 127 could be negative and index kHex out of
        // range. Byte 0xD6 gives 13 and 6, "%D6".
        const auto c = static_cast<unsigned char>(byte);
        if (KeepsItself(c) || c == ' ') {
            if (out.size() + 1 > kMaxEncodedUnits) break;
            out.push_back(c == ' ' ? u'+' : static_cast<char16_t>(c));
        } else {
            // Room for all three characters is needed up front: after one letter and 340 escapes
            // the text has 1021, and another escape would make 1024.
            if (out.size() + 3 > kMaxEncodedUnits) break;
            out.push_back(u'%');
            out.push_back(static_cast<char16_t>(kHex[c >> 4]));
            out.push_back(static_cast<char16_t>(kHex[c & 15]));
        }
    }
    return out;
}

std::u16string EncodeNickName(std::u16string_view nick, uint32_t codePage) {
    std::u16string clean;
    // The cut comes before the cleaning, so dropped characters still use up part of the 39.
    for (const char16_t c : nick.substr(0, kMaxNickUnits))
        if (c >= 32 && !(c >= 127 && c <= 255)) clean.push_back(c);
    return UrlEncode(win::WideToMultiByte(codePage, clean));
}

void ReplaceUserPlaceholders(std::u16string& address, const UserPlaceholders& values) {
    const std::pair<std::u16string_view, const std::u16string*> table[] = {
        {u"$NICKUTF8$", &values.nickUtf8},     {u"$NICK$", &values.nick},
        {u"$PLATLEVEL$", &values.platLevel},   {u"$GROWTH$", &values.growth},
        {u"$ISVIP$", &values.isVip},           {u"$ISANNUALFEE$", &values.annualFee},
        {u"$ISLUXURYVIP$", &values.luxuryVip}, {u"$ISSUPERVIP$", &values.superVip},
        {u"$VIPLEVEL$", &values.vipLevel},
    };
    for (const auto& [placeholder, value] : table) ReplaceEvery(address, placeholder, *value);
}

std::u16string HostOf(std::u16string_view address) {
    if (StartsNoCase(address, u"https://"))
        address.remove_prefix(8);
    else if (StartsNoCase(address, u"http://"))
        address.remove_prefix(7);
    else
        return {};
    std::u16string_view host = address.substr(0, address.find_first_of(u"/\\?#"));
    const size_t user = host.rfind(u'@');
    if (user != std::u16string_view::npos) host.remove_prefix(user + 1);
    // The port is cut after the user part, because "name:word@host" has a colon before the host as
    // well.
    host = host.substr(0, host.find(u':'));
    std::u16string lower;
    for (const char16_t c : host) lower.push_back(Lower(c));
    return lower;
}

std::u16string CleanTraceText(std::u16string_view text) {
    std::u16string clean;
    for (const char16_t c : text.substr(0, kMaxTraceUnits))
        if (c >= 32 && !(c >= 127 && c < 160)) clean.push_back(c);
    return clean;
}

}  // namespace offlinetip
