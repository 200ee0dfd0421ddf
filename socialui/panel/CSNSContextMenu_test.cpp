/*
 * Runs the real context menu, invite chooser and playmate classes against fake relationship,
 * query, proxy, chat and info pane objects, and compares what reaches the fakes or stands in the
 * menu with literal values. A test describes a playmate with Playmate and the own games with
 * OwnGames, fills the menu through Prepare, picks an item through Choose and closes a box through
 * Answer. Prepare has to come before Choose, because a command has the id 0 until its item is in
 * the menu. The fakes record calls in lists that grow over a test, so loops over cases empty the
 * lists they count. The last test needs no fixture: it checks the order of the interface's
 * operations.
 */
#include "socialui/panel/CSNSContextMenu.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lmstring/LMString.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotTable.h"
#include "platform/user32/Windows.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSocialObjects.h"
#include "socialui/dialogs/CInviteGameListDlg.h"
#include "socialui/testing/FakePlaymateInfoPane.h"

namespace {

using ::testing::ElementsAre;
using ::testing::NiceMock;
using ::testing::Return;
using Menu = CSNSContextMenu;

// The UIN the mocked manager reports, so a row with this UIN is the own row, which groups 1 and 2
// gray in part.
constexpr uint32_t kOwnUin = 10001;
// 20001 is 0x4E21, which is why an invitation to Ann begins with the bytes 21 4E 00 00.
constexpr uint32_t kAnn = 20001, kBo = 20002;

// The item texts, short so that a menu reads as a line.
const std::vector<std::pair<uint32_t, std::u16string>> kTexts = {
    {37353, u"Invite"},        {37354, u"Join"},         {37356, u"Remind"},        {37355, u"NoRemind"},
    {37360, u"Befriend"},      {37358, u"Follow"},       {37362, u"FollowRecent"},  {37357, u"Delete"},
    {37361, u"Unfollow"},      {37359, u"Blacklist"},    {37352, u"Unblacklist"},   {37363, u"Detail"},
    {57825, u"Chat"},          {37364, u"Request sent"}, {36962, u"Not connected"}, {37350, u"Delete %s?"},
    {37351, u"Blacklist %s?"}, {37297, u"Confirm"},      {37298, u"Lumora"},
};

// Builds one game entry, for a playmate's status as well as for the own list. As the cases below
// show, Join stays grayed for kind 1 and is open for kinds 2, 3 and 4, while only own games of
// kinds 2 and 3 can be invited to.
GameStatusEntry Status(uint16_t server, int16_t game, uint16_t room, int16_t table, uint8_t kind) {
    GameStatusEntry entry;
    entry.Set<GameStatusEntry::DirKey1>(server);
    entry.Set<GameStatusEntry::GameId>(game);
    entry.Set<GameStatusEntry::Word4>(0x7777);  // not carried into an invitation
    entry.Set<GameStatusEntry::DirKey2>(room);
    entry.Set<GameStatusEntry::TableNumber>(table);
    entry.Set<GameStatusEntry::Byte10>(3);
    entry.Set<GameStatusEntry::StateKind>(kind);
    return entry;
}

// The menu keeps plain pointers to the query, proxy and pane it is given. They are members here,
// so they live until after TearDown has released the menu.
class ContextMenuTest : public HallTest {
protected:
    // The skin services, classes, global objects and relationship manager must all be in place
    // before the menu is initialised at the end, since Initialize fails when a manager or the menu
    // control can't be had.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        RegisterModuleClass<CSNSContextMenu>(kSNSContextMenuClassId);
        RegisterModuleClass<CInviteGameListDlg>(kInviteGameListDlgClassId);
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        // The temporary chat manager is reached through this root object, so it is set before the
        // menu looks for it.
        root.SetTelluTempCommunicateManager(&tempChat);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &root);
        for (const auto& [id, text] : kTexts) lmstring::SetString(id, text);
        socialtesting::MakeGroups(
            relationships, [&] { return Create<ISNSPlaymateCollection>(kSNSPlaymateCollectionClassId); },
            [&] { return Create<ISNSPlaymateProvider>(kSNSPlaymateProviderClassId); });
        // Initialize takes no relationship manager of its own; the menu gets it from the cross
        // query.
        query.relationshipManager = &relationships;
        // The proxy points at the fixture's own list, so OwnGames can change what the menu sees by
        // assigning to that member in place.
        proxy.selfList = &ownGames;
        // The position 400, 120 matters: the test of the detail card works out the card's place
        // from it.
        frame = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 400, 120, 600, 500, nullptr);
        menu = Create<CSNSContextMenu>(kSNSContextMenuClassId);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->Initialize(frame, &query, &proxy, &pane));
    }
    // Undoes SetUp from the menu outwards. The menu goes first because it still uses the objects
    // released after it.
    void TearDown() override {
        Release(menu);
        // Releases the factory has put off are carried out here, before the two checks that no
        // control and no style registration is left behind by the menu or its dialog.
        ui.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u);
        EXPECT_TRUE(ui.Styles().Registered().empty());
        // Takes the three known players out of the four groups before the groups are released,
        // whether or not a test put them there.
        for (uint16_t group : {1, 2, 3, 4})
            for (uint32_t uin : {kOwnUin, kAnn, kBo}) relationships.groups[group]->RemovePlaymate(uin);
        socialtesting::ReleaseGroups(relationships, [&](auto* object) { Release(object); });
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        skenna::ClearBoxes();
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    // A playmate of the collection in the groups given; online with its first game `status`
    // (kind 0: online, no game), or offline; `reminder` sets its online reminder.
    ISNSPlaymate* Playmate(uint32_t uin, std::vector<uint16_t> groups, bool online, uint8_t kind = 0,
                           bool reminder = false, const std::u16string& nick = u"Ann") {
        // A UIN already in the collection is reused and updated, so a second call changes the
        // state of the same playmate object. The commands test relies on this to give Ann a
        // reminder later.
        ISNSPlaymate* playmate = relationships.collection->FindPlaymate(uin);
        if (!playmate) {
            playmate = relationships.collection->CreatePlaymate(uin);
            EXPECT_TRUE(relationships.collection->AddPlaymate(playmate));
        }
        PlaymateInfo info;
        info.Set<PlaymateInfo::Uin>(uin);
        info.SetText<PlaymateInfo::SocialNick>(nick);
        playmate->SetPlaymateInfo(&info);
        // Bit 0 is the online reminder, the same flag value 1 that the reminder commands send
        // through the cross query.
        playmate->SetRelationFlags(reminder ? 1u : 0u);
        StatusRecord status;
        status.Set<StatusRecord::Uin>(uin);
        // Bit 0 marks the playmate as online; 0x4000 is set in both cases.
        status.Set<StatusRecord::Status>(static_cast<uint16_t>(0x4000 | (online ? 0x1 : 0)));
        if (online && kind) {
            status.Set<StatusRecord::Count>(1);
            // These values come back in the join test, which expects the whole entry 5, 9, 6, 12
            // to reach the game proxy.
            const GameStatusEntry entry = Status(5, 9, 6, 12, kind);
            std::memcpy(status.data() + StatusRecord::Entries::kOffset, entry.data(), GameStatusEntry::kSize);
        }
        playmate->UpdateStatus(&status);
        // Groups are only added, never taken away: a player given {1} and then {2} is in both
        // unless something removes it in between.
        for (uint16_t group : groups) (void)relationships.groups[group]->AddPlaymate(uin);
        return playmate;
    }
    // The own game list: one entry per kind given.
    void OwnGames(const std::vector<uint8_t>& kinds) {
        // Entry i gets server i + 1, game 9, room 40 + i and table i, so each entry can be told
        // from the others. With the kinds {1, 3}, the second entry is server 2, room 41, table 1.
        ownGames = GameStatusDetailList();
        ownGames.Set<GameStatusDetailList::Count>(static_cast<uint16_t>(kinds.size()));
        for (size_t i = 0; i < kinds.size() && i < 10; ++i) {
            GameStatusDetail detail;
            detail.SetRecord<GameStatusDetail::Entry>(
                Status(static_cast<uint16_t>(i + 1), 9, static_cast<uint16_t>(40 + i), int16_t(i), kinds[i]));
            detail.SetText<GameStatusDetail::PlaceText>(u"Room " + std::u16string(1, char16_t(u'0' + i)));
            detail.SetText<GameStatusDetail::GameName>(u"Mahjong");
            std::memcpy(ownGames.data() + GameStatusDetailList::kDetailOffset + i * GameStatusDetail::kSize,
                        detail.data(), GameStatusDetail::kSize);
        }
    }
    // Expects PrepareMenu to succeed and returns the menu it handed out; a test of a refused row
    // calls PrepareMenu itself.
    ISkinMenu* Prepare(ISNSPlaymate* playmate, int32_t group) {
        ISkinMenu* shown = nullptr;
        Deliver([&] { EXPECT_TRUE(menu->PrepareMenu(playmate, &shown, group)); });
        return shown;
    }
    // The menu as a line: item texts in order, "-" a separator, "(g)" after a grayed item.
    std::string Line(ISkinMenu* shown) {
        std::string line;
        for (const bantry::SkinState::MenuItem& item : bantry::StateOf(shown)->menuItems) {
            if (!line.empty()) line += " ";
            // Separators are written even when nothing stands between them, so group 5 reads "Join
            // - - Detail".
            line += item.separator ? "-" : Narrow(item.text) + (item.grayed ? "(g)" : "");
        }
        return line;
    }
    // Looks the id up at the moment of the choice. The x passed is 0, which does not matter for
    // the detail card because its place comes from the frame.
    void Choose(Menu::Command command) {
        Deliver([&] { menu->ResponseContextMenuEvent(menu->CommandIdForTesting(command), 0); });
    }
    // Reads the last box shown, so one must have been shown. A test that opens a second box copies
    // the first record beforehand.
    const skenna::BoxRecord& Box() { return *skenna::LastBox(); }
    void Answer(const skenna::BoxRecord& box, int32_t result) {
        const uint32_t id = box.id;
        Deliver([&] { EXPECT_TRUE(skenna::AnswerBox(id, result)); });
    }
    // Writes each move as "uin from>to rN", where N is what the result variable held when the
    // update was called. "20001 1>2 r-1" is Ann going from group 1 to 2 with the result preset to
    // -1; a target of 65535 means she is taken out without joining another group.
    std::vector<std::string> Moves() {
        std::vector<std::string> moves;
        for (const auto& m : relationships.moves)
            moves.push_back(std::to_string(m.uin) + " " + std::to_string(m.from) + ">" + std::to_string(m.to) + " r" +
                            std::to_string(m.resultOnEntry));
        return moves;
    }

    // Members are destroyed in reverse order, so the skin services, declared first, go last.
    bantry::UiServices ui;
    NiceMock<MockIdentoManager> manager;
    hallsvc::CSNSSystemStandIn root;
    // Must stand before the query, proxy and chat fakes, which are constructed with it: members
    // are built in the order they are declared.
    socialtesting::CallJournal journal;
    socialtesting::FakeRelationships relationships;
    socialtesting::FakeCrossQuery query{journal};
    socialtesting::FakeSNSGameProxy proxy{journal};
    socialtesting::FakeTelluTempCommunicateManager tempChat{journal};
    socialuitesting::FakePlaymateInfoPane pane;
    GameStatusDetailList ownGames;
    HWND frame = nullptr;
    CSNSContextMenu* menu = nullptr;
};

