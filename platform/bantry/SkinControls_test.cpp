#include "platform/bantry/SkinControls.h"

#include <gtest/gtest.h>

#include "platform/bantry/CUIObjectFactory.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/user32/Windows.h"

namespace bantry {
namespace {

class Listener : public ISkinDlgEvent, public ISkinButtonEvent, public ISkinMenuEvent {
public:
    virtual ~Listener() = default;
    int32_t IsValid() override { return 1; }
    void OnCreated(ISkinWindow*) override { journal.push_back(u"created"); }
    void OnClose(ISkinWindow* w) override {
        journal.push_back(u"close");
        if (onClose) onClose(w);
    }
    void OnSize(ISkinWindow*) override { journal.push_back(u"size"); }
    void OnPaint(ISkinWindow*, HDC) override {}
    void OnQueryClose(ISkinWindow*, int32_t* answer) override {
        journal.push_back(u"query");
        *answer = keepOnClose ? 1 : 0;
    }
    void OnDialogNotification(ISkinWindow*, uint32_t) override { journal.push_back(u"notify"); }
    void OnKeyDown(uint32_t) override {}
    void OnClick(ISkinWindow*) override { journal.push_back(u"click"); }
    void OnMouseEnter(ISkinWindow*) override {}
    void OnMouseLeave(ISkinWindow*) override {}
    void OnMenuCommand(ISkinMenu*, uint32_t id) override { journal.push_back(u"menu " + std::u16string(1, char16_t(u'0' + id))); }

    std::vector<std::u16string> journal;
    std::function<void(ISkinWindow*)> onClose;
    bool keepOnClose = false;
};

class SkinControlsTest : public ::testing::Test {
protected:
    void SetUp() override { Install(); }
    void TearDown() override {
        m_factory.FlushDeferredReleases();
        EXPECT_TRUE(m_factory.Outstanding().empty());
        EXPECT_EQ(LiveControlCount(), 0u);
        Uninstall();
    }
    template <class T>
    T* Make(const char16_t* module, uint32_t classId) {
        return dynamic_cast<T*>(m_factory.CreateUIObject(nullptr, module, classId));
    }
    CUIObjectFactory m_factory;
};

TEST_F(SkinControlsTest, DialogReportsCreationAndKeepsWhatItWasGiven) {
    ISkinDlg* dialog = Make<ISkinDlg>(u"Bantry.dll", kSkinDlgClassId);
    ASSERT_NE(dialog, nullptr);
    Listener listener;
    dialog->AddEventSink(static_cast<ISkinDlgEvent*>(&listener), 0);
    ASSERT_EQ(dialog->CreateWindowEx(0x6080008, RECT{0, 0, 420, 300}, nullptr, 1), 1);
    EXPECT_TRUE(win::IsWindow(dialog->GetHWND()));
    EXPECT_EQ(dialog->CreateWindowEx(0, RECT{}, nullptr, 1), 0);   // once only
    dialog->SetWindowText(u"Web");
    dialog->MoveWindow(430, 250, 420, 300);
    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"created", u"size"}));
    SkinState* state = StateOf(dialog);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->text, u"Web");
    EXPECT_EQ(state->rect, (RECT{430, 250, 850, 550}));
    EXPECT_EQ(state->journal.front(), u"CreateWindowEx 0x6080008 0 0 420 300 1");
    EXPECT_NE(dialog->GetStylePart(0), dialog->GetStylePart(1));
    dialog->ShowWindow(5);
    listener.keepOnClose = true;
    listener.journal.clear();
    EXPECT_TRUE(CloseByUser(dialog));
    EXPECT_FALSE(dialog->IsWindowVisible());   // kept, hidden
    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"query", u"notify"}));
    dialog->RemoveEventSink(static_cast<ISkinDlgEvent*>(&listener));
    EXPECT_EQ(m_factory.ReleaseUIObject(dialog, 0), 1);
    EXPECT_EQ(m_factory.ReleaseUIObject(dialog, 0), 0);   // not twice
}

TEST_F(SkinControlsTest, ButtonsAndMenusFireWhenDriven) {
    Listener listener;
    auto* button = Make<ISkinButton>(u"Bantry.dll", kSkinButtonClassId);
    button->AddEventSink(static_cast<ISkinButtonEvent*>(&listener), 0);
    EXPECT_FALSE(Click(button));   // no window yet
    button->CreateWindowEx(0x50000000, RECT{0, 0, 20, 20}, nullptr, 2);
    EXPECT_TRUE(Click(button));
    button->EnableWindow(0);
    EXPECT_FALSE(Click(button));

    auto* menu = Make<ISkinMenu>(u"Bantry.dll", kSkinMenuClassId);
    menu->AddEventSink(static_cast<ISkinMenuEvent*>(&listener), 0);
    menu->AppendItem(3, u"Open", 0);
    EXPECT_FALSE(ChooseMenuCommand(menu, 3));   // not popped up
    menu->TrackPopup(5, 5);
    EXPECT_FALSE(ChooseMenuCommand(menu, 4));
    EXPECT_TRUE(ChooseMenuCommand(menu, 3));

    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"click", u"menu 3"}));

    for (IObject* o : {static_cast<IObject*>(button), static_cast<IObject*>(menu)})
        m_factory.ReleaseUIObject(o, 0);
}

TEST_F(SkinControlsTest, ReleaseWithFlagOneWaitsSoAWindowMayGoInsideItsOwnEvent) {
    auto* window = Make<ISkinWnd>(u"Bantry.dll", kSkinWndClassId);
    window->CreateWindowEx(0, RECT{0, 0, 10, 10}, nullptr, 0);
    Listener listener;
    window->AddEventSink(static_cast<ISkinDlgEvent*>(&listener), 0);
    listener.onClose = [&](ISkinWindow* w) {
        w->RemoveEventSink(static_cast<ISkinDlgEvent*>(&listener));
        EXPECT_EQ(m_factory.ReleaseUIObject(w, 1), 1);
        EXPECT_EQ(LiveControlCount(), 1u);
    };
    EXPECT_TRUE(CloseByUser(window));
    m_factory.FlushDeferredReleases();
    EXPECT_EQ(LiveControlCount(), 0u);
    EXPECT_EQ(m_factory.CreateUIObject(nullptr, u"Bantry.dll", 0x1ffffff), nullptr);
}

}  // namespace
}  // namespace bantry
