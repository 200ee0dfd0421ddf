#include "ownplayer/webdialog/CWebDialog.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/webdialog/testing/WebDialogTestSupport.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/testkit/FakeObject.h"

namespace {

class MockCallback : public IWebDialogCallback {
public:
    MOCK_METHOD(void, OnDialogNotification, (ILogicObject*, uint32_t), (override));
    MOCK_METHOD(void, OnNewWindow, (const char16_t*, int32_t*), (override));
    MOCK_METHOD(void, OnBrowserNotification, (uint32_t, uint32_t), (override));
    virtual ~MockCallback() = default;
};

class CWebDialogTest : public WebDialogTest {
protected:
    void SetUp() override {
        WebDialogTest::SetUp();
        RegisterModuleClass<CWebDialog>(kWebDialogClassId);
        dialog = Create<IWebDialog>(kWebDialogClassId);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        Release(dialog);
        WebDialogTest::TearDown();
    }
    void CreateDialog() {
        ASSERT_TRUE(dialog->Create(nullptr, 7));
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_NE(Browser(), nullptr);
    }
    void HallHides() { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); }
    void HallShows() { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); }
    void HallRestores() { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnRestore); }

    IWebDialog* dialog = nullptr;
};

TEST_F(CWebDialogTest, CreateBuildsTheDialogWithTheBrowserInsideAndFollowsTheHall) {
    CreateDialog();
    ISkinDlg* skin = Dialog();
    vantor::CWebBrowserStandIn* browser = Browser();

    EXPECT_EQ(DialogState().style, 0x6080008u);
    EXPECT_EQ(DialogState().rect, (RECT{0, 0, 420, 300}));
    EXPECT_EQ(DialogState().controlId, 1u);
    EXPECT_TRUE(DialogNoted(u"SetExtendedSetting 1"));
    EXPECT_TRUE(DialogNoted(u"SetFrameSettings 6 4 6 7 0"));  // 4: what the dialog reports
    EXPECT_TRUE(DialogNoted(u"FinishLayout"));
    ASSERT_NE(skin->GetFont(), nullptr);
    LOGFONTW font;
    ASSERT_TRUE(gdi::GetFontInfo(skin->GetFont(), &font));
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"\u5b8b\u4f53");
    EXPECT_NE(skin->GetIcon(), nullptr);  // the title icon

    EXPECT_EQ(browser->Created().style, 0x50000000u);
    EXPECT_EQ(browser->Created().parent, skin->GetHWND());
    EXPECT_EQ(browser->Created().controlId, 0x100900du);
    EXPECT_EQ(browser->GetOption(5), 1);

    // Style parts: one under 10 with 0, the other under 2 with 80; gone again at the release.
    ASSERT_EQ(m_styles.Registered().size(), 2u);
    EXPECT_EQ(m_styles.Registered().at(skin->GetStylePart(0)).styleId, 10u);
    EXPECT_EQ(m_styles.Registered().at(skin->GetStylePart(1)).styleId, 2u);
    EXPECT_EQ(m_styles.Registered().at(skin->GetStylePart(1)).parameter, 80u);
    EXPECT_EQ(Producer(kVisibleControllerEventId).SinkCount(), 1u);
    EXPECT_FALSE(DialogVisible());  // a new dialog counts as hidden

    // A second Create is refused and makes nothing more.
    const size_t made = factory.Outstanding().size();
    EXPECT_FALSE(dialog->Create(nullptr, 7));
    EXPECT_EQ(Dialog(), skin);
    EXPECT_EQ(Browser(), browser);
    EXPECT_EQ(factory.Outstanding().size(), made);
    EXPECT_EQ(Producer(kVisibleControllerEventId).SinkCount(), 1u);

    Release(dialog);
    dialog = nullptr;
    EXPECT_TRUE(m_styles.Registered().empty());
    EXPECT_EQ(Producer(kVisibleControllerEventId).SinkCount(), 0u);
    EXPECT_TRUE(factory.Outstanding().empty());
}

