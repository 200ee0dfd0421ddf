#pragma once
#include <boost/shared_ptr.hpp>
#include <cstdint>

// Base interface of every object: created by class id, destroyed through Release.
// There is no reference counting; a creator that holds the object in a shared pointer
// hands that pointer in through SetSelfReference so the object can keep a weak self reference.
class IObject {
public:
    virtual int32_t IsValid() = 0;                                   // always 1
    virtual uint32_t GetClassID() = 0;
    virtual void Release() = 0;                                      // destroys the whole object
    virtual void SetSelfReference(boost::shared_ptr<IObject> self) = 0;

protected:
    ~IObject() = default;
};
