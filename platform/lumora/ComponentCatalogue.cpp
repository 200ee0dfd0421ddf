#include "platform/lumora/ComponentCatalogue.h"

#include <map>
#include <mutex>

#include "platform/kernel32/ModuleRegistry.h"

namespace lumora {
namespace {

struct Catalogue {
    std::mutex lock;
    std::map<uint32_t, ComponentCreator> creators;
};

Catalogue& TheCatalogue() {
    static Catalogue* catalogue = new Catalogue;
    return *catalogue;
}

class ComponentFactory : public Rivlo::IComponentFactory {
public:
    Rivlo::IComponent* CreateComponent(uint32_t componentId, const char16_t* configurationFile) override {
        ComponentCreator create;
        {
            Catalogue& c = TheCatalogue();
            std::lock_guard<std::mutex> guard(c.lock);
            auto it = c.creators.find(componentId);
            if (it == c.creators.end()) return nullptr;
            create = it->second;
        }
        try {
            return create ? create(configurationFile ? configurationFile : u"") : nullptr;
        } catch (...) {
            return nullptr;
        }
    }
    virtual ~ComponentFactory() = default;
};

Rivlo::IComponentFactory* CreateComponentExport() { return GetComponentFactory(); }

}  // namespace

void RegisterComponent(uint32_t componentId, ComponentCreator create) {
    Catalogue& c = TheCatalogue();
    std::lock_guard<std::mutex> guard(c.lock);
    c.creators[componentId] = std::move(create);
}

void UnregisterComponent(uint32_t componentId) {
    Catalogue& c = TheCatalogue();
    std::lock_guard<std::mutex> guard(c.lock);
    c.creators.erase(componentId);
}

Rivlo::IComponentFactory* GetComponentFactory() {
    static ComponentFactory* factory = new ComponentFactory;
    return factory;
}

void InstallComponentLibrary() {
    win::InstallStandInModule(u"Brivant.dll", {{"CreateComponent", reinterpret_cast<void*>(&CreateComponentExport)}});
}

void RemoveComponentLibrary() { win::RemoveStandInModule(u"Brivant.dll"); }

}  // namespace lumora
