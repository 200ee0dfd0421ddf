/*
 * Drives the loader, and the views, controls and tip managers it hands out, against layout files
 * on a temporary drive. The fixture writes a shared layout; a test loads it, acts as the user
 * through helpers such as Click and UserClose, and compares state or a recording sink's journal
 * with what it expects. After a fixture test no root view may be left alive, so references must
 * end with the test body. Sinks live on the stack and have to be removed, or their view released,
 * before they end. The last test only checks virtual function slots.
 */
#include "platform/kiv/CRootViewLoader.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/ImageCodec.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/SlotOf.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace kiv {
namespace {

// The first child is the view that LoadRootView builds; the menu and SubPanel beside it are
// reached by name through LoadSubView. Tests rely on the numbers here: padding, spacing and widths
// give the button rectangle, the edit's limit of 5 cuts typed text, and a sel of 1 picks "two".
// The richlabel's tags are escaped so that they arrive as text with two links instead of as child
// elements.
const char kMainLayout[] = R"(<kiv>
  <view name="MainView" title="Settings" x="100" y="50" width="400" height="300">
    <box name="Box_Buttons" layout="horizontal" padding="4,2,4,2" spacing="6" width="300" height="30">
      <textbtn name="TextBtn_OK" text="OK" width="60" height="22"/>
      <textbtn name="TextBtn_Apply" text="Apply" width="70" height="22" enabled="0"/>
      <textbtn name="TextBtn_Cancel" text="Cancel" width="60" height="22"/>
    </box>
    <checkimagebtn name="Tab_1" checked="1"/>
    <radio name="Radio_A" group="g" checked="1"/>
    <radio name="Radio_B" group="g"/>
    <hyperlink name="HyperLink_SendImage" text="Send" visible="0"/>
    <combobox name="Combo" sel="1"><item text="one"/><item text="two"/></combobox>
    <edit name="Edit_Name" limit="5"/>
    <richlabel name="Rich" text="see &lt;a&gt;here&lt;/a&gt; or &lt;a&gt;there&lt;/a&gt;"/>
    <listview name="List"><box name="Cell"><label name="Cell_Name"/></box></listview>
    <image name="Image_Self_Face"/>
  </view>
  <menu name="AccountMenuCtrl"><menuitem name="Item_Logout" text="Log out"/></menu>
  <box name="SubPanel"><label name="Label_Count" text="0"/></box>
</kiv>
)";

// Listens as four kinds of sink at once, so a test has to cast it to the interface it registers
// and use the same cast to remove it. One override serves whichever bases declare that signature,
// and the journal puts the events of all of them in one order.
class Recorder : public KIV::IRootViewEvent,
                 public KIV::ITextBtnEvent,
                 public KIV::IKivMenuEvent,
                 public KIV::IImageExEvent {
public:
    virtual ~Recorder() = default;
    int32_t IsValid() override { return 1; }
    void OnQueryClose(KIV::IRootView*, int32_t* answer) override {
        journal.push_back(u"query");
        *answer = allowClose ? 1 : 0;
    }
    // One digit holds the reason ('0' + 8 gives "8"), so this fits reasons 0 to 9. The entry is
    // made before onClose runs, since that callback may release the view.
    void OnClose(KIV::IRootView*, int32_t reason) override {
        journal.push_back(u"close " + std::u16string(1, static_cast<char16_t>(u'0' + reason)));
        if (onClose) onClose();
    }
    void OnShow(KIV::IRootView*, int32_t) override {}
    void OnActivate(KIV::IRootView*) override {}
    void OnDeactivate(KIV::IRootView*) override { journal.push_back(u"deactivate"); }
    void OnMove(KIV::IRootView*, int32_t, int32_t) override {}
    void OnSize(KIV::IRootView*, int32_t, int32_t) override {}
    void OnMouseEnter(KIV::IRootView*) override {}
    void OnMouseLeave(KIV::IRootView*) override {}
    void OnMouseEnterView(KIV::IRootView*) override { journal.push_back(u"enter view"); }
    void OnMouseLeaveView(KIV::IRootView*) override {}
    void OnFullScreenApp(int32_t) override {}
    void OnClick(KIV::IControl* control) override { journal.push_back(std::u16string(u"click ") + control->GetName()); }
    void OnMouseEnter(KIV::IControl* control) override {
        journal.push_back(std::u16string(u"enter ") + control->GetName());
    }
    void OnMouseLeave(KIV::IControl*) override {}
    void OnDoubleClick(KIV::IControl*) override {}
    void OnMenuItemClick(KIV::IControl*, KIV::IControl* item, const char16_t* name) override {
        journal.push_back(std::u16string(u"menu ") + name + u" " + item->GetText());
    }

    std::vector<std::u16string> journal;
    bool allowClose = true;
    std::function<void()> onClose;
};

class RootViewLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put("Lumora/UI/Main.kiv", kMainLayout);
        win::TakeDebugOutput();
    }
    // Runs after the test body's locals are gone but while m_loader still exists, so it also shows
    // that the loader's list keeps no view alive.
    void TearDown() override { EXPECT_EQ(LiveRootViewCount(), 0u); }
    void Put(const std::string& relative, const std::string& bytes) { m_drive.PutFile(relative, bytes); }
    // Takes the collected output, matching or not, so a line can be asked for once; a loop that
    // loads repeatedly sees the lines of the latest load alone.
    bool DebugSaid(std::u16string_view text) {
        for (auto& line : win::TakeDebugOutput())
            if (line.find(text) != std::u16string::npos) return true;
        return false;
    }

    win::ScopedTempDrive m_drive;
    CRootViewLoader m_loader;
};

TEST_F(RootViewLoaderTest, LoadedViewFindsControlsByNameWithTheirState) {
    // The file was written as "Lumora/UI/Main.kiv": the path is taken below the Lumora folder, and
    // its letter case does not matter.
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\main.KIV", nullptr, 0, 1);
    ASSERT_TRUE(view);
    EXPECT_EQ(std::u16string(view->GetName()), u"MainView");
    EXPECT_EQ(std::u16string(view->GetTitle()), u"Settings");
    KIV::IControl* ok = view->FindControl(u"TextBtn_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(ok->GetInterface<KIV::ITextBtn>(), nullptr);
    EXPECT_EQ(ok->GetInterface<KIV::ISimpleHyperLink>(), nullptr);  // a button is no link
    EXPECT_EQ(std::u16string(ok->GetText()), u"OK");
    EXPECT_FALSE(view->FindControl(u"TextBtn_Apply")->IsEnabled());
    EXPECT_FALSE(view->FindControl(u"HyperLink_SendImage")->IsVisible());
    // Showing and hiding keep the visibility; only a non-zero flag asks for a redraw at once.
    auto* link = dynamic_cast<ControlBase*>(view->FindControl(u"HyperLink_SendImage"));
    ASSERT_NE(link, nullptr);
    link->Show(0);
    EXPECT_TRUE(link->IsVisible());
    link->Hide(1);
    EXPECT_FALSE(link->IsVisible());
    EXPECT_EQ(link->ImmediateRedraws(), 1);
    EXPECT_EQ(view->FindControl(u"Nope"), nullptr);
    EXPECT_EQ(view->FindControl(u"Box_Buttons")->FindChild(u"TextBtn_Cancel"), view->FindControl(u"TextBtn_Cancel"));
    auto* combo = view->FindControl(u"Combo")->GetInterface<KIV::INativeComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItemCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);

    // Layout: the box places its children inside its paddings with its spacing.
    view->UpdateLayout();
    RECT r;
    view->FindControl(u"TextBtn_Apply")->GetRect(&r);
    // The OK button takes the left padding and its width, 4 + 60, then the spacing of 6 puts this
    // one at 70; 70 wide, it ends at 140. Vertically it runs from the top padding 2 to 2 + 22 =
    // 24. The view's own x of 100 and y of 50 play no part.
    EXPECT_EQ(r, (RECT{4 + 60 + 6, 2, 4 + 60 + 6 + 70, 24}));
    KIV::LayoutParam param;
    view->FindControl(u"Box_Buttons")->GetLayoutParam(&param);
    EXPECT_EQ(param.words[6], 4);
    EXPECT_EQ(param.words[9], 4);
    EXPECT_EQ(param.words[10], 6);

    // The view's window comes into being here rather than at loading, and controls answer with its
    // handle instead of one of their own.
    EXPECT_EQ(view->CreateViewWindow(nullptr), 1);
    EXPECT_TRUE(win::IsWindow(view->GetHWND()));
    EXPECT_EQ(view->FindControl(u"TextBtn_OK")->GetHWND(), view->GetHWND());
}

