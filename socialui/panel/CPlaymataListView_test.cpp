#include "socialui/panel/CPlaymataListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CIconImageListStandIn.h"
#include "platform/hallsvc/CLargeFaceImageListStandIn.h"
#include "platform/harrik/CSNSCellControlStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/FileSystem.h"
#include "social/testing/CallJournal.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "social/testing/FakeSNSPlaymate.h"
#include "social/testing/FakeSocialObjects.h"
#include "socialui/testing/FakeGameListTips.h"
#include "socialui/testing/FakePlaymateInfoPane.h"

namespace {

using socialtesting::FakeGroup;
using socialtesting::FakeSNSPlaymate;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;

// Collects the uins reported by a join gesture. One sink is added to each view made by View, so an
// entry does not tell which view sent it.
class SelectedSink final : public IEventImpl<IPlaymataListViewEvent> {
public:
    void OnPlaymateSelected(uint32_t uin) override { selected.push_back(uin); }
    std::vector<uint32_t> selected;
};

class PlaymataListViewTest : public HallTest {
protected:
    // The base set-up comes first because the rest installs into its hall. The multi-list is
    // created last, once its factory is installed.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        harrik::Install();
        // The image paths are built on this folder, trailing backslash included; the first test
        // expects C:\Lumora\Res\SNS\FaceBG.png.
        win::SetModuleFolder(u"C:\\Lumora\\");
        RegisterModuleClass<CPlaymataListView>(kPlaymataListViewClassId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vipHelper));
        // The same five ids are taken out again in TearDown; an id added here needs its
        // counterpart there, or the fake would stay registered after the fixture is gone.
        for (auto [id, object] : std::vector<std::pair<uint32_t, IObject*>>{{kIdentoManagerGlobalId, &manager},
                                                                            {kLargeFaceImageListGlobalId, &faces},
                                                                            {kIconImageListGlobalId, &icons},
                                                                            {kPredefinedImageProviderGlobalId, &images},
                                                                            {IDirTreeModel::kGlobalId, &directory}})
            Hall().Objects().RegisterGlobalObject(id, object);
        // The manager is registered a second time as an event producer because the view hears it
        // through a global subscription, not through a sink attached to the object.
        Hall().Events().RegisterProducer(kIdentoManagerGlobalId, static_cast<IEventProducer*>(&manager));
        // Status texts for a row with no game text: one for being online and two for being present
        // elsewhere. The row cases below compare against these exact words.
        for (auto [id, text] : std::vector<std::pair<uint32_t, std::u16string>>{
                 {37372, u"Online"}, {37373, u"On Trelk"}, {37374, u"On Tellu"}})
            lmstring::SetString(id, text);
        // The position is the group index and the group's own id is one higher, so View(3) shows
        // the blacklist, group 4.
        relationships.indexed = {&friends, &followed, &recent, &blacklist};
        // Initialize takes no relationship manager, so the view has to reach the groups through
        // the cross query.
        query.relationshipManager = &relationships;
        multiList = dynamic_cast<ISkinMultiList*>(
            ui.Factory().CreateUIObject(nullptr, kBantryModuleName, kSkinMultiListClassId));
        // Fatal on purpose: the following lines use the pointer.
        ASSERT_NE(multiList, nullptr);
        // The left edge 400 and the top 100 are the base of the card position checked in the
        // gesture test.
        ASSERT_EQ(multiList->CreateWindowEx(0x50000000, RECT{400, 100, 660, 600}, nullptr, 0), 1);
        // One page for each group index; a view takes over the page of its index.
        for (int i = 0; i < 4; ++i) multiList->AddPage(u"");
    }
    // The views go before the multi-list they sit on, and both go before the services are
    // uninstalled.
    void TearDown() override {
        for (CPlaymataListView* view : views) Release(view);
        ui.Factory().ReleaseUIObject(multiList, 0);
        // Releases may be deferred, so the queue is emptied before the live controls are counted;
        // otherwise waiting controls would be counted as leaks.
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        EXPECT_EQ(harrik::LiveRendererCount(), 0u);
        // The sink counts show that each view took its sinks off these producers. They run after
        // every test, so a forgotten detachment fails the whole suite.
        EXPECT_EQ(faces.SinkCount(), 0u);
        EXPECT_EQ(directory.SinkCount(), 0u);
        EXPECT_EQ(query.SinkCount(), 0u);
        Hall().Events().UnregisterProducer(kIdentoManagerGlobalId);
        for (uint32_t id : {kIdentoManagerGlobalId, kLargeFaceImageListGlobalId, kIconImageListGlobalId,
                            kPredefinedImageProviderGlobalId, IDirTreeModel::kGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        harrik::Uninstall();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    // The view of a group index, initialised with every part.
    CPlaymataListView* View(int32_t index) {
        auto* view = Create<CPlaymataListView>(kPlaymataListViewClassId);
        // Recorded before Initialize runs, so that TearDown releases the view even if that fails.
        views.push_back(view);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(view->Initialize(multiList, index, &query, &menu, &tips, &pane, &proxy));
        view->AddEventSink(&selected, 0);
        return view;
    }
    // Draws the row through the list, which makes the view fill it, and gives the cell or null if
    // the view refused the row. Draw again after changing a playmate; nothing is pushed to the
    // cell.
    const SNSCellData* Row(CPlaymataListView* view, int32_t row) {
        return harrik::DrawnRow(view->GetListControl(), row);
    }
    bantry::SkinState* List(CPlaymataListView* view) {
        return bantry::StateOf(static_cast<ISkinWindow*>(view->GetListControl()));
    }
    harrik::CSNSCellControlStandIn* Renderer(CPlaymataListView* view) {
        return dynamic_cast<harrik::CSNSCellControlStandIn*>(view->RendererForTesting());
    }
    // A running counter that is not reset between events, so a test compares the values before and
    // after.
    int32_t Refreshes(int32_t page) { return bantry::StateOf(multiList)->pages[size_t(page)].refreshes; }

    bantry::UiServices ui;
    ProducingIdentoManager manager;
    FakeSelfVipInfoHelper vipHelper;
    hallsvc::CLargeFaceImageListStandIn faces;
    hallsvc::CIconImageListStandIn icons;
    lumora::PredefinedImageProviderStandIn images;
    hallsvc::CDirTreeModelStandIn directory;
    // Declared before the query and the proxy, which are both constructed with a reference to it.
    socialtesting::CallJournal journal;
    socialtesting::FakeCrossQuery query{journal};
    socialtesting::FakeSNSGameProxy proxy{journal};
    socialtesting::FakeRelationships relationships;
    socialuitesting::FakeContextMenu menu;
    socialuitesting::FakeGameListTips tips;
    socialuitesting::FakePlaymateInfoPane pane;
    // The ids 1 to 4 are what events and the context menu carry; the titles become the page
    // captions.
    FakeGroup friends{1, u"Playmates"}, followed{2, u"Followed"}, recent{3, u"Recent"}, blacklist{4, u"Blacklist"};
    SelectedSink selected;
    ISkinMultiList* multiList = nullptr;
    std::vector<CPlaymataListView*> views;
};

TEST_F(PlaymataListViewTest, InitializeSetsUpTheListPageAndRenderer) {
    FakeSNSPlaymate ann{20001, u"Ann"}, bo{20002, u"Bo"};
    friends.members = {&ann, &bo};
    friends.onlineCount = 1;
    CPlaymataListView* view = View(0);
    // Group 1 is given sort mode 1 by Initialize; the followed group below gets none.
    EXPECT_EQ(friends.sortModes, std::vector<uint32_t>{1});
    // The caption counts the online members first: 1 online of 2 members gives [1/2].
    EXPECT_EQ(std::u16string(multiList->GetPageCaption(0)), u"Playmates[1/2]");
    bantry::SkinState* list = List(view);
    EXPECT_EQ(list->style, 0x56000000u);
    EXPECT_EQ(bantry::StateOf(multiList)->pages[0].control, view->GetListControl());
    EXPECT_EQ(list->columns, u"A,1000");
    EXPECT_EQ(list->listValues[39], (std::vector<int32_t>{1, 36, 0}));
    EXPECT_EQ(list->listValues[38], (std::vector<int32_t>{0, 1000, 0}));
    EXPECT_EQ(list->options[40], 40);
    EXPECT_EQ(list->options[52], 3);
    EXPECT_EQ(view->GetListControl()->GetItemCount(), 2);
    // The view has several base classes, so the pointer is converted to the one the list stores
    // before the two are compared.
    EXPECT_EQ(list->contextMenuSupport, static_cast<IContextMenuSupport*>(view));
    const SNSCellImages& cellImages = view->ImagesForTesting();
    // The renderer keeps the address of the view's own image set, not a copy, so the set must stay
    // in place while the renderer lives.
    EXPECT_EQ(Renderer(view)->images, &cellImages);
    EXPECT_EQ(Renderer(view)->list, view->GetListControl());
    EXPECT_EQ(std::u16string(cellImages.faceBackground), u"C:\\Lumora\\Res\\SNS\\FaceBG.png");
    EXPECT_EQ(std::u16string(cellImages.rankNumberBackground), u"C:\\Lumora\\Res\\SNS\\RankNumBG.png");
    // Other groups keep their sort; without a part nothing is made, yet the view refreshes.
    (void)View(1);
    EXPECT_TRUE(followed.sortModes.empty());
    // Made without the View helper, which expects Initialize to succeed, but still recorded for
    // release.
    auto* bare = Create<CPlaymataListView>(kPlaymataListViewClassId);
    views.push_back(bare);
    // The menu is the one part missing here. That is enough to refuse the call and to leave the
    // list uncreated.
    EXPECT_FALSE(bare->Initialize(multiList, 2, &query, nullptr, &tips, &pane, &proxy));
    EXPECT_EQ(bare->GetListControl(), nullptr);
}

// Runs a table of playmates through the view of their group and checks the whole cell each time.
// Since the view reuses one cell, a field left over from an earlier case would also be caught.
TEST_F(PlaymataListViewTest, FillsEachRowFromThePlaymate) {
    // setUp shapes a fresh offline playmate; the rest is what the cell must hold. A presence or
    // VIP icon of -1 means that the row shows none.
    struct Case {
        const char* name;
        int16_t group;
        std::function<void(FakeSNSPlaymate&)> setUp;
        std::u16string status;
        int32_t fromGame, presence, vipIcon, vipClass, remind;
        COLORREF nickColour;
    };
    auto online = [](FakeSNSPlaymate& p) { p.online = true; };
    // A place and a short status join as Room 5(Playing); without a place the brackets stay, as in
    // (Watching). When both outside presences are set, the other one wins over the messenger. VIP
    // levels 0 and 6 give icons 4 and 10, which is 4 plus the level; level 7 gives 19 and level 9
    // falls back to 4.
    const std::vector<Case> cases = {
        {"online, room and short status", 1,
         [](FakeSNSPlaymate& p) {
             p.online = p.hasGame = true, p.gameKind = 2, p.placeText = u"Room 5", p.statusText = u"Playing";
         },
         u"Room 5(Playing)", 1, 0, -1, 0, 0, 0},
        {"online, short status without a place", 1,
         [](FakeSNSPlaymate& p) { p.online = p.hasGame = true, p.gameKind = 6, p.statusText = u"Watching"; },
         u"(Watching)", 1, 3, -1, 0, 0, 0},
        {"online, no game text", 2, online, u"Online", 0, -1, -1, 0, 0, 0},
        {"online, place refused", 2, [](FakeSNSPlaymate& p) { p.online = true, p.placeAnswer = false; }, u"Online", 0,
         -1, -1, 0, 0, 0},
        {"other presence offline", 1, [](FakeSNSPlaymate& p) { p.otherOnline = p.messengerOnline = true; }, u"On Trelk",
         0, 17, -1, 0, 0, 0},
        {"messenger offline", 1, [](FakeSNSPlaymate& p) { p.messengerOnline = true; }, u"On Tellu", 0, 16, -1, 0, 0, 0},
        {"messenger elsewhere", 2, [](FakeSNSPlaymate& p) { p.messengerOnline = true; }, u"", 0, -1, -1, 0, 0, 0},
        {"reminder in group 1", 1, [](FakeSNSPlaymate& p) { p.reminder = true; }, u"", 0, -1, -1, 0, 1, 0},
        {"reminder elsewhere", 3, [](FakeSNSPlaymate& p) { p.reminder = true; }, u"", 0, -1, -1, 0, 0, 0},
        {"VIP level 0", 2, [](FakeSNSPlaymate& p) { p.vip = true, p.vipLevel = 0; }, u"", 0, -1, 4, 0, 0, 0xD04800},
        {"VIP level 6", 2, [](FakeSNSPlaymate& p) { p.vip = true, p.vipLevel = 6; }, u"", 0, -1, 10, 1, 0, 0xD04800},
        {"VIP level 7", 2, [](FakeSNSPlaymate& p) { p.vip = true, p.vipLevel = 7; }, u"", 0, -1, 19, 2, 0, 0xD04800},
        {"VIP level 9", 2, [](FakeSNSPlaymate& p) { p.vip = true, p.vipLevel = 9; }, u"", 0, -1, 4, 2, 0, 0xD04800},
        {"blacklist: no status, no presence", 4,
         [](FakeSNSPlaymate& p) { p.online = p.hasGame = true, p.gameKind = 2, p.placeText = u"Room"; }, u"", 0, -1, -1,
         0, 0, 0},
    };
    // Indexed by group id, so slot 0 stays empty: the ids start at 1.
    FakeGroup* groups[] = {nullptr, &friends, &followed, &recent, &blacklist};
    // The same indexing by id, while View takes the index, which is one lower.
    CPlaymataListView* byGroup[5] = {nullptr, View(0), View(1), View(2), View(3)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSNSPlaymate p{20001, u"Ann"};
        c.setUp(p);
        groups[c.group]->members = {&p};
        // The members were swapped behind the view's back, with no event, so it has to be told to
        // count its rows again.
        byGroup[c.group]->Refresh();
        const SNSCellData* cell = Row(byGroup[c.group], 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(std::u16string(cell->nick), u"Ann");
        // The status may be a null pointer, which counts as an empty text here.
        EXPECT_EQ(std::u16string(cell->status ? cell->status : u""), c.status);
        EXPECT_EQ(cell->statusFromGame, c.fromGame);
        EXPECT_EQ(cell->presenceIcon, c.presence);
        EXPECT_EQ(cell->vipIcon, c.vipIcon);
        EXPECT_EQ(cell->vipClass, c.vipClass);
        EXPECT_EQ(cell->onlineRemind, c.remind);
        EXPECT_EQ(cell->nickColour, c.nickColour);
        EXPECT_EQ(cell->statusColour, 0xA18348u);
        EXPECT_EQ(cell->rankShown, 0);
        EXPECT_EQ(List(byGroup[c.group])->itemColours[0], std::make_pair(COLORREF{0xFEFEFE}, COLORREF{0xFEF9F0}));
        // The playmate dies at the end of this pass; emptying the group keeps a dangling pointer
        // out of it.
        groups[c.group]->members.clear();
    }
}

// The cases share one playmate and build on each other, so their order matters: a mark or face set
// by one case stays until a later one changes it.
TEST_F(PlaymataListViewTest, FacesAndBadgesComeFromTheHallsImageLists) {
    FakeSNSPlaymate p{20001, u"Ann"};
    friends.members = {&p};
    CPlaymataListView* view = View(0);
    // The provider must hold system face 7, since the cases without a custom face expect its
    // picture.
    images.Faces().PutFace(7);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        HBITMAP frame;
        bool systemFace;
        HBITMAP badge;
    };
    using hallsvc::CIconImageListStandIn;
    using hallsvc::CLargeFaceImageListStandIn;
    // Kind 1 online takes frame 22 and kind 2 offline takes frame 25. Setting the custom face to
    // -1 makes the list lack it, and the row falls back to system face 7 although the face type is
    // still 2. Mark 400 gives badge 17 and mark 200 gives 14; once the luxury marks are closed,
    // badge 5 returns.
    const std::vector<Case> cases = {
        {"system face", [&] { p.faceType = 0, p.faceId = 7; }, nullptr, true, CIconImageListStandIn::IconHandle(5)},
        {"custom kind 1 present", [&] { p.faceType = 1, p.online = true, faces.SetCustomFace(20001, 3); },
         CLargeFaceImageListStandIn::FrameHandle(22), false, CIconImageListStandIn::IconHandle(5)},
        {"custom kind 2 absent", [&] { p.faceType = 2, p.online = false; }, CLargeFaceImageListStandIn::FrameHandle(25),
         false, CIconImageListStandIn::IconHandle(5)},
        {"custom face the list lacks", [&] { faces.SetCustomFace(20001, -1), p.faceId = 7; }, nullptr, true,
         CIconImageListStandIn::IconHandle(5)},
        {"mark 400", [&] { p.mark400 = true; }, nullptr, true, CIconImageListStandIn::IconHandle(17)},
        {"mark 200", [&] { p.mark400 = false, p.mark200 = true; }, nullptr, true,
         CIconImageListStandIn::IconHandle(14)},
        {"mark 200, luxury marks closed", [&] { vipHelper.numbers["GetCloseAllLuxury"] = 1; }, nullptr, true,
         CIconImageListStandIn::IconHandle(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // No Refresh is needed between the cases, because drawing fills the row again from the
        // playmate.
        const SNSCellData* cell = Row(view, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->faceFrame, c.frame);
        // The face field has two meanings. For a system face it is the address of the picture,
        // with the default image as the face image; for a custom face it is the index in the large
        // face list, here 3.
        if (c.systemFace) {
            EXPECT_EQ(cell->faceImage, faces.GetDefaultImage());
            EXPECT_EQ(cell->face, reinterpret_cast<uintptr_t>(images.Faces().Face(7)->picture.get()));
        } else {
            EXPECT_EQ(cell->face, 3u);
        }
        EXPECT_EQ(cell->badge, c.badge);
    }
}

TEST_F(PlaymataListViewTest, ARowOutsideTheGroupIsRefused) {
    FakeSNSPlaymate ann{20001, u"Ann"};
    // The null member makes the group two rows long, with nothing behind row 1.
    friends.members = {&ann, nullptr};
    CPlaymataListView* view = View(0);
    EXPECT_EQ(Row(view, 1), nullptr);
    EXPECT_TRUE(Logged(u"The 1th pSNSPlayer in PlayerCollection is null"));
    SkinListItem item;
    // Row 5 is past the two members. The event is fired straight from the list's producer, so the
    // view itself has to refuse it.
    item.row = 5;
    bantry::StateOf(static_cast<ISkinWindow*>(view->GetListControl()))
        ->producer.Fire(&ISkinListEvent::OnGetItem, view->GetListControl(), &item);
    EXPECT_TRUE(Logged(u"Index is 5"));
    EXPECT_EQ(bantry::RightClickListRow(view->GetListControl(), 5), nullptr);
    // Row -1 stands for a click beside the rows. As with row 5, no menu comes back and the context
    // menu is not asked to prepare one.
    EXPECT_EQ(bantry::RightClickListRow(view->GetListControl(), -1), nullptr);
    EXPECT_TRUE(menu.prepared.empty());
}

// Each case fires one event and states which of the three pages must refresh and, just as
// important, which must not.
TEST_F(PlaymataListViewTest, RefreshesOnWhatTouchesItsGroup) {
    FakeSNSPlaymate ann{20001, u"Ann"}, bo{20002, u"Bo"};
    friends.members = {&ann};
    followed.members = {&bo};
    // Empty on purpose: this page can refresh only for events that do not depend on membership.
    recent.members = {};
    (void)View(0);
    (void)View(1);
    (void)View(2);
    // The answers carry nothing but a uin, which is what the view uses to decide whether the games
    // concern its group.
    GameStatusList answerAnn, answerBo;
    answerAnn.Set<GameStatusList::Uin>(20001);
    answerBo.Set<GameStatusList::Uin>(20002);
    struct Case {
        const char* name;
        std::function<void()> fire;
        std::vector<bool> refreshed;  // pages 0, 1, 2 (groups 1, 2, 3)
    };
    // The arguments are copied into the returned function, because it runs long after the table
    // has been built. Pointers among them must therefore refer to locals of the test, like the two
    // answers.
    auto cross = [&](auto... fire) { return [=] { query.Fire(fire...); }; };
    auto rel = [&](auto... fire) { return [=] { relationships.producer.Fire(fire...); }; };
    // A removal refreshes the recent group even for uin 20009, who is in no group. A rank computed
    // for group 2 refreshes nothing although Bo is followed, while one for group 1 with Bo's uin
    // refreshes his page. The last three cases touch the friends' page alone.
    const std::vector<Case> cases = {
        {"large face 1", [&] { faces.FireFaceImageAdded(1); }, {true, true, true}},
        {"large face 2", [&] { faces.FireFaceImagesChanged(); }, {true, true, true}},
        {"relationships fetched", rel(&ISNSRelationshipManagerEvent::OnFetchRelationshipSuccess), {true, true, true}},
        {"relationship moved",
         rel(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
             static_cast<const UpdateSuccessInfo*>(nullptr)),
         {true, true, true}},
        {"group changed, Ann", rel(&ISNSRelationshipManagerEvent::OnGroupChanged, 20001u, true), {true, false, false}},
        {"left the recent group",
         rel(&ISNSRelationshipManagerEvent::OnGroupChanged, 20009u, false),
         {false, false, true}},
        {"batch of nothing",
         rel(&ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult, int16_t{0}, int16_t{0}),
         {false, false, false}},
        {"batch with a failure",
         rel(&ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult, int16_t{0}, int16_t{1}),
         {true, true, true}},
        {"cross 3", cross(&ISNSCrossQueryEvent::OnPlaymateInfoEnd), {true, true, true}},
        {"cross 9", cross(&ISNSCrossQueryEvent::OnStatusReset, 0u), {true, true, true}},
        {"cross 18", cross(&ISNSCrossQueryEvent::OnStatusUpdateEnd), {true, true, true}},
        {"cross 6, Bo", cross(&ISNSCrossQueryEvent::OnReserved, 20002u), {false, true, false}},
        {"cross 7, Ann", cross(&ISNSCrossQueryEvent::OnStatusFlagSet, 20001u, 1u, 1u), {true, false, false}},
        {"cross 7, a stranger", cross(&ISNSCrossQueryEvent::OnStatusFlagSet, 20009u, 1u, 1u), {false, false, false}},
        {"cross 8, Ann's games",
         cross(&ISNSCrossQueryEvent::OnGetGameStatusList, static_cast<const void*>(&answerAnn)),
         {true, false, false}},
        {"cross 8, Bo's games",
         cross(&ISNSCrossQueryEvent::OnGetGameStatusList, static_cast<const void*>(&answerBo)),
         {false, true, false}},
        {"cross 14, group 1",
         cross(&ISNSCrossQueryEvent::OnPlaymateRankRemoved, 1, 1, 20001u, 3),
         {true, false, false}},
        {"cross 15, group 2",
         cross(&ISNSCrossQueryEvent::OnPlaymateRankComputed, 2, 1, 20002u, 3),
         {false, false, false}},
        {"cross 15, group 1, Bo",
         cross(&ISNSCrossQueryEvent::OnPlaymateRankComputed, 1, 1, 20002u, 3),
         {false, true, false}},
        {"cross 20", cross(&ISNSCrossQueryEvent::OnCrossAnswerEnd), {true, false, false}},
        {"game proxy", [&] { proxy.producer.Fire(&ISNSGameProxyEvent::OnGameInfoChanged); }, {true, false, false}},
        {"own avatar saved",
         [&] { manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, 0u, 0u); },
         {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since earlier cases and the views' creation have already
        // raised the counters.
        const int32_t before[3] = {Refreshes(0), Refreshes(1), Refreshes(2)};
        Deliver(c.fire);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(Refreshes(page) > before[page], c.refreshed[size_t(page)]) << page;
    }
    // The directory's room texts refresh the card of a member shown.
    pane.shownUin = 20001;
    directory.FireRoomTextsChanged();
    // Three views hear the event, but Ann is a member of one group, so the card is refreshed once.
    EXPECT_EQ(pane.refreshed, std::vector<ISNSPlaymate*>{&ann});
}

// Follows one view through the kinds 0, 2, 3, 3 and 0, and checks the queries, the sorting and the
// rank shown after each change.
TEST_F(PlaymataListViewTest, RankTypeQueriesSortsAndShowsRanks) {
    FakeSNSPlaymate ann{20001, u"Ann"};
    ann.SetExtraValue(1, 42);
    ann.SetExtraValue(2, 7);
    friends.members = {&ann};
    CPlaymataListView* view = View(0);
    // Initialize may have sorted already, so later counts are taken relative to this one.
    const int32_t sorts = friends.sorts;
    view->SetRankType(0);  // the kind kept: nothing
    EXPECT_EQ(friends.sorts, sorts);
    EXPECT_TRUE(query.rankQueries.empty());
    view->SetRankType(2);
    // Kind 2 asks for group 1 and rank 1, which is the kind less one; it is also the extra value
    // the row then shows.
    EXPECT_EQ(query.rankQueries, (std::vector<std::pair<int16_t, int16_t>>{{1, 1}}));
    const SNSCellData* cell = Row(view, 0);
    EXPECT_EQ(cell->rankShown, 1);
    EXPECT_EQ(std::u16string(cell->rankText), u"42");
    EXPECT_EQ(cell->rankBadge, 14);
    // The position counts from 1, so row 0 is shown as 1.
    EXPECT_EQ(cell->rankPosition, 1);
    view->SetRankType(3);
    cell = Row(view, 0);
    EXPECT_EQ(std::u16string(cell->rankText), u"7");
    EXPECT_EQ(cell->rankBadge, 13);
    // The kind is unchanged, so this call adds no query and no sort to the totals below.
    view->SetRankType(3);
    view->SetRankType(0);
    EXPECT_EQ(Row(view, 0)->rankShown, 0);
    // Only kinds 2 and 3 ask for ranks; going back to 0 does not.
    EXPECT_EQ(query.rankQueries.size(), 2u);
    // The leading 1 comes from Initialize; the repeated 3 is absent.
    EXPECT_EQ(friends.sortModes, (std::vector<uint32_t>{1, 2, 3, 0}));
    // One sort for each real change: to 2, to 3 and back to 0.
    EXPECT_EQ(friends.sorts, sorts + 3);
}

// Uses a friend and a blacklisted playmate, because the two groups answer the same gesture
// differently.
TEST_F(PlaymataListViewTest, RowGesturesOpenTheCardTheTipTheGameAndTheMenu) {
    FakeSNSPlaymate ann{20001, u"Ann"}, bo{20002, u"Bo"};
    friends.members = {&ann};
    blacklist.members = {&bo};
    CPlaymataListView* view = View(0);
    CPlaymataListView* blocked = View(3);
    Renderer(view)->ShowPlayerCard(0);
    ASSERT_EQ(pane.shown.size(), 1u);
    EXPECT_EQ(pane.shown[0].playmate, &ann);
    // The card opens 361 to the left of the multi-list, at 39, and level with its top.
    EXPECT_EQ(pane.shown[0].x, 400 - 361);
    EXPECT_EQ(pane.shown[0].y, 100);
    Renderer(blocked)->ShowPlayerCard(0);
    // The blacklist opens no card, so the count from the first view stands.
    EXPECT_EQ(pane.shown.size(), 1u);
    Renderer(view)->JoinGame(0);
    // The view does not join by itself; it reports the uin to its event sinks.
    EXPECT_EQ(selected.selected, std::vector<uint32_t>{20001});
    // The tip opens at the cursor, not at the row, so the position is set before the gesture.
    win::SetCursorPos(500, 250);
    Renderer(view)->RestOnGameArea(0);
    ASSERT_EQ(tips.shown.size(), 1u);
    EXPECT_EQ(tips.shown[0].playmate, &ann);
    EXPECT_EQ(tips.shown[0].x, 500);
    // Row -1 means that the pointer left the game area, which hides the tip.
    Renderer(view)->RestOnGameArea(-1);
    EXPECT_EQ(tips.hides, 1);
    (void)bantry::RightClickListRow(blocked->GetListControl(), 0);
    ASSERT_EQ(menu.prepared.size(), 1u);
    EXPECT_EQ(menu.prepared[0].playmate, &bo);
    // The menu receives the group's id 4, not the view's index 3.
    EXPECT_EQ(menu.prepared[0].group, 4);
    // The command goes through the friends' view although the blacklist's view prepared the menu:
    // it is passed on with its id and x unchanged, whichever view prepared it.
    EXPECT_TRUE(bantry::ChooseContextCommand(view->GetListControl(), 7, 30));
    EXPECT_EQ(menu.commands, (std::vector<std::pair<uint32_t, int32_t>>{{7, 30}}));
}

}  // namespace
