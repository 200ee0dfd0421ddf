#pragma once
// An object of the hall that releases itself: through the host context that created it
// (HostObject) or through the Kelmar2 object factory (FactoryObject, for timers). An optional
// finish step (Uninitialize, Stop, Destroy) runs just before the release. Declare it after
// whatever its release touches, so that declaration order is release order.
//
//   HostObject<IGameFriendsEntryUI> m_friendsEntry{[](IGameFriendsEntryUI* e) { e->Uninitialize(); }};
//   ...
//   if (CreateModuleObject(kModuleName, kGameFriendsEntryUIClassId, raw)) m_friendsEntry.Reset(HostContext(), raw);
//   m_friendsEntry->Initialize();
#include <functional>
#include <type_traits>
#include <utility>

#include "core/framework/HostFactories.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IObject.h"

namespace framework_detail {
template <class T>
IObject* ObjectOf(T* object) {
    if constexpr (std::is_base_of_v<IObject, T>) return static_cast<IObject*>(object);
    else return dynamic_cast<IObject*>(object);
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
