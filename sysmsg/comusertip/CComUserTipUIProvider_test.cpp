#include "sysmsg/comusertip/CComUserTipUIProvider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/gdi/Gdi.h"
#include "sysmsg/viptip/testing/VipTipTestHall.h"

namespace {

class Listener final : public IEventImpl<IComUserTipUIProviderEvent> {
public:
    void OnTipClosed() override { ++closes; }
    int closes = 0;
};

class ComUserTipUIProviderTest : public viptiptesting::VipTipTestHall {
protected:
    void SetUp() override {
        VipTipTestHall::SetUp();
        RegisterModuleClass<CComUserTipUIProvider>(kComUserTipUIProviderClassId);
        IObject* object =
            Hall().Context().GetUIObjectFactory()->CreateUIObject(nullptr, kBantryModuleName, kSkinADTipClassId);
        tip = dynamic_cast<ISkinADTip*>(object);
        ASSERT_TRUE(tip && tip->CreateTip(248, 164));
        fontsBefore = gdi::LiveObjects().fonts;
        provider = Create<CComUserTipUIProvider>(kComUserTipUIProviderClassId);
        ASSERT_NE(provider, nullptr);
        provider->AddEventSink(&listener, 0);
    }
    void TearDown() override {
        if (provider) {
            provider->RemoveEventSink(&listener);
            provider->CloseTip();
            Release(provider);
        }
        Hall().Context().GetUIObjectFactory()->ReleaseUIObject(tip, 0);
        VipTipTestHall::TearDown();
    }
    bool ShowTip(const char16_t* linkText = u"Dress up") {
        const char16_t* texts[kComUserTipTextCount] = {u"Hello", linkText, u"http://shop.example/"};
        return provider->ShowTip(tip, texts);
    }
    RECT RectOf(uint32_t classId, uint32_t id) {
        RECT r{};
        if (ISkinWindow* c = Find(classId, id)) c->GetWindowRect(&r);
        return r;
    }

    ISkinADTip* tip = nullptr;
    CComUserTipUIProvider* provider = nullptr;
    Listener listener;
    size_t fontsBefore = 0;
};

// The close button stands from the reported width, skinned under style 10 (the only control that
// is), with its tooltip; its click tells the display, the link's click runs the target.
TEST_F(ComUserTipUIProviderTest, TheCloseButtonStandsFromTheReportedWidth) {
    ASSERT_TRUE(ShowTip());
    const RECT close = RectOf(kSkinCloseButtonClassId, CComUserTipUIProvider::kCloseId);
    EXPECT_EQ(std::vector<int32_t>({close.left, close.top, close.right, close.bottom}),
              (std::vector<int32_t>{205, 1, 258, 21}));
    ASSERT_EQ(ui.Styles().Registered().size(), 1u);
    EXPECT_EQ(ui.Styles().Registered().begin()->second.styleId, CComUserTipUIProvider::kCloseStyleId);
    bantry::SkinState* button = bantry::StateOf(Find(kSkinCloseButtonClassId, CComUserTipUIProvider::kCloseId));
    ASSERT_NE(button->toolTipObject, nullptr);
    EXPECT_EQ(bantry::StateOf(button->toolTipObject)->tools.at(0).text, u"Close");
    Click(kSkinHyperLinkClassId, CComUserTipUIProvider::kLinkId);
    EXPECT_EQ(Ran(), std::vector<std::u16string>{u"http://shop.example/"});
    EXPECT_EQ(listener.closes, 0);
    Click(kSkinCloseButtonClassId, CComUserTipUIProvider::kCloseId);
    EXPECT_EQ(listener.closes, 1);
    provider->CloseTip();
    EXPECT_TRUE(ui.Styles().Registered().empty());
}

// A null link text fails the tip after the avatar was shown; the box's pen follows the skin all
// the same, and again on a skin change, with a repaint.
TEST_F(ComUserTipUIProviderTest, ANullLinkTextFailsAfterTheAvatarWithThePenStillSet) {
    colours.SetColour(0x000000);
    EXPECT_FALSE(ShowTip(nullptr));
    EXPECT_EQ(figurel::GameShowCallsOf("ShowAvatar").size(), 1u);
    EXPECT_EQ(Find(kSkinHyperLinkClassId, CComUserTipUIProvider::kLinkId), nullptr);
    EXPECT_EQ(provider->BoxPenForTesting(), colours.AdjustColor(CComUserTipUIProvider::kBoxPenBase, 0));
    bantry::SkinState* frame = bantry::StateOf(Find(kSkinWndClassId, CComUserTipUIProvider::kFrameId));
    ASSERT_NE(frame, nullptr);
    const int32_t repaints = frame->repaints;
    Deliver([&] { colours.SetColour(0x3060FF); });
    EXPECT_EQ(provider->BoxPenForTesting(), colours.AdjustColor(CComUserTipUIProvider::kBoxPenBase, 0));
    EXPECT_EQ(frame->repaints, repaints + 1);
    EXPECT_EQ(colours.SinkCount(), 1u);  // subscribed once
}

// Each of the three fonts is deleted once: the regular and underlined ones by CloseTip, the bold
// one (or all three, without CloseTip) by the provider's destruction.
TEST_F(ComUserTipUIProviderTest, EachFontIsDeletedOnceWithAndWithoutCloseTip) {
    EXPECT_EQ(gdi::LiveObjects().fonts, fontsBefore + 3);
    ASSERT_TRUE(ShowTip());
    provider->CloseTip();
    EXPECT_EQ(gdi::LiveObjects().fonts, fontsBefore + 1);
    provider->RemoveEventSink(&listener);
    Release(provider);
    EXPECT_EQ(gdi::LiveObjects().fonts, fontsBefore);

    provider = Create<CComUserTipUIProvider>(kComUserTipUIProviderClassId);
    ASSERT_TRUE(ShowTip());
    EXPECT_EQ(gdi::LiveObjects().fonts, fontsBefore + 3);
    auto* held = provider;
    provider = nullptr;
    // Released without CloseTip: the controls go with their holders, the fonts with the provider.
    Release(held);
    EXPECT_EQ(gdi::LiveObjects().fonts, fontsBefore);
}

// The avatar is drawn with the own profile's flag; a refresh draws it again only when it changed.
TEST_F(ComUserTipUIProviderTest, ARefreshedProfileRedrawsTheAvatarOnlyWhenItsFlagChanged) {
    ASSERT_TRUE(ShowTip());
    Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnBaseInfoRefreshed); });
    EXPECT_EQ(figurel::GameShowCallsOf("ShowAvatar").size(), 1u);
    profile.Set<AvatarProfileInfo::Sex>(2);
    Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnBaseInfoRefreshed); });
    const auto shows = figurel::GameShowCallsOf("ShowAvatar");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>(shows[1].values, shows[1].values + 4),
              (std::vector<int32_t>{-13, -24, static_cast<int32_t>(viptiptesting::kUin), 0}));
}

// Without the own-player manager the tip fails before it builds anything.
TEST_F(ComUserTipUIProviderTest, NoOwnPlayerManagerFailsTheTip) {
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    EXPECT_FALSE(ShowTip());
    EXPECT_EQ(Find(kSkinCloseButtonClassId, CComUserTipUIProvider::kCloseId), nullptr);
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
}

}  // namespace
