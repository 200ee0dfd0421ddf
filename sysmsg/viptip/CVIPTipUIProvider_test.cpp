/*
 * Drives a provider in a tip window of the fixture's hall and checks it from outside: by the
 * commands its clicks run, by what its pane draws into a memory bitmap and by the calls the avatar
 * show records. A test sets the player, skin or icon files in the fixture's fields first, then
 * calls Initialize, and after that clicks, paints or fires events. Two plain tests need no hall,
 * as they ask only for slot positions and a static function's answers. TearDown finalizes the
 * provider also after a build that failed.
 */
#include "sysmsg/viptip/CVIPTipUIProvider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/testkit/SlotTable.h"
#include "sysmsg/viptip/testing/VipTipTestHall.h"

namespace {

// A picture in one colour is enough here: the tests look only at where the icons land, and that
// follows from the widths given.
std::vector<uint8_t> Bitmap(int32_t width, int32_t height) {
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0xFF336699u);
    return gdi::EncodeBitmap(image);
}

class Listener final : public IEventImpl<IVIPTipUIProviderEvent> {
public:
    void OnCloseClicked() override { ++closes; }
    int closes = 0;
};

class VIPTipUIProviderTest : public viptiptesting::VipTipTestHall {
protected:
    void SetUp() override {
        VipTipTestHall::SetUp();
        IObject* object =
            Hall().Context().GetUIObjectFactory()->CreateUIObject(nullptr, kBantryModuleName, kSkinADTipClassId);
        // The factory hands out the general interface; the cast gives null for a null object or
        // one of another kind, and the assertion below then stops the set-up.
        tip = dynamic_cast<ISkinADTip*>(object);
        ASSERT_TRUE(tip && tip->CreateTip(258, 187));
        provider = Create<CVIPTipUIProvider>(kVIPTipUIProviderClassId);
        provider->AddEventSink(&listener, 0);
        // Item n's text lands at held[2n-2] and its address right after it, so item 4 is held[6]
        // and held[7].
        for (const Item& item : Items()) {
            held.push_back(item.text);
            held.push_back(item.url);
        }
    }
    void TearDown() override {
        // The listener goes first, so the take-down cannot reach it. Finalize must come before the
        // window is released, since the provider only borrows it, and before the base TearDown,
        // which counts the sinks left on the hall.
        provider->RemoveEventSink(&listener);
        provider->Finalize();
        Release(provider);
        Hall().Context().GetUIObjectFactory()->ReleaseUIObject(tip, 0);
        VipTipTestHall::TearDown();
    }
    // The eleven texts: caption, then items 1, 2, 3, 5, 4 (text and address each).
    bool Initialize(const std::u16string& text4 = u"Own page") {
        // Assigning may move the string's buffer, so the pointers below are taken afterwards, anew
        // on each call.
        held[6] = text4;
        // The provider wants item 5 before item 4, hence held[8] and held[9] ahead of held[6] and
        // held[7].
        texts = {u"VIP news",     held[0].c_str(), held[1].c_str(), held[2].c_str(), held[3].c_str(), held[4].c_str(),
                 held[5].c_str(), held[8].c_str(), held[9].c_str(), held[6].c_str(), held[7].c_str()};
        return provider->Initialize(tip, texts.data());
    }
    std::vector<gdi::Drawn> PaintPane() {
        ISkinWindow* pane = Find(kSkinWndClassId, CVIPTipUIProvider::kPaneId);
        HDC dc = win::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = win::CreateCompatibleBitmap(nullptr, 256, 162);
        HGDIOBJ old = win::SelectObject(dc, bitmap);
        Deliver([&] { EXPECT_TRUE(bantry::Paint(pane, dc)); });
        // The drawn records are fetched by DC, so this has to happen before the DC is deleted.
        std::vector<gdi::Drawn> drawn = gdi::TakeDrawn(dc);
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // in first.
        win::SelectObject(dc, old);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
        return drawn;
    }

    ISkinADTip* tip = nullptr;
    CVIPTipUIProvider* provider = nullptr;
    Listener listener;
    // Owns the characters that texts points to; it has to stay unchanged while those pointers are
    // in use.
    std::vector<std::u16string> held;
    std::vector<const char16_t*> texts;
};

