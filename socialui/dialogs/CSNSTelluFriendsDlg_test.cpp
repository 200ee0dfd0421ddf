/*
 * Drives the picker end to end against fakes: a scripted provider feeds it groups, friends and
 * nicks, a fake relationship manager records the moves it asks for, and fake controls, windows and
 * message boxes show the result. SetUp initialises a picker; a typical test then calls Load and
 * clicks rows, presses OK or fires events. TearDown is part of the checking: it uninitialises the
 * picker and expects no sinks, styles, controls or image lists to remain.
 */
#include "socialui/dialogs/CSNSTelluFriendsDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/gdi/ImageList.h"
#include "platform/lmstring/LMString.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSPlaymate.h"
#include "socialui/dialogs/CTelluFriendsListView.h"

namespace {

using socialtesting::FakeGroup;
using socialtesting::FakeSNSPlaymate;
using View = CTelluFriendsListView;

constexpr uint32_t kAnn = 30001, kBo = 30002, kCy = 30003;

// The messenger-friend provider, reporting what the test scripts when asked.
class ScriptedTellu final : public testkit::FakeObject<ISNSTelluFriendProvider, kSNSTelluFriendProviderClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    int32_t GetFriendCount() override { return 0; }
    int32_t GetFriends(int32_t, TelluFriendItem*, int32_t) override { return 0; }
    void EnumerateGroups(ITelluFriendGroupIterator* iterator) override {
        // Recorded even without a script, so a test can see whether the picker registered itself
        // and whether ForgetIterator took it back.
        kept = iterator;
        if (script) script(*iterator);
    }
    void ForgetIterator(ITelluFriendGroupIterator* iterator) override {
        if (iterator == kept) kept = nullptr;
    }
    int32_t OnRegister() override { return 1; }
    std::function<void(ITelluFriendGroupIterator&)> script;
    ITelluFriendGroupIterator* kept = nullptr;  // what a later nick would reach
};

// Two groups; Ann in both, Bo already a friend, Cy in "Work" only.
void TwoGroups(ITelluFriendGroupIterator& it) {
    // The order the picker needs: groups before friends, and nicks once the rows exist, since a
    // nick for an unlisted UIN is ignored.
    it.BeginGroups();
    it.AddGroup(1, u"Family");
    it.AddGroup(2, u"Work");
    it.EndGroups();
    it.BeginFriends();
    it.AddFriend(kAnn, 1);
    it.AddFriend(kBo, 1);
    it.AddFriend(kAnn, 2);
    it.AddFriend(kCy, 2);
    it.EndFriends();
    it.BeginNicks();
    it.SetFriendNick(kAnn, u"Ann", 7);
    it.SetFriendNick(kCy, u"Cy", 3);
    it.EndNicks();
}

