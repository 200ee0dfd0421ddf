#include "platform/skenna/CUIStyleManager.h"

namespace skenna {

int32_t CUIStyleManager::RegisterUIStyle(void* controlPart, uint32_t styleId, uint32_t parameter) {
    if (!controlPart) return 0;
    m_parts[controlPart] = Registration{styleId, parameter};
    m_calls.push_back({true, controlPart, styleId, parameter});
    return 1;
}

int32_t CUIStyleManager::UnregisterUIStyle(void* controlPart) {
    m_calls.push_back({false, controlPart, 0, 0});
    return m_parts.erase(controlPart) ? 1 : 0;
}

}  // namespace skenna