TEST_F(RootViewLoaderTest, ClicksReachListenersOfTheirKindOnly) {
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    ASSERT_TRUE(view);
    Recorder recorder;
    KIV::IControl* ok = view->FindControl(u"TextBtn_OK");
    ok->AddEventSink(static_cast<KIV::ITextBtnEvent*>(&recorder), 0);
    view->FindControl(u"TextBtn_Apply")->AddEventSink(static_cast<KIV::ITextBtnEvent*>(&recorder), 0);
    KIV::IControl* face = view->FindControl(u"Image_Self_Face");
    face->AddEventSink(static_cast<KIV::IImageExEvent*>(&recorder), 0);

    EXPECT_TRUE(Click(ok));
    EXPECT_FALSE(Click(view->FindControl(u"TextBtn_Apply")));  // disabled
    EXPECT_FALSE(Hover(face, true));                           // reports hover only when asked
    face->SetHoverNotify(1);
    EXPECT_TRUE(Hover(face, true));
    ok->RemoveEventSink(static_cast<KIV::ITextBtnEvent*>(&recorder));
    // True although no sink is left: the result tells that the control took the click, not that
    // anyone heard it. The journal therefore ends with one click entry from the first round.
    EXPECT_TRUE(Click(ok));
    EXPECT_EQ(recorder.journal, (std::vector<std::u16string>{u"click TextBtn_OK", u"enter Image_Self_Face"}));

    // Check and radio buttons keep their state as a user leaves it.
    KIV::IControl* tab = view->FindControl(u"Tab_1");
    Click(tab);
    EXPECT_EQ(tab->GetCheck(), 0);
    // Both radios share the group "g", so checking one clears the other without a click on it.
    Click(view->FindControl(u"Radio_B"));
    EXPECT_EQ(view->FindControl(u"Radio_A")->GetCheck(), 0);
    EXPECT_EQ(view->FindControl(u"Radio_B")->GetCheck(), 1);
    EXPECT_TRUE(TypeText(view->FindControl(u"Edit_Name"), u"abcdefgh"));
    EXPECT_EQ(std::u16string(view->FindControl(u"Edit_Name")->GetText()), u"abcde");
    auto* rich = view->FindControl(u"Rich")->GetInterface<KIV::IRichLabel>();
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->GetLinkCount(), 2);
    // Link indexes start at 0: index 1 is the second of two links, and index 2 is past the end, so
    // clicking it fails.
    EXPECT_EQ(std::u16string(rich->GetLinkText(1)), u"there");
    EXPECT_FALSE(ClickLink(view->FindControl(u"Rich"), 2));
    // The recorder was declared after the view and is destroyed before it, so a sink left
    // registered would leave the controls with a dangling pointer.
    view->FindControl(u"Image_Self_Face")->RemoveEventSink(static_cast<KIV::IImageExEvent*>(&recorder));
    view->FindControl(u"TextBtn_Apply")->RemoveEventSink(static_cast<KIV::ITextBtnEvent*>(&recorder));
}

