#pragma once
// Implements ILogicObject for a class and gives it the wrappers through which every class reaches
// the hall: creating and releasing objects, global interfaces, global events, the factories.
// Each wrapper answers 1 (or an object) on success and 0 (or null) when the host context, the
// service or the asked-for object is missing; none of them logs or throws. A typed look-up that
// finds an object of another interface treats it as missing. The answers are [[nodiscard]]: a
// caller that has nothing to do on failure says so with (void).
//
//   class CTicker : public ILogicObjectImpl<kTickerClassId, 1, CTicker, ITicker> {
//   public:
//       static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;  // the logger's switch
//       static constexpr const char16_t* kLogCategory = u"CTicker";      // and category
//       void Start() { m_timerEvents.Subscribe(...); }
//
//   private:
//       class TimerSink final : public Sink<ITimeoutEvent2> {  // DefaultSink<E>: handlers do nothing
//       public:
//           using Sink::Sink;
//           void OnTimeout(uint32_t) override { owner().Tick(); }
//       };
//       TimerSink m_timerSink{this};
//   };
//
// OnRegister answers 1 unless the class has something to register.
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/framework/FixedObjects.h"
#include "core/framework/Format.h"
#include "core/framework/HostFactories.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IObjectImpl.h"
#include "core/framework/LogHelpImpl.h"
#include "core/framework/ModuleName.h"
#include "core/framework/ResourceLists.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IGlobalEventCenter.h"
#include "platform/sdk/IGlobalLogicObject.h"
#include "platform/sdk/IGlobalObjectManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IHostFactories.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IRootView.h"

namespace framework_detail {
template <class T>
T* As(IObject* object) {
    if constexpr (std::is_same_v<T, IObject>)
        return object;
    else
        return dynamic_cast<T*>(object);
}
template <class T>
IObject* ToObject(T* object) {
    if constexpr (std::is_base_of_v<IObject, T>)
        return static_cast<IObject*>(object);
    else
        return dynamic_cast<IObject*>(object);
}
// Text of a string id of the hall's string library; empty when unknown.
std::u16string ResourceText(uint32_t stringId);

// Moves a fresh logger to its class's switch and category; a null name leaves that part as it is.
inline void ApplyLogNames(LogHelper& log, const char16_t* switchName, const char16_t* category) {
    log.Initialize(switchName);
    if (category) log.SetCategory(category);
}

// A global logic object connects to nothing and disconnects nothing unless its class says so.
template <class Interface, bool = std::is_base_of_v<IGlobalLogicObject, Interface>>
class GlobalLogicDefaults : public Interface {
protected:
    ~GlobalLogicDefaults() = default;
};
template <class Interface>
class GlobalLogicDefaults<Interface, true> : public Interface {
public:
    bool Initialize() override { return true; }
    void Finalize() override {}

protected:
    ~GlobalLogicDefaults() = default;
};
}  // namespace framework_detail

template <uint32_t ClassId, int N, class C, class Interface>
class ILogicObjectImpl : public IObjectImpl<ClassId, N, C, framework_detail::GlobalLogicDefaults<Interface>> {
public:
    // The logger's switch and category; a class declares its own to replace them. Without a switch
    // the logger stays on "DefaultSwitch", without a category it writes an empty one.
    static constexpr const char16_t* kLogSwitch = nullptr;
    static constexpr const char16_t* kLogCategory = nullptr;

    ILogicObjectImpl() { framework_detail::ApplyLogNames(m_log, C::kLogSwitch, C::kLogCategory); }
    virtual ~ILogicObjectImpl() { m_resources.ReleaseAll(m_pHostContext, this->ObjectPart()); }

    // Keeps the context (borrowed) and runs the register hook; answers the hook's answer.
    int32_t Init(IHostContext* context) override {
        m_pHostContext = context;
        return OnRegister();
    }
    // Where a class registers what it offers and subscribes its sinks.
    virtual int32_t OnRegister() { return 1; }

    // --- Host context and registry ------------------------------------------------------------
    [[nodiscard]] int32_t GetHostContext(IHostContext*& out) const {
        if (!m_pHostContext) return 0;
        out = m_pHostContext;
        return 1;
    }
    [[nodiscard]] int32_t GetGlobalObjectManager(IGlobalObjectManager*& out) const {
        IGlobalObjectManager* manager = m_pHostContext ? m_pHostContext->GetGlobalObjectManager() : nullptr;
        if (!manager) return 0;
        out = manager;
        return 1;
    }
    // Borrowed, never released. out is null when the answer is 0.
    template <class T>
    [[nodiscard]] int32_t GetGlobalObject(uint32_t id, T*& out) const {
        out = nullptr;
        IGlobalObjectManager* manager = nullptr;
        if (!GetGlobalObjectManager(manager)) return 0;
        out = framework_detail::As<T>(manager->GetGlobalObject(id));
        return out ? 1 : 0;
    }
    template <class T = IObject>
    T* GetGlobalObject(uint32_t id) const {
        T* out = nullptr;
        (void)GetGlobalObject(id, out);  // out stays null on failure
        return out;
    }
    [[nodiscard]] int32_t RegisterGlobalObject(uint32_t id, IObject* object) {
        IGlobalObjectManager* manager = nullptr;
        if (!GetGlobalObjectManager(manager) || !object) return 0;
        return manager->RegisterGlobalObject(id, object) ? 1 : 0;
    }
    [[nodiscard]] int32_t UnregisterGlobalObject(uint32_t id) {
        IGlobalObjectManager* manager = nullptr;
        if (!GetGlobalObjectManager(manager)) return 0;
        return manager->UnregisterGlobalObject(id) ? 1 : 0;
    }

