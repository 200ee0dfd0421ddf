#pragma once
// The hall the VIP helper tests run against: the two helper classes, a resource manager, texts
// whose rendering shows their string id and arguments, and an own-player manager that signs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/vip/CSelfVipInfoHelper.h"
#include "ownplayer/vip/CVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/testkit/HallTest.h"

namespace viptest {

constexpr uint32_t kUin = 12345;
constexpr char16_t kKey[] = u"5ec7e70f";
// Texts filled with arguments, and texts shown as they are.
constexpr uint32_t kFormattedIds[] = {74, 410, 414, 416, 418, 419, 420, 422, 423, 37416, 37417, 37420, 37428};
constexpr uint32_t kPlainIds[] = {400, 401, 402, 403, 408, 411, 415, 417, 421, 424, 425, 426, 428, 429, 37418};

inline std::string Narrow(const char16_t* text) {
    if (!text) return "(null)";
    std::string out;
    for (; *text; ++text) out.push_back(*text < 0x80 ? char(*text) : '?');
    return out;
}

// The rendering of a plain text, "T<id>", and of one formatted with up to three numbers, "T<id>[a|b|c]".
inline std::u16string Text(uint32_t id) { return crt::Format(u"T%u", id); }
inline std::u16string Text(uint32_t id, const std::u16string& args) { return crt::Format(u"T%u[", id) + args + u"]"; }

class VipTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
        RegisterModuleClass<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        Hall().Context().SetGDIResourceManager(&m_resources);
        for (uint32_t id : kFormattedIds) lmstring::SetString(id, crt::Format(u"T%u[%%d|%%d|%%d]", id));
        for (uint32_t id : kPlainIds) lmstring::SetString(id, Text(id));
        ON_CALL(m_manager, GetUin()).WillByDefault(::testing::Return(kUin));
        ON_CALL(m_manager, GetSignatureHex(::testing::_, ::testing::_))
            .WillByDefault([](char16_t* buffer, int32_t length) {
                std::u16string(kKey).copy(buffer, static_cast<size_t>(length) - 1);
                buffer[std::u16string(kKey).size()] = 0;
                return true;
            });
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &m_manager);
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kGameRepositoryGlobalId);
        Hall().Context().SetGDIResourceManager(nullptr);
        HallTest::TearDown();
    }

    void InstallRepository() { Hall().Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &m_repository); }
    // As the hall does it: through the repository object's own sinks only.
    void FireBaseDataReady() {
        Deliver([&] { m_repository.FireBaseDataReady(); });
    }

    // A created and initialised helper of the class; the test releases it.
    CVipInfoHelper* MakeHelper() {
        auto* helper = Create<CVipInfoHelper>(kVipInfoHelperClassId);
        if (helper) helper->Initialize();
        return helper;
    }

    ::testing::NiceMock<MockIdentoManager> m_manager;
    gdi::CGDIResourceManager m_resources;
    hallsvc::CGameRepositoryStandIn m_repository;
};

}  // namespace viptest
