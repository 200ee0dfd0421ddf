#pragma once
// The stand-in hall's host context. It creates objects of the module ("Idento.dll", through the
// module's entry) and of the hall's libraries (through the kelmar2 catalogue), initialises logic
// objects with itself, and keeps track of what it created so that leaks show. Release with flag 1
// is deferred until the current delivery returns, as a posted message would be.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IHostContext.h"

namespace lumora {

class HostContext : public IHostContext {
public:
    using ModuleEntry = std::function<IObject*(uint32_t classId)>;

    HostContext();
    HostContext(const HostContext&) = delete;
    HostContext& operator=(const HostContext&) = delete;
    virtual ~HostContext();

    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved10() override {}
    IObject* CreateObject(IObject* owner, const char16_t* moduleName, uint32_t classId) override;
    int32_t ReleaseObject(IObject* object, uint32_t flag) override;
    IUIObjectFactory* GetUIObjectFactory() override { return m_uiFactory; }
    IProtocolHandlerFactory* GetProtocolHandlerFactory() override { return m_protocolFactory; }
    IStoreObjectFactory* GetStoreObjectFactory() override { return m_storeFactory; }
    IGDIResourceManager* GetGDIResourceManager() override { return m_resourceManager; }
    IGlobalObjectManager* GetGlobalObjectManager() override { return m_objectManager; }
    IGlobalEventCenter* GetGlobalEventCenter() override { return m_eventCenter; }
    int32_t CreateSharedObject(boost::shared_ptr<IObject>& out, IObject* owner, const char16_t* moduleName,
                               uint32_t classId) override;

    // What the hall offers; null (the default) means the hall has none.
    void SetModuleEntry(ModuleEntry entry) { m_moduleEntry = std::move(entry); }
    void SetUIObjectFactory(IUIObjectFactory* f) { m_uiFactory = f; }
    void SetProtocolHandlerFactory(IProtocolHandlerFactory* f) { m_protocolFactory = f; }
    void SetStoreObjectFactory(IStoreObjectFactory* f) { m_storeFactory = f; }
    void SetGDIResourceManager(IGDIResourceManager* m) { m_resourceManager = m; }
    void SetGlobalObjectManager(IGlobalObjectManager* m) { m_objectManager = m; }
    void SetGlobalEventCenter(IGlobalEventCenter* c) { m_eventCenter = c; }

    // Runs one stimulus; releases deferred during it happen when the outermost delivery returns.
    void Deliver(const std::function<void()>& stimulus);
    bool InDelivery() const { return m_depth > 0; }
    // Carries out every deferred release now (also those requested outside a delivery).
    void FlushDeferredReleases();
    // Runs the task with the deferred releases (the hall's other factories defer theirs so).
    void RunWithDeferredReleases(std::function<void()> task);

    struct Created {
        IObject* object;
        std::u16string moduleName;
        uint32_t classId;
        bool shared;
    };
    // Objects created by this context and not yet destroyed.
    std::vector<Created> LiveObjects() const;
    // Misuse seen (release of an unknown object, of a shared one, twice ...), one text each.
    std::vector<std::u16string> Errors() const;
    void ClearErrors();
    // Destroys every plain object still alive (teardown after a leak has been reported).
    void ReleaseLeftovers();

private:
    struct Tracker;
    IObject* Make(IObject* owner, const char16_t* moduleName, uint32_t classId);
    void Error(std::u16string text);

    std::shared_ptr<Tracker> m_tracker;
    ModuleEntry m_moduleEntry;
    IUIObjectFactory* m_uiFactory = nullptr;
    IProtocolHandlerFactory* m_protocolFactory = nullptr;
    IStoreObjectFactory* m_storeFactory = nullptr;
    IGDIResourceManager* m_resourceManager = nullptr;
    IGlobalObjectManager* m_objectManager = nullptr;
    IGlobalEventCenter* m_eventCenter = nullptr;
    int m_depth = 0;
    std::vector<IObject*> m_deferred;
};

}  // namespace lumora
