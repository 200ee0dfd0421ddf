#include "socialui/dialogs/CInviteGameListDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotTable.h"
#include "platform/user32/Windows.h"
#include "socialui/interfaces/InviteGameBuffer.h"

namespace {

using ::testing::ElementsAre;

// Keeps the pointers it receives rather than copies, so a test can check that the reported record
// is the very one in its own buffer.
class Chosen final : public IInviteGameListDlgEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnGameChosen(const InviteGameRecord* record) override { records.push_back(record); }
    std::vector<const InviteGameRecord*> records;
};

// A buffer for Ann with `count` records, room texts "Room i" and game texts "Game i" unless given.
InviteGameBuffer Buffer(uint32_t count, size_t records, const std::u16string& longRoom = u"",
                        const std::u16string& longGame = u"") {
    InviteGameBuffer buffer;
    // The stated count is separate from the number of records filled in, so a test can claim more
    // than the buffer holds, as Buffer(10, 8) does.
    buffer.head.Set<InviteGameHead::Count>(count);
    buffer.head.SetText<InviteGameHead::Nick>(u"Ann");
    for (size_t i = 0; i < records; ++i) {
        // Makes a one-digit name, which works for indexes 0 to 9.
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        // The long room text goes to record 0 and the long game text to record 1, so a width taken
        // from just one row or one kind of text would be noticed.
        buffer.games[i].SetText<InviteGameRecord::RoomText>(i == 0 && !longRoom.empty() ? longRoom : u"Room " + n);
        buffer.games[i].SetText<InviteGameRecord::GameText>(i == 1 && !longGame.empty() ? longGame : u"Game " + n);
    }
    return buffer;
}

class InviteGameListDlgTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        ui.Install(Hall().Context(), Hall().Objects());
        // Must be registered before Initialize, which looks the manager up to observe it and to
        // adjust the first colours.
        Hall().Objects().RegisterGlobalObject(kSkinColorManagerGlobalId, &colours);
        RegisterModuleClass<CInviteGameListDlg>(kInviteGameListDlgClassId);
        // These ids are the ones the dialog loads. The caption has 28 characters, more than its
        // 20-unit buffer takes.
        lmstring::SetString(37314, u"Choose the game to invite to");
        lmstring::SetString(37365, u"Invite %s to");
        lmstring::SetString(37343, u"OK");
        lmstring::SetString(60004, u"Invite");
        frame = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 100, 50, 900, 700, nullptr);
        dialog = Create<CInviteGameListDlg>(kInviteGameListDlgClassId);
        ASSERT_NE(dialog, nullptr);
        dialog->AddEventSink(&chosen, 0);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, and then there may be no
        // dialog.
        if (dialog) {
            // Comes before the style check, because the registrations last as long as the controls
            // the dialog holds.
            dialog->Uninitialize();
            EXPECT_TRUE(ui.Styles().Registered().empty());
            dialog->RemoveEventSink(&chosen);
            Release(dialog);
        }
        // Controls waiting for a deferred release would still be counted as live below.
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        Hall().Objects().UnregisterGlobalObject(kSkinColorManagerGlobalId);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    void Show(const InviteGameBuffer& buffer) {
        (void)win::TakeWindowPosCalls();
        Deliver([&] { dialog->ShowDialog(&buffer); });
    }
    // Expects a control that exists; a null one must be ruled out by the test first.
    bantry::SkinState& State(ISkinWindow* control) { return *bantry::StateOf(control); }
    bool Visible(ISkinWindow* control) { return control && control->IsWindowVisible(); }
    // Lists a row only when both its radio button and its label are visible, so a half-hidden row
    // shows up as a missing number.
    std::vector<int> VisibleRows() {
        std::vector<int> rows;
        for (size_t i = 0; i < 10; ++i)
            if (Visible(dialog->RadioForTesting(i)) && Visible(dialog->LabelForTesting(i))) rows.push_back(int(i));
        return rows;
    }
    // Looks at all ten radio buttons, hidden ones included, so a check left behind on a hidden row
    // is found too.
    std::vector<int> CheckedRows() {
        std::vector<int> rows;
        for (size_t i = 0; i < 10; ++i)
            if (dialog->RadioForTesting(i)->GetCheck()) rows.push_back(int(i));
        return rows;
    }
    // Tells whether the control took the click; a hidden one does not.
    bool Click(ISkinWindow* control) {
        bool clicked = false;
        Deliver([&] { clicked = bantry::Click(control); });
        return clicked;
    }
    // Fires the event the dialog subscribed to in Initialize, so the hall's side is played without
    // a real hall window.
    void HallHides() {
        Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    }
    void HallShows() {
        Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); });
    }
    bool DialogShown() { return Visible(dialog->DialogForTesting()); }

    bantry::UiServices ui;
    lumora::SkinColorManagerStandIn colours;
    HWND frame = nullptr;
    Chosen chosen;
    CInviteGameListDlg* dialog = nullptr;
};

