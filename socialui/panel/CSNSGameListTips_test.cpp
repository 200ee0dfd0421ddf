/*
 * Drives the game-list tip with a manual clock, a settable pointer and fake social objects, then
 * reads back its window, links and state. The fixture builds a skin dialog from 100,100 to
 * 700,600, sets the tip up on it and parks the pointer at 300,300, inside that dialog. A test
 * fills the game list of Ann or Bo, calls ShowTips and advances the clock through the 500
 * milliseconds the tip waits before it appears. When a list changes under a visible tip, the test
 * fires an event to make the tip read it again.
 */
#include "socialui/panel/CSNSGameListTips.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/WindowTimers.h"
#include "platform/user32/Windows.h"
#include "social/testing/CallJournal.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSPlaymate.h"
#include "social/testing/FakeSocialObjects.h"

namespace {

using Tips = CSNSGameListTips;
using socialtesting::FakeSNSPlaymate;

// Keeps the place text of every clicked entry in order. A null entry is kept as "?", so it shows
// up in the comparison instead of crashing the test.
class ClickSink final : public IEventImpl<ISNSGameListTipsEvent> {
public:
    void OnGameLinkClicked(const GameStatusDetail* entry) override {
        clicked.push_back(entry ? entry->GetText<GameStatusDetail::PlaceText>() : u"?");
    }
    std::vector<std::u16string> clicked;
};

// The fakes are members and the tip is released by hand in TearDown, so whatever the tip borrows
// from them is still alive when it lets go.
class GameListTipsTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // The UI services and the room directory are in place before the tip is initialised,
        // because the tip hooks itself to the directory; TearDown checks that it has unhooked
        // again.
        ui.Install(Hall().Context(), Hall().Objects());
        Hall().Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, &directory);
        RegisterModuleClass<CSNSGameListTips>(kSNSGameListTipsClassId);
        lmstring::SetString(503, u"Playing");
        query.relationshipManager = &relationships;
        for (FakeSNSPlaymate* p : {&ann, &bo}) relationships.playmates[p->uin] = p;
        dialog = dynamic_cast<ISkinDlg*>(ui.Factory().CreateUIObject(nullptr, kBantryModuleName, kSkinDlgClassId));
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->CreateWindowEx(0x10000000, RECT{100, 100, 700, 600}, nullptr, 0), 1);
        tips = Create<CSNSGameListTips>(kSNSGameListTipsClassId);
        ASSERT_TRUE(tips->Initialize(dialog, &query));
        tips->AddEventSink(&clicks, 0);
        // The pointer has to be inside the dialog when the delay ends, or the tip stays invisible.
        win::SetCursorPos(300, 300);
    }
    void TearDown() override {
        // The order counts: the sink comes off while the tip still exists, the tip goes before the
        // dialog it was set up on, and the deferred releases are flushed before the live controls
        // are counted. Without the flush, controls still waiting for release would be counted as
        // leaks.
        tips->RemoveEventSink(&clicks);
        Release(tips);
        ui.Factory().ReleaseUIObject(dialog, 0);
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        EXPECT_EQ(directory.SinkCount(), 0u);
        Hall().Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    ISkinWnd* Window() { return tips->WindowForTesting(); }
    bantry::SkinState* Link(size_t i) { return bantry::StateOf(tips->LinkForTesting(i)); }
    bool Shown() { return Window()->IsWindowVisible() != 0; }
    // The links' texts as shown, hidden ones as "-".
    std::vector<std::u16string> Links() {
        // One text per slot, hidden slots included, so a test sees which slot an entry landed in
        // and not just which texts are visible.
        std::vector<std::u16string> out;
        for (size_t i = 0; i < Tips::kRows; ++i) out.push_back(Link(i)->visible ? Link(i)->text : u"-");
        return out;
    }

    tessaly2::ScopedManualClock clock;
    bantry::UiServices ui;
    hallsvc::CDirTreeModelStandIn directory;
    socialtesting::CallJournal journal;
    socialtesting::FakeCrossQuery query{journal};
    socialtesting::FakeRelationships relationships;
    FakeSNSPlaymate ann{20001, u"Ann"}, bo{20002, u"Bo"};
    ClickSink clicks;
    ISkinDlg* dialog = nullptr;
    CSNSGameListTips* tips = nullptr;
};