TEST_F(RootViewLoaderTest, ACombosEditPartGatesTheUsersChoiceAndAnEditsHintIsNotItsText) {
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    ASSERT_TRUE(view);
    auto* combo = view->FindControl(u"Combo")->GetInterface<KIV::INativeComboBox>();
    ASSERT_NE(combo, nullptr);
    // With the edit part off the user's choice is refused and the selection stays at 1, while
    // SetCurSel from the program still returns 1 and moves it to 0. Turning it on again lets the
    // user go back to 1.
    combo->EnableEdit(0);
    EXPECT_FALSE(SelectItem(combo, 0));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->SetCurSel(0), 1);  // the program still chooses
    combo->EnableEdit(1);
    EXPECT_TRUE(SelectItem(combo, 1));
    EXPECT_EQ(combo->IsEditEnabled(), 1);

    auto* edit = view->FindControl(u"Edit_Name")->GetInterface<KIV::INativeEdit>();
    ASSERT_NE(edit, nullptr);
    edit->SetHintText(u"say");
    EXPECT_EQ(std::u16string(edit->GetHintText()), u"say");
    EXPECT_EQ(std::u16string(edit->GetText()), u"");

    // Tips at a control are kept in order, the control named.
    KIV::IKivTipManager* tips = view->GetTipManager();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->ShowTip(edit, 0, 0, u"too short", 0x12), 1);
    EXPECT_EQ(tips->ShowTip(nullptr, 0, 0, u"lost", 0x12), 0);
    const auto& shown = dynamic_cast<CRootView*>(view.get())->Tips().ControlTips();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].control, static_cast<KIV::IControl*>(edit));
    EXPECT_EQ(shown[0].text, u"too short");
    EXPECT_EQ(shown[0].style, 0x12u);
}

// The tips of single controls hold back from their pause until their resume, in both managers,
// each manager keeping its own controls; every call is recorded.
TEST_F(RootViewLoaderTest, ControlTipsHoldBackFromPauseUntilResume) {
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    ASSERT_TRUE(view);
    KIV::IControl* combo = view->FindControl(u"Combo");
    KIV::IControl* edit = view->FindControl(u"Edit_Name");
    KIV::IKivTipManager* tips = view->GetTipManager();
    KIV::IKivToolTipManager* toolTips = tips->GetToolTipManager();
    auto& stand = *dynamic_cast<CRootView*>(view.get());
    tips->PauseControlTip(combo);
    tips->PauseControlTip(edit);
    tips->ResumeControlTip(combo);
    // The combo is paused in the second manager after its resume in the first, so the two sets
    // must come out different: the edit alone in one, the combo alone in the other.
    toolTips->PauseToolTip(combo);
    EXPECT_EQ(stand.Tips().PausedTips().Held(), std::set<KIV::IControl*>{edit});
    EXPECT_EQ(stand.ToolTips().Paused().Held(), std::set<KIV::IControl*>{combo});
    EXPECT_EQ(tips->IsPaused(), 0) << "the other controls' tips go on";
    toolTips->ResumeToolTip(combo);
    EXPECT_FALSE(stand.ToolTips().Paused().IsHeld(combo));
    std::vector<std::u16string> calls;
    // Each manager keeps its own call list, so the joined list proves the order within a manager
    // and not between the two.
    for (const auto& call : stand.Tips().PausedTips().Calls()) calls.push_back(call.operation);
    for (const auto& call : stand.ToolTips().Paused().Calls()) calls.push_back(call.operation);
    EXPECT_EQ(calls, (std::vector<std::u16string>{u"PauseControlTip", u"PauseControlTip", u"ResumeControlTip",
                                                  u"PauseToolTip", u"ResumeToolTip"}));
}

