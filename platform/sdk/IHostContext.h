#pragma once
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IObject.h"

class IUIObjectFactory;
class IProtocolHandlerFactory;
class IStoreObjectFactory;
class IGDIResourceManager;
class IGlobalObjectManager;
class IGlobalEventCenter;

// The hall's context handed to every logic object at Init. Services are borrowed, never released.
class IHostContext {
public:
    // 0, 1 and 10: operations the module does not use; the others sit where the hall numbers them.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    // Creates an object of a module by class id and initialises it with this context.
    virtual IObject* CreateObject(IObject* owner, const char16_t* moduleName, uint32_t classId) = 0;
    // Destroys an object this context created; flag 1 defers it until the current delivery returns.
    virtual int32_t ReleaseObject(IObject* object, uint32_t flag) = 0;
    virtual IUIObjectFactory* GetUIObjectFactory() = 0;
    virtual IProtocolHandlerFactory* GetProtocolHandlerFactory() = 0;
    virtual IStoreObjectFactory* GetStoreObjectFactory() = 0;
    virtual IGDIResourceManager* GetGDIResourceManager() = 0;
    virtual IGlobalObjectManager* GetGlobalObjectManager() = 0;
    virtual IGlobalEventCenter* GetGlobalEventCenter() = 0;
    virtual void Reserved10() = 0;
    // As CreateObject, answered as a shared reference whose self reference is set before Init.
    virtual int32_t CreateSharedObject(boost::shared_ptr<IObject>& out, IObject* owner,
                                       const char16_t* moduleName, uint32_t classId) = 0;

protected:
    ~IHostContext() = default;
};