// Checks the state right after Initialize, before any buffer is shown: the dialog is hidden and
// still has its starting size of 250 by 230.
TEST_F(InviteGameListDlgTest, TheDialogIsBuiltHiddenWithItsRowsAndButtons) {
    ASSERT_TRUE(dialog->Initialize(frame));
    ISkinDlg* frameDialog = dialog->DialogForTesting();
    ASSERT_NE(frameDialog, nullptr);
    EXPECT_EQ(State(frameDialog).parent, frame);
    EXPECT_EQ(State(frameDialog).style, 1u);
    EXPECT_EQ(RectWidth(State(frameDialog).rect), 250);
    EXPECT_EQ(RectHeight(State(frameDialog).rect), 230);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(std::u16string(frameDialog->GetWindowText()), u"Choose the game to ");  // 20 units with the end
    EXPECT_EQ(State(frameDialog).numbered[26], (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(State(dialog->HeaderForTesting()).controlId, 110u);

    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        bantry::SkinState& radio = State(dialog->RadioForTesting(i));
        bantry::SkinState& label = State(dialog->LabelForTesting(i));
        EXPECT_EQ(radio.controlId, i);
        EXPECT_EQ(radio.style, 0x50010004u);
        // Row 9, the last one, therefore starts at 60 + 360 = 420.
        EXPECT_EQ(radio.rect.top, 60 + 40 * int(i));
        EXPECT_EQ(radio.numbered[28], (std::vector<int32_t>{20, 36}));
        EXPECT_EQ(radio.stateColours[3], (std::vector<uint32_t>{0xCAC4C4, 0xFFFFFF, 0}));
        EXPECT_EQ(label.rect.top, 80 + 40 * int(i));
        // The two calls made on each label are recorded one after the other: 9, 0 and then 2, 0.
        EXPECT_EQ(label.numbered[22], (std::vector<int32_t>{9, 0, 2, 0}));
        EXPECT_EQ(label.parent, frameDialog->GetHWND());
    }
    ISkinButton* ok = dialog->ButtonForTesting(100);
    ISkinButton* second = dialog->ButtonForTesting(101);
    EXPECT_EQ(std::u16string(ok->GetWindowText()), u"OK");
    EXPECT_EQ(std::u16string(second->GetWindowText()), u"Invite");
    EXPECT_EQ(State(ok).numbered[9], (std::vector<int32_t>{0, 0, 107, 8}));
    EXPECT_EQ(State(second).numbered[9], (std::vector<int32_t>{0, 0, 25, 8}));
    EXPECT_EQ(State(second).numbered[14], (std::vector<int32_t>{11}));
    // The dialog, the ten radio buttons and the two buttons follow the social style.
    EXPECT_EQ(ui.Styles().Registered().size(), 13u);
}

TEST_F(InviteGameListDlgTest, ShowingListsTheRecordsSizedByCountAndLongestText) {
    ASSERT_TRUE(dialog->Initialize(frame));
    // At 6 per character plus 50, these lengths give 170, 290 and 350; the first is raised to the
    // minimum width of 250.
    const std::u16string twenty(20, u'r'), forty(40, u'r'), fifty(50, u'g');
    struct Case {
        const char* what;
        InviteGameBuffer buffer;
        std::vector<int> rows;
        int32_t width, height;
    } cases[] = {
        {"three records", Buffer(3, 3), {0, 1, 2}, 250, 220},
        {"a room text of 20 characters", Buffer(2, 2, twenty), {0, 1}, 250, 180},
        {"a room text of 40 characters", Buffer(2, 2, forty), {0, 1}, 290, 180},
        {"a game text of 50 characters", Buffer(2, 2, u"", fifty), {0, 1}, 350, 180},
        // The buffer holds eight records: a larger count shows those eight.
        {"a count past what the buffer holds", Buffer(10, 8), {0, 1, 2, 3, 4, 5, 6, 7}, 250, 420},
        {"no records", Buffer(0, 0), {}, 250, 0},
    };
    // The cases share one dialog and run in order, so each show must also clear what the last one
    // left: the empty list follows the one with eight rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.buffer);
        EXPECT_TRUE(DialogShown());
        EXPECT_EQ(VisibleRows(), c.rows);
        // The first radio button is checked even when the list is empty and the button itself is
        // hidden.
        EXPECT_THAT(CheckedRows(), ElementsAre(0));
        EXPECT_EQ(std::u16string(dialog->HeaderForTesting()->GetWindowText()), u"Invite Ann to");
        // Each case with rows has at least two, so row 1 can be compared; it is also the row that
        // carries the long game text.
        if (!c.rows.empty()) {
            EXPECT_EQ(std::u16string(dialog->RadioForTesting(1)->GetWindowText()),
                      c.buffer.games[1].GetText<InviteGameRecord::RoomText>());
            EXPECT_EQ(std::u16string(dialog->LabelForTesting(1)->GetWindowText()),
                      c.buffer.games[1].GetText<InviteGameRecord::GameText>());
        }
        const std::vector<win::WindowPosRecord> placed = win::TakeWindowPosCalls();
        // Show discards earlier positioning calls, so this proves that one show sizes the dialog
        // exactly once.
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].window, dialog->DialogForTesting()->GetHWND());
        EXPECT_EQ(placed[0].width, c.width);
        EXPECT_EQ(placed[0].height, c.height);
        EXPECT_TRUE(placed[0].flags & win::SWP_NOMOVE);
    }
}