TEST_F(RootViewLoaderTest, CloseAsksFirstAndTheViewSurvivesItsLastReleaseInsideOnClose) {
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    ASSERT_TRUE(view);
    view->CreateViewWindow(nullptr);
    view->ShowView(5);
    HWND window = view->GetHWND();
    Recorder recorder;
    view->AddEventSink(static_cast<KIV::IRootViewEvent*>(&recorder), 0);

    // A refusal holds even when a sink asked later agrees (the newest sink is asked first).
    Recorder refusing;
    // Added last and therefore asked first: it writes 0, then the recorder writes 1 to its own
    // answer word. If both shared one word, the later 1 would overturn the refusal.
    refusing.allowClose = false;
    view->AddEventSink(static_cast<KIV::IRootViewEvent*>(&refusing), 0);
    EXPECT_FALSE(UserClose(view.get(), 8));
    EXPECT_TRUE(view->IsViewVisible());
    view->RemoveEventSink(static_cast<KIV::IRootViewEvent*>(&refusing));
    EXPECT_EQ(refusing.journal, std::vector<std::u16string>{u"query"});

    KIV::IRootView* raw = view.get();
    recorder.onClose = [&] {
        // Order matters here: the sink is removed while raw still surely points at a live view,
        // and view.reset() then drops the owner's last reference. The count stays at 1 since the
        // view holds itself while it fires.
        raw->RemoveEventSink(static_cast<KIV::IRootViewEvent*>(&recorder));
        view.reset();  // the owner drops the view inside its own event
        EXPECT_EQ(LiveRootViewCount(), 1u);
    };
    EXPECT_TRUE(UserClose(raw, 8));
    // Two queries, from the refused attempt and the accepted one, then one close with its reason
    // 8.
    EXPECT_EQ(recorder.journal, (std::vector<std::u16string>{u"query", u"query", u"close 8"}));
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(LiveRootViewCount(), 0u);
}

TEST_F(RootViewLoaderTest, CountedControlReferenceKeepsTheViewAlive) {
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    boost::shared_ptr<KIV::IControl> ok = view->FindControlRef(u"TextBtn_OK");
    ASSERT_TRUE(ok);
    view.reset();
    EXPECT_EQ(std::u16string(ok->GetText()), u"OK");
    EXPECT_EQ(LiveRootViewCount(), 1u);
    ok.reset();
}

TEST_F(RootViewLoaderTest, SubViewsLoadAloneOrIntoAParentWithTheirNameSuffix) {
    boost::shared_ptr<KIV::IControl> menu;
    // Without a parent the menu gets a root view of its own, kept alive by this one reference.
    ASSERT_EQ(m_loader.LoadSubView(u"UI\\Main.kiv", nullptr, menu, 1, u"AccountMenuCtrl", nullptr), 1);
    auto* typed = menu->GetInterface<KIV::IKivMenu>();
    ASSERT_NE(typed, nullptr);
    Recorder recorder;
    menu->AddEventSink(static_cast<KIV::IKivMenuEvent*>(&recorder), 0);
    EXPECT_FALSE(ChooseMenuItem(menu.get(), u"Item_Logout"));  // hidden until it pops up
    typed->Popup(10, 20);
    EXPECT_TRUE(ChooseMenuItem(menu.get(), u"Item_Logout"));
    EXPECT_FALSE(menu->IsVisible());  // choosing closes it
    EXPECT_EQ(recorder.journal.back(), u"menu Item_Logout Log out");
    // Destroys the menu's view while the recorder still registered with the menu exists; at the
    // end of the scope the recorder would go first.
    menu.reset();

    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    boost::shared_ptr<KIV::IControl> panel;
    // The suffix reaches the loaded control and its descendants: SubPanel becomes SubPanel_2 and
    // the label inside it Label_Count_2, so the same layout part can be added several times under
    // distinct names.
    ASSERT_EQ(m_loader.LoadSubView(u"UI\\Main.kiv", view->FindControl(u"Box_Buttons"), panel, 1, u"SubPanel", u"_2"),
              1);
    EXPECT_EQ(view->FindControl(u"SubPanel_2"), panel.get());
    EXPECT_NE(view->FindControl(u"Label_Count_2"), nullptr);
    EXPECT_EQ(panel->GetRootView(), view.get());
    // panel still refers to the control added above; the failed load must clear it rather than
    // leave the old value.
    EXPECT_EQ(m_loader.LoadSubView(u"UI\\Main.kiv", nullptr, panel, 1, u"Missing", nullptr), 0);
    EXPECT_FALSE(panel);
}

