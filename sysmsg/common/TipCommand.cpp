/*
 * Gates a tip's address and forwards it to the command executor. RunTipCommand returns early on an
 * empty address, then asks IsTipCommandAddress, and only then looks at the executor, so a refused
 * scheme is logged even when there is no executor. SchemeOf serves both the check and the
 * refusal's log line.
 */
#include "sysmsg/common/TipCommand.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "core/framework/LogHelpImpl.h"
#include "platform/sdk/ICommandExecutor.h"

namespace {

// Longest scheme the refusal names; a longer run is more likely text than a scheme.
constexpr size_t kMaxSchemeUnits = 16;

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool IsSchemeUnit(char16_t c, bool first) {
    const char16_t lower = LowerAscii(c);
    if (lower >= u'a' && lower <= u'z') return true;
    return !first && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.');
}

// The scheme before the first ':' in lower case; empty when the address does not start with one.
std::u16string SchemeOf(const char16_t* address) {
    std::u16string scheme;
    for (size_t i = 0; address[i] && address[i] != u':'; ++i) {
        // Exactly 16 units still pass; a 17th before the colon, a digit in first place or a slash
        // gives an empty result.
        if (i >= kMaxSchemeUnits || !IsSchemeUnit(address[i], i == 0)) return {};
        scheme.push_back(LowerAscii(address[i]));
    }
    return scheme;
}

bool HasColonAfterScheme(const char16_t* address, size_t schemeUnits) { return address[schemeUnits] == u':'; }

}  // namespace

bool IsTipCommandAddress(const char16_t* address) {
    if (!address) return false;
    const std::u16string scheme = SchemeOf(address);
    // SchemeOf also stops at the terminator, so "chess" alone comes back as "chess"; the unit
    // after it tells a scheme from plain text.
    if (scheme.empty() || !HasColonAfterScheme(address, scheme.size())) return false;
    return scheme == u"http" || scheme == u"https" || scheme == u"lumora";
}

int32_t RunTipCommand(ICommandExecutor* executor, const char16_t* address, LogHelper& log, TipCommandKind kind) {
    if (!address || !address[0]) return 0;
    if (!IsTipCommandAddress(address)) {
        std::u16string scheme = SchemeOf(address);
        if (scheme.empty() || !HasColonAfterScheme(address, scheme.size())) scheme = u"(none)";
        log.LogWarning(u"RunTipCommand refused an address of scheme %s", scheme.c_str());
        return 0;
    }
    if (!executor) {
        log.LogError(u"RunTipCommand no command executor");
        return 0;
    }
    return executor->Execute(address, static_cast<uint32_t>(kind), 0, 0);
}