// Owns the fakes, which must outlive the picker's use of them because it only borrows the manager
// and provider pointers. One test calls SetUp and TearDown again on the same object, so each run
// has to leave it ready for the next.
class TelluFriendsDlgTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        RegisterModuleClass<CSNSTelluFriendsDlg>(kSNSTelluFriendsDlgClassId);
        RegisterModuleClass<CTelluFriendsListView>(kTelluFriendsListViewClassId);
        // Must precede Initialize, which reads the caption and the button text while it builds the
        // dialog.
        for (auto [id, text] : std::vector<std::pair<uint32_t, std::u16string>>{
                 {37375, u"Add messenger friends"}, {37376, u"OK"}, {36962, u"Not connected"}})
            lmstring::SetString(id, text);
        // The members survive a repeated SetUp, so recorded moves, batch counts and group
        // membership are put back to their starting values by hand.
        friends.members = {&bo};
        relationships.moves.clear();
        relationships.batchBegins = relationships.batchEnds = 0;
        // Group 1 is the target of the picker's moves; with Bo as its only member, his rows start
        // checked and locked.
        relationships.groups[1] = &friends;
        relationships.indexed = {&friends};
        tellu.script = TwoGroups;
        frame = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 100, 50, 600, 500, nullptr);
        picker = Create<CSNSTelluFriendsDlg>(kSNSTelluFriendsDlgClassId);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->Initialize(frame, &relationships, &tellu));
    }
    void TearDown() override {
        // Explicit, so the style and sink checks below see the effect of Uninitialize itself and
        // not of the destructor.
        picker->Uninitialize();
        EXPECT_TRUE(ui.Styles().Registered().empty());
        EXPECT_EQ(relationships.producer.SinkCount(), 0u);
        Release(picker);
        // Deferred releases have to run before the live controls are counted.
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        EXPECT_EQ(gdi::LiveImageListCount(), 0u);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        skenna::ClearBoxes();
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    void Load() {
        Deliver([&] { picker->LoadFriendGroups(); });
    }
    View* Page(uint8_t group) { return dynamic_cast<View*>(picker->PageForTesting(group)); }
    // checked, locked of a UIN's row on a group's page; "none" when not listed.
    std::string RowOf(uint8_t group, uint32_t uin) {
        const View::Row* row = Page(group) ? Page(group)->RowForTesting(uin) : nullptr;
        if (!row) return "none";
        return std::string(row->checked ? "checked" : "unchecked") + (row->locked ? " locked" : "");
    }
    // The page and the row must exist, as both are dereferenced. The result says the click
    // arrived, not that the row changed: a click on Bo's locked row also returns true.
    bool ClickRow(uint8_t group, uint32_t uin) {
        bool clicked = false;
        Deliver([&] {
            clicked = bantry::ClickListItem(Page(group)->GetSkinList(), Page(group)->RowForTesting(uin)->row, false);
        });
        return clicked;
    }
    void PressOk() {
        Deliver([&] { ASSERT_TRUE(bantry::Click(picker->OkForTesting())); });
    }
    bool Shown() { return picker->DialogForTesting()->IsWindowVisible() != 0; }
    void HallDoes(void (IVisibleControllerEvent::*event)()) {
        Deliver([&] { Producer(kVisibleControllerEventId).Fire(event); });
    }
    std::vector<uint32_t> SentUins() {
        std::vector<uint32_t> uins;
        for (const auto& move : relationships.moves) uins.push_back(move.uin);
        return uins;
    }

    bantry::UiServices ui;
    FakeSNSPlaymate bo{kBo, u"Bo"};
    FakeGroup friends{1, u"Playmates"};
    socialtesting::FakeRelationships relationships;
    ScriptedTellu tellu;
    HWND frame = nullptr;
    CSNSTelluFriendsDlg* picker = nullptr;
};

// Before any enumeration the dialog exists but stays hidden, with one sink on the relationship
// manager. A second picker then gets each of the three arguments as null in turn, and each call
// must be refused.
TEST_F(TelluFriendsDlgTest, InitializeBuildsTheDialogAndNeedsAllThree) {
    bantry::SkinState& dialog = *bantry::StateOf(picker->DialogForTesting());
    EXPECT_EQ(dialog.text, u"Add messenger friends");
    EXPECT_EQ(dialog.parent, frame);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bantry::StateOf(picker->OkForTesting())->controlId, CSNSTelluFriendsDlg::kOkButtonId);
    EXPECT_EQ(bantry::StateOf(picker->OkForTesting())->text, u"OK");
    EXPECT_EQ(relationships.producer.SinkCount(), 1u);

    auto* other = Create<CSNSTelluFriendsDlg>(kSNSTelluFriendsDlgClassId);
    EXPECT_FALSE(other->Initialize(frame, nullptr, &tellu));
    EXPECT_FALSE(other->Initialize(frame, &relationships, nullptr));
    EXPECT_FALSE(other->Initialize(nullptr, &relationships, &tellu));
    Release(other);
}

