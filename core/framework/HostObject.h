#pragma once
// An object of the hall that releases itself: through the host context that created it
// (HostObject), the Kelmar2 object factory (FactoryObject, for timers), the host context's
// user-interface factory (UIObject, for skinned controls) or its store-object factory
// (StoreObject); SharedHostObject drops a shared reference the host context handed out. Protocol
// handlers are held by ScopedHandler (core/protocol/ScopedHandler.h). An optional finish step
// (Uninitialize, Stop, Destroy) runs just before the release. Declare the holder after whatever
// its release touches, so that declaration order is release order.
//
//   HostObject<IGameFriendsEntryUI> m_friendsEntry{[](IGameFriendsEntryUI* e) { e->Uninitialize(); }};
//   ...
//   if (CreateModuleObject(kModuleName, kGameFriendsEntryUIClassId, raw)) m_friendsEntry.Reset(HostContext(), raw);
//   m_friendsEntry->Initialize();
#include <boost/shared_ptr.hpp>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/framework/HostFactories.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IStoreObjectFactory.h"
#include "platform/sdk/IUIObjectFactory.h"

namespace framework_detail {
template <class T>
IObject* ObjectOf(T* object) {
    if constexpr (std::is_base_of_v<IObject, T>)
        return static_cast<IObject*>(object);
    else
        return dynamic_cast<IObject*>(object);
}

struct ByHostContext {
    IHostContext* context = nullptr;
    void Release(IObject* object) const {
        if (context) context->ReleaseObject(object, 0);
    }
};
struct ByObjectFactory {
    void Release(IObject* object) const {
        if (IObjectFactory* factory = GetObjectFactory()) factory->ReleaseObject(object, 0);
    }
};
// Skinned controls go back to the user-interface factory that made them, asked for again at
// release: a hall that has let it go is not touched.
struct ByUIObjectFactory {
    IHostContext* context = nullptr;
    void Release(IObject* object) const {
        IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
        if (factory) factory->ReleaseUIObject(object, 0);
    }
};

template <class T, class Releaser>
class OwnedHallObject {
public:
    using Finish = std::function<void(T*)>;

    OwnedHallObject() = default;
    explicit OwnedHallObject(Finish finish) : m_finish(std::move(finish)) {}
    OwnedHallObject(const OwnedHallObject&) = delete;
    OwnedHallObject& operator=(const OwnedHallObject&) = delete;
    ~OwnedHallObject() { Reset(); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Finishes and releases what is held now, then holds nothing.
    void Reset() {
        T* object = m_object;
        m_object = nullptr;
        if (!object) return;
        if (m_finish) m_finish(object);
        if (IObject* part = ObjectOf(object)) m_releaser.Release(part);
    }
    // Hands the object back unreleased (the caller takes over its release).
    T* Detach() {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

protected:
    void Hold(T* object, Releaser releaser) {
        Reset();
        m_object = object;
        m_releaser = releaser;
    }

private:
    T* m_object = nullptr;
    Releaser m_releaser;
    Finish m_finish;
};
}  // namespace framework_detail

template <class T>
class HostObject : public framework_detail::OwnedHallObject<T, framework_detail::ByHostContext> {
public:
    using framework_detail::OwnedHallObject<T, framework_detail::ByHostContext>::OwnedHallObject;
    // Holds object, released later through context (which must outlive this holder, as the hall's
    // context does every module object).
    void Reset(IHostContext* context, T* object) { this->Hold(object, framework_detail::ByHostContext{context}); }
    using framework_detail::OwnedHallObject<T, framework_detail::ByHostContext>::Reset;
};

template <class T>
class FactoryObject : public framework_detail::OwnedHallObject<T, framework_detail::ByObjectFactory> {
public:
    using framework_detail::OwnedHallObject<T, framework_detail::ByObjectFactory>::OwnedHallObject;
    void Reset(T* object) { this->Hold(object, framework_detail::ByObjectFactory{}); }
    using framework_detail::OwnedHallObject<T, framework_detail::ByObjectFactory>::Reset;
};

// A skinned control of the hall (a dialog, a browser) made by the user-interface factory of the
// host context.
template <class T>
class UIObject : public framework_detail::OwnedHallObject<T, framework_detail::ByUIObjectFactory> {
public:
    using framework_detail::OwnedHallObject<T, framework_detail::ByUIObjectFactory>::OwnedHallObject;
    void Reset(IHostContext* context, T* control) { this->Hold(control, framework_detail::ByUIObjectFactory{context}); }
    using framework_detail::OwnedHallObject<T, framework_detail::ByUIObjectFactory>::Reset;
};

// A shared reference with a finish step run before it is dropped (the object goes when its last
// reference does).
template <class T>
class SharedHostObject {
public:
    using Finish = std::function<void(T*)>;

    SharedHostObject() = default;
    explicit SharedHostObject(Finish finish) : m_finish(std::move(finish)) {}
    SharedHostObject(const SharedHostObject&) = delete;
    SharedHostObject& operator=(const SharedHostObject&) = delete;
    ~SharedHostObject() { Reset(); }

    T* get() const { return m_object.get(); }
    T* operator->() const { return m_object.get(); }
    explicit operator bool() const { return m_object != nullptr; }
    const boost::shared_ptr<T>& Shared() const { return m_object; }

    void Reset(boost::shared_ptr<T> object) {
        Reset();
        m_object = std::move(object);
    }
    void Reset() {
        boost::shared_ptr<T> object;
        object.swap(m_object);
        if (object && m_finish) m_finish(object.get());
    }

private:
    boost::shared_ptr<T> m_object;
    Finish m_finish;
};

namespace framework_detail {
// The factory is asked for again at release, as for skinned controls.
struct ByStoreObjectFactory {
    IHostContext* context = nullptr;
    void Release(IObject* object) const {
        IStoreObjectFactory* factory = context ? context->GetStoreObjectFactory() : nullptr;
        if (factory) factory->ReleaseStoreObject(object, 0);
    }
};
}  // namespace framework_detail

// A storage object of Pindor.dll, released through the host context's store-object factory.
template <class T>
class StoreObject : public framework_detail::OwnedHallObject<T, framework_detail::ByStoreObjectFactory> {
public:
    using framework_detail::OwnedHallObject<T, framework_detail::ByStoreObjectFactory>::OwnedHallObject;
    // Holds an object the store-object factory of context made.
    void Reset(IHostContext* context, T* object) {
        this->Hold(object, framework_detail::ByStoreObjectFactory{context});
    }
    using framework_detail::OwnedHallObject<T, framework_detail::ByStoreObjectFactory>::Reset;
};
