#pragma once
// Stand-in of the hall's user-interface style manager (global 0xd001): records which control
// parts are registered under which style, so tests can check both registration and removal.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/sdk/IUIStyleManager.h"

namespace skenna {

class CUIStyleManager : public IUIStyleManager {
public:
    struct Registration {
        uint32_t styleId;
        uint32_t parameter;
    };
    struct Call {
        bool registered;   // false: a removal
        void* part;
        uint32_t styleId;
        uint32_t parameter;
    };

    CUIStyleManager() = default;
    virtual ~CUIStyleManager() = default;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kUIStyleManagerId; }
    void Release() override {}   // the hall owns it
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    uint32_t GetRegisteredCount() override { return static_cast<uint32_t>(m_parts.size()); }
    int32_t RegisterUIStyle(void* controlPart, uint32_t styleId, uint32_t parameter) override;
    int32_t UnregisterUIStyle(void* controlPart) override;

    const std::map<void*, Registration>& Registered() const { return m_parts; }
    const std::vector<Call>& Calls() const { return m_calls; }

private:
    std::map<void*, Registration> m_parts;
    std::vector<Call> m_calls;
};

}  // namespace skenna
