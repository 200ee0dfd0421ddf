#pragma once
// Base of the hall's global services that the module borrows: the hall owns them, so Release
// and the self reference do nothing.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IObject.h"

namespace lumora {

template <class Interface>
class TGlobalService : public Interface {
public:
    explicit TGlobalService(uint32_t classId) : m_classId(classId) {}
    TGlobalService(const TGlobalService&) = delete;
    TGlobalService& operator=(const TGlobalService&) = delete;
    virtual ~TGlobalService() = default;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return m_classId; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

private:
    uint32_t m_classId;
};

}  // namespace lumora
