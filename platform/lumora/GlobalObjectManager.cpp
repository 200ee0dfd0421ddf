#include "platform/lumora/GlobalObjectManager.h"

namespace lumora {

IObject* GlobalObjectManager::GetGlobalObject(uint32_t id) {
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second;
}

int32_t GlobalObjectManager::RegisterGlobalObject(uint32_t id, IObject* object) {
    if (!object) return 0;
    m_objects[id] = object;
    return 1;
}

int32_t GlobalObjectManager::UnregisterGlobalObject(uint32_t id) { return m_objects.erase(id) ? 1 : 0; }

}  // namespace lumora