TEST_F(TelluFriendsDlgTest, AnEnumerationMakesAPagePerGroupWithCheckedAndLockedRows) {
    Load();
    auto& pages = bantry::StateOf(picker->MultiListForTesting())->pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].caption, u"Family");
    EXPECT_EQ(pages[1].caption, u"Work");
    EXPECT_EQ(pages[0].control, static_cast<ISkinWindow*>(Page(1)->GetSkinList()));
    // Group number and page index differ: group 2 was the second page added, so its index is 1.
    EXPECT_EQ(Page(2)->GetGroupIndex(), 1);
    EXPECT_EQ(RowOf(1, kAnn), "unchecked");
    EXPECT_EQ(RowOf(1, kBo), "checked locked");
    EXPECT_EQ(RowOf(1, kCy), "none");
    EXPECT_EQ(RowOf(2, kAnn), "unchecked");
    EXPECT_EQ(RowOf(2, kCy), "unchecked");
    // A nick fills the row on every page listing the UIN.
    ISkinList* family = Page(1)->GetSkinList();
    ISkinList* work = Page(2)->GetSkinList();
    EXPECT_EQ(std::u16string(family->GetItemText(Page(1)->RowForTesting(kAnn)->row, 2)), u"Ann");
    EXPECT_EQ(std::u16string(work->GetItemText(Page(2)->RowForTesting(kAnn)->row, 2)), u"Ann");
    EXPECT_EQ(Page(2)->RowForTesting(kCy)->faceImage, 3u);
    // The rows show their check images from the page's image list.
    const auto& images = bantry::StateOf(static_cast<ISkinWindow*>(family))->itemImages;
    EXPECT_EQ(bantry::StateOf(static_cast<ISkinWindow*>(family))->imageList, Page(1)->ImagesForTesting());
    EXPECT_EQ(images.at({Page(1)->RowForTesting(kBo)->row, 0}), View::kLockedChecked);
    EXPECT_EQ(bantry::StateOf(static_cast<ISkinWindow*>(family))->columns, u"A,25,B,30,C,150");
    EXPECT_TRUE(Shown());

    // A click toggles an unlocked row and leaves a locked one.
    ASSERT_TRUE(ClickRow(1, kAnn));
    EXPECT_EQ(RowOf(1, kAnn), "checked");
    // images refers to the live state of the list, so it already shows the click just made.
    EXPECT_EQ(images.at({Page(1)->RowForTesting(kAnn)->row, 0}), View::kChecked);
    ASSERT_TRUE(ClickRow(1, kBo));
    EXPECT_EQ(RowOf(1, kBo), "checked locked");
    ASSERT_TRUE(ClickRow(1, kAnn));
    EXPECT_EQ(RowOf(1, kAnn), "unchecked");
}

// The provider keeps the picker for later nicks; once uninitialised the picker is no longer kept
// and asks for nothing more.
TEST_F(TelluFriendsDlgTest, UninitializeMakesTheProviderForgetThePicker) {
    Load();
    EXPECT_EQ(tellu.kept, static_cast<ITelluFriendGroupIterator*>(picker));
    picker->Uninitialize();
    EXPECT_EQ(tellu.kept, nullptr);
    // This Load reaches the picker but not the provider, because Uninitialize cleared its pointer;
    // kept stays null.
    Load();
    EXPECT_EQ(tellu.kept, nullptr);
}