// Each row: what happens, then the hall hides and shows its windows; is the dialog visible?
TEST_F(CWebDialogTest, VisibilityFollowsTheHallUnlessTheDialogWasHiddenOnRequest) {
    struct Case {
        const char* name;
        std::function<void(IWebDialog*)> act;
        bool visibleAfterHallShows;
    };
    const Case cases[] = {
        {"new dialog", [](IWebDialog*) {}, false},
        {"shown", [](IWebDialog* d) { d->ShowDialog(); }, true},
        {"navigated shown", [](IWebDialog* d) { d->Navigate(u"http://a/", 1); }, true},
        {"shown then HideDialog",
         [](IWebDialog* d) {
             d->ShowDialog();
             d->HideDialog();
         },
         false},
        {"shown then closed",
         [this](IWebDialog* d) {
             d->ShowDialog();
             EXPECT_EQ(QueryClose(), 1);
         },
         false},
        {"shown then navigated hidden",
         [](IWebDialog* d) {
             d->ShowDialog();
             d->Navigate(u"http://b/", 0);
         },
         false},
        {"closed then shown again",
         [this](IWebDialog* d) {
             QueryClose();
             d->ShowDialog();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IWebDialog* d = Create<IWebDialog>(kWebDialogClassId);
        ASSERT_TRUE(d->Create(nullptr, 0));
        c.act(d);
        HallHides();
        EXPECT_FALSE(DialogVisible());
        HallShows();
        EXPECT_EQ(DialogVisible(), c.visibleAfterHallShows);
        HallHides();
        HallRestores();
        EXPECT_EQ(DialogVisible(), c.visibleAfterHallShows);
        Release(d);
    }
}

TEST_F(CWebDialogTest, NavigateHiddenStillLoadsThePageAndBringsNothingToTop) {
    CreateDialog();
    dialog->ShowDialog();
    const size_t calls = DialogState().journal.size();
    dialog->Navigate(u"https://example.com/page", 0);
    EXPECT_FALSE(DialogVisible());
    EXPECT_EQ(DialogState().journal.size(), calls + 1);  // only the hide: nothing brought to the top
    EXPECT_EQ(Browser()->Navigations(), std::vector<std::u16string>{u"https://example.com/page"});
    dialog->Navigate(nullptr, 1);  // no address: nothing at all
    EXPECT_FALSE(DialogVisible());
}

TEST_F(CWebDialogTest, SetSizeCentresOnTheDesktopWithSignedHalves) {
    CreateDialog();
    struct Case {
        int32_t width, height;
        RECT expected;
    };
    const Case cases[] = {
        {420, 300, {750, 390, 1170, 690}},    {421, 301, {749, 389, 1170, 690}}, {1920, 1080, {0, 0, 1920, 1080}},
        {2000, 1200, {-40, -60, 1960, 1140}},  // larger than the screen: starts off it
        {2001, 1081, {-40, 0, 1961, 1081}},    // the halves round toward zero
    };
    for (const Case& c : cases) {
        dialog->SetSize(c.width, c.height);
        EXPECT_EQ(DialogState().rect, c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(CWebDialogTest, OperationsBeforeCreateDoNothingAndTheCallerIconWaits) {
    HICON icon = reinterpret_cast<HICON>(0x1234);
    dialog->SetIcon(icon);
    dialog->SetTitle(u"t");
    dialog->SetSize(10, 10);
    dialog->ShowDialog();
    dialog->HideDialog();
    dialog->BringToTop();
    dialog->Navigate(u"http://a/", 1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(dynamic_cast<CWebDialog*>(dialog)->CallerIcon(), icon);

    CreateDialog();
    dialog->SetTitle(u"Lumora page");
    EXPECT_EQ(DialogState().text, u"Lumora page");
    dialog->SetIcon(icon);
    EXPECT_EQ(Dialog()->GetIcon(), icon);
    dialog->SetIcon(nullptr);  // a null icon is kept but not set
    EXPECT_EQ(Dialog()->GetIcon(), icon);
}

// Each scheme: is the address handed to the command executor?
TEST_F(CWebDialogTest, NewWindowRunsOnlyHttpHttpsAndLumoraAddresses) {
    CreateDialog();
    EnableLogging();
    struct Case {
        const char16_t* address;
        bool run;
    };
    const Case cases[] = {
        {u"http://www.lumora.com/a", true},
        {u"https://pay.lumora.com/b?x=1", true},
        {u"lumora://OpenGame?id=3", true},
        {u"HTTPS://UPPER.example/", true},
        {u"file:///C:/Windows/system32/calc.exe", false},
        {u"javascript:alert(1)", false},
        {u"ftp://files.example/", false},
        {u"httpx://a/", false},
        {u"lumora:/missing-slash", false},
        {u" http://leading-space/", false},
        {u"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        Hall().Commands().ClearCommands();
        const int32_t handled = Browser()->FireNewWindow(c.address);
        EXPECT_EQ(Commands().size(), c.run ? 1u : 0u) << (c.address ? "case" : "null");
        EXPECT_EQ(handled, c.run ? 1 : 0);
        if (c.run) {
            EXPECT_EQ(Commands()[0].command, c.address);
        }
    }
    EXPECT_TRUE(Logged(u"refused an address that is not http, https or lumora"));
}

TEST_F(CWebDialogTest, TheCallbackHearsItsThreeNotificationsAndDecidesNewWindowsFirst) {
    CreateDialog();
    testing::StrictMock<MockCallback> callback;
    dialog->SetCallback(&callback, 0);

    EXPECT_CALL(callback, OnDialogNotification(static_cast<ILogicObject*>(dialog), 42u));
    DialogNotification(42);
    EXPECT_CALL(callback, OnBrowserNotification(3u, 4u));
    Browser()->FireBrowserNotification(3, 4);

    EXPECT_CALL(callback, OnNewWindow(testing::_, testing::_))
        .WillOnce([](const char16_t*, int32_t* handled) { *handled = 1; })
        .WillOnce([](const char16_t*, int32_t*) {});
    EXPECT_EQ(Browser()->FireNewWindow(u"http://taken.example/"), 1);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Browser()->FireNewWindow(u"http://left.example/"), 1);
    EXPECT_EQ(Commands().size(), 1u);

    dialog->ClearCallback(0);
    DialogNotification(1);  // strict mock: no further calls
    Browser()->FireBrowserNotification(1, 2);
}

TEST_F(CWebDialogTest, CloseRequestIsAnsweredWithHide) {
    CreateDialog();
    dialog->ShowDialog();
    EXPECT_EQ(QueryClose(), 1);
    EXPECT_TRUE(dynamic_cast<CWebDialog*>(dialog)->IsHidden());
    EXPECT_EQ(factory.Outstanding().size(), 2u);  // dialog and browser stay for the next show
}

TEST_F(CWebDialogTest, SkinColourChangeRepaintsTheBrowser) {
    lumora::SkinColorManagerStandIn colors;
    Hall().Objects().RegisterGlobalObject(kSkinColorManagerGlobalId, &colors);
    dialog->CreateWithColor(nullptr);
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(DialogState().controlId, 1u);  // made as Create(parent, 0) makes it
    colors.SetColour(0x123456);
    EXPECT_EQ(Browser()->InvalidateCount(), 1);
    Release(dialog);
    dialog = nullptr;
    EXPECT_EQ(colors.SinkCount(), 0u);
    Hall().Objects().UnregisterGlobalObject(kSkinColorManagerGlobalId);
}

TEST_F(CWebDialogTest, CreateFailsClearlyWithoutDialogOrBrowser) {
    EnableLogging();
    RemoveDialogClass();
    EXPECT_FALSE(dialog->Create(nullptr, 0));
    EXPECT_TRUE(Logged(u"Create the Skin Dialog of WebDialog failed."));
    EXPECT_TRUE(Logged(u"Create Web Dialog failed."));
    EXPECT_EQ(Producer(kVisibleControllerEventId).SinkCount(), 0u);

    bantry::Install();
    vantor::Install();
    vantor::FailNextCreations(1);
    EXPECT_FALSE(dialog->Create(nullptr, 0));
    EXPECT_EQ(Producer(kVisibleControllerEventId).SinkCount(), 0u);
    dialog->Navigate(u"http://a/", 1);  // no browser: nothing happens
    EXPECT_FALSE(DialogVisible());
}

TEST_F(CWebDialogTest, EnterReachesTheInnermostFirstChildAsACharacter) {
    CreateDialog();
    HWND browser = Browser()->GetHWND();
    HWND page = win::CreateWindowExW(0, u"Page", u"", 0x50000000, 0, 0, 10, 10, browser);
    HWND field = win::CreateWindowExW(0, u"Field", u"", 0x50000000, 0, 0, 5, 5, page);
    win::CreateWindowExW(0, u"Later", u"", 0x50000000, 0, 0, 5, 5, browser);  // not the first child
    win::TakePostedMessages();

    KeyDown(27);  // only Enter is forwarded
    EXPECT_TRUE(win::TakePostedMessages().empty());
    KeyDown(13);
    auto posted = win::TakePostedMessages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, field);
    EXPECT_EQ(posted[0].message, win::WM_CHAR);
    EXPECT_EQ(posted[0].wParam, 13u);

    // A chain of windows deeper than 20 is given up.
    HWND deepest = field;
    for (int i = 0; i < 25; ++i) deepest = win::CreateWindowExW(0, u"Nest", u"", 0x50000000, 0, 0, 1, 1, deepest);
    KeyDown(13);
    EXPECT_TRUE(win::TakePostedMessages().empty());
}

TEST_F(CWebDialogTest, ADialogWhoseWindowCannotBeMadeIsGivenBack) {
    EXPECT_FALSE(dialog->Create(reinterpret_cast<HWND>(uintptr_t{0x7777}), 0));  // no such parent
    EXPECT_TRUE(factory.Outstanding().empty());
    EXPECT_TRUE(m_styles.Registered().empty());
    EXPECT_TRUE(vantor::LiveBrowsers().empty());
}

}  // namespace
