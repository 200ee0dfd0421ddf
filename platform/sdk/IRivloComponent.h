#pragma once
#include <cstdint>

// Components of the hall's component library Brivant.dll (the XML parser of the role-creation
// wizard, for one). Its export "CreateComponent" answers the component factory.
namespace Rivlo {

class IComponent {
public:
    virtual int32_t AddReference(uint32_t flags) = 0;   // the holder takes a reference with 0
    virtual int32_t ReleaseReference() = 0;              // the last one destroys the component

protected:
    ~IComponent() = default;
};

class IComponentFactory {
public:
    // A new component of this id, or null; configurationFile may be empty.
    virtual IComponent* CreateComponent(uint32_t componentId, const char16_t* configurationFile) = 0;

protected:
    ~IComponentFactory() = default;
};

using CreateComponentFunction = IComponentFactory* (*)();

}  // namespace Rivlo
