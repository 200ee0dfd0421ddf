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
    void OnAppearanceChanged(ISkinWindow*) override {}
    void OnMoved(ISkinWindow*) override {}
    void OnActivated(ISkinWindow*) override {}
    void OnClick(ISkinWindow*) override { journal.push_back(u"click"); }
    void OnMouseEnter(ISkinWindow*) override {}
    void OnMouseLeave(ISkinWindow*) override {}
    void OnMenuCommand(ISkinMenu*, uint32_t id) override {
        journal.push_back(u"menu " + std::u16string(1, char16_t(u'0' + id)));
    }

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
    EXPECT_EQ(dialog->CreateWindowEx(0, RECT{}, nullptr, 1), 0);  // once only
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
    EXPECT_FALSE(dialog->IsWindowVisible());  // kept, hidden
    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"query", u"notify"}));
    dialog->RemoveEventSink(static_cast<ISkinDlgEvent*>(&listener));
    EXPECT_EQ(m_factory.ReleaseUIObject(dialog, 0), 1);
    EXPECT_EQ(m_factory.ReleaseUIObject(dialog, 0), 0);  // not twice
}

TEST_F(SkinControlsTest, ButtonsAndMenusFireWhenDriven) {
    Listener listener;
    auto* button = Make<ISkinButton>(u"Bantry.dll", kSkinButtonClassId);
    button->AddEventSink(static_cast<ISkinButtonEvent*>(&listener), 0);
    EXPECT_FALSE(Click(button));  // no window yet
    button->CreateWindowEx(0x50000000, RECT{0, 0, 20, 20}, nullptr, 2);
    EXPECT_TRUE(Click(button));
    button->EnableWindow(0);
    EXPECT_FALSE(Click(button));

    auto* menu = Make<ISkinMenu>(u"Bantry.dll", kSkinMenuClassId);
    menu->AddEventSink(static_cast<ISkinMenuEvent*>(&listener), 0);
    menu->AppendItem(3, u"Open", 0);
    EXPECT_FALSE(ChooseMenuCommand(menu, 3));  // not popped up
    menu->TrackPopup(0, 5, 5);
    EXPECT_FALSE(ChooseMenuCommand(menu, 4));
    EXPECT_TRUE(ChooseMenuCommand(menu, 3));

    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"click", u"menu 3"}));

    for (IObject* o : {static_cast<IObject*>(button), static_cast<IObject*>(menu)}) m_factory.ReleaseUIObject(o, 0);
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

// What the tip windows' content listens to: clicks of buttons and pictures, links of rich text.
class ContentListener : public ISkinButtonEvent, public IGifPlayerEvent, public ISuperTextDisplayEvent {
public:
    virtual ~ContentListener() = default;
    int32_t IsValid() override { return 1; }
    void OnClick(ISkinWindow* button) override { journal.push_back(u"button " + Id(button)); }
    void OnMouseEnter(ISkinWindow*) override {}
    void OnMouseLeave(ISkinWindow*) override {}
    void OnClick(ISkinGifPlayer* player) override { journal.push_back(u"picture " + Id(player)); }
    void OnLinkClicked(ISuperTextDisplay*, uint32_t kind, const char16_t* target) override {
        journal.push_back(u"link " + std::u16string(1, char16_t(u'0' + kind)) + u" " + target);
    }
    static std::u16string Id(ISkinWindow* control) {
        return std::u16string(1, char16_t(u'0' + StateOf(control)->controlId));
    }
    std::vector<std::u16string> journal;
};