TEST_F(RootViewLoaderTest, ListViewNamesItsCellsByRow) {
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    auto* list = view->FindControl(u"List")->GetInterface<KIV::IOptimizedListView>();
    ASSERT_NE(list, nullptr);
    // The layout's "Cell" box is a pattern, not a row, so the list starts empty.
    EXPECT_EQ(list->GetRowCount(), 0);
    ASSERT_EQ(list->SetRowCount(3), 1);
    // Rows count from 0, and each row's copy of the pattern has the row number appended to its
    // names, inner controls included.
    EXPECT_EQ(std::u16string(list->GetCell(2)->GetName()), u"Cell_2");
    EXPECT_NE(view->FindControl(u"Cell_Name_1"), nullptr);
    EXPECT_EQ(list->GetCell(3), nullptr);
    ASSERT_EQ(list->SetRowCount(1), 1);
    // Shrinking to one row takes rows 1 and 2 out of the view's lookup as well.
    EXPECT_EQ(view->FindControl(u"Cell_Name_1"), nullptr);
}

TEST_F(RootViewLoaderTest, BadLayoutsGiveNoViewAndALogLine) {
    Put("Lumora/UI/Broken.kiv", "<kiv><view name=\"V\"><label name=\"L\"></view></kiv>");
    Put("Lumora/UI/Unknown.kiv", "<kiv>\n<view name=\"V\">\n<gizmo name=\"G\"/></view></kiv>");
    Put("Lumora/UI/NotKiv.kiv", "<layout><view/></layout>");
    Put("Lumora/UI/Number.kiv", "<kiv><view name=\"V\" width=\"12x\"/></kiv>");
    struct Case {
        const char16_t* path;
        const char16_t* fault;
    };
    const Case cases[] = {
        {u"UI\\Missing.kiv", u"missing"},
        {u"UI\\Broken.kiv", u"malformed layout"},
        {u"UI\\Unknown.kiv", u"line 3: unknown control kind \"gizmo\""},
        {u"UI\\NotKiv.kiv", u"\"kiv\" element"},
        {nullptr, u"no layout path"},
    };
    // A load replaces the last error and DebugSaid takes the log, so each round judges its own
    // fault.
    for (const Case& c : cases) {
        EXPECT_FALSE(m_loader.LoadRootView(c.path, nullptr, 0, 1)) << (c.path ? "path" : "null");
        EXPECT_NE(m_loader.LastError().find(c.fault), std::u16string::npos);
        EXPECT_TRUE(DebugSaid(u"RootViewLoader::LoadRootView"));
    }
    // A bad number keeps the default rather than failing the layout.
    EXPECT_TRUE(m_loader.LoadRootView(u"UI\\Number.kiv", nullptr, 0, 1));
}

TEST_F(RootViewLoaderTest, DumpShowsKindsNamesTextsAndState) {
    Put("Lumora/UI/Small.kiv",
        "<kiv><view name=\"V\"><textbtn name=\"B\" text=\"Go\" enabled=\"0\"/><label name=\"L\" visible=\"0\"/>"
        "</view></kiv>");
    boost::shared_ptr<KIV::IRootView> view = m_loader.LoadRootView(u"UI\\Small.kiv", nullptr, 0, 1);
    ASSERT_TRUE(view);
    // Each level is indented by two spaces. The view was never shown, hence "hidden" on the first
    // line; state words appear where a control differs from enabled and visible, and a control
    // without text has no quotes.
    EXPECT_EQ(Dump(view.get()), u"rootview V hidden\n  view V\n    textbtn B \"Go\" disabled\n    label L hidden\n");
}

TEST_F(RootViewLoaderTest, ImagesAreLoadedFromTheResourceFolder) {
    gdi::PixelImage image;
    image.width = 3;
    image.height = 2;
    image.pixels.assign(6, 0xFF000000u);
    const std::vector<uint8_t> bytes = gdi::EncodeBitmap(image);
    // Built from the iterator range, since the bitmap's zero bytes would end a C string.
    Put("Lumora/Res/Face/1.bmp", std::string(bytes.begin(), bytes.end()));
    boost::shared_ptr<KIV::IImage> loaded = m_loader.LoadImage(u"Face\\1.bmp");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetWidth(), 3);
    // The requested 20 overrides the bitmap's own height of 2; the LoadImage above passes 0 and
    // reports the true width.
    EXPECT_EQ(m_loader.LoadImageEx(u"Face\\1.bmp", 20, 20, 0xFF00FF)->GetHeight(), 20);
    EXPECT_FALSE(m_loader.LoadImage(u"Face\\2.bmp"));
}

