#include "sysmsg/comusertip/CComUserTipMessageDisplay.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/testkit/FakeObject.h"
#include "sysmsg/comusertip/CComUserTipMessageControl.h"
#include "sysmsg/comusertip/CComUserTipUIProvider.h"
#include "sysmsg/viptip/testing/VipTipTestHall.h"

namespace {

// A provider whose tips titled "Fails once" fail their first showing.
class OnceFailingProvider final : public testkit::FakeObject<IComUserTipUIProvider, kComUserTipUIProviderClassId> {
public:
    explicit OnceFailingProvider(std::vector<std::u16string>& shown) : m_shown(shown) {}
    bool ShowTip(ISkinADTip*, const char16_t* const* texts) override {
        const std::u16string title = texts[kComUserTipTitle];
        if (title == u"Fails once" && !s_failed) {
            s_failed = true;
            return false;
        }
        m_shown.push_back(title);
        return true;
    }
    void CloseTip() override {}
    void Release() override { delete this; }
    static inline bool s_failed = false;

private:
    std::vector<std::u16string>& m_shown;
};

class ComUserTipMessageDisplayTest : public viptiptesting::VipTipTestHall {
protected:
    void SetUp() override {
        VipTipTestHall::SetUp();
        lmstring::SetString(37259, u"Lumora tips");
        RegisterModuleClass<CComUserTipMessageControl>(kComUserTipMessageControlClassId);
        RegisterModuleClass<CComUserTipMessageDisplay>(kComUserTipMessageDisplayClassId);
        RegisterModuleClass<CComUserTipUIProvider>(kComUserTipUIProviderClassId);
        userControl = Create<CComUserTipMessageControl>(kComUserTipMessageControlClassId);
        userDisplay = Create<CComUserTipMessageDisplay>(kComUserTipMessageDisplayClassId);
        ASSERT_TRUE(userControl && userDisplay);
        ASSERT_TRUE(userDisplay->Initialize(nullptr, userControl));
    }
    void TearDown() override {
        userDisplay->Finalize();
        Release(userDisplay);
        Release(userControl);
        VipTipTestHall::TearDown();
    }
    void Offer(const std::u16string& title, const std::u16string& text = u"Dress up", int32_t seconds = 0) {
        SystemMessageInfo message;
        message.nType = 18;
        message.nParam = seconds;
        SystemMessageInfo::CopyText(message.szTitle, title);
        message.shItemCount = 1;
        message.items[0] = {0, text, u"http://shop.example/" + text};
        Deliver([&] { userControl->OnSystemMessage(&message); });
    }
    std::u16string ShownLink() { return Text(kSkinHyperLinkClassId, CComUserTipUIProvider::kLinkId); }
    void CloseUserTip() { Click(kSkinCloseButtonClassId, CComUserTipUIProvider::kCloseId); }

    CComUserTipMessageControl* userControl = nullptr;
    CComUserTipMessageDisplay* userDisplay = nullptr;
};

// Tips wait for the own-player data, then show one at a time, the next after the window closed.
TEST_F(ComUserTipMessageDisplayTest, TipsWaitForThePlayersDataAndShowOneAtATime) {
    EXPECT_TRUE(userDisplay->HasTimerForTesting());
    Offer(u"");
    Offer(u"Second", u"Look");
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(userDisplay->PendingForTesting(), 2u);
    BecomeReady();
    ISkinADTip* tip = Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ShownLink(), u"Dress up");
    bantry::SkinState* window = bantry::StateOf(tip);
    EXPECT_EQ(window->rect.left, 1280 - 258);
    EXPECT_EQ(window->rect.top, 760 - 167);
    EXPECT_EQ(RectWidth(window->rect), 248);
    EXPECT_EQ(RectHeight(window->rect), 164);
    EXPECT_EQ(window->options[bantry::kTipValueOption], 500);
    EXPECT_EQ(window->options.count(bantry::kDisplayTimeOption), 0u);
    for (uint32_t row : {17u, 19u, 18u}) EXPECT_EQ(window->skinRows[row].size(), 3u) << row;
    HDC dc = win::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = win::CreateCompatibleBitmap(nullptr, 248, 164);
    HGDIOBJ old = win::SelectObject(dc, bitmap);
    Deliver([&] { EXPECT_TRUE(bantry::PaintTip(tip, dc)); });
    std::u16string title;
    for (const gdi::Drawn& d : gdi::TakeDrawn(dc))
        if (d.kind == gdi::Drawn::Kind::Text) title = d.text;
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    EXPECT_EQ(title, u"Lumora tips");  // the message had none

    Click(kSkinHyperLinkClassId, CComUserTipUIProvider::kLinkId);
    EXPECT_EQ(Ran().back(), u"http://shop.example/Dress up");
    EXPECT_NE(Tip(), nullptr);
    CloseUserTip();
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(ShownLink(), u"Look");
    EXPECT_EQ(userDisplay->PendingForTesting(), 0u);
    Deliver([&] { EXPECT_TRUE(bantry::AskToCloseTip(Tip())); });
    EXPECT_EQ(Tip(), nullptr);
}

// A tip whose window cannot be made stays queued; its seconds become the window's display time.
TEST_F(ComUserTipMessageDisplayTest, AReadyPlayerSeesTheTipForItsSecondsAfterAFailedWindow) {
    ready = true;
    bantry::SetTipCreateFails(true);
    Offer(u"Timed", u"Dress up", 6);
    bantry::SetTipCreateFails(false);
    EXPECT_TRUE(Logged(u"UI create error: CreateSkinADTip"));
    EXPECT_EQ(userDisplay->PendingForTesting(), 1u);
    BecomeReady();
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(bantry::StateOf(Tip())->options[bantry::kDisplayTimeOption], 6000);
    clock->Advance(6000);
    EXPECT_EQ(Tip(), nullptr);
}

// A record whose provider fails stays queued behind the later records of that walk and shows
// once the tip shown instead has closed.
TEST_F(ComUserTipMessageDisplayTest, AFailedRecordIsTriedAgainAfterTheLaterOnes) {
    std::vector<std::u16string> shown;
    OnceFailingProvider::s_failed = false;
    RegisterModuleClass(kComUserTipUIProviderClassId,
                        [&] { return static_cast<IObject*>(new OnceFailingProvider(shown)); });
    Offer(u"Fails once");
    Offer(u"Later");
    ready = true;
    BecomeReady();
    EXPECT_EQ(shown, std::vector<std::u16string>{u"Later"});
    EXPECT_EQ(userDisplay->PendingForTesting(), 1u);
    Deliver([&] { EXPECT_TRUE(bantry::AskToCloseTip(Tip())); });
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Later", u"Fails once"}));
    EXPECT_EQ(userDisplay->PendingForTesting(), 0u);
}

}  // namespace
