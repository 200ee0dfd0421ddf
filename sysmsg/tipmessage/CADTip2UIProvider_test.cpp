/*
 * Runs the provider in a test hall against a tip window of 256 by 171 and checks the controls, the
 * drawing, the clicks and the failures. The fixture makes the window and the provider and fills
 * params with a complete set of texts; a test changes what it needs and calls Init with content
 * flags. Controls are looked up by class and control id, and a Listener records the events
 * together with the number of commands run so far. A test that calls Init more than once calls
 * Finalize in between, so controls of the earlier content are not found again.
 */
#include "sysmsg/tipmessage/CADTip2UIProvider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/ui/TUIControlManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/testkit/SlotOf.h"
#include "sysmsg/tipmessage/testing/TipMessageTestHall.h"

namespace {

// Makes the order of command and event visible in one string: "watch 1" means the address had
// already run when the event came, while the reverse order would give "watch 0".
class Listener final : public IEventImpl<IADTip2UIProviderEvent> {
public:
    explicit Listener(const std::vector<lumora::ExecutedCommand>& commands) : m_commands(commands) {}
    void OnCloseClicked() override { Note("close"); }
    void OnWatchButtonClicked() override { Note("watch"); }
    void OnCheckBoxClicked(bool ticked) override { Note(ticked ? "ticked" : "cleared"); }
    void OnTitleLinkClicked() override { Note("title"); }
    void OnPictureClicked() override { Note("picture"); }
    // Each event with the number of commands run before it.
    std::vector<std::string> told;

private:
    void Note(const std::string& what) { told.push_back(what + " " + std::to_string(m_commands.size())); }
    // A reference, so that Note counts the commands at the moment of the event and not at
    // construction.
    const std::vector<lumora::ExecutedCommand>& m_commands;
};

class ADTip2UIProviderTest : public tipmessagetesting::TipMessageTestHall {
protected:
    // The hall has to be up before the window and the provider can be made from it.
    void SetUp() override {
        TipMessageTestHall::SetUp();
        ASSERT_TRUE(window.Create(Hall()));
        provider = Create<CADTip2UIProvider>(kADTip2UIProviderClassId);
        ASSERT_NE(provider, nullptr);
        provider->AddEventSink(&listener, 0);
        // The same file that the member picture names by its full path; its size decides the
        // player's rectangle.
        PutPicture("pic.bmp", 80, 60);
        params.nTipType = 0;
        // params keeps bare pointers into the fixture's strings. A test that assigns a new string
        // has to set the pointer again, as the cutting test does.
        params.pszCaption = caption.c_str();
        params.pszText = u"The season starts today";
        params.pszTextTitle = title.c_str();
        params.pszTextLink = u"https://games.example/season";
        params.pszPicturePath = picture.c_str();
        params.pszPictureClickUrl = u"https://games.example/picture";
        params.pszButtonText = button.c_str();
        params.pszButtonUrl = u"lumora://gotogame?gameid=1001";
    }
    // The provider is finalized before the window is released, because its controls live in that
    // window. Finalize may run here a second time, after a test that has already called it.
    void TearDown() override {
        provider->RemoveEventSink(&listener);
        provider->Finalize();
        Release(provider);
        window.Release();
        TipMessageTestHall::TearDown();
    }

    // The tip window the display would have made.
    struct Window {
        bool Create(lumora::Hall& hall) {
            context = &hall.Context();
            IObject* object =
                context->GetUIObjectFactory()->CreateUIObject(nullptr, kBantryModuleName, kSkinADTipClassId);
            // Gives null for a missing object as well as for one of another type, so both end as a
            // false answer.
            tip = dynamic_cast<ISkinADTip*>(object);
            return tip && tip->CreateTip(256, 171);
        }
        void Release() {
            // The pointer is tested and then cleared, so a window that was never made, or is
            // already released, is skipped.
            if (tip) context->GetUIObjectFactory()->ReleaseUIObject(tip, 0);
            tip = nullptr;
        }
        lumora::HostContext* context = nullptr;
        ISkinADTip* tip = nullptr;
    };

    // The answer starts as false and is set inside the delivered call.
    bool Init(uint32_t flags) {
        bool answer = false;
        Deliver([&] { answer = provider->Initialize(window.tip, flags, &params); });
        return answer;
    }
    // A control that is not found gives an all-zero rectangle, which fails the comparison with any
    // real position.
    RECT RectOf(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        RECT r{};
        if (c) (void)c->GetWindowRect(&r);
        return r;
    }