// Both closing buttons must report alike. With no radio click, the first record is the one
// reported.
TEST_F(InviteGameListDlgTest, RadioClicksSelectAndEitherButtonReportsTheSelectedRecordAndHides) {
    ASSERT_TRUE(dialog->Initialize(frame));
    const InviteGameBuffer buffer = Buffer(3, 3);
    for (uint32_t button : {100u, 101u}) {
        SCOPED_TRACE(button);
        chosen.records.clear();
        Show(buffer);
        EXPECT_TRUE(Click(dialog->ButtonForTesting(button)));
        // Compares addresses: the sink gets a pointer into the buffer passed to ShowDialog.
        EXPECT_THAT(chosen.records, ElementsAre(&buffer.games[0]));
        EXPECT_FALSE(DialogShown());
    }
    chosen.records.clear();
    Show(buffer);
    EXPECT_TRUE(Click(dialog->RadioForTesting(2)));
    EXPECT_THAT(CheckedRows(), ElementsAre(2));
    EXPECT_EQ(dialog->SelectedIndexForTesting(), 2u);
    EXPECT_FALSE(Click(dialog->RadioForTesting(5)));  // a hidden row takes no click
    // The refused click on row 5 must not have moved the selection away from row 2.
    EXPECT_TRUE(Click(dialog->ButtonForTesting(100)));
    EXPECT_THAT(chosen.records, ElementsAre(&buffer.games[2]));
}

