#pragma once
// The pieces of a web tip's address and of its page's calls that are plain text work: the own
// player's data filled into the address, the nickname as a query value, the host a page is on,
// and the page's log text made safe to log.
//
//   UserPlaceholders values;                 // read from the own-player manager
//   values.nick = EncodeNickName(nick, win::CP_GBK);
//   ReplaceUserPlaceholders(address, values);
#include <cstdint>
#include <string>
#include <string_view>

namespace offlinetip {

// An address grows at most to this many characters through the placeholders; occurrences past
// it stay as they are.
constexpr size_t kMaxAddressUnits = 4095;
// An encoded nickname keeps at most this many characters.
constexpr size_t kMaxEncodedUnits = 1023;
// The nickname taken from the own base block.
constexpr size_t kMaxNickUnits = 39;
// The page's log text keeps at most this many characters.
constexpr size_t kMaxTraceUnits = 256;

// Bytes as a query value: ASCII letters, digits and "$-_.!*'()," stay, a space becomes "+", every
// other byte "%XX" in upper case; cut at kMaxEncodedUnits characters, never inside a "%XX".
std::u16string UrlEncode(std::string_view bytes);

// The nickname (cut at kMaxNickUnits) cleaned of control characters and of characters 127 to
// 255, in the code page's bytes (win::CP_GBK or win::CP_UTF8), URL-encoded.
std::u16string EncodeNickName(std::u16string_view nick, uint32_t codePage);

// What the own player's placeholders become; the VIP values are "0" for a player who is no VIP.
struct UserPlaceholders {
    std::u16string nick;      // "$NICK$", encoded in the ANSI code page
    std::u16string nickUtf8;  // "$NICKUTF8$", encoded in UTF-8
    std::u16string platLevel = u"0";
    std::u16string growth = u"0";
    std::u16string isVip = u"0";
    std::u16string annualFee = u"0";
    std::u16string luxuryVip = u"0";
    std::u16string superVip = u"0";
    std::u16string vipLevel = u"0";
};

// Every occurrence of each placeholder replaced, while the address stays within kMaxAddressUnits.
void ReplaceUserPlaceholders(std::u16string& address, const UserPlaceholders& values);

// The host of an http or https address in lower case, without user part or port; empty for any
// other address.
std::u16string HostOf(std::u16string_view address);

// The page's text for the log: cut at kMaxTraceUnits, control characters (below 32, 127 to 159)
// dropped.
std::u16string CleanTraceText(std::u16string_view text);

}  // namespace offlinetip