    Window window;
    CADTip2UIProvider* provider = nullptr;
    Listener listener{Commands()};
    std::u16string caption = u"Lumora spring cup", title = u"Spring cup", button = u"Watch!";
    std::u16string picture = u"C:\\Lumora\\download\\pic.bmp";
    ADTip2Params params;
};

// Pins the order of the virtual methods: a method inserted between two of these, or moved, would
// shift the slots and fail here.
TEST(ADTip2UIProviderSlots, OperationsAndTheWindowsFifthEvent) {
    // Skipped where the build gives no way to read slot numbers.
    if (!testkit::kSlotsReadable) GTEST_SKIP();
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IADTip2UIProvider::Initialize) + 1, SlotOf(&IADTip2UIProvider::Finalize));
    EXPECT_EQ(SlotOf(&IADTip2UIProvider::Finalize) + 1, SlotOf(&IADTip2UIProvider::OnWindowEvent));
    EXPECT_EQ(SlotOf(&ISkinADTipEvent::OnTipWindowEvent), 5);
    EXPECT_EQ(SlotOf(&IADTip2UIProviderEvent::OnCloseClicked), 1);
    EXPECT_EQ(SlotOf(&IADTip2UIProviderEvent::OnPictureClicked), 5);
}

// Which elements each content-flag combination gets, and where.
TEST_F(ADTip2UIProviderTest, EachContentFlagCombinationHasItsElementsInPlace) {
    // The flags are bits: 1 the check box, 2 the picture, 4 the body text, 8 the title link. So 14
    // is everything except the box.
    struct Case {
        uint32_t flags;
        bool box, picture;
        RECT title, body;  // left 0 when absent
    };
    // The right edge 247 is the width 256 less 9. With the picture the left edge moves from 8 to
    // 98, and without the title the body starts at 31 instead of 51.
    const Case cases[] = {
        {2, false, true, {}, {}},
        {12, false, false, {8, 31, 247, 51}, {8, 51, 247, 131}},
        {4, false, false, {}, {8, 31, 247, 131}},
        {14, false, true, {98, 31, 247, 51}, {98, 51, 247, 131}},
        {15, true, true, {98, 31, 247, 51}, {98, 51, 247, 131}},
        {0, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(Init(c.flags));
        // 256 - 51 = 205 and 256 - 10 = 246.
        EXPECT_TRUE(RectOf(kSkinCloseButtonClassId, 1) == (RECT{205, 1, 246, 22}));
        // "Watch!" has six characters, so the right edge is (6 + 5) * 6 = 66.
        EXPECT_TRUE(RectOf(kSkinButtonClassId, 2) == (RECT{10, 143, 66, 163}));
        EXPECT_EQ(Text(kSkinButtonClassId, 2), u"Watch!");
        EXPECT_EQ(Find(kSkinButtonClassId, 3) != nullptr, c.box);
        if (c.box) {
            EXPECT_TRUE(RectOf(kSkinButtonClassId, 3) == (RECT{130, 146, 248, 161}));
        }
        EXPECT_EQ(Find(kSkinGifPlayerClassId, 5) != nullptr, c.picture);
        if (c.picture) {
            // The top left corner 8, 31 plus the picture's 80 by 60.
            EXPECT_TRUE(RectOf(kSkinGifPlayerClassId, 5) == (RECT{8, 31, 88, 91}));
        }
        EXPECT_EQ(Find(kSkinHyperLinkClassId, 4) != nullptr, c.title.left != 0);
        if (c.title.left) {
            EXPECT_TRUE(RectOf(kSkinHyperLinkClassId, 4) == c.title);
        }
        EXPECT_EQ(Find(kSkinStaticClassId) != nullptr, c.body.left != 0);
        if (c.body.left) {
            EXPECT_TRUE(RectOf(kSkinStaticClassId, 0) == c.body);
        }
        // Takes this case's controls down, so that the next case cannot find them and pass or fail
        // because of them.
        Deliver([&] { provider->Finalize(); });
        EXPECT_EQ(ui.Factory().Outstanding().size(), 1u) << "only the window stays";
    }
}

TEST_F(ADTip2UIProviderTest, TheWatchEdgeTheCaptionAndTheTitleAreCut) {
    struct Case {
        size_t length;
        int32_t right;
    };
    // 16 characters give 21 * 6 = 126, still below the cap; 17 give 132 and are cut to 128. An
    // empty caption keeps the width of its margin, 5 * 6 = 30.
    const Case cases[] = {{6, 66}, {16, 126}, {17, 128}, {30, 128}, {0, 30}};
    for (const Case& c : cases) EXPECT_EQ(CADTip2UIProvider::WatchRightEdge(c.length), c.right) << c.length;
    // The cap applies before the value is narrowed to int32_t, so a huge length cannot come out
    // small or negative.
    EXPECT_EQ(CADTip2UIProvider::WatchRightEdge(size_t{1} << 40), 128);

    caption = std::u16string(40, u'c');
    title = u"ABCDEFGHIJKLMNOPQRST";  // 20
    params.pszCaption = caption.c_str();
    params.pszTextTitle = title.c_str();
    ASSERT_TRUE(Init(12));
    EXPECT_EQ(Text(kSkinHyperLinkClassId, 4), u"ABCDEFGHIJKLMNOPQ");
    HDC dc = win::CreateCompatibleDC(nullptr);
    // Larger than the tip window, so the whole tip fits.
    HBITMAP bitmap = win::CreateCompatibleBitmap(nullptr, 260, 180);
    HGDIOBJ old = win::SelectObject(dc, bitmap);
    Deliver([&] { EXPECT_TRUE(bantry::PaintTip(window.tip, dc)); });
    // Taken while the device context still exists.
    std::vector<gdi::Drawn> drawn = gdi::TakeDrawn(dc);
    // The old bitmap goes back first, because GDI does not delete a bitmap that is selected into a
    // device context.
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    ASSERT_FALSE(drawn.empty());
    // The caption is painted after the background, so it is the last thing drawn.
    const gdi::Drawn& text = drawn.back();
    EXPECT_EQ(text.kind, gdi::Drawn::Kind::Text);
    EXPECT_EQ(text.text, std::u16string(34, u'c'));
    EXPECT_EQ(text.colour, 0xD35F26u);
    EXPECT_TRUE(text.bold);
    EXPECT_TRUE(text.rect == (RECT{6, 7, 210, 24}));
}

// A click runs its address first and then tells the display; the picture only when it may.
TEST_F(ADTip2UIProviderTest, ClicksRunTheirAddressBeforeTheEvent) {
    ASSERT_TRUE(Init(15));
    EXPECT_TRUE(provider->PictureClickableForTesting());
    Click(kSkinButtonClassId, 2);
    Click(kSkinHyperLinkClassId, 4);
    Click(kSkinGifPlayerClassId, 5);
    Click(kSkinButtonClassId, 3);
    // The second click clears the box again, which shows that the event carries the new state.
    Click(kSkinButtonClassId, 3);
    Click(kSkinCloseButtonClassId, 1);
    // The count rises with the three addresses and stays at 3 for the box and the close button,
    // which run none.
    EXPECT_EQ(listener.told,
              (std::vector<std::string>{"watch 1", "title 2", "picture 3", "ticked 3", "cleared 3", "close 3"}));
    EXPECT_EQ(Ran(), (std::vector<std::u16string>{u"lumora://gotogame?gameid=1001", u"https://games.example/season",
                                                  u"https://games.example/picture"}));
    EXPECT_EQ(Commands()[0].a, 1u);
    Deliver([&] { provider->Finalize(); });

    // The setting is read while the picture is made, so it has to be in place before Init.
    LoadConfig(u"[tipmessage]\npicturecanclick=0\n");
    listener.told.clear();
    ASSERT_TRUE(Init(2));
    EXPECT_FALSE(provider->PictureClickableForTesting());
    EXPECT_EQ(bantry::StateOf(Find(kSkinGifPlayerClassId, 5))->cursor, nullptr);
    Click(kSkinGifPlayerClassId, 5);
    EXPECT_TRUE(listener.told.empty());
    // Still the three commands from the first half: the click on the picture added none.
    EXPECT_EQ(Ran().size(), 3u);
}

TEST_F(ADTip2UIProviderTest, InitializeFailsForEachMissingElement) {
    // Without a window or without params nothing is built at all.
    EXPECT_FALSE(provider->Initialize(nullptr, 0, &params));
    EXPECT_FALSE(provider->Initialize(window.tip, 0, nullptr));
    // spoil breaks one thing just before Init, and logged is the message that must then appear.
    struct Case {
        uint32_t flags;
        std::function<void()> spoil;
        const char16_t* logged;
    };
    // Both strings outlive the loop, because the spoiled params point into them.
    const std::u16string none;
    const std::u16string notAPicture = u"C:\\Lumora\\download\\nothing.bmp";
    const Case cases[] = {
        {2, [&] { params.pszPicturePath = none.c_str(); }, u"CreateGifPlayer failed."},
        {2, [&] { params.pszPicturePath = notAPicture.c_str(); }, u"CreateGifPlayer failed."},
        {8, [&] { params.pszTextTitle = nullptr; }, u"CreateHyperLinkTitle failed."},
        {4, [&] { params.pszText = u""; }, u"CreateStaticText failed."},
        {4, [&] { bantry::Uninstall(); }, u"CreateCloseButton failed."},
    };
    const ADTip2Params good = params;
    for (const Case& c : cases) {
        // The two picture cases expect the same message, so a line left from the first would
        // satisfy the second.
        fennow2::ClearLines();
        // Undoes the previous case's damage, so that each case fails for its own reason.
        params = good;
        c.spoil();
        EXPECT_FALSE(Init(c.flags)) << Narrow(c.logged);
        EXPECT_TRUE(Logged(c.logged)) << Narrow(c.logged);
        // A failed Init may leave elements behind, such as the close and watch buttons when the
        // title is missing.
        Deliver([&] { provider->Finalize(); });
        // Brings the controls back after the case that uninstalled them, before the next Init.
        bantry::Install();
    }
    params = good;
    // The same provider builds a complete tip after all those failures.
    EXPECT_TRUE(Init(15));
    // The window's fifth event steps the picture.
    Deliver([&] { provider->OnWindowEvent(); });
    EXPECT_EQ(bantry::StateOf(Find(kSkinGifPlayerClassId, 5))->windowEvents, 1);
}

}  // namespace
