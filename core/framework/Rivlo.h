#pragma once
// Component pointers of the hall's component library Brivant.dll, and the per-class holder that
// makes one per component id on first use and keeps it until the owner is destroyed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/IRivloComponent.h"

namespace Rivlo {

template <class I, int N>
class TRivloPtr;

// One reference to a component; empty when the library or the component is missing.
template <>
class TRivloPtr<IComponent, 1> {
public:
    TRivloPtr(const char16_t* configurationFile, uint32_t componentId);
    ~TRivloPtr();
    TRivloPtr(const TRivloPtr&) = delete;
    TRivloPtr& operator=(const TRivloPtr&) = delete;

    IComponent* Get() const { return m_component; }
    explicit operator bool() const { return m_component != nullptr; }

private:
    IComponent* m_component = nullptr;
};

// C names its component id as C::kRivloComponentId.
template <class C>
class TRivlo {
public:
    bool GetComponent(IComponent*& out, const char16_t* configurationFile) {
        return GetComponent(out, C::kRivloComponentId, configurationFile);
    }
    bool GetComponent(IComponent*& out, uint32_t componentId, const char16_t* configurationFile) {
        auto it = m_components.find(componentId);
        if (it == m_components.end()) {
            auto made = std::make_unique<TRivloPtr<IComponent, 1>>(configurationFile, componentId);
            if (!*made) return false;   // nothing kept: a later call tries again
            it = m_components.emplace(componentId, std::move(made)).first;
        }
        out = it->second->Get();
        return true;
    }

protected:
    ~TRivlo() = default;

private:
    std::map<uint32_t, std::unique_ptr<TRivloPtr<IComponent, 1>>> m_components;
};

}  // namespace Rivlo
