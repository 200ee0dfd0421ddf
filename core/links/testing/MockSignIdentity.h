#pragma once
// Test stand-in of the own player as the links layer sees it (global 0x9001).
#include <gmock/gmock.h>

#include <boost/shared_ptr.hpp>

#include "core/links/ISignIdentity.h"
#include "platform/sdk/IObject.h"

class MockSignIdentity : public IObject, public ISignIdentity {
public:
    virtual ~MockSignIdentity() = default;
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return 0x9001; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    MOCK_METHOD(uint32_t, GetUin, (), (override));
    MOCK_METHOD(bool, GetSignatureHex, (char16_t*, int32_t), (override));
};
