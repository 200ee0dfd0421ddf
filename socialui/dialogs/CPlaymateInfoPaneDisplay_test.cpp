#include "socialui/dialogs/CPlaymateInfoPaneDisplay.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/hallui/testing/HallUiTestSupport.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CGameInfoProviderStandIn.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/RoomPlayerInfo.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotTable.h"
#include "platform/user32/Windows.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/testing/CallJournal.h"
#include "social/testing/FakeSNSGameProxy.h"

namespace {

using halluitest::FakeCard;
using ::testing::ElementsAre;

constexpr uint32_t kUin = 20002;
constexpr uint32_t kOtherUin = 20003;
constexpr uint16_t kServer = 3, kRoom = 4, kGame = 7;

template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
void PutText(std::vector<uint8_t>& bytes, size_t offset, const std::u16string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size() * 2);
}
std::vector<uint8_t> BytesOf(const PlaymateCardBlock& block) { return {block.data(), block.data() + block.size()}; }

GameStatusEntry Entry(uint16_t server, uint16_t room, int16_t table, uint8_t kind) {
    GameStatusEntry entry;
    entry.Set<GameStatusEntry::DirKey1>(server);
    entry.Set<GameStatusEntry::GameId>(static_cast<int16_t>(kGame));
    entry.Set<GameStatusEntry::DirKey2>(room);
    entry.Set<GameStatusEntry::TableNumber>(table);
    entry.Set<GameStatusEntry::Byte10>(5);
    entry.Set<GameStatusEntry::StateKind>(kind);
    return entry;
}

class PlaymateInfoPaneTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        ui.Install(Hall().Context(), Hall().Objects());
        RegisterModuleClass<CPlaymateInfoPaneDisplay>(kPlaymateInfoPaneDisplayClassId);
        RegisterModuleClass<FakeCard>(kPlayerBriefPanelUIControllerClassId);
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        FakeCard::createAnswer = true;
        FakeCard::destroys = 0;
        Hall().Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, &data);
        Hall().Objects().RegisterGlobalObject(IGameInfoProvider::kGlobalId, &games);
        Hall().Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, &places);
        games.SetGameName(kGame, u"Chess");
        for (uint32_t kind = 1; kind <= 6; ++kind)
            lmstring::SetString(36936 + kind, u"S" + std::u16string(1, u'0' + kind));
        lmstring::SetString(61019, u" T%d");

        // The social panel's dialog sits inside the hall window: its rectangle in screen
        // coordinates is the parent's origin plus its own.
        parent = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 100, 50, 900, 700, nullptr);
        dialog = dynamic_cast<ISkinDlg*>(ui.Factory().CreateUIObject(nullptr, u"Bantry.dll", kSkinDlgClassId));
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->CreateWindowEx(0, RECT{300, 20, 600, 520}, parent, 1), 1);

        pane = Create<CPlaymateInfoPaneDisplay>(kPlaymateInfoPaneDisplayClassId);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->Initialize(parent, dialog, &proxy));
    }
    void TearDown() override {
        if (pane) {
            pane->Uninitialize();
            Release(pane);
        }
        for (CSNSPlaymate* playmate : playmates) Release(playmate);
        EXPECT_EQ(data.SinkCount(), 0u);
        EXPECT_EQ(FakeCard::last, nullptr) << "the card outlived the pane";
        ui.Factory().ReleaseUIObject(dialog, 0);
        ui.Factory().FlushDeferredReleases();
        Hall().Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
        Hall().Objects().UnregisterGlobalObject(IGameInfoProvider::kGlobalId);
        Hall().Objects().UnregisterGlobalObject(kPlayerInfoDataManagerGlobalId);
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    // A real playmate record; `entry` given: online in that one game.
    CSNSPlaymate* Playmate(uint32_t uin, const std::u16string& nick = u"Ann", uint32_t flags = 0, uint16_t face = 0,
                           const GameStatusEntry* entry = nullptr) {
        CSNSPlaymate* playmate = Create<CSNSPlaymate>(kSNSPlaymateClassId);
        EXPECT_NE(playmate, nullptr);
        playmates.push_back(playmate);
        PlaymateInfo info;
        info.Set<PlaymateInfo::Uin>(uin);
        info.Set<PlaymateInfo::Flags>(flags);
        info.Set<PlaymateInfo::FaceCode>(face);
        info.SetText<PlaymateInfo::SocialNick>(nick);
        // A nick that fills the field has no terminator.
        if (nick.size() >= 40) std::memcpy(info.data() + PlaymateInfo::SocialNick::kOffset, nick.data(), 80);
        playmate->SetPlaymateInfo(&info);
        if (entry) {
            StatusRecord status;
            status.Set<StatusRecord::Uin>(uin);
            status.Set<StatusRecord::Status>(0x4001);
            status.Set<StatusRecord::Count>(1);
            std::memcpy(status.data() + StatusRecord::Entries::kOffset, entry->data(), GameStatusEntry::kSize);
            playmate->UpdateStatus(&status);
        }
        return playmate;
    }
    void Show(ISNSPlaymate* playmate, int32_t x = 40, int32_t y = 60) {
        Deliver([&] { pane->ShowPlaymateInfo(playmate, x, y, 0); });
    }
    void Answer(const AvatarProfileInfo& profile) {
        Deliver([&] { (void)data.Deliver(&profile); });
    }
    static AvatarProfileInfo Profile(uint32_t uin, int32_t sex, const std::u16string& region) {
        AvatarProfileInfo profile;
        profile.Set<AvatarProfileInfo::Uin>(uin);
        profile.Set<AvatarProfileInfo::Sex>(sex);
        std::memcpy(profile.data() + 8806, region.data(), region.size() * 2);  // unterminated when it fills 64
        return profile;
    }
    FakeCard& Card() { return *FakeCard::last; }
    const FakeCard::Shown& LastShown() { return Card().shown.back(); }

    bantry::UiServices ui;
    hallsvc::CPlayerInfoDataManagerStandIn data;
    hallsvc::CGameInfoProviderStandIn games;
    hallsvc::CDirTreeModelStandIn places;
    socialtesting::CallJournal journal;
    socialtesting::FakeSNSGameProxy proxy{journal};
    HWND parent = nullptr;
    ISkinDlg* dialog = nullptr;
    CPlaymateInfoPaneDisplay* pane = nullptr;
    std::vector<CSNSPlaymate*> playmates;
};

