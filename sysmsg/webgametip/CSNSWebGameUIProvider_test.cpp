/*
 * Checks the web-game window content with a provider in a 258 x 185 tip window, and two
 * calculations that need no window. The fixture shows the tip from one array of nine text
 * pointers; the tests then compare the boxes of the built controls, click them, or paint the
 * window. A click is judged on two records: the calls the listener got and the addresses that were
 * run. The provider borrows the tip window, so the fixture takes the content down before it
 * releases the window.
 */
#include "sysmsg/webgametip/CSNSWebGameUIProvider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "sysmsg/tipmessage/testing/TipMessageTestHall.h"

namespace {

class Listener final : public IEventImpl<ISNSGameUIProviderEvent> {
public:
    void OnCloseClicked() override { told.push_back("close"); }
    void OnWatchClicked() override { told.push_back("watch"); }
    void OnCheckBoxClicked(bool ticked) override { told.push_back(ticked ? "ticked" : "cleared"); }
    void OnTextLinkClicked() override { told.push_back("link"); }
    void OnPictureClicked() override { told.push_back("picture"); }
    // The calls in the order they came. It is cleared before a click and compared as a whole, so a
    // second or a wrong call fails too.
    std::vector<std::string> told;
};

class WebGameUIProviderTest : public tipmessagetesting::TipMessageTestHall {
protected:
    void SetUp() override {
        TipMessageTestHall::SetUp();
        RegisterModuleClass<CSNSWebGameUIProvider>(kSNSWebGameUIProviderClassId);
        IObject* object =
            Hall().Context().GetUIObjectFactory()->CreateUIObject(nullptr, kBantryModuleName, kSkinADTipClassId);
        tip = dynamic_cast<ISkinADTip*>(object);
        ASSERT_TRUE(tip && tip->CreateTip(258, 185));
        provider = Create<CSNSWebGameUIProvider>(kSNSWebGameUIProviderClassId);
        provider->AddEventSink(&listener, 0);
        // The size 20 x 10 feeds the centring sums in Geometry, and the file name has to match the
        // one in path.
        PutPicture("pic.bmp", 20, 10);
    }
    void TearDown() override {
        provider->RemoveEventSink(&listener);
        // Must come before the window is released, since the provider keeps the borrowed window
        // pointer until CloseTip.
        provider->CloseTip();
        Release(provider);
        Hall().Context().GetUIObjectFactory()->ReleaseUIObject(tip, 0);
        TipMessageTestHall::TearDown();
    }
    bool Show(const std::u16string& button, const std::u16string& text = u"New season") {
        texts = {nullptr,
                 u"Star Farm",
                 u"",
                 nullptr,
                 u"http://games.example/news",
                 path.c_str(),
                 u"http://games.example/picture",
                 nullptr,
                 u"lumora://watch"};
        // The arguments may be temporaries, so they are copied into members, and c_str() is taken
        // only afterwards because an assignment can move a string's buffer. The pointers in texts
        // then stay good after this returns, which the caption test needs when it passes the array
        // again.
        buttonText = button;
        bodyText = text;
        texts[3] = bodyText.c_str();
        texts[7] = buttonText.c_str();
        return provider->ShowTip(tip, 1 | 2 | 8, texts.data());
    }
    RECT RectOf(uint32_t classId, uint32_t id) {
        // A control that is not found leaves the box all zero, which matches none of the expected
        // boxes, so a missing control fails the comparison.
        RECT r{};
        if (ISkinWindow* c = Find(classId, id)) c->GetWindowRect(&r);
        return r;
    }

    ISkinADTip* tip = nullptr;
    CSNSWebGameUIProvider* provider = nullptr;
    Listener listener;
    std::u16string path = u"C:\\Lumora\\download\\pic.bmp";
    std::u16string buttonText, bodyText;
    std::vector<const char16_t*> texts;
};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WebGameUIProviderLayout, TheWatchButtonKeepsItsMinimumLeftEdge) {
    // A longer caption moves the edge left, by 6 pixels a character between these two rows: 214 at
    // 2 characters, 214 - 8 * 6 = 166 at 10, which is raised to the minimum of 170.
    EXPECT_EQ(CSNSWebGameUIProvider::WatchLeftEdge(258, 10), 170);  // 166 computed
    EXPECT_EQ(CSNSWebGameUIProvider::WatchLeftEdge(258, 2), 214);
    // At this length 6 pixels a character no longer fits in 32 bits; the answer must still be the
    // minimum and not a wrapped number.
    EXPECT_EQ(CSNSWebGameUIProvider::WatchLeftEdge(258, 0x7fffffff), 170);
}