class BubbleEvents : public KIV::IKivToolTipManagerEvent {
public:
    virtual ~BubbleEvents() = default;
    int32_t IsValid() override { return 1; }
    void OnTipShown(uint32_t handle) override { journal.push_back("shown " + std::to_string(handle)); }
    void OnTipClicked(uint32_t handle) override { journal.push_back("clicked " + std::to_string(handle)); }
    void OnTipHidden(uint32_t handle) override { journal.push_back("hidden " + std::to_string(handle)); }
    std::vector<std::string> journal;
};

TEST_F(RootViewLoaderTest, BubblesShowTheirViewForTheirDurationAndSayWhenTheyHide) {
    // Declared ahead of the views, so it outlives them and the timers of their bubbles; time
    // passes through Advance instead of waiting.
    tessaly2::ScopedManualClock clock;
    boost::shared_ptr<KIV::IRootView> main = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    boost::shared_ptr<KIV::IRootView> tip = m_loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    ASSERT_TRUE(main && tip);
    KIV::IKivToolTipManager* manager = main->GetTipManager()->GetToolTipManager();
    ASSERT_EQ(manager, main->GetToolTipManager());
    BubbleEvents events;
    manager->AddEventSink(&events, 0);

    KIV::BubbleTipInfo info;
    // Set to 7 so that InitBubbleTip visibly has to overwrite it; a fresh record could hold -1
    // already.
    info.Set<KIV::BubbleTipInfo::BubbleId>(7);
    manager->InitBubbleTip(&info);
    EXPECT_EQ(info.Get<KIV::BubbleTipInfo::BubbleId>(), -1);  // the defaults again
    EXPECT_EQ(manager->AddBubbleTip(info), -1);               // no view, no bubble
    info.rootView = tip;
    info.Set<KIV::BubbleTipInfo::ShowDuration>(5000);
    const int32_t timed = manager->AddBubbleTip(info);
    // The same record is changed and added again. The first bubble keeps its 5000, so the manager
    // must store a copy and not refer to info.
    info.Set<KIV::BubbleTipInfo::ShowDuration>(0);
    const int32_t lasting = manager->AddBubbleTip(info);
    ASSERT_GT(timed, 0);
    ASSERT_GT(lasting, timed);
    EXPECT_EQ(manager->MoveBubbleTip(76, 54, timed), 1);
    EXPECT_EQ(dynamic_cast<CRootView*>(main.get())->ToolTips().BubbleTips().at(timed).x, 76);
    EXPECT_FALSE(tip->IsViewVisible());  // registered, not shown

    EXPECT_EQ(manager->ShowBubbleTip(timed), 1);
    EXPECT_TRUE(tip->IsViewVisible());
    // 4999 of the 5000 have passed and nothing is hidden; the one step more below reaches the
    // duration and hides bubble and view.
    clock->Advance(4999);
    EXPECT_EQ(events.journal, std::vector<std::string>{"shown " + std::to_string(timed)});
    clock->Advance(1);
    EXPECT_EQ(events.journal.back(), "hidden " + std::to_string(timed));
    EXPECT_FALSE(tip->IsViewVisible());
    EXPECT_EQ(manager->HideBubbleTip(timed, 1), 0);  // gone with its hiding

    // Duration 0 stays until hidden; a removal says nothing.
    EXPECT_EQ(manager->ShowBubbleTip(lasting), 1);
    clock->Advance(60000);
    EXPECT_EQ(manager->RemoveBubbleTip(lasting), 1);
    // Shown and hidden of the timed bubble, then shown of the lasting one; its removal added
    // nothing.
    EXPECT_EQ(events.journal.size(), 3u);
    EXPECT_TRUE(dynamic_cast<CRootView*>(main.get())->ToolTips().BubbleTips().empty());
    manager->RemoveEventSink(&events);
}