// The controls a tip window's content is made of, each of the kind its class id stands for.
TEST_F(SkinControlsTest, TipContentClassesAreMadeAsTheirKind) {
    struct Case {
        uint32_t classId;
        bool (*isKind)(IObject*);
    };
    const Case cases[] = {
        {0x1fff004, [](IObject* o) { return dynamic_cast<ISkinEdit*>(o) != nullptr; }},
        {0x1fff008, [](IObject* o) { return dynamic_cast<ISkinStatic*>(o) != nullptr; }},
        {0x1fff011, [](IObject* o) { return dynamic_cast<ISkinToolTip*>(o) && !dynamic_cast<ISkinWindow*>(o); }},
        {0x1fff012, [](IObject* o) { return dynamic_cast<ISkinGifPlayer*>(o) != nullptr; }},
        {0x1fff026, [](IObject* o) { return dynamic_cast<ISkinCloseButton*>(o) != nullptr; }},
        {0x1fff027, [](IObject* o) { return dynamic_cast<ISkinVideoWnd*>(o) != nullptr; }},
        {0x1fff100, [](IObject* o) { return dynamic_cast<ISkinPicture*>(o) && !dynamic_cast<ISkinList*>(o); }},
        {0x1fff103, [](IObject* o) { return dynamic_cast<ISuperTextDisplay*>(o) != nullptr; }},
        {kSkinPicButtonClassId, [](IObject* o) { return dynamic_cast<ISkinPicButton*>(o) != nullptr; }},
    };
    for (const Case& c : cases) {
        IObject* object = m_factory.CreateUIObject(nullptr, u"Bantry.dll", c.classId);
        ASSERT_NE(object, nullptr) << std::hex << c.classId;
        EXPECT_TRUE(c.isKind(object)) << std::hex << c.classId;
        EXPECT_EQ(object->GetClassID(), c.classId);
        EXPECT_NE(StateOf(object), nullptr) << std::hex << c.classId;
        m_factory.ReleaseUIObject(object, 0);
    }
}

TEST_F(SkinControlsTest, CloseButtonCarriesItsTipThroughTheToolTip) {
    auto* inner = Make<ISkinWnd>(u"Bantry.dll", kSkinWndClassId);
    ASSERT_EQ(inner->CreateWindowEx(0x50000000, RECT{0, 0, 256, 171}, nullptr, 0), 1);
    auto* close = Make<ISkinCloseButton>(u"Bantry.dll", kSkinCloseButtonClassId);
    ASSERT_EQ(close->CreateWindowEx(0x50000000, RECT{205, 1, 246, 22}, inner->GetHWND(), 1), 1);
    ContentListener listener;
    close->AddEventSink(static_cast<ISkinButtonEvent*>(&listener), 0);

    auto* tip = Make<ISkinToolTip>(u"Bantry.dll", kSkinToolTipClassId);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->AddTool(close, u"early", 20, 0), 0);  // nothing to carry it yet
    EXPECT_EQ(tip->Create(nullptr), 0);
    EXPECT_EQ(tip->Create(reinterpret_cast<HWND>(0x7777)), 0);  // no such window
    ASSERT_EQ(tip->Create(inner->GetHWND()), 1);
    EXPECT_EQ(tip->Create(inner->GetHWND()), 0);  // once only
    tip->SetOption(5, 0);
    close->SetToolTip(tip);
    EXPECT_EQ(tip->AddTool(close, u"Close", 20, 0), 1);
    EXPECT_EQ(tip->AddTool(close, u"Close now", 20, 0), 1);  // the same control: text replaced
    EXPECT_EQ(tip->AddTool(nullptr, u"none", 20, 0), 0);

    SkinState* tipState = StateOf(tip);
    ASSERT_NE(tipState, nullptr);
    EXPECT_EQ(tipState->parent, inner->GetHWND());
    EXPECT_EQ(tipState->options.at(5), 0);
    ASSERT_EQ(tipState->tools.size(), 1u);
    EXPECT_EQ(tipState->tools[0].control, static_cast<ISkinWindow*>(close));
    EXPECT_EQ(tipState->tools[0].text, u"Close now");
    EXPECT_EQ(tipState->tools[0].value, 20u);
    EXPECT_EQ(close->GetToolTip(), tip);

    EXPECT_TRUE(Click(close));
    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"button 1"}));

    // Shown on its own at a point, as over an edit left empty.
    EXPECT_EQ(tip->ShowTipAt(u"Enter a name", 485, 345), 1);
    EXPECT_EQ(tipState->text, u"Enter a name");
    EXPECT_EQ(tipState->shownAt.x, 485);
    EXPECT_EQ(tipState->shownAt.y, 345);
    EXPECT_TRUE(tipState->visible);
    tip->HideTip();
    EXPECT_FALSE(tipState->visible);

    close->RemoveEventSink(static_cast<ISkinButtonEvent*>(&listener));
    for (IObject* o : {static_cast<IObject*>(tip), static_cast<IObject*>(close), static_cast<IObject*>(inner)})
        m_factory.ReleaseUIObject(o, 0);
}

