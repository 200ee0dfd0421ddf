/*
 * Drives the real CSNSMainUI, and in the last test CSNSUIManager, against a fake hall, a fake
 * widget library and recording fakes of the objects the panel works with. The fixture registers a
 * factory per class id, so what the panel asks for by id is mostly a fixture member whose counters
 * and lists the tests read afterwards. A test initialises the panel, fires hall, header, menu,
 * view or broadcast events at it and compares what reached the fakes. Those fakes outlive repeated
 * Init rounds within a test, so their counts add up unless cleared. TearDown ends each test with
 * leak checks.
 */
#include "socialui/panel/CSNSMainUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/lmstring/LMString.h"
#include "platform/skenna/CMultiListPageStyle.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "social/testing/FakeSNSPlaymate.h"
#include "social/testing/FakeSocialObjects.h"
#include "socialui/panel/CSNSUIManager.h"
#include "socialui/testing/FakeGameListTips.h"

namespace {

using socialtesting::FakeGroup;
using testing::NiceMock;
using testing::Return;

// Joins menu and event source in one base, so that a single object can take the panel's calls and
// also fire rank changes at it through its producer.
class IRankWithProducer : public ISNSRankMenu, public IEventProducer {};
// Records rectangles and looks in call order. Nothing is dropped as a duplicate, so a look the
// panel sets twice shows up as two entries.
class FakeRank final : public testkit::FakeProducerObject<IRankWithProducer, kSNSRankMenuClassId> {
public:
    bool Initialize(ISkinWindow*, ISNSRelationshipManager*) override { return true; }
    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) override { rects.push_back({l, t, r, b}); }
    void SetLookState(int32_t state) override { looks.push_back(state); }
    std::vector<RECT> rects;
    std::vector<int32_t> looks;
};

class ITipsWithProducer : public ISNSGameListTips, public IEventProducer {};
// Counts hides only; the tests fire game-link clicks through its producer.
class FakeTips final : public testkit::FakeProducerObject<ITipsWithProducer, kSNSGameListTipsClassId> {
public:
    bool Initialize(ISkinDlg*, ISNSCrossQuery*) override { return true; }
    void ShowTips(ISNSPlaymate*, int32_t, int32_t) override {}
    void HideTips() override { ++hides; }
    int32_t hides = 0;
};

// Keeps the two ways of hiding the card in separate counters: the unconditional hide expected on
// the user's close, and the one that spares a hovered card, expected on strip clicks, removals and
// broadcasts.
class FakePane final : public testkit::FakeObject<IPlaymateInfoPanelDisplay, kPlaymateInfoPaneDisplayClassId> {
public:
    bool Initialize(HWND, ISkinDlg*, ISNSGameProxy*) override { return true; }
    void Uninitialize() override {}
    void ShowPlaymateInfo(ISNSPlaymate*, int32_t, int32_t, int32_t) override {}
    void RefreshPlaymateInfo(ISNSPlaymate*) override {}
    void HideBriefPanel() override { ++hides; }
    uint32_t GetShownUin() override { return 0; }
    void HideBriefPanelIfMouseAway() override { ++hidesIfAway; }
    int32_t hides = 0, hidesIfAway = 0;
};

// Stands in for the friend picker. A load of the friend groups is the sign that the panel opened
// it, a hide that the panel closed it.
class FakePicker final : public testkit::FakeObject<ISNSTelluFriendsDlg, kSNSTelluFriendsDlgClassId> {
public:
    bool Initialize(HWND, ISNSRelationshipManager*, ISNSTelluFriendProvider*) override { return true; }
    void Uninitialize() override { ++uninitialized; }
    void LoadFriendGroups() override { ++loads; }
    void HideDialog() override { ++hides; }
    int32_t loads = 0, hides = 0, uninitialized = 0;
};

class IViewWithProducer : public IPlaymataListView, public IEventProducer {};
// One instance stands for one group page. Its Initialize gives the answer fixed at construction,
// which is how a test makes a chosen page fail.
class FakeView final : public testkit::FakeProducerObject<IViewWithProducer, kPlaymataListViewClassId> {
public:
    explicit FakeView(bool answer, ISkinList* list) : answer(answer), list(list) {}
    bool Initialize(ISkinMultiList*, int32_t index, ISNSCrossQuery*, ISNSContextMenu*, ISNSGameListTips*,
                    IPlaymateInfoPanelDisplay*, ISNSGameProxy*) override {
        group = index;
        return answer;
    }
    void Refresh() override {}
    // The same list control serves every view of a test, so repaints asked of several views add up
    // on one control.
    ISkinList* GetListControl() override { return list; }
    void SetRankType(int32_t kind) override { ranks.push_back(kind); }
    bool answer;
    ISkinList* list;
    int32_t group = -1;
    std::vector<int32_t> ranks;
};