// Extended style 0x80080 is WS_EX_LAYERED (0x80000) plus WS_EX_TOOLWINDOW (0x80), and alpha 229 of
// 255 is about 90 percent opaque. The link tops run 30, 48, 66 and so on, up to 30 + 18 * 9 = 192
// for the tenth.
TEST_F(GameListTipsTest, TheWindowIsALayeredToolWindowWithTenLinks) {
    ASSERT_NE(tips->LinkForTesting(9), nullptr);
    EXPECT_EQ(win::LayeredAlphaForTesting(Window()->GetHWND()), 229);
    auto* window = bantry::StateOf(Window());
    EXPECT_EQ(window->extendedStyle, 0x80080u);
    EXPECT_EQ(window->backgroundColour, 0xF9E0BEu);
    EXPECT_EQ(window->skinRows.size(), 3u);
    for (size_t i = 0; i < Tips::kRows; ++i) {
        EXPECT_EQ(Link(i)->controlId, i);
        EXPECT_EQ(Link(i)->rect.top, 30 + 18 * int32_t(i));
        EXPECT_EQ(Link(i)->linkColours, (std::vector<COLORREF>{0xCE4B00, 0xCE4B00, 0xCE4B00}));
    }
    EXPECT_EQ(tips->StateForTesting(), Tips::kHidden);
    // Without a cross query Initialize is refused, and the refused object must still be
    // releasable.
    auto* other = Create<CSNSGameListTips>(kSNSGameListTipsClassId);
    EXPECT_FALSE(other->Initialize(dialog, nullptr));
    Release(other);
}

TEST_F(GameListTipsTest, ShowsAfterHalfASecondAtThePointerWithFreshData) {
    ann.AddGame(u"Room 1", u"Mahjong", u"");
    tips->ShowTips(&ann, 300, 300);
    // The list is asked for at once, during the wait, so that the data can be there when the
    // window opens.
    EXPECT_EQ(query.gameListAsks, std::vector<uint32_t>{20001});
    EXPECT_EQ(tips->StateForTesting(), Tips::kShowPending);
    // 499 and then 1 pin the delay to exactly 500 milliseconds.
    clock->Advance(499);
    EXPECT_FALSE(Shown());
    clock->Advance(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(tips->StateForTesting(), Tips::kShown);
    RECT rect{};
    Window()->GetWindowRect(&rect);
    // One row: 18 + 35 high; the widest text "Mahjong()" or "Room 1()" is 9 characters, 108 at least.
    EXPECT_EQ(rect.left, 315);
    // For the pointer at 300,300 the tip opens 15 pixels to the right and 10 below.
    EXPECT_EQ(rect.top, 310);
    EXPECT_EQ(RectHeight(rect), 53);
    // Nine characters would need 6 * 9 + 10 = 64 pixels, so the minimum of 108 decides here.
    EXPECT_EQ(RectWidth(rect), 108);
}

TEST_F(GameListTipsTest, MovingIntoTheTipCancelsTheHide) {
    ann.AddGame(u"Room 1", u"", u"");
    tips->ShowTips(&ann, 300, 300);
    clock->Advance(500);
    tips->HideTips();
    EXPECT_EQ(tips->StateForTesting(), Tips::kHidePending);
    // After 300 milliseconds the hide is still pending. Entering the tip has to cancel it, since
    // the further 2000 would otherwise run it out.
    clock->Advance(300);
    ASSERT_TRUE(bantry::MoveMouse(Window(), 5, 5));
    clock->Advance(2000);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(tips->StateForTesting(), Tips::kShown);
    // Leaving with the pointer still over the tip keeps it; leaving for elsewhere hides it.
    RECT rect{};
    win::GetWindowRect(Window()->GetHWND(), &rect);
    // A leave event is judged by where the pointer really is: two pixels inside the tip's corner
    // still counts as over it.
    win::SetCursorPos(rect.left + 2, rect.top + 2);
    bantry::LeaveMouse(Window());
    EXPECT_EQ(tips->StateForTesting(), Tips::kShown);
    win::SetCursorPos(10, 10);
    bantry::LeaveMouse(Window());
    clock->Advance(500);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tips->StateForTesting(), Tips::kHidden);
}

TEST_F(GameListTipsTest, SamePlaymateChangesNothingAnotherHidesAtOnce) {
    ann.AddGame(u"Room A", u"", u"");
    bo.AddGame(u"Room B", u"", u"");
    tips->ShowTips(&ann, 300, 300);
    clock->Advance(200);
    tips->ShowTips(&ann, 300, 300);  // still pending: the first timer runs on
    // 200 + 300 makes 500 since the first call. Had the repeated call restarted the wait, the tip
    // would come up at 700 and the next check would fail.
    clock->Advance(300);
    EXPECT_TRUE(Shown());
    tips->ShowTips(&ann, 300, 300);
    EXPECT_EQ(query.gameListAsks.size(), 1u);
    // Another playmate takes a visible tip down immediately, sends its own request and waits the
    // full delay again.
    tips->ShowTips(&bo, 300, 300);
    EXPECT_FALSE(Shown());
    clock->Advance(500);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Links()[0], u"Room B");
    EXPECT_EQ(query.gameListAsks, (std::vector<uint32_t>{20001, 20002}));
    // A null playmate is ignored and the tip for Bo stays up.
    tips->ShowTips(nullptr, 0, 0);
    EXPECT_EQ(tips->StateForTesting(), Tips::kShown);
}