// --- The block ------------------------------------------------------------------------------------

// Offsets are written out as the card reads them; every byte not named stays 0.
TEST_F(PlaymateInfoPaneTest, TheBlockCarriesThePlaymateAsTheCardReadsIt) {
    const std::u16string longRoom(200, u'r');
    struct Case {
        const char* what;
        uint32_t uin;
        std::u16string nick;
        uint16_t faceCode;
        bool inGame;
        GameStatusEntry entry;
        std::u16string place;  // the directory's text for the entry's room
        std::u16string shownNick;
        uint8_t faceId;
        std::u16string gameText;
    } cases[] = {
        {"a nick filling its field, no game list",
         30001,
         std::u16string(40, u'n'),
         5,
         false,
         {},
         u"",
         std::u16string(39, u'n'),
         87,
         u""},
        {"no nick: the UIN text; a room at a table", 30002, u"", 3001, true, Entry(kServer, kRoom, 2, 2), u"Hall A",
         u"30002", 3001 & 0xff, u"Hall A T3(S2)"},
        {"a room without a text shows the game name", 30003, u"Bo", 0, true, Entry(kServer, kRoom + 1, -1, 1), u"",
         u"Bo", 0, u"Chess(S1)"},
        {"no short status: the text alone, cut to what the card shows", 30004, u"Bo", 0, true,
         Entry(kServer, kRoom + 2, -1, 7), longRoom, u"Bo", 0, longRoom.substr(0, 127)},
    };
    for (const Case& c : cases) {
        const uint32_t uin = c.uin;
        SCOPED_TRACE(c.what);
        if (!c.place.empty())
            places.SetPlaceText(c.entry.Get<GameStatusEntry::DirKey1>(), c.entry.Get<GameStatusEntry::DirKey2>(),
                                c.place);
        Show(Playmate(uin, c.nick, 0x8024, c.faceCode, c.inGame ? &c.entry : nullptr));

        std::vector<uint8_t> expected(1132, 0);
        Put<uint32_t>(expected, 0, uin);
        PutText(expected, 6, c.shownNick);
        Put<uint32_t>(expected, 92, 0x8024);
        if (c.inGame) Put<uint8_t>(expected, 101, c.entry.Get<GameStatusEntry::StateKind>());
        Put<uint8_t>(expected, 212, c.faceId);
        PutText(expected, 854, c.gameText);
        ASSERT_TRUE(LastShown().player);
        EXPECT_EQ(BytesOf(*LastShown().player), expected);
        EXPECT_EQ(pane->GetShownUin(), uin);
    }
}