// Separates two ways of being hidden: a hall hide is undone by the next hall show, while the close
// box or a closing button holds until the next ShowDialog.
TEST_F(InviteGameListDlgTest, ClosedByTheUserOrFinishedItStaysHiddenUntilTheNextShow) {
    ASSERT_TRUE(dialog->Initialize(frame));
    const InviteGameBuffer buffer = Buffer(2, 2);
    // Before any show the hall's show brings nothing up.
    HallShows();
    EXPECT_FALSE(DialogShown());

    Show(buffer);
    HallHides();
    EXPECT_FALSE(DialogShown());
    HallShows();
    EXPECT_TRUE(DialogShown());

    // The close box only hides: the dialog is kept (answer 0) and the hall's show leaves it hidden.
    Deliver([&] { EXPECT_TRUE(bantry::CloseByUser(dialog->DialogForTesting())); });
    EXPECT_EQ(State(dialog->DialogForTesting()).closeAnswer, 0);
    EXPECT_FALSE(DialogShown());
    HallShows();
    EXPECT_FALSE(DialogShown());
    // A new ShowDialog lifts the user's close, even with the same buffer.
    Show(buffer);
    EXPECT_TRUE(DialogShown());

    // A button finishes it as the close box does: the hall's show does not bring the finished
    // dialog back to be chosen from again.
    EXPECT_TRUE(Click(dialog->ButtonForTesting(100)));
    HallShows();
    EXPECT_FALSE(DialogShown());
    // Restore takes the same path as show, so it must not revive a finished dialog either.
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnRestore); });
    EXPECT_FALSE(DialogShown());
    // Only the one button click reported a record; closing by the box and the hall's events
    // reported none.
    EXPECT_EQ(chosen.records.size(), 1u);
}

TEST_F(InviteGameListDlgTest, ColoursFollowTheSkinAtStartAndOnChange) {
    // Set before Initialize, so the first expectations cover the colours picked up while building
    // rather than a change event.
    colours.SetColour(0x000000);
    ASSERT_TRUE(dialog->Initialize(frame));
    auto radioText = [&] { return State(dialog->RadioForTesting(4)).stateColours[1][0]; };
    auto labelText = [&] { return State(dialog->LabelForTesting(4)).stateColours[0][0]; };
    EXPECT_EQ(radioText(), colours.AdjustColor(0x301C00, 0));
    EXPECT_EQ(labelText(), colours.AdjustColor(0x9A6811, 0));
    // Taken after Initialize, which already repaints the header once, so that only the repaint
    // caused by the change is counted.
    const int repaints = State(dialog->HeaderForTesting()).repaints;

    Deliver([&] { colours.SetColour(0x0000FF); });
    EXPECT_EQ(radioText(), colours.AdjustColor(0x301C00, 0));
    // The hover state, number 2, must carry the same text colour as the normal state.
    EXPECT_EQ(State(dialog->RadioForTesting(4)).stateColours[2][0], radioText());
    EXPECT_EQ(labelText(), colours.AdjustColor(0x9A6811, 0));
    EXPECT_EQ(State(dialog->HeaderForTesting()).stateColours[0][0], labelText());
    EXPECT_EQ(State(dialog->HeaderForTesting()).repaints, repaints + 1);
    // Guards the comparisons above: they would also hold if the adjustment simply returned the
    // base colour.
    EXPECT_NE(radioText(), 0x301C00u);
}

// With the controls gone, building stops at the dialog itself. Initialize reports failure, and
// ShowDialog then returns without touching rows that were never made.
TEST_F(InviteGameListDlgTest, WithoutTheHallsControlsNothingIsShown) {
    ui.Uninstall(Hall().Context(), Hall().Objects());
    EXPECT_FALSE(dialog->Initialize(frame));
    const InviteGameBuffer buffer = Buffer(2, 2);
    Deliver([&] { dialog->ShowDialog(&buffer); });
    EXPECT_EQ(dialog->DialogForTesting(), nullptr);
    // Puts the services back so that the Uninstall in TearDown has something to remove.
    ui.Install(Hall().Context(), Hall().Objects());
}

// Needs no fixture, since it looks only at the layout of the interfaces. It pins the order of
// their virtual methods, which callers going through the table depend on.
TEST(InviteGameListDlgSlots, TheDialogKeepsHideAfterTheHook) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using D = IInviteGameListDlg;
    testkit::ExpectOwnOperationsThenHook(&D::OnRegister, &D::Initialize, &D::Uninitialize, &D::ShowDialog);
    // HideDialog has its own check because it is not in the run of operations compared above.
    EXPECT_EQ(testkit::SlotOf(&D::HideDialog), testkit::AfterDestructor(10));
    testkit::ExpectEventOperations(&IInviteGameListDlgEvent::OnGameChosen);
}

}  // namespace