// Each control's click: the picture buttons and links run their addresses and leave the tip up;
// only the close button tells the display.
TEST_F(VIPTipUIProviderTest, EachControlRunsItsAddressAndOnlyCloseEndsTheTip) {
    ASSERT_TRUE(Initialize());
    struct Case {
        uint32_t classId, id;
        const char16_t* runs;
    };
    // Each address ends in its item's number, so texts 4 and 5 taken in the wrong order would show
    // up as swapped addresses. A null address marks the control that runs nothing.
    const Case cases[] = {
        {kSkinPicButtonClassId, CVIPTipUIProvider::kPrivilegeId, u"http://vip.example/2"},
        {kSkinPicButtonClassId, CVIPTipUIProvider::kUpgradeId, u"http://vip.example/3"},
        {kSkinPicButtonClassId, CVIPTipUIProvider::kVipFieldId, u"http://vip.example/5"},
        {kSkinHyperLinkClassId, CVIPTipUIProvider::kText1LinkId, u"http://vip.example/1"},
        {kSkinHyperLinkClassId, CVIPTipUIProvider::kText4LinkId, u"http://vip.example/4"},
        {kSkinCloseButtonClassId, CVIPTipUIProvider::kCloseId, nullptr},
    };
    for (const Case& c : cases) {
        // Counted anew for each control, so a click that runs two commands fails just as one that
        // runs none.
        const size_t before = Commands().size();
        Click(c.classId, c.id);
        if (c.runs) {
            ASSERT_EQ(Commands().size(), before + 1) << c.id;
            EXPECT_EQ(Ran().back(), c.runs);
        } else {
            EXPECT_EQ(Commands().size(), before);
        }
    }
    // One close after six clicks also proves that the other five told the listener nothing.
    EXPECT_EQ(listener.closes, 1);
    // The picture buttons show their pictures from the hall's folder.
    bantry::SkinState* upgrade = bantry::StateOf(Find(kSkinPicButtonClassId, CVIPTipUIProvider::kUpgradeId));
    EXPECT_EQ(upgrade->imagePath, u"C:\\Lumora\\res\\Common\\viptip\\upgrade.png");
}

// The hall's slots of what the tip reaches: the avatar show's operations and the tip's frame rows.
TEST(VIPTipSlots, TheAvatarShowAndTheFrameRowsSitAtTheHallsSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    using S = IGameShowWrapper;
    // A slot is a method's place in the virtual table. A method added, removed or moved ahead of
    // these shifts them, and calls through the interface would then reach the wrong function.
    EXPECT_EQ(testkit::SlotsOf(&S::Attach, &S::Close, &S::ShowAvatar, &S::SetShowValue12, &S::SetShowValue28,
                               &S::SetShowSize),
              (std::vector<std::ptrdiff_t>{5, 6, 9, 12, 28, 31}));
    EXPECT_EQ(SlotOf(&ISkinADTip::SetSkinRow), 23);
    EXPECT_EQ(SlotOf(&ISkinColorManager::AdjustColor), 8);
    // Only the neighbourhood is checked here: Finalize has to follow Initialize directly, wherever
    // the pair stands.
    EXPECT_EQ(SlotOf(&IVIPTipUIProvider::Initialize) + 1, SlotOf(&IVIPTipUIProvider::Finalize));
}

// Takes both ends and the middle of the range, then 0, 8 and -1, which lie outside it and get the
// icon without a number.
TEST(VIPTipLevelIcons, LevelsOneToSevenHaveTheirOwnIcon) {
    const struct {
        int32_t level;
        std::u16string icon;
    } cases[] = {{1, u"Common\\icon\\QD-01.bmp"}, {3, u"Common\\icon\\QD-03.bmp"}, {7, u"Common\\icon\\QD-07.bmp"},
                 {0, u"Common\\icon\\QD.bmp"},    {8, u"Common\\icon\\QD.bmp"},    {-1, u"Common\\icon\\QD.bmp"}};
    for (const auto& c : cases) EXPECT_EQ(std::u16string(CVIPTipUIProvider::LevelIconOf(c.level)), c.icon) << c.level;
}

// A game VIP's icons stand after the text-4 link, which shows at most 14 characters and is as
// wide as they measure; a player who is no game VIP sees none.
TEST_F(VIPTipUIProviderTest, TheLevelIconsFollowTheCutTextFourOfAGameVip) {
    // Player and icon files have to be in place before Initialize, which builds the content from
    // them.
    gameVip = true;
    vipHelper.numbers["GetVipLevel"] = 3;
    drive.PutFile("Lumora/Res/Common/icon/QD-03.bmp", Bitmap(16, 12));
    drive.PutFile("Lumora/Res/Common/icon/arrow_up.bmp", Bitmap(8, 12));
    ASSERT_TRUE(Initialize(u"Twenty characters!!!"));
    EXPECT_EQ(std::u16string(provider->LevelIconForTesting()), u"Common\\icon\\QD-03.bmp");
    // The text has 20 characters; the cut at 14 falls inside the second word.
    EXPECT_EQ(Text(kSkinHyperLinkClassId, CVIPTipUIProvider::kText4LinkId), u"Twenty charact");
    const int32_t width = 14 * gdiplus::kMeasuredCharacterWidth;
    RECT link{};
    Find(kSkinHyperLinkClassId, CVIPTipUIProvider::kText4LinkId)->GetWindowRect(&link);
    // The link is 5 wider than the measured text.
    EXPECT_EQ(link.right - link.left, width + 5);
    EXPECT_EQ(provider->IconsAtForTesting().x, width + 123);
    std::vector<RECT> images;
    for (const gdi::Drawn& d : PaintPane())
        if (d.kind == gdi::Drawn::Kind::Image) images.push_back(d.rect);
    ASSERT_EQ(images.size(), 2u);
    // The level icon starts at the text's width plus 123. It is 16 wide and a gap of 4 follows, so
    // the arrow starts at the text's width plus 143.
    EXPECT_EQ(images[0].left, width + 123);
    EXPECT_EQ(images[0].top, 9);
    EXPECT_EQ(images[1].left, width + 123 + 16 + 4);
}