TEST_F(GameListTipsTest, StaysHiddenWhenThePointerLeftTheDialog) {
    ann.AddGame(u"Room 1", u"", u"");
    tips->ShowTips(&ann, 300, 300);
    // 50,50 is outside the dialog, which starts at 100,100. The state still moves on to kShown
    // while the window stays invisible, so the state and the visibility have to be checked
    // separately.
    win::SetCursorPos(50, 50);
    clock->Advance(500);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tips->StateForTesting(), Tips::kShown);
}

// A link keeps the slot of its entry: with the middle entry unnamed, slot 1 is hidden and C stays
// in slot 2. The height counts visible rows only, so that case gives 2 * 18 + 35 = 71, and a list
// without entries gives a window of 0 by 0.
TEST_F(GameListTipsTest, LaysOutRowsWithoutGaps) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::u16string>> games;  // place, name, status
        std::vector<std::u16string> links;
        int32_t height;
        int32_t width;
    };
    const std::u16string h = u"-";
    // The width follows the longer of place and game name, each taken with its bracketed status,
    // even where the link shows the other one. "A very long game name(Busy)" has 21 + 6 = 27
    // characters and needs 172 pixels, although the link reads R(Busy).
    const std::vector<Case> cases = {
        {"room with status", {{u"Room 1", u"Go", u"Play"}}, {u"Room 1(Play)", h, h, h, h, h, h, h, h, h}, 53, 108},
        {"name when no room", {{u"", u"Chess", u""}}, {u"Chess", h, h, h, h, h, h, h, h, h}, 53, 108},
        {"both empty leaves no gap",
         {{u"A", u"", u""}, {u"", u"", u"x"}, {u"C", u"", u""}},
         {u"A", h, u"C", h, h, h, h, h, h, h},
         71,
         108},
        {"wide name",
         {{u"R", u"A very long game name", u"Busy"}},
         {u"R(Busy)", h, h, h, h, h, h, h, h, h},
         53,
         6 * 27 + 10},
        {"no entries", {}, {h, h, h, h, h, h, h, h, h, h}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ann.games.clear();
        for (const auto& g : c.games) ann.AddGame(g[0], g[1], g[2]);
        tips->ShowTips(&bo, 300, 300);  // another playmate first, so that Ann's list is fetched anew
        tips->ShowTips(&ann, 300, 300);
        clock->Advance(500);
        EXPECT_EQ(Links(), c.links);
        RECT rect{};
        Window()->GetWindowRect(&rect);
        EXPECT_EQ(RectHeight(rect), c.height);
        EXPECT_EQ(RectWidth(rect), c.width);
    }
    // The rows that are shown sit 18 pixels apart from y 30.
    EXPECT_EQ(Link(0)->rect.top, 30);
}

TEST_F(GameListTipsTest, AClickAfterAShorterListJoinsOnlyListedGames) {
    ann.AddGame(u"Room 1", u"", u"");
    ann.AddGame(u"Room 2", u"", u"");
    ann.AddGame(u"Room 3", u"", u"");
    tips->ShowTips(&ann, 300, 300);
    clock->Advance(500);
    ASSERT_EQ(Links()[2], u"Room 3");
    // The list shrinks from three games to one under a visible tip. The event carries no data, so
    // the tip has to read the playmate's list again and hide the rows that are gone.
    ann.games.resize(1);
    query.Fire(&ISNSCrossQueryEvent::OnGetGameStatusList, static_cast<const void*>(nullptr));
    EXPECT_EQ(Links()[1], u"-");
    EXPECT_EQ(Links()[2], u"-");
    // A hidden link takes no click, so a row left over from the longer list cannot report a game
    // that is no longer listed.
    EXPECT_FALSE(bantry::Click(tips->LinkForTesting(2)));
    EXPECT_TRUE(bantry::Click(tips->LinkForTesting(0)));
    EXPECT_EQ(clicks.clicked, std::vector<std::u16string>{u"Room 1"});
    // A list whose count word says more than it holds reads ten at most.
    ann.listCount = 500;
    query.Fire(&ISNSCrossQueryEvent::OnGetGameStatusList, static_cast<const void*>(nullptr));
    EXPECT_EQ(Links()[0], u"Room 1");
}

TEST_F(GameListTipsTest, RoomTextsChangingResizesAVisibleTipInPlace) {
    ann.AddGame(u"R", u"", u"");
    tips->ShowTips(&ann, 300, 300);
    clock->Advance(500);
    RECT before{};
    Window()->GetWindowRect(&before);
    // The directory event alone makes the tip read the list again. The new text has 28 characters
    // and its empty brackets count 2 more, which gives 6 * 30 + 10 = 190. The corner stays where
    // it was rather than following the pointer.
    ann.AddGame(u"Second room with a long name", u"", u"");
    directory.FireRoomTextsChanged();
    RECT after{};
    Window()->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(RectHeight(after), 71);
    EXPECT_EQ(RectWidth(after), 6 * 30 + 10);
}

}  // namespace
