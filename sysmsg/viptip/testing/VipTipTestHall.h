/*
 * Everything a test varies is a plain field that the mock's answers read at each call, so a test
 * changes the field and then sends a message or fires an event. SetUp registers the managers and
 * classes before it creates the control and display that use them. TearDown goes the other way
 * and, between releasing the objects and unregistering the managers, checks that no sink and no
 * avatar show is left.
 */
#pragma once
// The fixture of the VIP tip tests (and the common user tips', which need the same hall): the tip
// kinds' hall (sysmsg/common/testing) with the own-player manager (not ready, producing its
// events) and its VIP helper, the skin colours (0x7000C) and the Figurel.dll avatar show; the VIP
// control and display made and wired as the builder does.
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/figurel/GameShowWrapper.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "sysmsg/common/testing/TipTestHall.h"
#include "sysmsg/viptip/CVIPTipMessageControl.h"
#include "sysmsg/viptip/CVIPTipMessageDisplay.h"
#include "sysmsg/viptip/CVIPTipUIProvider.h"

namespace viptiptesting {

// The own player's number as the mock gives it; it comes back as the third value of the avatar
// show's ShowAvatar call.
constexpr uint32_t kUin = 10001;

class VipTipTestHall : public tiptesting::TipTestHall {
protected:
    void SetUp() override {
        TipTestHall::SetUp();
        figurel::RegisterGameShowClass();
        // The record of calls is not part of the fixture, so without this the calls of an earlier
        // test would be counted too.
        figurel::ClearGameShowCalls();
        // The answers capture the fixture and not a value, so a field changed after SetUp takes
        // effect at the next call.
        ON_CALL(idento, IsIdentoReady()).WillByDefault([this] { return ready; });
        ON_CALL(idento, IsLumoraSuperPlayer()).WillByDefault([this] { return gameVip; });
        ON_CALL(idento, GetUin()).WillByDefault([] { return kUin; });
        ON_CALL(idento, GetSelfVipInfoHelper()).WillByDefault([this] { return &vipHelper; });
        // Without a profile the caller gets null and -1. Otherwise it gets the fixture's own
        // record, so a later profile.Set is seen at the next request.
        ON_CALL(idento, GetAvatarProfile(::testing::_)).WillByDefault([this](const AvatarProfileInfo** out) {
            *out = hasProfile ? &profile : nullptr;
            return hasProfile ? 1 : -1;
        });
        profile.Set<AvatarProfileInfo::Sex>(1);
        // Registered by address: the fixture keeps ownership and has to unregister both before its
        // fields go away.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kSkinColorManagerGlobalId, &colours);
        const std::pair<uint32_t, std::u16string> strings[] = {{37259, u"Lumora VIP"},   {37260, u"Default four"},
                                                               {37262, u"Default two"},  {37263, u"Default three"},
                                                               {37264, u"Default five"}, {65073, u"Close"}};
        for (const auto& [id, text] : strings) lmstring::SetString(id, text);
        // Create finds a class by its id, so the three registrations have to come before it.
        RegisterModuleClass<CVIPTipMessageControl>(kVIPTipMessageControlClassId);
        RegisterModuleClass<CVIPTipMessageDisplay>(kVIPTipMessageDisplayClassId);
        RegisterModuleClass<CVIPTipUIProvider>(kVIPTipUIProviderClassId);
        control = Create<CVIPTipMessageControl>(kVIPTipMessageControlClassId);
        display = Create<CVIPTipMessageDisplay>(kVIPTipMessageDisplayClassId);
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(display->Initialize(nullptr, control));
    }
    void TearDown() override {
        // The display is finalized and released before the control it was given in Initialize.
        display->Finalize();
        Release(display);
        Release(control);
        // An object still waiting for its release could hold sinks or an avatar show, so the queue
        // is emptied before the counts are taken.
        Hall().Context().FlushDeferredReleases();
        EXPECT_EQ(idento.producer.SinkCount(), 0u) << "a sink is left on the own-player manager";
        EXPECT_EQ(colours.SinkCount(), 0u) << "a sink is left on the skin colours";
        EXPECT_EQ(figurel::LiveGameShowCount(), 0u) << "an avatar show outlived its tip";
        for (uint32_t id : {kIdentoManagerGlobalId, kSkinColorManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        figurel::UnregisterGameShowClass();
        // Last, because the calls above still need the base's hall.
        TipTestHall::TearDown();
    }

    // A type-16 message of five items (text and address each) as the manager hands it over.
    struct Item {
        std::u16string text, url;
    };
    // Text and address differ in every item, so a test can tell from either which item reached a
    // control.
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
        // The count is the list's full length, while the loop stops at kMaxItems; a longer list
        // therefore gives a message that announces more items than it holds.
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
        // Set before the event fires, so a sink that asks IsIdentoReady while handling it already
        // gets true.
        ready = true;
        Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnIdentoReady); });
    }

    // Goes through the button and not straight to the display, so the provider's close event is
    // exercised as well.
    void CloseShown() { Click(kSkinCloseButtonClassId, CVIPTipUIProvider::kCloseId); }

    ProducingIdentoManager idento;
    FakeSelfVipInfoHelper vipHelper;
    lumora::SkinColorManagerStandIn colours;
    AvatarProfileInfo profile;
    // A fresh hall starts with the player not ready; BecomeReady switches this together with the
    // event.
    bool ready = false;
    bool gameVip = false;
    bool hasProfile = true;
    CVIPTipMessageControl* control = nullptr;
    CVIPTipMessageDisplay* display = nullptr;
};

}  // namespace viptiptesting