    // --- Global events ---------------------------------------------------------------------------
    [[nodiscard]] int32_t RegisterEventProducer(uint32_t producerId, IEventProducer* producer) {
        IGlobalEventCenter* centre = EventCenter();
        if (!centre || !producer) return 0;
        return centre->RegisterProducer(producerId, producer) ? 1 : 0;
    }
    [[nodiscard]] int32_t UnregisterEventProducer(uint32_t producerId) {
        IGlobalEventCenter* centre = EventCenter();
        if (!centre) return 0;
        return centre->UnregisterProducer(producerId) ? 1 : 0;
    }
    [[nodiscard]] int32_t SubscribeGlobalEvent(uint32_t producerId, IEvent* sink, uint32_t parameter) {
        IGlobalEventCenter* centre = EventCenter();
        if (!centre || !sink) return 0;
        return centre->Subscribe(producerId, sink, parameter) ? 1 : 0;
    }
    [[nodiscard]] int32_t UnsubscribeGlobalEvent(uint32_t producerId, IEvent* sink) {
        IGlobalEventCenter* centre = EventCenter();
        if (!centre || !sink) return 0;
        return centre->Unsubscribe(producerId, sink) ? 1 : 0;
    }

    // --- Objects through the host context ----------------------------------------------------------
    // The new object is initialised by the context; out is untouched when the answer is 0.
    template <class T>
    [[nodiscard]] int32_t CreateObjectFromDll(const char16_t* moduleName, uint32_t classId, T*& out) {
        if (!m_pHostContext || !moduleName) return 0;
        IObject* object = m_pHostContext->CreateObject(this->ObjectPart(), moduleName, classId);
        if (!object) return 0;
        T* typed = framework_detail::As<T>(object);
        if (!typed) {
            m_pHostContext->ReleaseObject(object, 0);
            return 0;
        }
        out = typed;
        return 1;
    }
    // As CreateObjectFromDll, for sibling libraries; out is null on failure.
    template <class T>
    [[nodiscard]] bool CreateModuleObject(const char16_t* modulePath, uint32_t classId, T*& out) {
        out = nullptr;
        return CreateObjectFromDll(modulePath, classId, out) == 1;
    }
    template <class T>
    [[nodiscard]] int32_t CreateFixedObject(FixedObject which, T*& out) {
        const FixedPair pair = FixedObjectPair(which);
        return CreateObjectFromDll(pair.moduleName.c_str(), pair.classId, out);
    }
    // A shared reference whose self reference is set before Init; empty on failure.
    template <class T = IObject>
    boost::shared_ptr<T> CreateSharedObject(const char16_t* moduleName, uint32_t classId) {
        boost::shared_ptr<IObject> object;
        if (!m_pHostContext || !moduleName) return boost::shared_ptr<T>();
        if (!m_pHostContext->CreateSharedObject(object, this->ObjectPart(), moduleName, classId) || !object)
            return boost::shared_ptr<T>();
        if constexpr (std::is_same_v<T, IObject>)
            return object;
        else
            return boost::dynamic_pointer_cast<T>(object);
    }
    // Flag 1 when releasing from inside one of the object's own events: the object stays valid
    // until that event has returned.
    template <class T>
    [[nodiscard]] int32_t ReleaseObject(T* object, uint32_t flag = 0) {
        if (!m_pHostContext || !object) return 0;
        IObject* part = framework_detail::ToObject(object);
        if (!part) return 0;
        return m_pHostContext->ReleaseObject(part, flag) ? 1 : 0;
    }
    template <class T>
    [[nodiscard]] int32_t ReleaseObjectAndClear(T** variable, uint32_t flag = 0) {
        if (!variable) return 0;
        int32_t result = ReleaseObject(*variable, flag);
        *variable = nullptr;
        return result;
    }

    IObject* GetLobbyController() const { return GetGlobalObject<IObject>(kLobbyControllerGlobalId); }
    // The hall main window's root view (borrowed) and its window, through the lobby controller;
    // null before the window exists.
    KIV::IRootView* GetMainRootView() const {
        ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
        return lobby ? lobby->GetMainRootView() : nullptr;
    }
    HWND GetMainWindowHandle() const {
        KIV::IRootView* view = GetMainRootView();
        return view ? view->GetHWND() : nullptr;
    }

