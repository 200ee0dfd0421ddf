#pragma once
// Sink parts. A listener keeps one sink part per event interface it listens to, as a member
// object (handler names such as OnTimeout repeat across interfaces and must stay apart).
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IObject.h"

template <class E, int N = 1>
class IEventImpl : public E {
public:
    int32_t IsValid() override { return 1; }
    virtual ~IEventImpl() = default;

protected:
    // The do-nothing handler bodies of the default sinks.
    static void EmptyHandler() {}
    template <class A> static void EmptyHandler(const A&) {}
    template <class A, class B> static void EmptyHandler(const A&, const B&) {}
};

namespace PartialTemplateSpecializationForEvent {
// A sink with a do-nothing default for every handler. Whoever declares an event interface
// specialises this beside it; a listener then overrides only the handlers it needs.
template <class E>
class IDefaultEventImpl;
}  // namespace PartialTemplateSpecializationForEvent

using PartialTemplateSpecializationForEvent::IDefaultEventImpl;

// A sink part that knows its owner. Base is IEventImpl<E> or IDefaultEventImpl<E>; Owner is the
// listener, built on IObjectImpl (for the self reference).
template <class Base, class Owner>
class TSinkPart : public Base {
public:
    explicit TSinkPart(Owner* owner) : m_owner(owner) {}
    TSinkPart(const TSinkPart&) = delete;
    TSinkPart& operator=(const TSinkPart&) = delete;

    Owner& owner() const { return *m_owner; }

    // A weakly held reference to this part, alive exactly as long as the owner's shared
    // reference; empty when the owner is not held by a shared pointer.
    boost::weak_ptr<IEvent> WeakRef() {
        boost::shared_ptr<IObject> self = m_owner->SelfReference().lock();
        if (!self) return boost::weak_ptr<IEvent>();
        return boost::shared_ptr<IEvent>(self, static_cast<IEvent*>(this));
    }

private:
    Owner* m_owner;
};