// Callers that use a fixed position in the virtual function table depend on these numbers, so
// inserting or reordering a virtual function in an interface shifts the ones after it and fails
// here. It needs no drive and no view, hence no fixture.
TEST(KivSlotTest, OperationsTheHallCallsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    using C = KIV::IControl;
    using V = KIV::IRootView;
    using T = KIV::IKivToolTipManager;
    // Each row pairs the measured slot with the expected one, counted from 0. GetInterface is
    // overloaded, so its cast picks the form that takes the uint32_t.
    const struct {
        const char* operation;
        std::ptrdiff_t slot;
        std::ptrdiff_t expected;
    } cases[] = {
        {"control Show", SlotOf(&C::Show), 1},
        {"control Hide", SlotOf(&C::Hide), 2},
        {"control IsVisible", SlotOf(&C::IsVisible), 3},
        {"control Enable", SlotOf(&C::Enable), 7},
        {"control GetInterface", SlotOf(static_cast<void* (C::*)(uint32_t)>(&C::GetInterface)), 8},
        {"control GetEventProducer", SlotOf(&C::GetEventProducer), 9},
        {"control SetText", SlotOf(&C::SetText), 12},
        {"control GetRect", SlotOf(&C::GetRect), 14},
        {"view AddEventSink", SlotOf(&V::AddEventSink), 0},
        {"view RemoveEventSink", SlotOf(&V::RemoveEventSink), 1},
        {"view CreateViewWindow", SlotOf(&V::CreateViewWindow), 7},
        {"view ShowView", SlotOf(&V::ShowView), 8},
        {"view HideView", SlotOf(&V::HideView), 9},
        {"view FindControl", SlotOf(&V::FindControl), 10},
        {"view FindControlRef", SlotOf(&V::FindControlRef), 11},
        {"view GetHWND", SlotOf(&V::GetHWND), 23},
        {"view CloseView", SlotOf(&V::CloseView), 36},
        {"view BringToFront", SlotOf(&V::BringToFront), 37},
        {"view DestroyView", SlotOf(&V::DestroyView), 39},
        {"view GetTipRect", SlotOf(&V::GetTipRect), 40},
        {"view PrepareEventSinks", SlotOf(&V::PrepareEventSinks), 50},
        {"tip manager ShowTip", SlotOf(&KIV::IKivTipManager::ShowTip), 4},
        {"tip manager GetToolTipManager", SlotOf(&KIV::IKivTipManager::GetToolTipManager), 26},
        {"tip manager PauseControlTip", SlotOf(&KIV::IKivTipManager::PauseControlTip), 28},
        {"tip manager ResumeControlTip", SlotOf(&KIV::IKivTipManager::ResumeControlTip), 30},
        {"tool-tip manager PrepareToolTip", SlotOf(&T::PrepareToolTip), 5},
        {"tool-tip manager HideBubble", SlotOf(&T::HideBubble), 10},
        {"tool-tip manager InitBubbleTip", SlotOf(&T::InitBubbleTip), 19},
        {"tool-tip manager AddBubbleTip", SlotOf(&T::AddBubbleTip), 24},
        {"tool-tip manager RemoveBubbleTip", SlotOf(&T::RemoveBubbleTip), 25},
        {"tool-tip manager MoveBubbleTip", SlotOf(&T::MoveBubbleTip), 28},
        {"tool-tip manager ShowBubbleTip", SlotOf(&T::ShowBubbleTip), 34},
        {"tool-tip manager HideBubbleTip", SlotOf(&T::HideBubbleTip), 37},
        {"tool-tip manager PauseToolTip", SlotOf(&T::PauseToolTip), 42},
        {"tool-tip manager ResumeToolTip", SlotOf(&T::ResumeToolTip), 44},
    };
    for (const auto& c : cases) EXPECT_EQ(c.slot, c.expected) << c.operation;
}

}  // namespace
}  // namespace kiv
