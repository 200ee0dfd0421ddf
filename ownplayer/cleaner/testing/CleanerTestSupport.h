#pragma once
// The hall the cleaner tests run against: the social root with its handler host, the cleaner
// handlers, the item data with item objects, the item shop, the hall value, the zone data
// provider with a room window, the platform missions, the VIP box and message-box stand-ins, an
// own-player manager of gmock, the own VIP helper with gmock expectations on the five
// questions the cleaners ask, and texts that show their string id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/HallValueStandIn.h"
#include "platform/lumora/HotKeyManagerStandIn.h"
#include "platform/lumora/ItemDataObjectsStandIn.h"
#include "platform/lumora/ItemShopStandIn.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/lumora/ZoneDataProviderStandIn.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "platform/vantor/CVipMsgBoxStandIn.h"
#include "platform/wendrop/CleanerHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/winfile/FileSystem.h"

namespace cleanertest {

constexpr uint32_t kUin = 20002;
constexpr uint32_t kGameId = 77;
constexpr uint32_t kRoomWindow = 0x5150;

// The shared own VIP helper, with the questions whose calls the cleaner tests expect as gmock
// methods (each answers nothing unless a test says otherwise).
class MockSelfVipInfoHelper : public FakeSelfVipInfoHelper {
public:
    MOCK_METHOD(int32_t, ExecuteCommand, (const char16_t*), (override));
    MOCK_METHOD(const char16_t*, GetLuxuryTipUrl, (int32_t, const char16_t*, int32_t), (override));
    MOCK_METHOD(bool, IsBaseVipActive, (), (override));
    MOCK_METHOD(bool, IsLuxuryVipActive, (), (override));
    MOCK_METHOD(int32_t, GetCloseAllLuxury, (), (override));
};

// A room window: only its window handle matters here.
class FakeRoomView final : public testkit::FakeRootView {
public:
    HWND window = reinterpret_cast<HWND>(uintptr_t{kRoomWindow});
    const char16_t* GetName() override { return u"Room"; }
    HWND GetHWND() override { return window; }
    HWND GetNativeWindow() override { return window; }
};

// "T<id>", or "T<id>[...]" for texts filled with an argument.
inline std::u16string T(uint32_t id) { return crt::Format(u"T%u", id); }
inline std::u16string T(uint32_t id, const std::u16string& argument) { return T(id) + u"[" + argument + u"]"; }

inline std::vector<uint8_t> Bytes(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> out;
    for (int32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
    return out;
}

class CleanerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        wendrop::RegisterCleanerHandlers();
        for (uint32_t id : {wendrop::kQueryFreeScoreCleanerClassId, wendrop::kUseFreeScoreCleanerClassId,
                            wendrop::kUseScoreCleanerItemClassId, wendrop::kQueryItemInfoClassId,
                            wendrop::kUseEscapeRateCleanerItemClassId}) {
            wendrop::RegisterHandlerClass(wendrop::kWendropModule, id, [this, id](IObject* owner) -> IObject* {
                IObject* made = MakeHandler(id, owner);
                handlers[id] = made;
                return made;
            });
        }
        Hall().Context().SetGDIResourceManager(&resources);
        skenna::Install();
        skenna::ClearBoxes();
        skenna::SetConfirmAnswer(1);
        vantor::InstallVipMsgBox();
        vantor::ClearVipMsgBoxes();
        win::SetModuleFolder(u"C:\\Lumora\\");
        lmstring::ClearStrings();
        for (uint32_t id : {452u, 461u, 464u, 465u, 466u,   467u,   468u,   469u,   517u,   610u,  611u,
                            613u, 614u, 616u, 617u, 37297u, 37298u, 38056u, 53249u, 53250u, 57977u})
            lmstring::SetString(id, T(id));
        lmstring::SetString(460, u"T460[%d]");
        lmstring::SetString(518, u"T518[%d]");
        lmstring::SetString(519, u"T519[%s]");
        lmstring::SetString(520, u"T520[%s]");
        lmstring::SetString(612, u"T612[%I64d]");

        ON_CALL(manager, GetUin()).WillByDefault(::testing::Return(kUin));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(::testing::Return(&vip));
        ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(::testing::Return(true));
        ON_CALL(vip, GetLuxuryTipUrl(::testing::_, ::testing::_, ::testing::_))
            .WillByDefault(::testing::Return(u"https://vip/luxury"));
        auto& objects = Hall().Objects();
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        objects.RegisterGlobalObject(kSNSSystemGlobalId, &sns);
        objects.RegisterGlobalObject(kItemDataManagerGlobalId, &items);
        objects.RegisterGlobalObject(kItemShopGlobalId, &shop);
        objects.RegisterGlobalObject(kHallValueGlobalId, &hallValue);
        objects.RegisterGlobalObject(kZoneDataProviderGlobalId, &zones);
        objects.RegisterGlobalObject(kHotKeyManagerGlobalId, &hotKeys);
        objects.RegisterGlobalObject(kPlatMissionManagerGlobalId, &missions);
        EnableLogging();
    }
    void TearDown() override {
        HallTest::TearDown();
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        EXPECT_EQ(vantor::LiveVipMsgBoxCount(), 0u);
        vantor::UninstallVipMsgBox();
        skenna::Uninstall();
        lmstring::ClearStrings();
    }

    static IObject* MakeHandler(uint32_t id, IObject* owner) {
        using namespace wendrop;
        switch (id) {
            case kQueryFreeScoreCleanerClassId:
                return wendrop::MakeHandler<CQueryFreeScoreCleanerHandler>(owner);
            case kUseFreeScoreCleanerClassId:
                return wendrop::MakeHandler<CUseFreeScoreCleanerHandler>(owner);
            case kUseScoreCleanerItemClassId:
                return wendrop::MakeHandler<CUseScoreCleanerItemHandler>(owner);
            case kQueryItemInfoClassId:
                return wendrop::MakeHandler<CQueryItemInfoHandler>(owner);
            default:
                return wendrop::MakeHandler<CUseEscapeRateCleanerItemHandler>(owner);
        }
    }
    wendrop::StandInHandlerCore* Handler(uint32_t id) {
        auto it = handlers.find(id);
        return it == handlers.end() ? nullptr : dynamic_cast<wendrop::StandInHandlerCore*>(it->second);
    }
    size_t RequestCount(uint32_t id) {
        wendrop::StandInHandlerCore* handler = Handler(id);
        return handler ? handler->Requests().size() : 0;
    }
    // Answers the handler's oldest request with raw bytes; the answer arrives at the pump.
    void AnswerWith(uint32_t id, const std::vector<uint8_t>& bytes) {
        ASSERT_NE(Handler(id), nullptr);
        Handler(id)->DeliverAnswerBytes(bytes);
        clock->RunPending();
    }
    std::vector<std::u16string> BoxTexts() {
        std::vector<std::u16string> texts;
        for (const auto& box : skenna::Boxes()) texts.push_back(box.text);
        return texts;
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> manager;
    ::testing::NiceMock<MockSelfVipInfoHelper> vip;
    hallsvc::CSNSSystemStandIn sns;
    lumora::ItemDataObjectsStandIn items;
    lumora::ItemShopStandIn shop;
    lumora::HallValueStandIn hallValue;
    lumora::ZoneDataProviderStandIn zones;
    lumora::HotKeyManagerStandIn hotKeys;
    lumora::PlatMissionManagerStandIn missions;
    FakeRoomView room;
    std::map<uint32_t, IObject*> handlers;
};

}  // namespace cleanertest