// --- Showing ----------------------------------------------------------------------------------------

TEST_F(PlaymateInfoPaneTest, TheFirstShowMakesTheCardLaterShowsReuseItAndEachAsksForTheProfile) {
    Show(Playmate(kUin), -1, 60);
    ASSERT_NE(FakeCard::last, nullptr);
    FakeCard* card = FakeCard::last;
    // Three inside the dialog's right edge on the screen: the hall window at 100 plus 600.
    EXPECT_THAT(card->calls, ElementsAre("create:697,60"));
    EXPECT_EQ(LastShown().isSelf, false);
    EXPECT_EQ(LastShown().profile, nullptr);
    EXPECT_EQ(LastShown().mode, 1);
    EXPECT_EQ(card->creation.parent, nullptr);
    EXPECT_EQ(card->creation.evaluation, 0);
    EXPECT_EQ(card->creation.roomKeyA, 0xFFFF);
    EXPECT_EQ(card->creation.roomKeyB, 0xFFFF);
    EXPECT_EQ(card->SinkCount(), 1u);
    EXPECT_EQ(card->proxy, static_cast<IPlayerInfoDataProxy*>(pane));

    Show(Playmate(kOtherUin), 250, 80);
    EXPECT_EQ(FakeCard::last, card);
    EXPECT_THAT(card->calls, ElementsAre("create:697,60", "show:250,80"));
    EXPECT_EQ(LastShown().mode, 1);
    EXPECT_EQ(LastShown().player->RoomRecord().Get<RoomPlayerInfo::Uin>(), kOtherUin);
    EXPECT_EQ(data.RequestedUins(), (std::vector<uint32_t>{kUin, kOtherUin}));

    Deliver([&] { pane->ShowPlaymateInfo(nullptr, 1, 1, 0); });
    EXPECT_EQ(card->calls.size(), 2u);
    EXPECT_EQ(data.RequestedUins().size(), 2u);
}

TEST_F(PlaymateInfoPaneTest, ACardThatFailsToCreateGetsNeitherSinkNorProxyAndIsShownLater) {
    FakeCard::createAnswer = false;
    Show(Playmate(kUin));
    FakeCard* card = FakeCard::last;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->SinkCount(), 0u);
    EXPECT_EQ(card->proxy, nullptr);
    Show(Playmate(kOtherUin));
    EXPECT_THAT(card->calls, ElementsAre("create:40,60", "show:40,60"));
}

// --- The profile answer and the refresh ---------------------------------------------------------------