// --- Filling the menu ------------------------------------------------------------------------------

TEST_F(ContextMenuTest, EachGroupOffersItsItemsGrayedAsThePlaymateAndTheSettingsRequire) {
    // Without settings, Chat appears only in group 1, grayed for an offline playmate.
    // TempComCondition picks the groups that get it: 16 adds it to group 4, 29 to group 2, and 1
    // keeps it in group 1. SendOffLine=1 leaves it open for offline playmates, but not on the own
    // row among the friends.
    struct Case {
        const char* what;
        const char16_t* settings;
        uint32_t uin;
        // The groups the playmate belongs to, which decide the graying, as against `group` below,
        // the one the row was clicked in. A recent playmate in {1, 3, 4} has Befriend,
        // FollowRecent and Blacklist grayed.
        std::vector<uint16_t> groups;
        bool online;
        uint8_t kind;
        bool reminder;
        std::vector<uint8_t> ownGames;
        int32_t group;
        std::string line;
    } cases[] = {
        {"a friend at a table, one own game",
         u"",
         kAnn,
         {1},
         true,
         2,
         false,
         {2},
         1,
         "Chat Invite Join - Remind - Delete Follow Blacklist - Detail"},
        {"an offline friend with the reminder, no own table",
         u"",
         kAnn,
         {1},
         false,
         0,
         true,
         {1},
         1,
         "Chat(g) Invite(g) Join(g) - NoRemind - Delete Follow Blacklist - Detail"},
        {"a friend in a room only",
         u"",
         kAnn,
         {1},
         true,
         1,
         false,
         {3},
         1,
         "Chat Invite Join(g) - Remind - Delete Follow Blacklist - Detail"},
        {"an offline followed player",
         u"",
         kAnn,
         {2},
         false,
         0,
         false,
         {},
         2,
         "Join(g) - Befriend(g) - Unfollow Blacklist - Detail"},
        {"an online followed player watching",
         u"",
         kAnn,
         {2},
         true,
         4,
         false,
         {},
         2,
         "Join - Befriend - Unfollow Blacklist - Detail"},
        {"a recent playmate who is a friend and blacklisted",
         u"",
         kAnn,
         {1, 3, 4},
         true,
         0,
         false,
         {},
         3,
         "Join(g) - Befriend(g) FollowRecent(g) - Blacklist(g) - Detail"},
        {"a recent playmate followed, offline",
         u"",
         kAnn,
         {2, 3},
         false,
         0,
         false,
         {},
         3,
         "Join(g) - Befriend(g) FollowRecent(g) - Blacklist - Detail"},
        {"the blacklist", u"", kAnn, {4}, false, 0, false, {}, 4, "Unblacklist"},
        {"another group", u"", kAnn, {}, true, 3, false, {}, 5, "Join - - Detail"},
        {"chat in the blacklist (0x10)",
         u"TempComCondition=16\n",
         kAnn,
         {4},
         false,
         0,
         false,
         {},
         4,
         "Chat(g) Unblacklist"},
        {"chat with offline playmates allowed",
         u"TempComCondition=29\nSendOffLine=1\n",
         kAnn,
         {2},
         false,
         0,
         false,
         {},
         2,
         "Chat Join(g) - Befriend(g) - Unfollow Blacklist - Detail"},
        {"the own row among the friends",
         u"TempComCondition=1\nSendOffLine=1\n",
         kOwnUin,
         {1},
         true,
         2,
         false,
         {2},
         1,
         "Chat(g) Invite(g) Join(g) - Remind(g) - Delete(g) Follow(g) Blacklist(g) - Detail"},
        {"the own row among the followed",
         u"",
         kOwnUin,
         {2},
         true,
         2,
         false,
         {},
         2,
         "Join(g) - Befriend - Unfollow(g) Blacklist(g) - Detail"},
        {"the own row among the recent: nothing grayed for it",
         u"",
         kOwnUin,
         {3},
         true,
         2,
         false,
         {},
         3,
         "Join - Befriend FollowRecent - Blacklist - Detail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings change after the menu was initialised, so the expected lines hold only if
        // PrepareMenu reads them afresh each time.
        LoadConfig(std::u16string(u"[SNSSystem]\n") + c.settings);
        // All cases share one menu and one set of groups. Without this, Ann's place in the
        // blacklist from one case would gray Blacklist in the next, where she is only in groups 2
        // and 3.
        for (uint16_t group : {1, 2, 3, 4}) relationships.groups[group]->RemovePlaymate(c.uin);
        OwnGames(c.ownGames);
        ISkinMenu* shown = Prepare(Playmate(c.uin, c.groups, c.online, c.kind, c.reminder), c.group);
        ASSERT_NE(shown, nullptr);
        // Also shows that the menu is emptied on each call, since items left from the case before
        // would lengthen the line.
        EXPECT_EQ(Line(shown), c.line);
    }
    EXPECT_TRUE(Logged(u"AppendSNSInfoMenu: m_dwCommandID[ESM_DETAILINFO] is "));
    EXPECT_TRUE(Logged(u"AppendBlacklistMenu: m_dwCommandID[ESM_DELETEBLACKLIST] is "));
    EXPECT_TRUE(Logged(u"AppendUserActionMenu start."));
}

TEST_F(ContextMenuTest, NoPlaymateFillsNothing) {
    ISkinMenu* shown = nullptr;
    EXPECT_FALSE(menu->PrepareMenu(nullptr, &shown, 1));
    EXPECT_EQ(shown, nullptr);
}

// --- Commands -------------------------------------------------------------------------------------

TEST_F(ContextMenuTest, CommandsReachTheSocialObjects) {
    // Kind 2 is needed for Join to be open; group 1 offers the reminder, follow, chat and detail
    // items chosen next.
    ISNSPlaymate* ann = Playmate(kAnn, {1}, true, 2);
    Prepare(ann, 1);
    Choose(Menu::ESM_JOINGAME);
    ASSERT_EQ(proxy.joined.size(), 1u);
    // Joining hands over the complete entry, including the word that an invitation leaves out.
    EXPECT_EQ(proxy.joined[0].bytes, Status(5, 9, 6, 12, 2).bytes);
    Choose(Menu::ESM_ONLINEREMIND);
    ASSERT_EQ(query.statusFlags.size(), 1u);
    EXPECT_EQ(query.statusFlags[0].uin, kAnn);
    EXPECT_EQ(query.statusFlags[0].flag, 1u);
    EXPECT_TRUE(query.statusFlags[0].add);
    // Following is a move from group 1 to group 2 and asks nothing; it is checked with the other
    // moves at the end.
    Choose(Menu::ESM_ADDCONCERNOR);
    Choose(Menu::ESM_TEMPCHAT);
    EXPECT_THAT(tempChat.chats, ElementsAre(std::make_pair(kAnn, frame)));
    Choose(Menu::ESM_DETAILINFO);
    ASSERT_EQ(pane.shown.size(), 1u);
    EXPECT_EQ(pane.shown[0].playmate, ann);
    EXPECT_EQ(pane.shown[0].x, 400 - 359);  // the frame's client left in screen coordinates
    EXPECT_EQ(pane.shown[0].y, 120 + 26);

    // The item that cancels a reminder takes the place of the one that sets it, so the row is
    // prepared again with the reminder on.
    Prepare(Playmate(kAnn, {1}, true, 0, true), 1);
    Choose(Menu::ESM_CANCELONLINEREMIND);
    ASSERT_EQ(query.statusFlags.size(), 2u);
    EXPECT_FALSE(query.statusFlags[1].add);
    Prepare(Playmate(kBo, {2}, false), 2);
    Choose(Menu::ESM_DELETEPLAYMATE);  // a followed player goes without asking
    Prepare(Playmate(kBo, {4}, false), 4);
    Choose(Menu::ESM_DELETEBLACKLIST);
    // 0 is also what the table holds for commands not in the menu, so it must not be taken for one
    // of them. This call and the next, with an unknown id, must add no move to the list below.
    Deliver([&] { menu->ResponseContextMenuEvent(0, 0); });
    Deliver([&] { menu->ResponseContextMenuEvent(99999, 0); });
    EXPECT_THAT(Moves(), ElementsAre("20001 1>2 r-1", "20002 2>65535 r-1", "20002 4>65535 r-1"));
    EXPECT_TRUE(skenna::Boxes().empty());
    // A plain move hands a block whose tail is zero.
    EXPECT_EQ(std::vector<uint8_t>(relationships.moves[0].block.begin() + 8, relationships.moves[0].block.end()),
              std::vector<uint8_t>(304, 0));
}

TEST_F(ContextMenuTest, InvitingNamesTheOwnTableGameOrOpensTheChooser) {
    ISNSPlaymate* ann = Playmate(kAnn, {1}, true, 2);
    // Looks for a visible dialog among the controls still alive, since a dialog that exists but is
    // hidden does not count as an open chooser.
    auto dialogShown = [&] {
        for (const auto& made : ui.Factory().Outstanding())
            if (made.classId == kSkinDlgClassId) return dynamic_cast<ISkinWindow*>(made.object)->IsWindowVisible() != 0;
        return false;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> kinds;
        // Only games of kinds 2 and 3 count: {1, 3} leaves one, which is invited to at once, while
        // {2, 1, 3} leaves two and opens the chooser.
        size_t invitations;  // sent at once
        bool chooser;
    } cases[] = {
        {"no own game at a table", {1, 4}, 0, false},
        {"one", {1, 3}, 1, false},
        {"two", {2, 1, 3}, 0, true},
        {"nine", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 0, true},
    };
    // Nothing in the loop closes a chooser, so the cases that expect none stand before those that
    // open it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        query.invitations.clear();
        OwnGames(c.kinds);
        Prepare(ann, 1);
        Choose(Menu::ESM_INVITE);
        EXPECT_EQ(query.invitations.size(), c.invitations);
        EXPECT_EQ(dialogShown(), c.chooser);
    }
    // The one game: UIN, then the status's bytes 0-3 and 6-9 (server, game, room, table).
    OwnGames({1, 3});
    // The new own list is read when the menu is prepared, not when the item is chosen, so the row
    // is prepared again.
    Prepare(ann, 1);
    Choose(Menu::ESM_INVITE);
    ASSERT_EQ(query.invitations.size(), 1u);
    // 21 4E 00 00 is 20001 with the low byte first. The entry of kind 1 is passed over, so the
    // rest comes from the second: server 2, game 9, room 41, table 1, two bytes each.
    const std::vector<uint8_t> expected = {0x21, 0x4e, 0, 0, 2, 0, 9, 0, 41, 0, 1, 0};
    EXPECT_EQ(std::vector<uint8_t>(query.invitations[0].bytes.begin(), query.invitations[0].bytes.end()), expected);
}

