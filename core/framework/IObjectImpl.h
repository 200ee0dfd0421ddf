#pragma once
// Implements IObject for a class: its class id, release, and the weak self reference.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IObject.h"

template <uint32_t ClassId, int N, class C, class Interface>
class IObjectImpl : public Interface {
public:
    static constexpr uint32_t kClassId = ClassId;

    IObjectImpl() = default;
    IObjectImpl(const IObjectImpl&) = delete;
    IObjectImpl& operator=(const IObjectImpl&) = delete;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId; }
    // Destroys the whole object, whichever interface part the caller holds.
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_pSelf = self; }

    virtual ~IObjectImpl() = default;

    const boost::weak_ptr<IObject>& SelfReference() const { return m_pSelf; }
    IObject* ObjectPart() { return static_cast<IObject*>(static_cast<Interface*>(this)); }

protected:
    boost::weak_ptr<IObject> m_pSelf;
};