// Bad reports are mixed with good ones, so the test also shows that the rest is still taken: one
// page, a row for Ann and none for Cy.
TEST_F(TelluFriendsDlgTest, BadReportsAddNoPageAndNoRow) {
    const std::u16string longName(60, u'x');
    tellu.script = [&](ITelluFriendGroupIterator& it) {
        it.AddGroup(1, u"Family");
        it.AddGroup(1, u"Family again");  // already paged
        it.AddGroup(3, nullptr);          // no name
        it.BeginFriends();
        it.AddFriend(kAnn, 1);
        it.AddFriend(kCy, 9);  // a group without a page
        it.EndFriends();
        it.SetFriendNick(kAnn, longName.c_str(), 1);
        it.SetFriendNick(kCy, nullptr, 1);
    };
    Load();
    EXPECT_EQ(bantry::StateOf(picker->MultiListForTesting())->pages.size(), 1u);
    EXPECT_EQ(Page(3), nullptr);
    EXPECT_EQ(RowOf(1, kCy), "none");
    // Row 0 is Ann's, the only one; of the 60 units reported, the first 39 are kept.
    EXPECT_EQ(std::u16string(Page(1)->GetSkinList()->GetItemText(0, 2)), longName.substr(0, 39));
}

// OK adds the newly checked: the UINs sent and whether they came in one batch.
TEST_F(TelluFriendsDlgTest, OkAddsEachNewlyCheckedFriendOnceBatchedWhenSeveral) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, uint32_t>> clicks;
        std::vector<uint32_t> sent;
        bool batched;
    };
    // Clicks are (group, UIN) pairs. Ann ticked on pages 1 and 2 is one friend, so nothing is
    // batched; Ann and Cy are two, so both moves fall inside one batch. Bo's click changes nothing
    // and sends nothing.
    const std::vector<Case> cases = {
        {"none", {}, {}, false},
        {"one", {{2, kCy}}, {kCy}, false},
        {"several", {{1, kAnn}, {2, kCy}}, {kAnn, kCy}, true},
        {"one on two pages", {{1, kAnn}, {2, kAnn}}, {kAnn}, false},
        {"a locked one is not sent", {{1, kBo}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each case takes that picker down and starts with a
        // fresh one; the last is taken down by gtest.
        TearDown();
        SetUp();
        Load();
        for (auto [group, uin] : c.clicks) ASSERT_TRUE(ClickRow(group, uin));
        PressOk();
        EXPECT_EQ(SentUins(), c.sent);
        for (const auto& move : relationships.moves) {
            EXPECT_EQ(move.from, 0xFFFE);
            EXPECT_EQ(move.to, 1);
            EXPECT_EQ(move.resultOnEntry, -1);
            EXPECT_EQ(move.inBatch, c.batched);
        }
        EXPECT_EQ(relationships.batchBegins, c.batched ? 1 : 0);
        EXPECT_EQ(relationships.batchEnds, c.batched ? 1 : 0);
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(skenna::Boxes().empty());
    }
}

// Five more friends are ticked than one list can hold. Rows are expected in the order they were
// added, so UINs 1 up to kMaxCheckedFriends are sent and the last five are left out. The script
// skips BeginFriends, which adding rows does not need.
TEST_F(TelluFriendsDlgTest, OkSendsAtMostTheLargestNumberOfFriends) {
    tellu.script = [](ITelluFriendGroupIterator& it) {
        it.AddGroup(1, u"Many");
        for (uint32_t uin = 1; uin <= kMaxCheckedFriends + 5; ++uin) it.AddFriend(uin, 1);
        it.EndFriends();
    };
    Load();
    for (uint32_t uin = 1; uin <= kMaxCheckedFriends + 5; ++uin) ASSERT_TRUE(ClickRow(1, uin));
    PressOk();
    ASSERT_EQ(relationships.moves.size(), size_t{kMaxCheckedFriends});
    EXPECT_EQ(relationships.moves.back().uin, kMaxCheckedFriends);
    EXPECT_EQ(relationships.batchBegins, 1);
}

// The fake manager is told to write kUpdateNotSent over the preset result, the one value that
// opens a box. Text 36962 becomes the message, the frame owns it, and 4 is the kind the picker
// asks for.
TEST_F(TelluFriendsDlgTest, AnAddNotSentShowsABoxOverTheParent) {
    relationships.resultWritten = kUpdateNotSent;
    Load();
    ASSERT_TRUE(ClickRow(2, kCy));
    PressOk();
    ASSERT_EQ(skenna::Boxes().size(), 1u);
    EXPECT_EQ(skenna::Boxes()[0].text, u"Not connected");
    EXPECT_EQ(skenna::Boxes()[0].owner, frame);
    EXPECT_EQ(skenna::Boxes()[0].buttons, 4u);
}

// Walks one picker through each way of being hidden. A hall hide is undone by the hall's restore;
// the close box, OK and HideDialog are not, and it takes another Load to show the dialog again.
TEST_F(TelluFriendsDlgTest, TheHallsShowBringsThePickerBackOnlyWhenTheUserDidNotCloseIt) {
    HallDoes(&IVisibleControllerEvent::OnShow);
    EXPECT_FALSE(Shown()) << "before the first enumeration ended";
    Load();
    EXPECT_TRUE(Shown());
    HallDoes(&IVisibleControllerEvent::OnHide);
    EXPECT_FALSE(Shown());
    HallDoes(&IVisibleControllerEvent::OnRestore);
    EXPECT_TRUE(Shown());

    Deliver([&] { EXPECT_TRUE(bantry::CloseByUser(picker->DialogForTesting())); });
    // Zero is the picker's answer to the close query; it hides the dialog itself and keeps the
    // window, so the next Load can show it again.
    EXPECT_EQ(bantry::StateOf(picker->DialogForTesting())->closeAnswer, 0);
    EXPECT_FALSE(Shown());
    HallDoes(&IVisibleControllerEvent::OnShow);
    EXPECT_FALSE(Shown()) << "after the close box";

    Load();
    EXPECT_TRUE(Shown());
    PressOk();
    HallDoes(&IVisibleControllerEvent::OnShow);
    EXPECT_FALSE(Shown()) << "after OK";

    Load();
    EXPECT_TRUE(Shown());
    picker->HideDialog();
    EXPECT_FALSE(Shown());
    HallDoes(&IVisibleControllerEvent::OnShow);
    EXPECT_FALSE(Shown()) << "after the panel closed and took the picker with it";
}

// The positions recorded while Initialize placed the dialog are discarded first, so the last call
// examined comes from EndFriends. The expected corner is worked out separately from the frame's
// client rectangle.
TEST_F(TelluFriendsDlgTest, TheDialogOpensAtTheParentsClientTopRight) {
    (void)win::TakeWindowPosCalls();
    Load();
    POINT corner{0, 0};
    RECT client{};
    ASSERT_TRUE(win::GetClientRect(frame, &client));
    corner.x = client.right;
    ASSERT_TRUE(win::ClientToScreen(frame, &corner));
    const auto calls = win::TakeWindowPosCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().window, picker->DialogForTesting()->GetHWND());
    EXPECT_EQ(calls.back().x, corner.x);
    EXPECT_EQ(calls.back().y, corner.y);
    EXPECT_EQ(calls.back().flags, win::SWP_NOSIZE | win::SWP_NOZORDER);
}

// The picker takes only the UIN from the event; whether Ann is a friend comes from the fake group,
// so she joins it before the event fires. Both pages listing her must follow, and Cy's row must
// not change.
TEST_F(TelluFriendsDlgTest, AnUpdateSuccessChecksAndLocksTheFriendOnEveryPage) {
    Load();
    FakeSNSPlaymate ann{kAnn, u"Ann"};
    friends.members.push_back(&ann);
    UpdateSuccessInfo info;
    info.Set<UpdateSuccessInfo::Uin>(kAnn);
    Deliver([&] { relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess, &info); });
    EXPECT_EQ(RowOf(1, kAnn), "checked locked");
    EXPECT_EQ(RowOf(2, kAnn), "checked locked");
    EXPECT_EQ(RowOf(2, kCy), "unchecked");
    // ann is a local object and friends outlives it, so the pointer is taken out before it
    // dangles.
    friends.members.pop_back();
}

}  // namespace
