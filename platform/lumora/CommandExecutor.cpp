#include "platform/lumora/CommandExecutor.h"

#include <algorithm>
#include <string_view>

namespace lumora {

std::u16string WithoutLoginKeys(std::u16string command) {
    static constexpr std::u16string_view kKey = u"clientkey=";
    for (size_t at = command.find(kKey); at != std::u16string::npos; at = command.find(kKey, at)) {
        at += kKey.size();
        const size_t end = std::min(command.find(u'&', at), command.size());
        command.replace(at, end - at, u"(hidden)");
    }
    return command;
}

int32_t CommandExecutor::Execute(const char16_t* command, uint32_t a, uint32_t b, uint32_t c) {
    if (!command) return 0;
    // Copies: a route runs module code, which may run further commands or change the routes.
    const ExecutedCommand executed{command, a, b, c};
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
