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
    m_commands.push_back({command, a, b, c});
    if (m_observer) m_observer(m_commands.back());
    return 1;
}

}  // namespace lumora