TEST_F(PlaymateInfoPaneTest, OnlyTheShownPlayersProfileOnAVisibleCardIsShown) {
    const GameStatusEntry entry = Entry(kServer, kRoom, -1, 1);
    places.SetPlaceText(kServer, kRoom, u"Hall A");
    ISNSPlaymate* playmate = Playmate(kUin, u"Ann", 0, 0, &entry);
    Show(playmate);
    const std::vector<uint8_t> filled = BytesOf(*LastShown().player);

    Answer(Profile(kOtherUin, 2, u"Elsewhere"));
    Deliver([&] { Card().HidePanel(0); });
    Answer(Profile(kUin, 2, u"Hidden"));
    EXPECT_THAT(Card().calls, ElementsAre("create:40,60", "hide:0"));

    Deliver([&] { (void)Card().ShowPlayer(false, nullptr, nullptr, 1, 40, 60); });  // visible again
    // The card reads byte 87 as 'M' for male; a region that fills its field is cut to 63 units
    // and leaves the game text after it alone.
    struct Case {
        int32_t sex;
        uint8_t gender;
    } cases[] = {{2, 'F'}, {1, 'M'}, {0, 'M'}};
    for (const Case& c : cases) {
        const AvatarProfileInfo profile = Profile(kUin, c.sex, std::u16string(64, u'g'));
        Answer(profile);
        EXPECT_EQ(Card().calls.back(), "show:-1,-1") << c.sex;
        EXPECT_EQ(LastShown().profile, &profile);
        EXPECT_EQ(LastShown().mode, 1);
        std::vector<uint8_t> expected = filled;
        Put<uint8_t>(expected, 87, c.gender);
        PutText(expected, 726, std::u16string(63, u'g'));
        EXPECT_EQ(BytesOf(*LastShown().player), expected) << c.sex;
    }
    EXPECT_EQ(data.RequestedUins(), std::vector<uint32_t>{kUin});  // answers ask for nothing
}

TEST_F(PlaymateInfoPaneTest, RefreshRefillsTheVisibleCardOfTheShownPlaymateInPlace) {
    CSNSPlaymate* shown = Playmate(kUin, u"Ann");
    Show(shown);
    Answer(Profile(kUin, 2, u"North"));
    const size_t calls = Card().calls.size();

    Deliver([&] { pane->RefreshPlaymateInfo(Playmate(kOtherUin)); });
    Deliver([&] { pane->RefreshPlaymateInfo(nullptr); });
    EXPECT_EQ(Card().calls.size(), calls);

    PlaymateInfo renamed = *shown->GetBaseInfo();
    renamed.SetText<PlaymateInfo::SocialNick>(u"Anna");
    shown->SetPlaymateInfo(&renamed);
    Deliver([&] { pane->RefreshPlaymateInfo(shown); });
    EXPECT_EQ(Card().calls.back(), "show:-1,-1");
    EXPECT_EQ(LastShown().profile, nullptr);
    const PlaymateCardBlock& block = *LastShown().player;
    EXPECT_EQ(block.RoomRecord().GetText<RoomPlayerInfo::NickName>(), u"Anna");
    EXPECT_EQ(block.GetText<PlaymateCardBlock::RegionText>(), u"");  // refilled from the record alone
    EXPECT_EQ(block.RoomRecord().Get<RoomPlayerInfo::Gender>(), 0);

    Deliver([&] { Card().HidePanel(0); });
    Deliver([&] { pane->RefreshPlaymateInfo(shown); });
    EXPECT_EQ(Card().calls.back(), "hide:0");
    EXPECT_EQ(data.RequestedUins(), std::vector<uint32_t>{kUin});
}

// --- What the card asks, and its events -----------------------------------------------------------------

TEST_F(PlaymateInfoPaneTest, TheCardsGameClicksJoinTheKeptStatusAndItsDataRequestNamesTheShownPlayer) {
    const GameStatusEntry entry = Entry(kServer, kRoom, 357, 2);
    Show(Playmate(kUin, u"Ann", 0, 0, &entry));
    IPlayerInfoDataProxy* cardProxy = Card().proxy;
    ASSERT_NE(cardProxy, nullptr);

    EXPECT_EQ(cardProxy->GetGameName(), nullptr);
    EXPECT_EQ(cardProxy->GetRankText(10), nullptr);
    EXPECT_EQ(cardProxy->GetEvaluationRankText(3), nullptr);
    Deliver([&] { (void)cardProxy->EnterPlayerGame(99, -1, u""); });
    Deliver([&] { (void)cardProxy->WatchPlayerGame(98, 4, nullptr); });
    ASSERT_EQ(proxy.joined.size(), 2u);
    for (const GameStatusEntry& joined : proxy.joined) EXPECT_EQ(joined.bytes, entry.bytes);

    data.ClearRequests();
    Deliver([&] { (void)cardProxy->RequestPlayerData(12345); });
    ASSERT_EQ(data.Requests().size(), 1u);
    EXPECT_EQ(data.Requests()[0].operation, hallsvc::CPlayerInfoDataManagerStandIn::Operation::RequestPlayerData8);
    EXPECT_EQ(data.Requests()[0].uin, kUin);
}