    // The style object of Skenna.dll; the caller releases it.
    template <class T>
    [[nodiscard]] int32_t CreateUIStyleObject(T*& out) {
        return CreateFixedObject(FixedObject::UIStyleObject, out);
    }
    template <class T = IObject>
    T* GetUIStyleObject() {
        T* out = nullptr;
        (void)CreateUIStyleObject(out);  // out stays null on failure
        return out;
    }

    // --- Objects and memory through Kelmar2.dll (no host context needed) ---------------------------
    template <class T>
    [[nodiscard]] int32_t CreateObjectByFactory(const char16_t* moduleName, uint32_t classId, T*& out) {
        IObjectFactory* factory = GetObjectFactory();
        if (!factory || !moduleName) return 0;
        IObject* object = factory->CreateObject(this->ObjectPart(), moduleName, classId);
        if (!object) return 0;
        T* typed = framework_detail::As<T>(object);
        if (!typed) {
            factory->ReleaseObject(object, 0);
            return 0;
        }
        out = typed;
        return 1;
    }
    template <class T>
    [[nodiscard]] int32_t ReleaseObjectByFactory(T* object, uint32_t flag = 0) {
        IObjectFactory* factory = GetObjectFactory();
        if (!factory || !object) return 0;
        IObject* part = framework_detail::ToObject(object);
        if (!part) return 0;
        return factory->ReleaseObject(part, flag) ? 1 : 0;
    }
    template <class T>
    [[nodiscard]] int32_t CreateTimeout(T*& out) {
        const FixedPair pair = FixedObjectPair(FixedObject::Timeout);
        return CreateObjectByFactory(pair.moduleName.c_str(), pair.classId, out);
    }
    template <class T>
    [[nodiscard]] int32_t CreateInterval(T*& out) {
        const FixedPair pair = FixedObjectPair(FixedObject::Interval);
        return CreateObjectByFactory(pair.moduleName.c_str(), pair.classId, out);
    }
    // out is untouched when there is no memory factory.
    [[nodiscard]] int32_t AllocMemory(void*& out, size_t size) {
        IMemoryFactory* factory = GetMemoryFactory();
        if (!factory) return 0;
        out = factory->Allocate(this->ObjectPart(), size);
        return out ? 1 : 0;
    }
    [[nodiscard]] int32_t FreeMemory(void* block) {
        IMemoryFactory* factory = GetMemoryFactory();
        if (!factory || !block) return 0;
        return factory->Free(block) ? 1 : 0;
    }

    // --- Texts ---------------------------------------------------------------------------------------
    // The text of a string id formatted with the arguments; answers the length written (cut to
    // capacity - 1). 0 for a null buffer, a capacity below 1 or no resource manager.
    template <class... A>
    int32_t FormatResourceString(char16_t* buffer, uint32_t stringId, size_t capacity, const A&... args) {
        if (!buffer || capacity < 1) return 0;
        if (!m_pHostContext || !m_pHostContext->GetGDIResourceManager()) return 0;
        const std::u16string format = framework_detail::ResourceText(stringId);
        buffer[0] = 0;
        int length = crt::FormatTo(buffer, capacity, format.c_str(), args...);
        buffer[capacity - 1] = 0;
        if (length < 0) return 0;
        return static_cast<size_t>(length) < capacity ? length : static_cast<int32_t>(capacity - 1);
    }

    // --- Logging through the object's logger ---------------------------------------------------------
    template <class... A>
    int32_t LogTrace(const char16_t* f, const A&... a) {
        return m_log.LogTrace(f, a...);
    }
    template <class... A>
    int32_t LogInfo(const char16_t* f, const A&... a) {
        return m_log.LogInfo(f, a...);
    }
    template <class... A>
    int32_t LogWarning(const char16_t* f, const A&... a) {
        return m_log.LogWarning(f, a...);
    }
    template <class... A>
    int32_t LogError(const char16_t* f, const A&... a) {
        return m_log.LogError(f, a...);
    }
    LogHelpImpl<C>& GetLogHelper() { return m_log; }

    ResourceLists& GetResourceLists() { return m_resources; }
    IHostContext* HostContext() const { return m_pHostContext; }

protected:
    // The class's sink part of one event interface: every handler to be written (Sink), or each
    // doing nothing until overridden (DefaultSink). The owner is the class itself.
    template <class E>
    class Sink : public TSinkPart<IEventImpl<E>, C> {
    public:
        using TSinkPart<IEventImpl<E>, C>::TSinkPart;
    };
    template <class E>
    class DefaultSink : public TSinkPart<IDefaultEventImpl<E>, C> {
    public:
        using TSinkPart<IDefaultEventImpl<E>, C>::TSinkPart;
    };

    IGlobalEventCenter* EventCenter() const {
        return m_pHostContext ? m_pHostContext->GetGlobalEventCenter() : nullptr;
    }

    LogHelpImpl<C> m_log;
    IHostContext* m_pHostContext = nullptr;
    ResourceLists m_resources;
};