TEST_F(SkinControlsTest, GifPlayerPlaysItsPictureAndReportsClicksOnItsOwnEvent) {
    auto* player = Make<ISkinGifPlayer>(u"Bantry.dll", kSkinGifPlayerClassId);
    ASSERT_NE(player, nullptr);
    ContentListener listener;
    player->AddEventSink(static_cast<IGifPlayerEvent*>(&listener), 0);
    ASSERT_EQ(player->CreateWindowEx(0x50000000, RECT{18, 58, 50, 90}, nullptr, 5), 1);
    SkinState* state = StateOf(player);
    EXPECT_EQ(player->Play(-1), 0);  // nothing to play
    EXPECT_FALSE(state->playing);

    IObject* picture = player;  // any object stands for the decoder's picture
    EXPECT_EQ(player->SetPicture(picture), 1);
    player->MoveWindow(20, 60, 28, 28);
    EXPECT_EQ(player->Play(-1), 1);
    EXPECT_TRUE(state->playing);
    EXPECT_EQ(state->playLoops, -1);
    player->OnWindowEvent();
    player->OnWindowEvent();
    EXPECT_EQ(state->windowEvents, 2);
    HCURSOR hand = reinterpret_cast<HCURSOR>(0x10);
    player->SetCursor(hand);
    EXPECT_EQ(state->cursor, hand);

    EXPECT_TRUE(Click(player));
    player->ShowWindow(0);
    EXPECT_FALSE(Click(player));
    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"picture 5"}));
    player->SetPicture(nullptr);
    EXPECT_FALSE(state->playing);

    player->RemoveEventSink(static_cast<IGifPlayerEvent*>(&listener));
    m_factory.ReleaseUIObject(player, 0);
}

TEST_F(SkinControlsTest, EditRefusesTypingPastItsLimit) {
    auto* edit = Make<ISkinEdit>(u"Bantry.dll", kSkinEditClassId);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(TypeText(edit, u"a"));  // no window yet
    ASSERT_EQ(edit->CreateWindowEx(0x50000000, RECT{385, 341, 585, 360}, nullptr, 0), 1);
    edit->SetLimitText(19);
    edit->SetHintText(u"a few words");
    EXPECT_TRUE(TypeText(edit, u"abcdefghijklmnopqrs"));  // 19 are taken
    EXPECT_FALSE(TypeText(edit, u"t"));                   // the 20th is not
    EXPECT_EQ(std::u16string(edit->GetWindowText()), u"abcdefghijklmnopqrs");
    EXPECT_EQ(std::u16string(edit->GetHintText()), u"a few words");
    edit->SetWindowText(u"set by the program is not cut at all");
    EXPECT_EQ(std::u16string(edit->GetWindowText()), u"set by the program is not cut at all");
    m_factory.ReleaseUIObject(edit, 0);
}

TEST_F(SkinControlsTest, RichTextReportsTheClickedElementOfItsMarkup) {
    auto* text = Make<ISuperTextDisplay>(u"Bantry.dll", kSuperTextDisplayClassId);
    ASSERT_NE(text, nullptr);
    ContentListener listener;
    text->AddEventSink(static_cast<ISuperTextDisplayEvent*>(&listener), 0);
    ASSERT_EQ(text->CreateWindowEx(0x50000000, RECT{5, 5, 395, 35}, nullptr, 3), 1);
    text->SetWindowText(u"<e0002>1</e><f=9><c=FFFFFF>Rest now <c=FCFF00><e0001http://h/x>more</e><e0002>5</e>");
    EXPECT_TRUE(ClickRichTextLink(text, 1));
    EXPECT_TRUE(ClickRichTextLink(text, 0));
    EXPECT_FALSE(ClickRichTextLink(text, 3));
    EXPECT_EQ(listener.journal, (std::vector<std::u16string>{u"link 1 http://h/x", u"link 2 "}));

    // Mark-up cut short or with no digits has no element to click.
    for (const char16_t* markup : {u"<e00", u"<e0001http://never-closed", u"<eabcd>x</e>", u""}) {
        text->SetWindowText(markup);
        EXPECT_FALSE(ClickRichTextLink(text, 0));
    }
    text->RemoveEventSink(static_cast<ISuperTextDisplayEvent*>(&listener));
    m_factory.ReleaseUIObject(text, 0);
}

}  // namespace
}  // namespace bantry
