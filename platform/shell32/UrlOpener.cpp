#include "platform/shell32/UrlOpener.h"

namespace shell32 {

namespace {

struct State {
    std::vector<OpenedUrl> opened;
    std::vector<std::u16string> refused;
    bool opens = true;
};

State& TheState() {
    static State state;
    return state;
}

char16_t Lower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::u16string_view address) {
    if (address.size() > kMaxUrlUnits) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(address, u"http://"))
        hostStart = 7;
    else if (StartsWithNoCase(address, u"https://"))
        hostStart = 8;
    else
        return false;
    if (address.size() == hostStart || address[hostStart] == u'/') return false;
    for (char16_t unit : address)
        if (unit <= 0x20 || unit == 0x7f || unit == u'"') return false;
    return true;
}

bool OpenUrl(const std::u16string& address, int32_t showCommand) {
    State& state = TheState();
    if (!IsWebAddress(address)) {
        state.refused.push_back(address);
        return false;
    }
    if (!state.opens) return false;
    state.opened.push_back({address, showCommand});
    return true;
}

std::vector<OpenedUrl> OpenedUrls() { return TheState().opened; }
std::vector<std::u16string> RefusedUrls() { return TheState().refused; }

void ClearUrls() {
    TheState().opened.clear();
    TheState().refused.clear();
}

void SetShellAnswers(bool opens) { TheState().opens = opens; }

}  // namespace shell32
