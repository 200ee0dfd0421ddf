#pragma once
// The hall's registry of global interfaces. It never owns what it holds.
#include <cstdint>
#include <map>

#include "platform/sdk/IGlobalObjectManager.h"

namespace lumora {

class GlobalObjectManager : public IGlobalObjectManager {
public:
    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    IObject* GetGlobalObject(uint32_t id) override;
    // Replaces what stood under the id; a null object is refused.
    int32_t RegisterGlobalObject(uint32_t id, IObject* object) override;
    int32_t UnregisterGlobalObject(uint32_t id) override;   // 0 when nothing stood there
    virtual ~GlobalObjectManager() = default;

    const std::map<uint32_t, IObject*>& Objects() const { return m_objects; }

private:
    std::map<uint32_t, IObject*> m_objects;
};

}  // namespace lumora