class MainUITest : public HallTest {
protected:
    // Installs the UI services before anything creates a control, registers the factories before
    // the panel is made, and leaves the panel created but not initialised, so that each test picks
    // its own starting conditions.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        lmstring::SetString(38004, u"My friends");
        lmstring::SetString(589, u"VIP friends");
        lmstring::SetString(40961, u"More");
        RegisterModuleClass<CSNSMainUI>(kSNSMainUIClassId);
        RegisterModuleClass<CSNSUIManager>(kSNSUIManagerClassId);
        // This factory and the similar ones below hand out a fixture member, not a new object. A
        // second Init therefore meets the same fake with its earlier counts.
        RegisterModuleClass(kSNSRankMenuClassId, [this] { return static_cast<IObject*>(&rank); });
        RegisterModuleClass(kSNSGameProxyClassId, [this] { return proxy.Create(); });
        RegisterModuleClass(kPlaymateInfoPaneDisplayClassId, [this] { return static_cast<IObject*>(&pane); });
        RegisterModuleClass(kSNSContextMenuClassId, [this] { return static_cast<IObject*>(&menu); });
        RegisterModuleClass(kSNSGameListTipsClassId, [this] { return static_cast<IObject*>(&tips); });
        RegisterModuleClass(kSNSTelluFriendsDlgClassId, [this] { return static_cast<IObject*>(&picker); });
        RegisterModuleClass(kPlaymataListViewClassId, [this] {
            // The size is read before the new view is added, so failingView is a zero-based index:
            // with 1, the first view succeeds and the second refuses. The refusing view is stored
            // too, so views can hold one more than the panel keeps.
            const bool answer = views.size() != failingView;
            views.push_back(std::make_unique<FakeView>(answer, list));
            // The step through ILogicObject fixes which base path leads to the IObject pointer
            // that is handed out.
            return static_cast<IObject*>(static_cast<ILogicObject*>(views.back().get()));
        });
        ON_CALL(own, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &own);
        Deliver([&] {
            // Made through the factory like a real control, because State needs a control the fake
            // library knows. The fixture holds it through listObject and gives it back in
            // TearDown; list is only another view of the same object.
            listObject = ui.Factory().CreateUIObject(nullptr, kBantryModuleName, kSkinListClassId);
            list = dynamic_cast<ISkinList*>(listObject);
        });
        query.relationshipManager = &relationships;
        // The order matters: index 0 is the friends group, whose view is the one that rank changes
        // re-sort.
        relationships.indexed = {&friends, &strangers, &blacklist};
        hall = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 0, 0, 1000, 700, nullptr);
        panel = Create<CSNSMainUI>(kSNSMainUIClassId);
        ASSERT_NE(panel, nullptr);
    }
    // Styles, the relationship sink and page styles must be gone after Uninitialize alone, so they
    // are checked while the panel object still exists. Controls are counted only after the panel
    // and the list are released and the factory's deferred releases are flushed; an earlier count
    // could still include waiting ones.
    void TearDown() override {
        // Several tests have already uninitialised the panel here, and the manager test never
        // initialised it, so Uninitialize has to accept both states.
        panel->Uninitialize();
        EXPECT_TRUE(ui.Styles().Registered().empty());
        EXPECT_EQ(relationships.producer.SinkCount(), 0u);
        EXPECT_EQ(skenna::LivePageStyleCount(), 0u);
        Release(panel);
        ui.Factory().ReleaseUIObject(listObject, 0);
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        skenna::ClearFilledPages();
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    // Runs with a valid parent window and hands back the panel's own answer, so that tests can
    // expect failure as well as success.
    bool Init() {
        bool made = false;
        Deliver([&] { made = panel->Initialize(hall, &query, &tellu); });
        return made;
    }
    void Show() {
        Deliver([&] { panel->ShowPanel(true); });
    }
    // Dereferences the lookup at once, so the control must exist: after an Init that stopped
    // early, check the pointer before asking for its state.
    bantry::SkinState& State(ISkinWindow* control) { return *bantry::StateOf(control); }
    // Needs a dialog, so it can be used only once Initialize has got as far as making one.
    bool Shown() { return panel->DialogForTesting()->IsWindowVisible() != 0; }
    // Takes the event as a member pointer, so that show, hide and restore all go through the
    // producer the hall publishes them on.
    void HallDoes(void (IVisibleControllerEvent::*event)()) {
        Deliver([&] { Producer(kVisibleControllerEventId).Fire(event); });
    }
    // Returns captions in page order, which lets a test look at the last page with back().
    std::vector<std::u16string> CaptionsOfPages() {
        std::vector<std::u16string> captions;
        for (const auto& page : State(panel->MultiListForTesting()).pages) captions.push_back(page.caption);
        return captions;
    }

    bantry::UiServices ui;
    // Declared ahead of the fakes that receive it by reference: members are constructed in
    // declaration order and destroyed in reverse, so it outlives them.
    socialtesting::CallJournal calls;
    socialtesting::FakeSNSGameProxy proxy{calls};
    socialtesting::FakeCrossQuery query{calls};
    socialtesting::FakeTelluFriendProvider tellu{calls};
    socialtesting::FakeRelationships relationships;
    FakeGroup friends{1, u"Friends"}, strangers{2, u"Strangers"}, blacklist{3, u"Blacklist"};
    NiceMock<MockIdentoManager> own;
    FakeSelfVipInfoHelper vip;
    FakeRank rank;
    FakeTips tips;
    FakePane pane;
    socialuitesting::FakeContextMenu menu;
    FakePicker picker;
    std::vector<std::unique_ptr<FakeView>> views;
    // SIZE_MAX is an index the number of views never reaches, so by default no view fails.
    size_t failingView = SIZE_MAX;
    IObject* listObject = nullptr;
    ISkinList* list = nullptr;
    HWND hall = nullptr;
    CSNSMainUI* panel = nullptr;
};