TEST_F(VIPTipUIProviderTest, APlayerWhoIsNoGameVipSeesNoIcons) {
    // The level is set although gameVip stays false, so the missing icon comes from the flag and
    // not from a missing level.
    vipHelper.numbers["GetVipLevel"] = 3;
    ASSERT_TRUE(Initialize());
    EXPECT_EQ(provider->LevelIconForTesting(), nullptr);
    for (const gdi::Drawn& d : PaintPane()) EXPECT_NE(d.kind, gdi::Drawn::Kind::Image);
}

// The palette follows the skin even when the content could not be built, and again, with a
// repaint, when the skin changes.
TEST_F(VIPTipUIProviderTest, ThePaletteFollowsTheSkinAfterAFailedBuildAndOnEveryChange) {
    // Black is set before Initialize, so the first adjustment already has a skin colour to follow.
    colours.SetColour(0x000000);
    figurel::UnregisterGameShowClass();  // no avatar show: the build stops there
    EXPECT_FALSE(Initialize());
    // Registered again at once, so that the rest of the test and TearDown find the hall as SetUp
    // left it.
    figurel::RegisterGameShowClass();
    const COLORREF frame = CVIPTipUIProvider::kPalette[CVIPTipUIProvider::kFrameColour];
    EXPECT_EQ(provider->ColourForTesting(CVIPTipUIProvider::kFrameColour), colours.AdjustColor(frame, 0));
    // Without this, a colour that was never adjusted could pass the line above if the adjustment
    // happened to change nothing.
    EXPECT_NE(provider->ColourForTesting(CVIPTipUIProvider::kFrameColour), frame);
    // The pane is made before the avatar, so it is there although the build stopped; it stays
    // until Finalize.
    bantry::SkinState* pane = bantry::StateOf(Find(kSkinWndClassId, CVIPTipUIProvider::kPaneId));
    ASSERT_NE(pane, nullptr);
    // Building may already have caused repaints, so only the growth from here on counts: exactly
    // one for the pane and one for the window.
    const int32_t repaints = pane->repaints;
    const int32_t windowRepaints = win::InvalidationsOf(tip->GetContentWindow());
    Deliver([&] { colours.SetColour(0x2040FF); });
    EXPECT_EQ(provider->ColourForTesting(CVIPTipUIProvider::kFrameColour), colours.AdjustColor(frame, 0));
    EXPECT_EQ(pane->repaints, repaints + 1);
    EXPECT_EQ(win::InvalidationsOf(tip->GetContentWindow()), windowRepaints + 1);
    // One rectangle in the new colour is enough. The frame is painted by the pane, so it appears
    // even though no avatar show could be made.
    bool framed = false;
    for (const gdi::Drawn& d : PaintPane())
        framed |= d.kind == gdi::Drawn::Kind::Rectangle && d.colour == colours.AdjustColor(frame, 0);
    EXPECT_TRUE(framed);
}

// The avatar is drawn with the flag of the own profile; a refresh draws it again only when the
// flag changed.
TEST_F(VIPTipUIProviderTest, ARefreshedProfileRedrawsTheAvatarOnlyWhenItsFlagChanged) {
    ASSERT_TRUE(Initialize());
    auto shows = figurel::GameShowCallsOf("ShowAvatar");
    // Asserted rather than expected, because the next check indexes the first call.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>(shows[0].values, shows[0].values + 4),
              (std::vector<int32_t>{-13, -24, static_cast<int32_t>(viptiptesting::kUin), 1}));
    EXPECT_EQ(figurel::GameShowCallsOf("Attach").size(), 1u);
    // The profile is unchanged, so its flag is still 1 and the count has to stay at one.
    Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnBaseInfoRefreshed); });
    EXPECT_EQ(figurel::GameShowCallsOf("ShowAvatar").size(), 1u);
    // Sex 2 gives flag 0 where Sex 1 gave 1, so this refresh draws a second time.
    profile.Set<AvatarProfileInfo::Sex>(2);
    Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnBaseInfoRefreshed); });
    shows = figurel::GameShowCallsOf("ShowAvatar");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1].values[3], 0);
    // The flag is 0 by now, so falling back to 1 is a change and draws a third time; straight
    // after the first drawing it would have been no change.
    hasProfile = false;  // no profile counts as 1
    Deliver([&] { idento.producer.Fire(&IIdentoManagerEvent::OnBaseInfoRefreshed); });
    shows = figurel::GameShowCallsOf("ShowAvatar");
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[2].values[3], 1);
}

}  // namespace
