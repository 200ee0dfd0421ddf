#pragma once
// Base of the hall-service stand-ins: global objects that the hall owns. The module borrows
// them and never releases them, so Release does nothing.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IObject.h"

namespace hallsvc {

template <class Interface>
class TServiceObject : public Interface {
public:
    explicit TServiceObject(uint32_t classId = 0) : m_classId(classId) {}
    virtual ~TServiceObject() = default;
    TServiceObject(const TServiceObject&) = delete;
    TServiceObject& operator=(const TServiceObject&) = delete;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return m_classId; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

private:
    uint32_t m_classId;
};

}  // namespace hallsvc