TEST_F(MainUITest, InitializeBuildsTheHiddenPanelWithItsStripChooserAndVipBar) {
    LoadConfig(u"[FriendRelation]\nVipTextForFriendPanel=Friends of VIPs\n");
    ASSERT_TRUE(Init());
    bantry::SkinState& dialog = State(panel->DialogForTesting());
    EXPECT_EQ(dialog.text, u"My friends");
    EXPECT_EQ(dialog.style, 0x02020000u);
    EXPECT_EQ(RectWidth(dialog.rect), 260);
    // Width may range from 260 to 300 and height from 350 to 600; the panel starts at its smallest
    // width.
    EXPECT_EQ(dialog.minTrack, std::make_pair(260, 350));
    EXPECT_EQ(dialog.maxTrack, std::make_pair(300, 600));
    // at() throws when nothing was recorded under that number, so this checks that the call was
    // made as well as its arguments.
    EXPECT_EQ(dialog.numbered.at(26), (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(Shown());
    bantry::SkinState& frame = State(panel->FrameForTesting());
    EXPECT_EQ(frame.anchors, (std::vector<int32_t>{1, 28, 1, 15}));
    EXPECT_EQ(frame.layoutValue14, 5);
    EXPECT_EQ(frame.skinRows.count(0x11), 1u);
    EXPECT_EQ(State(panel->StripButtonForTesting(2)).anchors, (std::vector<int32_t>{0, 0, 56, 0}));
    EXPECT_EQ(State(panel->StripButtonForTesting(1)).anchors, (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(State(panel->MultiListForTesting()).numbered.at(23), (std::vector<int32_t>{24}));
    ASSERT_EQ(rank.rects.size(), 1u);
    EXPECT_EQ(rank.rects[0].left, 100);
    EXPECT_EQ(rank.rects[0].right, 180);
    // The VIP button stands 16 past the text's measured width (15 characters of 6 pixels).
    EXPECT_EQ(State(panel->VipTextForTesting()).text, u"Friends of VIPs");
    bantry::SkinState& vipButton = State(panel->VipButtonForTesting());
    // With the 90 pixel text the button runs from 106 to 165. A change to the configured text
    // moves both edges.
    EXPECT_EQ(vipButton.rect.left, 90 + 16);
    EXPECT_EQ(vipButton.rect.right, 90 + 75);
    EXPECT_EQ(relationships.producer.SinkCount(), 1u);
}

// The chain stops at the first failing step; the picker is an extra; the relationship sink is
// added whatever the chain answered.
TEST_F(MainUITest, InitializeStopsAtTheFirstFailingStep) {
    // Even with no dialog made, the sink is attached. Uninitialize must therefore follow a failed
    // Initialize too, or the sink would stay behind and the next round would start with it.
    Deliver([&] { EXPECT_FALSE(panel->Initialize(nullptr, &query, &tellu)); });
    EXPECT_EQ(panel->DialogForTesting(), nullptr);
    EXPECT_EQ(relationships.producer.SinkCount(), 1u);
    panel->Uninitialize();

    proxy.initializeAnswer = false;
    EXPECT_FALSE(Init());
    EXPECT_NE(panel->DialogForTesting(), nullptr);
    EXPECT_EQ(panel->PaneForTesting(), nullptr) << "nothing after the game proxy";
    EXPECT_FALSE(proxy.Live()) << "released again";
    panel->Uninitialize();

    proxy.initializeAnswer = true;
    // Replaces the fixture's factory, so the panel gets null for the picker. Init still has to
    // succeed, unlike with the failing game proxy above.
    RegisterModuleClass(kSNSTelluFriendsDlgClassId, [] { return static_cast<IObject*>(nullptr); });
    EXPECT_TRUE(Init());
    EXPECT_EQ(panel->PickerForTesting(), nullptr);
}

// Pages: one per group and the extra one, built on the first show only; a failing view stops the
// later views and the extra page, and nothing is tried again.
TEST_F(MainUITest, ThePagesAreBuiltOnceWithTheExtraPageOnlyWhenEveryViewWasMade) {
    struct Case {
        size_t groups;
        size_t failing;
        size_t views;
        bool extra;
    };
    // The three rows cover no groups, all views made, and the second of three views failing. In
    // the last, one view is kept, two were constructed, and the third is never asked for.
    for (const Case& c : {Case{0, SIZE_MAX, 0, true}, Case{3, SIZE_MAX, 3, true}, Case{3, 1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.groups) + " groups, view " + std::to_string(c.failing) + " failing");
        // The previous round has uninitialised the panel by now, so dropping the views leaves it
        // holding none of them.
        views.clear();
        skenna::ClearFilledPages();
        failingView = c.failing;
        // The first row empties the list, so growing it again to 3 adds value-initialised entries
        // and not the fixture's groups. Only the number of groups counts in this test.
        relationships.indexed.resize(c.groups);
        ASSERT_TRUE(Init());
        Show();
        // The second show is the point: were the pages built again, the counts of views and filled
        // pages below would grow.
        Show();
        EXPECT_EQ(panel->ViewCountForTesting(), c.views);
        EXPECT_EQ(views.size(), c.failing < c.groups ? c.failing + 1 : c.groups)
            << "no view after the failing one, no retry";
        const auto filled = skenna::FilledPages();
        ASSERT_EQ(filled.size(), c.extra ? 1u : 0u);
        if (c.extra) {
            // The extra page is recorded with the number of groups, 0 or 3, which puts it behind
            // the group pages.
            EXPECT_EQ(filled[0].second, static_cast<int32_t>(c.groups));
            EXPECT_EQ(CaptionsOfPages().back(), u"More");
        }
        panel->Uninitialize();
    }
}

// The close box only hides; after it the hall's show leaves the panel hidden until ShowPanel. A
// hide by the hall is undone by its show, which puts the panel on top.
TEST_F(MainUITest, TheUsersCloseKeepsThePanelHiddenThroughTheHallsShow) {
    ASSERT_TRUE(Init());
    HallDoes(&IVisibleControllerEvent::OnShow);
    EXPECT_FALSE(Shown()) << "not shown before the first ShowPanel";
    Show();
    EXPECT_TRUE(Shown());
    // An ASSERT inside the lambda leaves only the lambda; the test body goes on after it.
    Deliver([&] { ASSERT_TRUE(bantry::CloseByUser(panel->DialogForTesting())); });
    EXPECT_FALSE(Shown());
    EXPECT_EQ(State(panel->DialogForTesting()).closeAnswer, 0);
    // Exact totals since the fixture was set up, so they also show that neither initialising nor
    // the first show hid the picker or the card.
    EXPECT_EQ(picker.hides, 1);
    EXPECT_EQ(pane.hides, 1);
    // The hall's show must tell a panel the user closed from one the hall itself hid. Only the
    // latter may come back, as the steps from the next Show on demonstrate.
    HallDoes(&IVisibleControllerEvent::OnShow);
    EXPECT_FALSE(Shown());
    Show();
    HallDoes(&IVisibleControllerEvent::OnHide);
    EXPECT_FALSE(Shown());
    // The restore event is what brings the panel back here, whereas the steps above used the show
    // event.
    HallDoes(&IVisibleControllerEvent::OnRestore);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(win::IsWindowTopMost(panel->DialogForTesting()->GetHWND()));
}

// The chooser's look over header events: (event, flag) in order, the looks set.
TEST_F(MainUITest, TheChoosersLookFollowsTheHeaderEvents) {
    using E = bantry::HeaderEvent;
    struct Step {
        E event;
        int32_t flag;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<int32_t> looks;
    };
    // Looks are 0 normal, 1 hover, 2 selected and 3 open. Only changes are recorded. In the row
    // without a note, selecting with flag 0 gives 2 and selecting with flag 1 returns to 0; in the
    // last row, expanding with flag 1 changes nothing, so only the hover's 1 is recorded.
    const std::vector<Case> cases = {
        {{{E::kHover, 0}, {E::kLeave, 0}}, {1, 0}},                      // header flag -1: leave to normal
        {{{E::kExpand, 0}, {E::kHover, 0}, {E::kLeave, 0}}, {3, 1, 3}},  // expanded with flag 0: back to open
        {{{E::kHover, 1}}, {}},                                          // flag -1 and already normal
        {{{E::kExpand, 0}, {E::kHover, 1}}, {3}},                        // already open
        {{{E::kSelect, 0}, {E::kHover, 0}, {E::kLeave, 0}}, {2}},        // selected ignores hover
        {{{E::kSelect, 0}, {E::kSelect, 1}}, {2, 0}},
        {{{E::kExpand, 1}, {E::kHover, 0}, {E::kLeave, 1}}, {1}},  // leave only with flag 0
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared before Init, so a look set during initialisation would fail the case that
        // expects none.
        rank.looks.clear();
        // A fresh Init per case resets the remembered header flag and look; without it one case
        // would start from the state the last one left.
        ASSERT_TRUE(Init());
        for (const Step& step : cases[i].steps)
            Deliver([&] { bantry::FireHeaderEvent(panel->MultiListForTesting(), step.event, 0, step.flag); });
        EXPECT_EQ(rank.looks, cases[i].looks);
        panel->Uninitialize();
    }
    ASSERT_TRUE(Init());
    // The hovers of the cases above have already counted on this shared fake, so only the
    // difference is compared.
    const int32_t hides = tips.hides;
    Deliver([&] { bantry::FireHeaderEvent(panel->MultiListForTesting(), E::kHover, 0, 0); });
    EXPECT_EQ(tips.hides, hides + 1) << "a hover hides the game-list tip";
}

TEST_F(MainUITest, TheHeaderLayoutPlacesTheChooserAtTheHeadersRight) {
    ASSERT_TRUE(Init());
    State(panel->MultiListForTesting()).headerRect = RECT{10, 40, 250, 65};
    Deliver([&] { bantry::LayOutHeader(panel->MultiListForTesting(), 1, 2, 3, 4, 5); });
    // The first rectangle comes from Initialize, the second from this layout.
    ASSERT_EQ(rank.rects.size(), 2u);
    // The chooser ends at the header's right edge, 250, and is 91 wide, so it starts at 159.
    // Vertically it sits 5 above the header: 40 becomes 35 and 65 becomes 60.
    EXPECT_EQ(rank.rects[1].left, 159);
    EXPECT_EQ(rank.rects[1].top, 35);
    EXPECT_EQ(rank.rects[1].right, 250);
    EXPECT_EQ(rank.rects[1].bottom, 60);
}

TEST_F(MainUITest, StripButtonsLinksRowsGamesRanksMovesAndBroadcastsGoWhereTheyBelong) {
    ASSERT_TRUE(Init());
    Show();
    ASSERT_EQ(views.size(), 3u);
    // The settings button runs the setting page; the friends button opens the picker with groups.
    Deliver([&] { ASSERT_TRUE(bantry::Click(panel->StripButtonForTesting(1))); });
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://selfsetting:7");
    Deliver([&] { ASSERT_TRUE(bantry::Click(panel->StripButtonForTesting(2))); });
    EXPECT_EQ(picker.loads, 1);
    // The pages are already built, so emptying the groups now affects the picker's check and
    // leaves the three views in place for the steps below.
    relationships.indexed.clear();
    Deliver([&] { ASSERT_TRUE(bantry::Click(panel->StripButtonForTesting(2))); });
    EXPECT_EQ(picker.loads, 1) << "no groups: nothing";
    // Three strip clicks have happened, and the total is three, the click that opened nothing
    // included.
    EXPECT_EQ(pane.hidesIfAway, 2 + 1);

    // The VIP button and the VIP text.
    vip.texts["GetNewPayURL"] = u"https://pay.example/vip";
    vip.texts["GetVipFriendURL"] = u"https://pay.example/friends";
    Deliver([&] { ASSERT_TRUE(bantry::Click(panel->VipButtonForTesting())); });
    Deliver([&] { ASSERT_TRUE(bantry::Click(panel->VipTextForTesting())); });
    EXPECT_EQ(vip.commands, (std::vector<std::u16string>{u"https://pay.example/vip", u"https://pay.example/friends"}));

    // A selected row with a game and a game link join the game.
    socialtesting::FakeSNSPlaymate playing{20001, u"Ann"};
    playing.online = playing.hasGame = true;
    relationships.playmates[20001] = &playing;
    Deliver([&] { views[0]->producer.Fire(&IPlaymataListViewEvent::OnPlaymateSelected, 20001u); });
    // No playmate is registered under 999, so this selection must join nothing. The count of two
    // below covers the row of 20001 and the game link.
    Deliver([&] { views[0]->producer.Fire(&IPlaymataListViewEvent::OnPlaymateSelected, 999u); });
    GameStatusDetail detail;
    detail.data()[11] = 4;  // the state kind of its entry
    Deliver([&] { tips.producer.Fire(&ISNSGameListTipsEvent::OnGameLinkClicked, &detail); });
    ASSERT_EQ(proxy.joined.size(), 2u);
    EXPECT_EQ(proxy.joined[1].Get<GameStatusEntry::StateKind>(), 4);

    // Only the friends group's ranking re-sorts, on the first view.
    Deliver([&] { rank.producer.Fire(&ISNSRankMenuEvent::OnRankChanged, 2, 3u); });
    Deliver([&] { rank.producer.Fire(&ISNSRankMenuEvent::OnRankChanged, 1, 2u); });
    EXPECT_EQ(views[0]->ranks, (std::vector<int32_t>{2}));
    EXPECT_TRUE(views[1]->ranks.empty());

    // A removal hides the card unless hovered; a move elsewhere leaves it.
    int32_t before = pane.hidesIfAway;
    for (uint16_t to : {uint16_t{2}, uint16_t{0xFFFF}}) {
        UpdateSuccessInfo info;
        info.Set<UpdateSuccessInfo::ToGroup>(to);
        Deliver(
            [&] { relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess, &info); });
    }
    // Of the two deliveries only the one with 0xFFFF, the removal, may hide the card, so together
    // they add exactly one.
    EXPECT_EQ(pane.hidesIfAway, before + 1);

    // Broadcasts 24 and 25 redraw every list; every broadcast hides the card unless hovered.
    before = pane.hidesIfAway;
    const int32_t repaints = State(list).repaints;
    for (uint32_t id : {24u, 25u, 7u})
        Deliver([&] { Producer(kGlobalBroadcastId).Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, id, 0u, 0u, 0u); });
    // All three views return the same list, so one broadcast adds 3 repaints. Ids 24 and 25 make
    // 6, and id 7 adds none.
    EXPECT_EQ(State(list).repaints, repaints + 2 * 3);
    EXPECT_EQ(pane.hidesIfAway, before + 3);
}

// The manager makes the panel on the first show, keeps it even when it failed to initialise, and
// answers true in every case.
TEST_F(MainUITest, TheManagerMakesThePanelOnceAndAlwaysAnswersTrue) {
    auto* manager = Create<CSNSUIManager>(kSNSUIManagerClassId);
    ASSERT_NE(manager, nullptr);
    // Nothing is built yet; the panel appears with the first ShowMainPanel. It is a second panel
    // beside the fixture's own, which stays uninitialised in this test.
    EXPECT_TRUE(manager->Initialize(&query, &tellu));
    bool shown = false;
    Deliver([&] { shown = manager->ShowMainPanel(); });
    EXPECT_TRUE(shown);
    ISNSMainUI* made = manager->PanelForTesting();
    ASSERT_NE(made, nullptr) << "kept though the hall has no main window";
    Deliver([&] { shown = manager->ShowMainPanel(); });
    EXPECT_EQ(manager->PanelForTesting(), made);
    manager->CloseMainPanel();
    // Has to take the manager's panel down completely, including the relationship sink that even a
    // failed Initialize attaches; TearDown counts the sinks left.
    manager->Uninitialize();
    EXPECT_EQ(manager->PanelForTesting(), nullptr);
    Release(manager);
}

}  // namespace