TEST_F(ContextMenuTest, TheChooserShowsAtMostEightAndItsChoiceInvitesThePlaymateItNamed) {
    // All ten games can be invited to, so the limit of eight rows comes from the chooser and not
    // from the filter on kinds.
    OwnGames({2, 2, 2, 2, 2, 2, 2, 2, 3, 3});
    Prepare(Playmate(kAnn, {1}, true, 2), 1);
    Choose(Menu::ESM_INVITE);
    ISkinDlg* chooser = nullptr;
    std::vector<ISkinWindow*> radios;
    for (const auto& made : ui.Factory().Outstanding()) {
        if (made.classId == kSkinDlgClassId) chooser = dynamic_cast<ISkinDlg*>(made.object);
        auto* window = dynamic_cast<ISkinWindow*>(made.object);
        // The chooser's radio buttons have control ids below 10. The class is checked first, so
        // the state is read only for buttons.
        if (made.classId == kSkinButtonClassId && bantry::StateOf(window)->controlId < 10) radios.push_back(window);
    }
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(radios.size(), 10u);
    size_t shownRows = 0;
    for (ISkinWindow* radio : radios) shownRows += radio->IsWindowVisible() ? 1 : 0;
    EXPECT_EQ(shownRows, 8u);

    // A right-click on another row meanwhile does not change whom the chooser invites.
    Prepare(Playmate(kBo, {1}, true, 2, false, u"Bo"), 1);
    // Index 7 is the last visible row. It stands for own entry 7, whose server is 7 + 1 = 8, the
    // value checked at the end.
    Deliver([&] { EXPECT_TRUE(bantry::Click(radios[7])); });
    ISkinWindow* ok = nullptr;
    // The button that confirms the choice has the control id 100.
    for (const auto& made : ui.Factory().Outstanding())
        if (auto* w = dynamic_cast<ISkinWindow*>(made.object); w && bantry::StateOf(w)->controlId == 100) ok = w;
    Deliver([&] { EXPECT_TRUE(bantry::Click(ok)); });
    ASSERT_EQ(query.invitations.size(), 1u);
    // The menu's current row is Bo by now; Ann is still invited because the playmate is kept apart
    // when the chooser opens.
    EXPECT_EQ(query.invitations[0].Get<InviteRequest::Uin>(), kAnn);
    EXPECT_EQ(query.invitations[0].GetAt<InviteRequest::Place>(0), 8u);  // the eighth game's server
}