// Boxes: the watch button, the picture centred in its box, the text box and the link as large as
// the measured text plus 3 pixels.
TEST_F(WebGameUIProviderTest, Geometry) {
    // Ten characters, so the button gets the minimum left edge of 170; its right edge 246 stays 12
    // pixels inside the window's 258.
    ASSERT_TRUE(Show(u"Watch it!!"));
    EXPECT_TRUE(Same(RectOf(kSkinButtonClassId, CSNSWebGameUIProvider::kWatchId), RECT{170, 155, 246, 175}));
    EXPECT_TRUE(Same(RectOf(kSkinCloseButtonClassId, CSNSWebGameUIProvider::kCloseId), RECT{216, 1, 257, 21}));
    EXPECT_TRUE(Same(RectOf(kSkinButtonClassId, CSNSWebGameUIProvider::kCheckBoxId), RECT{12, 158, 82, 173}));
    // 20 x 10 in (18, 58, 50, 90): (18 + 50 - 20) / 2 = 24, (58 + 90 - 10) / 2 = 69.
    EXPECT_TRUE(Same(RectOf(kSkinGifPlayerClassId, CSNSWebGameUIProvider::kPictureId), RECT{24, 69, 44, 79}));
    // "New season": 10 characters on one line from the text box's left edge 60.
    const RECT link = RectOf(kSkinHyperLinkClassId, CSNSWebGameUIProvider::kTextLinkId);
    // The 3 extra pixels go to the height only; the width is just the ten measured characters.
    EXPECT_TRUE(
        Same(link, RECT{60, 58, 60 + 10 * gdiplus::kMeasuredCharacterWidth, 58 + gdiplus::kMeasuredLineHeight + 3}));
    provider->CloseTip();
    // A second ShowTip on the same window must lay the button out afresh: two characters give 214
    // in place of 170.
    ASSERT_TRUE(Show(u"Go"));
    EXPECT_EQ(RectOf(kSkinButtonClassId, CSNSWebGameUIProvider::kWatchId).left, 214);
}

TEST(WebGameUIProviderMeasure, LongTextWrapsAtTheLayoutWidth) {
    const gdiplus::MeasuredBox box = gdiplus::MeasureString(u"abcdefghij", nullptr, RECT{5, 7, 5 + 24, 100});
    EXPECT_EQ(box.x, 5);
    EXPECT_EQ(box.y, 7);
    EXPECT_EQ(box.width, 24);
    // Ten characters on three lines means four to a line, as 4 + 4 + 2. The text has no spaces, so
    // it breaks inside the word.
    EXPECT_EQ(box.height, 3 * gdiplus::kMeasuredLineHeight);
}

// Each click runs its address first, then tells the display; with picturecanclick 0 the picture
// does nothing.
TEST_F(WebGameUIProviderTest, Clicks) {
    ASSERT_TRUE(Show(u"Watch"));
    struct Case {
        uint32_t classId, id;
        const char* told;
        // Null when the click must run no address.
        const char16_t* ran;
    };
    // Close comes first, yet the later rows still find their controls: a close click only tells
    // the listener, and the content stays until CloseTip is called. The opt-out box starts clear,
    // so its first click reports ticked.
    const Case cases[] = {
        {kSkinCloseButtonClassId, CSNSWebGameUIProvider::kCloseId, "close", nullptr},
        {kSkinButtonClassId, CSNSWebGameUIProvider::kWatchId, "watch", u"lumora://watch"},
        {kSkinButtonClassId, CSNSWebGameUIProvider::kCheckBoxId, "ticked", nullptr},
        {kSkinHyperLinkClassId, CSNSWebGameUIProvider::kTextLinkId, "link", u"http://games.example/news"},
        {kSkinGifPlayerClassId, CSNSWebGameUIProvider::kPictureId, "picture", u"http://games.example/picture"},
    };
    for (const Case& c : cases) {
        const size_t before = Ran().size();
        listener.told.clear();
        Click(c.classId, c.id);
        EXPECT_EQ(listener.told, std::vector<std::string>{c.told});
        if (c.ran) {
            ASSERT_EQ(Ran().size(), before + 1) << c.told;
            EXPECT_EQ(Ran().back(), c.ran);
        } else {
            EXPECT_EQ(Ran().size(), before) << c.told;
        }
    }
    // The tip is still up from before, so the setting has to count for a picture that is already
    // showing.
    LoadConfig(u"[OfflineMsg]\nEnable=2\n[tipmessage]\npicturecanclick=0\n");
    listener.told.clear();
    const size_t before = Ran().size();
    Click(kSkinGifPlayerClassId, CSNSWebGameUIProvider::kPictureId);
    EXPECT_TRUE(listener.told.empty());
    EXPECT_EQ(Ran().size(), before);
}

// The caption is painted with its first 21 characters only.
TEST_F(WebGameUIProviderTest, TheCaptionIsPaintedWithItsFirst21Characters) {
    const std::u16string caption(30, u'c');
    ASSERT_TRUE(Show(u"Watch"));
    // Show was needed to fill texts. The tip is closed so that the same array can be shown again
    // with only the caption changed.
    provider->CloseTip();
    texts[1] = caption.c_str();
    ASSERT_TRUE(provider->ShowTip(tip, 1 | 2 | 8, texts.data()));
    HDC dc = win::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = win::CreateCompatibleBitmap(nullptr, 258, 185);
    HGDIOBJ old = win::SelectObject(dc, bitmap);
    Deliver([&] { EXPECT_TRUE(bantry::PaintTip(tip, dc)); });
    std::vector<std::u16string> drawn;
    // Painting also draws pictures, so only the text entries are kept. The single expected entry
    // means that the caption is drawn in one piece and that no other text is painted with it.
    for (const gdi::Drawn& d : gdi::TakeDrawn(dc))
        if (d.kind == gdi::Drawn::Kind::Text) drawn.push_back(d.text);
    EXPECT_EQ(drawn, std::vector<std::u16string>{std::u16string(21, u'c')});
    // GDI does not delete a bitmap that is still selected into a device context, so the old object
    // goes back first.
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
}

}  // namespace
