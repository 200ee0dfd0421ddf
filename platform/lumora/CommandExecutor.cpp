#include "platform/lumora/CommandExecutor.h"

namespace lumora {

int32_t CommandExecutor::Execute(const char16_t* command, uint32_t a, uint32_t b, uint32_t c) {
    if (!command) return 0;
    m_commands.push_back({command, a, b, c});
    if (m_observer) m_observer(m_commands.back());
    return 1;
}

}  // namespace lumora