TEST_F(ContextMenuTest, AddingAFriendSendsTheOwnRecordsAndTellsWhetherItWent) {
    PlaymateInfo own;
    own.Set<PlaymateInfo::Uin>(kOwnUin);
    own.SetText<PlaymateInfo::SocialNick>(u"Me");
    StatusRecord games;
    games.Set<StatusRecord::Uin>(kOwnUin);
    games.Set<StatusRecord::Count>(1);
    // The request carries the own player's information and status, which the menu takes from the
    // game proxy, not those of the playmate being added.
    proxy.selfInfo = own;
    proxy.selfStatus = games;
    struct Case {
        const char* what;
        bool sent;
        // What the update writes into the result variable; without a value, the variable keeps the
        // -1 it was preset to. An update that isn't sent is told apart by this value:
        // kUpdateNotSent brings up a box, kUpdateAlreadyInGroup brings up none.
        std::optional<int32_t> result;
        std::u16string box;  // empty: none
        uint32_t buttons;
    } cases[] = {
        {"sent", true, std::nullopt, u"Request sent", 4},
        {"not sent: no session", false, kUpdateNotSent, u"Not connected", MB_OK},
        {"refused: already a friend", false, kUpdateAlreadyInGroup, u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes and moves are both emptied so that each case can expect exactly one move and at
        // most one box.
        skenna::ClearBoxes();
        relationships.moves.clear();
        relationships.updateAnswer = c.sent;
        relationships.resultWritten = c.result;
        Prepare(Playmate(kAnn, {3}, true), 3);
        Choose(Menu::ESM_ADDLUMORAFRIEND);
        ASSERT_EQ(relationships.moves.size(), 1u);
        const auto& move = relationships.moves[0];
        EXPECT_EQ(Moves(), std::vector<std::string>{"20001 3>1 r-1"});
        // Bytes 8 to 183 hold the own PlaymateInfo, and the StatusRecord follows from 184 to the
        // end.
        EXPECT_EQ(std::vector<uint8_t>(move.block.begin() + 8, move.block.begin() + 184),
                  std::vector<uint8_t>(own.bytes.begin(), own.bytes.end()));
        EXPECT_EQ(std::vector<uint8_t>(move.block.begin() + 184, move.block.end()),
                  std::vector<uint8_t>(games.bytes.begin(), games.bytes.end()));
        if (c.box.empty()) {
            EXPECT_TRUE(skenna::Boxes().empty());
            // Box() needs a box to read, so the case that shows none stops here.
            continue;
        }
        ASSERT_EQ(skenna::Boxes().size(), 1u);
        EXPECT_EQ(Box().text, c.box);
        EXPECT_EQ(Box().caption, u"Lumora");
        EXPECT_EQ(Box().buttons, c.buttons);
        EXPECT_EQ(Box().owner, frame);
    }
}

// --- Confirmations --------------------------------------------------------------------------------

TEST_F(ContextMenuTest, DeletingAFriendAndBlacklistingAskFirstAndActOnlyOnOk) {
    // The nickname holds format marks on purpose: if it were used as a format, or formatted a
    // second time, the text of the box would change.
    Prepare(Playmate(kAnn, {1}, true, 0, false, u"Ann %s%n"), 1);
    Choose(Menu::ESM_DELETEPLAYMATE);
    const skenna::BoxRecord deleting = Box();
    EXPECT_EQ(deleting.text, u"Delete Ann %s%n?");  // the nickname is an argument, never the format
    EXPECT_EQ(deleting.caption, u"Confirm");
    EXPECT_EQ(deleting.buttons, 1u);
    EXPECT_EQ(deleting.defaultButton, 1u);
    EXPECT_EQ(deleting.owner, frame);
    // The user value is the box's sequence number, counted from 1 for each menu object. It is the
    // key under which the menu keeps what the box asks about.
    EXPECT_EQ(deleting.userValue, 1u);
    Choose(Menu::ESM_ADDBLACKLIST);
    const skenna::BoxRecord blacklisting = Box();
    EXPECT_EQ(blacklisting.text, u"Blacklist Ann %s%n?");
    EXPECT_EQ(blacklisting.userValue, 2u);
    EXPECT_TRUE(relationships.moves.empty());

    // The later box is answered first, so each answer has to be matched by the box's user value
    // and not by the order of opening.
    Answer(blacklisting, 2);  // cancelled: nothing moves, and the box is forgotten
    EXPECT_TRUE(relationships.moves.empty());
    // The one left is the question about deleting, which the cancelled box must not disturb.
    EXPECT_EQ(menu->PendingConfirmationsForTesting(), 1u);
    Answer(deleting, 1);
    EXPECT_THAT(Moves(), ElementsAre("20001 1>65535 r-1"));
    EXPECT_EQ(menu->PendingConfirmationsForTesting(), 0u);
}

TEST_F(ContextMenuTest, AConfirmationActsOnTheRowItAskedAboutAfterAnotherRightClick) {
    Prepare(Playmate(kAnn, {1}, true), 1);
    Choose(Menu::ESM_ADDBLACKLIST);
    const skenna::BoxRecord asked = Box();
    // Makes Bo in group 3 the current row while the question about Ann is still open. A menu that
    // acted on its current row would record 20002 3>4 below.
    Prepare(Playmate(kBo, {3}, true, 0, false, u"Bo"), 3);
    Answer(asked, 1);
    EXPECT_THAT(Moves(), ElementsAre("20001 1>4 r-1"));
}

// --- Set-up ---------------------------------------------------------------------------------------

TEST_F(ContextMenuTest, InitializeNeedsItsArgumentsTheManagersTheMenuAndTheDialog) {
    socialtesting::FakeCrossQuery bare{journal};  // no relationship manager
    struct Case {
        const char* what;
        HWND parent;
        ISNSCrossQuery* query;
        bool tempChat;
        bool menuClass;
        const char16_t* logged;
    } cases[] = {
        {"no parent", nullptr, &query, true, true, u"without parent"},
        {"no relationship manager", frame, &bare, true, true, u"no relationship manager"},
        {"no temporary chat", frame, &query, false, true, u"no temporary chat"},
        {"no menu", frame, &query, true, false, u"CreateContextMenu: Create context menu failed."},
    };
    // Each case takes away one thing Initialize needs and expects it to fail with its own log
    // line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.SetTelluTempCommunicateManager(c.tempChat ? &tempChat : nullptr);
        // With the class gone from the catalogue, the menu control can't be created. It is
        // installed again at the end of the round, so later menus can be made.
        if (!c.menuClass) kelmar2::UnregisterClass(u"Bantry.dll", kSkinMenuClassId);
        // A new object each time, because the fixture's menu is already initialised.
        auto* fresh = Create<CSNSContextMenu>(kSNSContextMenuClassId);
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->Initialize(c.parent, c.query, &proxy, &pane));
        EXPECT_TRUE(Logged(c.logged));
        ISkinMenu* shown = nullptr;
        // After a failed Initialize the menu must also refuse to be filled, even for a playmate
        // that would otherwise be accepted.
        EXPECT_FALSE(fresh->PrepareMenu(Playmate(kAnn, {1}, true), &shown, 1));
        Release(fresh);
        if (!c.menuClass) bantry::Install();
    }
    root.SetTelluTempCommunicateManager(&tempChat);
}

TEST(ContextMenuSlots, TheMenuKeepsItsOperationsInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using M = ISNSContextMenu;
    // The order of the arguments is the order the slots must have. Callers reach these operations
    // through the interface's table, so a method put in between or moved would shift the ones
    // after it.
    testkit::ExpectOwnOperationsThenHook(&M::OnRegister, &M::Initialize, &M::PrepareMenu, &M::ResponseContextMenuEvent);
}

}  // namespace
