#include "platform/lumora/CommandExecutor.h"

#include <algorithm>
#include <string_view>

namespace lumora {

namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerCopy(std::u16string_view text) {
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

}  // namespace

void CommandExecutor::HideSecret(std::u16string secret) {
    if (secret.empty()) return;
    secret = LowerCopy(secret);
    if (std::find(m_secrets.begin(), m_secrets.end(), secret) == m_secrets.end()) m_secrets.push_back(secret);
}

std::u16string CommandExecutor::Printable(std::u16string text) const {
    static constexpr std::u16string_view kHidden = u"(hidden)";
    for (const std::u16string& secret : m_secrets) {
        std::u16string lower = LowerCopy(text);
        for (size_t at = lower.find(secret); at != std::u16string::npos; at = lower.find(secret, at + kHidden.size())) {
            text.replace(at, secret.size(), kHidden);
            lower.replace(at, secret.size(), kHidden);
        }
    }
    return text;
}

int32_t CommandExecutor::Execute(const char16_t* command, uint32_t a, uint32_t b, uint32_t c) {
    if (!command) return 0;
    // Copies: a route runs module code, which may run further commands or change the routes.
    const ExecutedCommand executed{command, a, b, c, Printable(command)};
    m_commands.push_back(executed);
    if (m_observer) m_observer(executed);
    for (const auto& [prefix, route] : m_routes) {
        if (executed.command.compare(0, prefix.size(), prefix) != 0) continue;
        const Route answer = route;
        answer(executed.command.substr(prefix.size()));
        break;
    }
    return 1;
}

void CommandExecutor::SetRoute(const std::u16string& prefix, Route route) {
    if (route)
        m_routes[prefix] = std::move(route);
    else
        m_routes.erase(prefix);
}

}  // namespace lumora
