#pragma once
// Test stand-in of the own player as the links layer sees it (global 0x9001).
#include <gmock/gmock.h>

#include "core/links/ISignIdentity.h"
#include "platform/sdk/IObject.h"
#include "platform/testkit/FakeObject.h"

class MockSignIdentity : public testkit::FakeObject<IObject, kSignIdentityGlobalId>, public ISignIdentity {
public:
    MOCK_METHOD(uint32_t, GetUin, (), (override));
    MOCK_METHOD(bool, GetSignatureHex, (char16_t*, int32_t), (override));
};
