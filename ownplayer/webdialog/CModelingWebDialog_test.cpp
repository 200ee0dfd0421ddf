#include "ownplayer/webdialog/CModelingWebDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/webdialog/testing/WebDialogTestSupport.h"
#include "platform/sdk/IVisibleControllerEvent.h"

namespace {

using testing::_;
using testing::Invoke;
using testing::NiceMock;
using testing::Return;

constexpr const char16_t* kKey = u"9f3ac0ffee5eed";
constexpr const char16_t* kJump = u"https://jump.lumora.example/login?clientuin=$UIN$&clientkey=$SIG$&u1=model";

class CModelingWebDialogTest : public WebDialogTest {
protected:
    void SetUp() override {
        WebDialogTest::SetUp();
        ON_CALL(manager, GetUin()).WillByDefault(Return(123456u));
        ON_CALL(manager, GetSignatureHex(_, _)).WillByDefault(Invoke([](char16_t* buffer, int32_t length) {
            std::u16string_view key(kKey);
            if (length <= static_cast<int32_t>(key.size())) return false;
            key.copy(buffer, key.size());
            buffer[key.size()] = 0;
            return true;
        }));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        RegisterModuleClass<CModelingWebDialog>(kModelingWebDialogClassId);
        dialog = Create<IModelingWebDialog>(kModelingWebDialogClassId);
        ASSERT_NE(dialog, nullptr);
        EnableLogging();
    }
    void TearDown() override {
        Release(dialog);
        for (const auto& line : LogLines()) EXPECT_EQ(line.text.find(kKey), std::u16string::npos) << "key logged";
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        WebDialogTest::TearDown();
    }
    // Creates the dialog, lets it report its window and answers what the page was opened with.
    std::u16string OpenedAddress() {
        EXPECT_TRUE(dialog->Create(nullptr, 0));
        if (!Dialog()) return u"<no dialog>";
        if (!Browser() || Browser()->Navigations().empty()) return u"<not navigated>";
        return Browser()->Navigations().back();
    }

    NiceMock<MockIdentoManager> manager;
    IModelingWebDialog* dialog = nullptr;
};

TEST_F(CModelingWebDialogTest, CreatedDialogOpensTheKeptPageSignedWithCaptionAndSize) {
    dialog->SetPage(u"Make your avatar", kJump, 800, 600);
    // The dialog reports its window while it makes it; the browser and the page follow then.
    ASSERT_TRUE(dialog->Create(nullptr, 3));
    ISkinDlg* skin = Dialog();
    EXPECT_EQ(DialogState().style, 0x80008u);
    EXPECT_EQ(DialogState().controlId, 0u);
    EXPECT_EQ(Producer(kVisibleControllerEventId).SinkCount(), 1u);
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(Browser()->Created().parent, skin->GetHWND());
    EXPECT_TRUE(DialogNoted(u"SetFrameSettings 6 4 6 7 0"));
    EXPECT_EQ(DialogState().text, u"Make your avatar");
    EXPECT_EQ(DialogState().rect, (RECT{560, 240, 1360, 840}));
    EXPECT_TRUE(DialogVisible());
    EXPECT_EQ(Browser()->Navigations(),
              std::vector<std::u16string>{
                  u"https://jump.lumora.example/login?clientuin=123456&clientkey=9f3ac0ffee5eed&u1=model"});

    DialogCreated();  // a second report makes no second browser
    EXPECT_EQ(vantor::LiveBrowsers().size(), 1u);
    EXPECT_EQ(Browser()->Navigations().size(), 1u);

    dialog->HideDialog();  // operations 9 to 11 do nothing
    dialog->BringToTop();
    dialog->ShowDialog();
    EXPECT_TRUE(DialogVisible());
}

TEST_F(CModelingWebDialogTest, SigningFillsFirstOccurrencesAndFailuresOpenAnEmptyAddress) {
    struct Case {
        const char* name;
        std::u16string address;
        bool signatureAvailable;
        std::u16string expected;
    };
    const std::u16string longJump =
        u"https://jump.lumora.example/j?k=$SIG$&pad=" + std::u16string(984, u'p');  // kept whole, too long once signed
    const Case cases[] = {
        {"no placeholders", u"http://www.lumora.com/model?a=1", true, u"http://www.lumora.com/model?a=1"},
        {"first occurrences only",
         u"https://jump.lumora.example/j?clientuin=$UIN$&again=$UIN$&clientkey=$SIG$&k2=$SIG$", true,
         u"https://jump.lumora.example/j?clientuin=123456&again=$UIN$&clientkey=9f3ac0ffee5eed&k2=$SIG$"},
        {"uin only", u"http://www.lumora.com/p?u=$UIN$", true, u"http://www.lumora.com/p?u=123456"},
        {"empty address", u"", true, u""},
        {"signature for another host", u"https://elsewhere.example/?k=$SIG$", true, u""},
        {"no signature to give", kJump, false, u""},
        {"signed address does not fit", longJump, true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.signatureAvailable) ON_CALL(manager, GetSignatureHex(_, _)).WillByDefault(Return(false));
        Release(dialog);
        dialog = Create<IModelingWebDialog>(kModelingWebDialogClassId);
        dialog->SetPage(u"caption", c.address.c_str(), 420, 300);
        EXPECT_EQ(OpenedAddress(), c.expected);
    }
}

TEST_F(CModelingWebDialogTest, SetPageNeedsBothTextsAndCutsThem) {
    auto* modeling = dynamic_cast<CModelingWebDialog*>(dialog);
    dialog->SetPage(u"first", u"http://a/", 300, 200);
    dialog->SetPage(nullptr, u"http://b/", 1, 1);
    dialog->SetPage(u"third", nullptr, 2, 2);
    EXPECT_EQ(std::u16string(modeling->Caption()), u"first");
    EXPECT_EQ(std::u16string(modeling->PageAddress()), u"http://a/");
    EXPECT_EQ(modeling->PageWidth(), 300);
    EXPECT_EQ(modeling->PageHeight(), 200);

    const std::u16string caption(400, u'c');
    const std::u16string address = u"http://a/" + std::u16string(2000, u'x');
    dialog->SetPage(caption.c_str(), address.c_str(), 5, 6);
    EXPECT_EQ(std::u16string(modeling->Caption()), caption.substr(0, 259));
    EXPECT_EQ(std::u16string(modeling->PageAddress()), address.substr(0, 1023));
}

TEST_F(CModelingWebDialogTest, CreateWithoutDialogFailsWithItsThreeLines) {
    RemoveDialogClass();
    EXPECT_FALSE(dialog->Create(nullptr, 0));
    EXPECT_TRUE(Logged(u"Create the dialog of Web failed."));
    EXPECT_TRUE(Logged(u"Create the Skin Dialog of WebDialog failed."));
    EXPECT_TRUE(Logged(u"Create Web Dialog failed."));
    dialog->SetTitle(u"x");  // nothing to act on
    dialog->Navigate(u"http://a/", 1);
}

TEST_F(CModelingWebDialogTest, HallVisibilityAppliesToTheModellingDialogToo) {
    dialog->SetPage(u"c", u"http://www.lumora.com/", 420, 300);
    OpenedAddress();
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide);
    EXPECT_FALSE(DialogVisible());
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow);
    EXPECT_TRUE(DialogVisible());
    QueryClose();
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnRestore);
    EXPECT_FALSE(DialogVisible());
}

}  // namespace
