#pragma once
// The fixture of the VIP tip tests (and the common user tips', which need the same hall): the
// stand-in hall with the Bantry.dll controls, the style manager, the Tessaly2.dll objects, the
// own-player manager (not ready, producing its events) with its VIP helper, the skin colours
// (0x7000C), the Figurel.dll avatar show, the string library, a temporary drive C: and the manual
// clock; the VIP control and display made and wired as the builder does.
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/figurel/GameShowWrapper.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/viptip/CVIPTipMessageControl.h"
#include "sysmsg/viptip/CVIPTipMessageDisplay.h"
#include "sysmsg/viptip/CVIPTipUIProvider.h"

namespace viptiptesting {

constexpr uint32_t kUin = 10001;

class VipTipTestHall : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        tessaly2::RegisterClasses();
        figurel::RegisterGameShowClass();
        figurel::ClearGameShowCalls();
        ON_CALL(idento, IsIdentoReady()).WillByDefault([this] { return ready; });
        ON_CALL(idento, IsLumoraSuperPlayer()).WillByDefault([this] { return gameVip; });
        ON_CALL(idento, GetUin()).WillByDefault([] { return kUin; });
        ON_CALL(idento, GetSelfVipInfoHelper()).WillByDefault([this] { return &vipHelper; });
        ON_CALL(idento, GetAvatarProfile(::testing::_)).WillByDefault([this](const AvatarProfileInfo** out) {
            *out = hasProfile ? &profile : nullptr;
            return hasProfile ? 1 : -1;
        });
        profile.Set<AvatarProfileInfo::Sex>(1);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kSkinColorManagerGlobalId, &colours);
        LoadConfig(u"[OfflineMsg]\nEnable=2\n");
        const std::pair<uint32_t, std::u16string> strings[] = {{37259, u"Lumora VIP"},   {37260, u"Default four"},
                                                               {37262, u"Default two"},  {37263, u"Default three"},
                                                               {37264, u"Default five"}, {65073, u"Close"}};
        for (const auto& [id, text] : strings) lmstring::SetString(id, text);
        win::SetMaximizedSize(1280, 760);
        RegisterModuleClass<CVIPTipMessageControl>(kVIPTipMessageControlClassId);
        RegisterModuleClass<CVIPTipMessageDisplay>(kVIPTipMessageDisplayClassId);
        RegisterModuleClass<CVIPTipUIProvider>(kVIPTipUIProviderClassId);
        control = Create<CVIPTipMessageControl>(kVIPTipMessageControlClassId);
        display = Create<CVIPTipMessageDisplay>(kVIPTipMessageDisplayClassId);
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(display->Initialize(nullptr, control));
    }
    void TearDown() override {
        display->Finalize();
        Release(display);
        Release(control);
        Hall().Context().FlushDeferredReleases();
        EXPECT_EQ(Count(kSkinADTipClassId), 0u) << "a tip window outlived the display";
        EXPECT_TRUE(ui.Styles().Registered().empty()) << "a control is still registered with the style manager";
        EXPECT_EQ(idento.producer.SinkCount(), 0u) << "a sink is left on the own-player manager";
        EXPECT_EQ(colours.SinkCount(), 0u) << "a sink is left on the skin colours";
        EXPECT_EQ(figurel::LiveGameShowCount(), 0u) << "an avatar show outlived its tip";
        for (uint32_t id : {kIdentoManagerGlobalId, kSkinColorManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        figurel::UnregisterGameShowClass();
        tessaly2::UnregisterClasses();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        HallTest::TearDown();
    }

    // A type-16 message of five items (text and address each) as the manager hands it over.
    struct Item {
        std::u16string text, url;
    };
    static std::vector<Item> Items() {
        return {{u"Become a VIP", u"http://vip.example/1"},
                {u"Privileges", u"http://vip.example/2"},
                {u"Upgrade", u"http://vip.example/3"},
                {u"Own page", u"http://vip.example/4"},
                {u"VIP field", u"http://vip.example/5"}};
    }
    static SystemMessageInfo Message(const std::vector<Item>& items, const std::u16string& caption = u"VIP news",
                                     int32_t seconds = 0) {
        SystemMessageInfo message;
        message.nType = 16;
        message.nParam = seconds;
        SystemMessageInfo::CopyText(message.szTitle, caption);
        message.shItemCount = static_cast<int16_t>(items.size());
        for (size_t i = 0; i < items.size() && i < SystemMessageInfo::kMaxItems; ++i)
            message.items[i] = {0, items[i].text, items[i].url};
        return message;
    }
    void Send(const SystemMessageInfo& message) {
        Deliver([&] { control->OnSystemMessage(&message); });
    }
    void Send(const std::u16string& caption = u"VIP news", int32_t seconds = 0) {
        Send(Message(Items(), caption, seconds));
    }
    void BecomeReady() {
        ready = true;
        Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnIdentoReady); });
    }

    size_t Count(uint32_t classId) {
        size_t n = 0;
        for (const auto& made : ui.Factory().Outstanding()) n += made.classId == classId ? 1 : 0;
        return n;
    }
    template <class T = ISkinWindow>
    T* Find(uint32_t classId, uint32_t controlId = 0) {
        for (const auto& made : ui.Factory().Outstanding()) {
            bantry::SkinState* state = bantry::StateOf(made.object);
            if (made.classId == classId && state && (!controlId || state->controlId == controlId))
                return dynamic_cast<T*>(made.object);
        }
        return nullptr;
    }
    ISkinADTip* Tip() {
        auto* tip = Find<ISkinADTip>(kSkinADTipClassId);
        bantry::SkinState* state = bantry::StateOf(tip);
        return state && state->visible ? tip : nullptr;
    }
    std::u16string Text(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        return c ? std::u16string(c->GetWindowText()) : u"<none>";
    }
    void Click(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        ASSERT_NE(c, nullptr) << std::hex << classId << " " << id;
        Deliver([&] { EXPECT_TRUE(bantry::Click(c)); });
    }
    void CloseShown() { Click(kSkinCloseButtonClassId, CVIPTipUIProvider::kCloseId); }
    std::vector<std::u16string> Ran() {
        std::vector<std::u16string> ran;
        for (const auto& c : Commands()) ran.push_back(c.command);
        return ran;
    }

    bantry::UiServices ui;
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    ProducingIdentoManager idento;
    FakeSelfVipInfoHelper vipHelper;
    lumora::SkinColorManagerStandIn colours;
    AvatarProfileInfo profile;
    bool ready = false;
    bool gameVip = false;
    bool hasProfile = true;
    CVIPTipMessageControl* control = nullptr;
    CVIPTipMessageDisplay* display = nullptr;
};

}  // namespace viptiptesting