TEST_F(PlaymateInfoPaneTest, LostFocusAndAPointerAwayHideTheCard) {
    Show(Playmate(kUin));
    Deliver([&] { Card().FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelMouseEnter); });
    Deliver([&] { Card().FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelMouseLeave); });
    EXPECT_THAT(Card().calls, ElementsAre("create:40,60"));
    Deliver([&] { Card().FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelLostFocus); });
    EXPECT_THAT(Card().calls, ElementsAre("create:40,60", "hide:0"));

    Card().mouseOver = true;
    Deliver([&] { pane->HideBriefPanelIfMouseAway(); });
    EXPECT_EQ(Card().calls.size(), 2u);
    Card().mouseOver = false;
    Deliver([&] { pane->HideBriefPanelIfMouseAway(); });
    Deliver([&] { pane->HideBriefPanel(); });
    EXPECT_THAT(Card().calls, ElementsAre("create:40,60", "hide:0", "hide:0", "hide:0"));
}

// --- Initialize and Uninitialize ----------------------------------------------------------------------

TEST_F(PlaymateInfoPaneTest, InitializeRefusesANullArgumentOrAHallWithoutPlayerData) {
    pane->Uninitialize();
    struct Case {
        const char* what;
        bool withParent, withDialog, withProxy, withData;
    } cases[] = {
        {"no parent", false, true, true, true},
        {"no dialog", true, false, true, true},
        {"no game proxy", true, true, false, true},
        {"no player data", true, true, true, false},
    };
    for (const Case& c : cases) {
        if (!c.withData) Hall().Objects().UnregisterGlobalObject(kPlayerInfoDataManagerGlobalId);
        EXPECT_FALSE(pane->Initialize(c.withParent ? parent : nullptr, c.withDialog ? dialog : nullptr,
                                      c.withProxy ? &proxy : nullptr))
            << c.what;
        EXPECT_EQ(data.SinkCount(), 0u) << c.what;
        Show(Playmate(kUin));  // nothing without the data service
        EXPECT_EQ(FakeCard::last, nullptr) << c.what;
    }
    Hall().Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, &data);
    EXPECT_TRUE(data.RequestedUins().empty());
}

TEST_F(PlaymateInfoPaneTest, UninitializeTakesTheCardSinkOffBeforeDestroyingTheCard) {
    Show(Playmate(kUin));
    ASSERT_EQ(Card().SinkCount(), 1u);
    Deliver([&] { pane->Uninitialize(); });
    EXPECT_EQ(FakeCard::destroys, 1);
    EXPECT_EQ(FakeCard::sinksAtLastDestroy, 0u);
    EXPECT_EQ(FakeCard::last, nullptr);  // the last reference went with it
    EXPECT_EQ(data.SinkCount(), 0u);
    Deliver([&] { pane->HideBriefPanel(); });  // no card: nothing to reach
    Deliver([&] { pane->Uninitialize(); });
    EXPECT_EQ(FakeCard::destroys, 1);
}

TEST(PlaymateInfoPaneSlots, TheDisplayKeepsItsOperationsInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using D = IPlaymateInfoPanelDisplay;
    testkit::ExpectOwnOperationsThenHook(&D::OnRegister, &D::Initialize, &D::Uninitialize, &D::ShowPlaymateInfo,
                                         &D::RefreshPlaymateInfo, &D::HideBriefPanel, &D::GetShownUin,
                                         &D::HideBriefPanelIfMouseAway);
}

}  // namespace
