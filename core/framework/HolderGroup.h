#pragma once
// The holders one step takes down together (a Finalize, an Uninitialize): Reset undoes them in
// reverse declaration order, as a destructor would, and puts fresh ones in their place for the
// next Initialize. The group is made from its owner, whose sinks the holders name. While the old
// holders go, the owner already sees the fresh ones: an event a release causes finds the group
// empty, as it would find members already reset one by one.
//
//   struct Handlers {
//       explicit Handlers(CProxy& owner) : session{&owner.m_sessionSink}, login{&owner.m_loginSink} {}
//       ScopedHandler<ILoginProtocolHandler> login;   // released last
//       ScopedSink<> session;                         // released first
//   };
//   HolderGroup<Handlers, CProxy> m_held{*this};   // declared after the sinks
//   ...
//   m_held->login->SendRequest(...);
//   m_held.Reset();   // in Finalize
#include <memory>
#include <utility>

template <class T, class Owner>
class HolderGroup {
public:
    explicit HolderGroup(Owner& owner) : m_owner(owner), m_holders(std::make_unique<T>(owner)) {}
    HolderGroup(const HolderGroup&) = delete;
    HolderGroup& operator=(const HolderGroup&) = delete;

    void Reset() { std::exchange(m_holders, std::make_unique<T>(m_owner)).reset(); }

    T* operator->() { return m_holders.get(); }
    const T* operator->() const { return m_holders.get(); }
    T& operator*() { return *m_holders; }
    const T& operator*() const { return *m_holders; }

private:
    Owner& m_owner;
    std::unique_ptr<T> m_holders;
};
