#include "profilepanels/detail/COthersDetailPanelUIController.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/trindle/AvatarShowPanel.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/testing/ClosedListeners.h"
#include "profilepanels/testing/OthersPanelLayouts.h"
#include "profilepanels/testing/PanelTest.h"

namespace {

constexpr uint32_t kUin = 20002;
// Used for an answer that the panel opened for the first UIN has to ignore.
constexpr uint32_t kOtherUin = 20003;

using ::Narrow;
// The using declaration above is needed beside this overload: without it the name declared here
// would hide the global one, and the inner call would find no version taking a string.
std::string Narrow(const char16_t* text) { return text ? Narrow(std::u16string(text)) : std::string("(null)"); }

// What the fake badge and VIP group were asked, a line per call, each with a snapshot of what
// the panel still holds at that moment when the fixture asks for it.
struct Journal {
    // Static because the panel creates the fakes itself and the tests hold no pointer to them. The
    // lines outlive a test, so SetUp clears them.
    static inline std::vector<std::string> lines;
    static inline std::function<std::string()> snapshot;
    // With a snapshot set, its text is taken at the moment of the call and put in brackets after
    // the line; with an empty function the line stands alone.
    static void Add(const std::string& line) { lines.push_back(line + (snapshot ? " [" + snapshot() + "]" : "")); }
};

// Registered under the class id that the panel asks for, so the panel's own creation call returns
// this fake.
class FakeBadge final
    : public ILogicObjectImpl<kPlatLevelInfoUIControllerClassId, 1, FakeBadge, IPlatLevelInfoUIController> {
public:
    bool Initialize(KIV::IControl* host, const PlatLevelInfo* record, int32_t a, int32_t b, int32_t c,
                    const char16_t* suffix, int32_t tracking) override {
        // For the usual profile this gives "badge Box_Plat_Level level 9 1,0,0 null -1": the host,
        // the level from the record, the three integers, the suffix and the tracking value. A null
        // host is written as a dash and a null record as level 0.
        Journal::Add("badge " + Narrow(host ? host->GetName() : u"-") + " level " +
                     std::to_string(record ? record->Get<PlatLevelInfo::Level>() : 0) + " " + std::to_string(a) + "," +
                     std::to_string(b) + "," + std::to_string(c) + " " + (suffix ? "suffix" : "null") + " " +
                     std::to_string(tracking));
        return true;
    }
    void Uninitialize() override { Journal::Add("badge uninit"); }
    bool SetPlatLevel(const PlatLevelInfo*, int32_t, int32_t, int32_t, const char16_t*) override {
        // The panel is not expected to call this. If it did, the extra line would break the tests
        // that compare the whole journal.
        Journal::Add("badge update");
        return true;
    }
};

class FakeVipGroup final : public ILogicObjectImpl<kVipInfoUIControllerClassId, 1, FakeVipGroup, IVipInfoUIController> {
public:
    bool Create(KIV::IControl* parent, int32_t kind, const char16_t* suffix) override {
        // A dash in place of the name shows that the group was created on no view.
        Journal::Add("group " + Narrow(parent ? parent->GetName() : u"-") + " kind " + std::to_string(kind) +
                     (suffix ? " suffix" : " null"));
        return true;
    }
    void SetPlayer(uint32_t uin, int32_t a, int32_t b, int32_t c, int32_t d) override {
        // The four numbers are the annual flag, the level, luxury and super, in the order
        // BuildVipGroup passes them.
        Journal::Add("group player " + std::to_string(uin) + " " + std::to_string(a) + "," + std::to_string(b) + "," +
                     std::to_string(c) + "," + std::to_string(d));
    }
    // These three leave no line, so the journal says nothing about whether they were called.
    void RepositionVipTip() override {}
    void RefreshButtons() override {}
    int32_t LayoutButtons() override { return 0; }
    void Destroy() override { Journal::Add("group destroy"); }
};

using ClosedListener = DetailClosedListener;

// Writes units into a text field of the record without a terminator of its own.
void PutUnits(AvatarProfileInfo& record, size_t offset, const std::u16string& units) {
    // The offset is in bytes and the length in units of two bytes. Nothing is added at the end, so
    // the caller decides whether a terminator is included and must keep the write inside the
    // record.
    std::memcpy(record.data() + offset, units.data(), units.size() * 2);
}

class OthersDetailPanelTest : public PanelTest<COthersDetailPanelUIController, ClosedListener> {
protected:
    void SetUp() override {
        // Comes first because the registrations below go through Hall().
        HallTest::SetUp();
        EnableLogging();
        Journal::lines.clear();
        Journal::snapshot = nullptr;
        trindle::ClearAvatarPanelCalls();
        ui.Install(Hall().Context(), Hall().Objects());
        trindle::RegisterAvatarPanelClass();
        // The panel is registered like the two fakes, so tests create it by class id as the
        // manager does.
        RegisterModuleClass<COthersDetailPanelUIController>(kOthersDetailPanelUIControllerClassId);
        RegisterModuleClass<FakeBadge>(kPlatLevelInfoUIControllerClassId);
        RegisterModuleClass<FakeVipGroup>(kVipInfoUIControllerClassId);
        // The same ids as the panel's kTextTitle, kTextMale and kTextFemale; the title has one %s,
        // for the UIN or the nickname.
        lmstring::SetString(130, u"Profile of %s");
        lmstring::SetString(65084, u"Male");
        lmstring::SetString(65085, u"Female");
        // These are the files that kLayout and kMainLayout lead to. Tests remove or replace one
        // before opening to make that load fail.
        drive.PutFile("Lumora/UI/othersdetailpanel.kiv", panelstest::kOthersPanelLayout);
        drive.PutFile("Lumora/UI/LumoraMainUI.kiv", panelstest::kOthersPanelMainLayout);
        Hall().Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, &data);
        Hall().Objects().RegisterGlobalObject(kPlatMissionManagerGlobalId, static_cast<IObject*>(&missions));
        // In use by default, so the level box is hidden only in the test that switches it off.
        missions.SetPlatLevelEnabled(1);
        profile = Profile(kUin, u"Nick");
    }
    void TearDown() override {
        // The panel goes while its services are still registered, so its Uninitialize runs in a
        // complete environment.
        Close();
        Journal::snapshot = nullptr;
        Hall().Objects().UnregisterGlobalObject(kPlayerInfoDataManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kPlatMissionManagerGlobalId);
        trindle::UnregisterAvatarPanelClass();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        HallTest::TearDown();
        // Counted after the base teardown, when nothing should hold a panel, a view or a sink any
        // longer.
        EXPECT_EQ(trindle::LiveAvatarPanelCount(), 0u);
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
        EXPECT_EQ(data.SinkCount(), 0u);
    }

    static AvatarProfileInfo Profile(uint32_t uin, const std::u16string& nick) {
        AvatarProfileInfo record;
        record.Set<AvatarProfileInfo::Uin>(uin);
        record.SetText<AvatarProfileInfo::NickName>(nick);
        record.Set<AvatarProfileInfo::Sex>(2);
        record.Set<AvatarProfileInfo::Age>(int16_t{27});
        // The length of 5 takes in the literal's own terminator after four letters; the texts
        // below are counted the same way. The offsets are those the panel reads from.
        PutUnits(record, 8444, std::u16string(u"Calm", 5));
        PutUnits(record, 8806, std::u16string(u"Sunport", 8));
        PutUnits(record, 9126, std::u16string(u"Leo", 4));
        PutUnits(record, 9158, std::u16string(u"Ox", 3));
        PutUnits(record, 9190, std::u16string(u"AB", 3));
        PlatLevelInfo level;
        level.Set<PlatLevelInfo::Level>(9);
        // The level travels as a block of 32 bytes inside the profile, which BuildPlatLevel copies
        // out again.
        record.SetBlock<RecordBlock<AvatarProfileInfo::kPlatLevelOffset, 32>>(level.data());
        return record;
    }

    // Opens the panel as the manager does: shared, initialised, shown; its close drops it.
    void Open(uint32_t uin = kUin) {
        OpenPanel(kOthersDetailPanelUIControllerClassId,
                  [uin](COthersDetailPanelUIController& p) { p.ShowPlayer(uin); });
    }
    void Close() { ClosePanel(); }
    void Answer(const AvatarProfileInfo* record) {
        // Sent without regard to what was requested, so a test can deliver a foreign UIN or a null
        // record.
        Deliver([&] { (void)data.Deliver(record); });
    }
    KIV::IRootView* View() { return panel ? panel->RootViewForTesting() : nullptr; }
    // Uses the view without a test, so it is meant for tests whose window did load.
    KIV::IControl* Find(const char16_t* name) { return View()->FindControl(name); }
    std::string Text(const char16_t* name) { return Narrow(Find(name)->GetText()); }
    std::string WindowText() { return Narrow(win::GetWindowText(View()->GetHWND())); }
    bool Click(const char16_t* name) {
        bool clicked = false;
        Deliver([&] { clicked = kiv::Click(Find(name)); });
        return clicked;
    }
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        // A search from position 0 that must also match at 0, in other words a test for lines
        // starting with the prefix.
        for (const std::string& line : Journal::lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static size_t ControlSinks(KIV::IControl* control) {
        // The sink count belongs to the implementation class and not to the interface, hence the
        // cast; a control of another class counts as 0.
        auto* base = dynamic_cast<kiv::ControlBase*>(control);
        return base ? base->Producer().SinkCount() : 0;
    }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    hallsvc::CPlayerInfoDataManagerStandIn data;
    lumora::PlatMissionManagerStandIn missions;
    AvatarProfileInfo profile;
};

// --- Opening -----------------------------------------------------------------------------------------

TEST_F(OthersDetailPanelTest, ShowingBuildsTheWindowWithTheUinAndAvatarAndAsksForTheProfile) {
    // No answer is delivered here, so everything checked below comes from ShowPlayer alone.
    Open();
    ASSERT_TRUE(View());
    EXPECT_TRUE(View()->IsViewVisible());
    EXPECT_TRUE(Find(u"Box_Others_Ctrl_Btn")->IsVisible());
    EXPECT_TRUE(Find(u"HyperLink_SendImage")->IsVisible());
    EXPECT_EQ(Text(u"Label_UIN_Num"), "20002");
    // String 130 takes a text, so the UIN goes in as its decimal text.
    EXPECT_EQ(Text(u"PlayerDetailInfo_title"), "Profile of 20002");
    EXPECT_EQ(WindowText(), "Profile of 20002");
    // The braces make a list of one element, the UIN itself, and not that many zeros, so exactly
    // one request is expected.
    EXPECT_EQ(data.RequestedUins(), std::vector<uint32_t>{kUin});

    const auto creates = trindle::AvatarPanelCallsOf("CreatePanel");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].parent, View()->GetHWND());
    // The extra parentheses keep the commas of the braces from splitting the macro's arguments.
    // The rectangle starts at zero because the panel passes on only the container's size.
    EXPECT_EQ(creates[0].rect, (RECT{0, 0, 120, 160}));
    const auto shows = trindle::AvatarPanelCallsOf("ShowAvatar");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].uin, kUin);
    EXPECT_EQ(shows[0].flagA, 1);
    EXPECT_EQ(shows[0].flagB, 0);
    EXPECT_TRUE(Logged(u"Show Player Panel,UIN:20002"));
}

TEST_F(OthersDetailPanelTest, WithoutTheDataManagerInitializeRefusesAndSubscribesNothing) {
    Hall().Objects().UnregisterGlobalObject(kPlayerInfoDataManagerGlobalId);
    // Starts as true so that only a real refusal can turn it false. An ASSERT inside the lambda
    // leaves just the lambda, and the check after it would then still fail.
    bool initialised = true;
    Deliver([&] {
        boost::shared_ptr<IObject> object;
        ASSERT_TRUE(Context()->CreateSharedObject(object, nullptr, kModuleName, kOthersDetailPanelUIControllerClassId));
        auto* created = dynamic_cast<COthersDetailPanelUIController*>(object.get());
        ASSERT_TRUE(created);
        initialised = created->Initialize();
    });
    EXPECT_FALSE(initialised);
    EXPECT_EQ(data.SinkCount(), 0u);
}

TEST_F(OthersDetailPanelTest, WithoutAWindowTheRequestStillGoesOutAndTheAnswerIsOnlyLogged) {
    // Without its layout the view cannot load, which is the failure ShowPlayer carries on from.
    std::filesystem::remove(drive.Host("Lumora/UI/othersdetailpanel.kiv"));
    Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(View());
    EXPECT_TRUE(Logged(u"Load RootView Failed!"));
    EXPECT_EQ(data.RequestedUins(), std::vector<uint32_t>{kUin});
    // A VIP on purpose: with a window this answer would build both the group and the badge, so the
    // empty journal shows that the panel stopped after logging.
    profile.Set<AvatarProfileInfo::VipFlag>(1);
    Answer(&profile);
    EXPECT_TRUE(Logged(u"OnGetPlayerInfo, NickName:Nick,"));
    EXPECT_TRUE(Journal::lines.empty());
    // Nothing to show or bring to the front.
    Deliver([&] {
        panel->ShowTop();
        panel->ShowPanel(true);
    });
    // The avatar needs its container from the view, so without a window it is never created.
    EXPECT_TRUE(trindle::AvatarPanelCalls().empty());
}

// --- The answer ----------------------------------------------------------------------------------------

TEST_F(OthersDetailPanelTest, TheAnswerForThePanelsUinFillsTheLabelsAndTitle) {
    Open();
    Answer(&profile);
    EXPECT_EQ(Text(u"Label_Nick_Text"), "Nick");
    EXPECT_EQ(Text(u"PlayerDetailInfo_title"), "Profile of Nick");
    EXPECT_EQ(WindowText(), "Profile of Nick");
    EXPECT_EQ(Text(u"Label_GameFeeling_Text"), "Calm");
    EXPECT_EQ(Text(u"Label_Gender_Text"), "Female");
    EXPECT_EQ(Text(u"Label_Age_Text"), "27");
    EXPECT_EQ(Text(u"Label_Region_Text"), "Sunport");
    EXPECT_EQ(Text(u"Label_Constellation_Text"), "Leo");
    EXPECT_EQ(Text(u"Label_Zodiac_Text"), "Ox");
    EXPECT_EQ(Text(u"Label_BloodType_Text"), "AB");
    // The log carries the raw gender value 2, while the label shows its text.
    EXPECT_TRUE(
        Logged(u"OnGetPlayerInfo, NickName:Nick, GameFeeling:Calm, Age:27, Gender:2, Region:Sunport, "
               u"星座:Leo, Bloodtype:AB, 生肖：Ox"));
    EXPECT_TRUE(Logged(u"OnGetPlayerInfo, VipInfo, IsVip:0, IsAnnualFee:0, byVipStatus:0, VipLevel:0"));
}

TEST_F(OthersDetailPanelTest, AnswersForOtherPlayersAndNullAnswersChangeNothing) {
    Open();
    const AvatarProfileInfo other = Profile(kOtherUin, u"Stranger");
    Answer(&other);
    Answer(nullptr);
    EXPECT_EQ(Text(u"Label_Nick_Text"), "");
    EXPECT_EQ(Text(u"PlayerDetailInfo_title"), "Profile of 20002");
    // Also shows that the UIN is compared before anything is traced.
    EXPECT_FALSE(Logged(u"OnGetPlayerInfo"));
    EXPECT_TRUE(Journal::lines.empty());
}

TEST_F(OthersDetailPanelTest, UnterminatedTextsAreReadWithinTheirFields) {
    Open();
    // Nickname and region fill their fields to the end; what follows looks like more text.
    const std::u16string nick(40, u'N');
    // Sizes are in units: 40 units take 80 bytes, so the nickname runs from 9248 up to 9328, and
    // 64 units take 128 bytes from 8806. The extra letters are written exactly where each field
    // ends.
    const std::u16string region(64, u'R');
    PutUnits(profile, 9248, nick);
    PutUnits(profile, 9328, u"XXXX");  // the Glimvigor amount right after the nickname
    PutUnits(profile, 8806, region);
    PutUnits(profile, 8806 + 128, u"YYYY");
    // 16 units take 32 bytes, from 9190 up to 9222, where the next letters go.
    PutUnits(profile, 9190, std::u16string(16, u'B'));
    PutUnits(profile, 9222, u"ZZZZ");
    Answer(&profile);
    EXPECT_EQ(Text(u"Label_Nick_Text"), Narrow(nick));
    EXPECT_EQ(Text(u"Label_Region_Text"), Narrow(region));
    EXPECT_EQ(Text(u"Label_BloodType_Text"), std::string(16, 'B'));
    // The title holds the whole field and nothing past it.
    EXPECT_EQ(Text(u"PlayerDetailInfo_title"), "Profile of " + Narrow(nick));
    EXPECT_TRUE(Logged(u"NickName:" + nick + u", GameFeeling:Calm"));
    EXPECT_TRUE(Logged(u"Region:" + region + u", 星座:Leo, Bloodtype:" + std::u16string(16, u'B') + u", 生肖：Ox"));
}

TEST_F(OthersDetailPanelTest, GenderTextsFollowTheTwoKnownValuesOnly) {
    const struct {
        int32_t gender;
        const char* text;
    } cases[] = {{1, "Male"}, {2, "Female"}, {0, ""}, {3, ""}, {-1, ""}};
    Open();
    // All cases run on one open panel, so the 0 after the 2 also proves that an earlier "Female"
    // is cleared and not left standing.
    for (const auto& c : cases) {
        profile.Set<AvatarProfileInfo::Sex>(c.gender);
        Answer(&profile);
        EXPECT_EQ(Text(u"Label_Gender_Text"), c.text) << "gender " << c.gender;
    }
}

TEST_F(OthersDetailPanelTest, VipGroupIsBuiltForVipsWithTheStatusBitsAsFlags) {
    const struct {
        uint32_t isVip;
        uint8_t status;
        const char* flags;  // bit 0 flag, bit 1 flag; null: no group
    } cases[] = {
        {0, 3, nullptr}, {1, 0, "0,0"}, {1, 1, "1,0"}, {1, 2, "0,1"}, {1, 3, "0,1"},
    };
    for (const auto& c : cases) {
        // Cleared on each round because closing the previous panel may have added lines of its
        // own.
        Journal::lines.clear();
        // A fresh panel for each case, since a panel builds its group only once. The first case
        // has both status bits set but no VIP flag, and must give no group.
        Open();
        profile.Set<AvatarProfileInfo::VipFlag>(c.isVip);
        profile.Set<AvatarProfileInfo::VipStatusBits>(c.status);
        profile.Set<AvatarProfileInfo::AnnualFlag>(1);
        profile.Set<AvatarProfileInfo::VipLevel>(uint16_t{5});
        Answer(&profile);
        std::vector<std::string> group;
        // The badge writes to the same journal, so its lines are left out here.
        for (const std::string& line : Journal::lines)
            if (line.rfind("group", 0) == 0) group.push_back(line);
        if (!c.flags) {
            EXPECT_TRUE(group.empty()) << "status " << int{c.status};
        } else {
            // The 1 is the annual flag and the 5 the level set above; the flags of the case
            // follow. Status 3 ends in "0,1" because super displaces luxury.
            EXPECT_EQ(group, (std::vector<std::string>{"group Control_VipBtn_Group kind 7 null",
                                                       std::string("group player 20002 1,5,") + c.flags}))
                << "status " << int{c.status};
        }
        Close();
    }
}

TEST_F(OthersDetailPanelTest, ASecondAnswerRefreshesTheLabelsButBuildsNoSecondGroupOrBadge) {
    Open();
    profile.Set<AvatarProfileInfo::VipFlag>(1);
    Answer(&profile);
    AvatarProfileInfo second = Profile(kUin, u"Renamed");
    // The second record is a VIP too, so it is the existing group, and not a missing flag, that
    // prevents another.
    second.Set<AvatarProfileInfo::VipFlag>(1);
    Answer(&second);
    EXPECT_EQ(Text(u"Label_Nick_Text"), "Renamed");
    EXPECT_EQ(Text(u"PlayerDetailInfo_title"), "Profile of Renamed");
    // The whole journal is compared: one group, one badge, no update line, and the group ahead of
    // the badge as OnGetPlayerInfo builds them.
    EXPECT_EQ(Journal::lines,
              (std::vector<std::string>{"group Control_VipBtn_Group kind 7 null", "group player 20002 0,0,0,0",
                                        "badge Box_Plat_Level level 9 1,0,0 null -1"}));
}

TEST_F(OthersDetailPanelTest, WithoutTheVipSubViewTheGroupIsStillMadeOnceOnNoView) {
    // This layout still loads but has no VIP view in it, so only the sub-view fails.
    drive.PutFile("Lumora/UI/LumoraMainUI.kiv", R"(<kiv><view name="Main"/></kiv>)");
    Open();
    profile.Set<AvatarProfileInfo::VipFlag>(1);
    Answer(&profile);
    // With no group box in the window, the lookup by name cannot stop a second build; the pointer
    // the panel keeps has to.
    Answer(&profile);
    EXPECT_EQ(Count("group - kind 7 null"), 1u);
    EXPECT_EQ(Count("group player"), 1u);
}

TEST_F(OthersDetailPanelTest, PlatformLevelNotInUseHidesTheBoxButTheBadgeIsStillMade) {
    missions.SetPlatLevelEnabled(0);
    Open();
    auto* row = dynamic_cast<kiv::ControlBase*>(Find(u"Box_Level_Row"));
    ASSERT_TRUE(row);
    // Taken after opening, so only repaints caused by the answer count below.
    const int32_t repaints = row->RepaintCount();
    Answer(&profile);
    EXPECT_FALSE(Find(u"Box_Plat_Level")->IsVisible());
    // The panel invalidates the parent of the hidden box, which must show as at least one more
    // repaint of the row.
    EXPECT_GT(row->RepaintCount(), repaints);
    EXPECT_EQ(Journal::lines, std::vector<std::string>{"badge Box_Plat_Level level 9 1,0,0 null -1"});
}

// --- Actions and the window ---------------------------------------------------------------------------

TEST_F(OthersDetailPanelTest, TheSendImageLinkOpensTheItemShop) {
    Open();
    ASSERT_TRUE(Click(u"HyperLink_SendImage"));
    // One click gives one command, with the arguments 1, 0, 0 that OnLinkClick passes.
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://openitemshop");
    EXPECT_EQ(Commands()[0].a, 1u);
    EXPECT_EQ(Commands()[0].b, 0u);
    EXPECT_EQ(Commands()[0].c, 0u);
}

TEST_F(OthersDetailPanelTest, TheCloseButtonClosesTheWindowAndThePanelReportsItself) {
    Open();
    // Saved now because the fixture's pointer is empty after the click. It is only compared with
    // what the listener recorded and never used to reach the object.
    IPlayerDetailPanelUIController* self = panel.get();
    ASSERT_TRUE(Click(u"TextBtn_Close"));
    EXPECT_EQ(listener.closed, std::vector<IPlayerDetailPanelUIController*>{self});
    EXPECT_FALSE(panel);  // dropped by the listener inside the event
}

TEST_F(OthersDetailPanelTest, ShowTopRestoresAMinimisedWindowAndBringsItToTheFront) {
    Open();
    const HWND window = View()->GetHWND();
    win::ShowWindow(window, win::SW_MINIMIZE);
    // Makes sure the window really is minimised; the active window is then cleared, so the check
    // at the end can pass only if ShowTop activates this one.
    ASSERT_TRUE(win::IsIconic(window));
    (void)win::SetActiveWindow(nullptr);
    Deliver([&] { panel->ShowTop(); });
    EXPECT_FALSE(win::IsIconic(window));
    EXPECT_TRUE(View()->IsViewVisible());
    EXPECT_EQ(win::GetActiveWindow(), window);

    // Hiding keeps the window, so the same view can be shown again without a reload.
    Deliver([&] { panel->ShowPanel(false); });
    EXPECT_FALSE(View()->IsViewVisible());
    Deliver([&] { panel->ShowPanel(true); });
    EXPECT_TRUE(View()->IsViewVisible());
}

TEST_F(OthersDetailPanelTest, UninitializeTearsThePartsDownInOrder) {
    Open();
    // Needed so that a group exists whose destruction can be recorded.
    profile.Set<AvatarProfileInfo::VipFlag>(1);
    Answer(&profile);
    // Kept as plain pointers for use after Uninitialize; they stay valid because the panel still
    // holds the root view then.
    KIV::IControl* link = Find(u"HyperLink_SendImage");
    KIV::IControl* button = Find(u"TextBtn_Close");
    auto* view = dynamic_cast<kiv::CRootView*>(View());
    ASSERT_TRUE(view);
    Journal::lines.clear();
    // Refers to the test's locals, so it must be emptied before they go out of scope.
    Journal::snapshot = [&] {
        return "data " + std::to_string(data.SinkCount()) + " link " + std::to_string(ControlSinks(link)) + " button " +
               std::to_string(ControlSinks(button)) + " avatar destroyed " +
               std::to_string(trindle::AvatarPanelCallsOf("DestroyPanel").size()) + " root " +
               std::to_string(view->Producer().SinkCount());
    };
    Deliver([&] { panel->Uninitialize(); });
    // The first line shows everything still attached when the badge goes. By the second the data,
    // link and button sinks are off and the avatar is destroyed, while the root sink is still on.
    EXPECT_EQ(Journal::lines,
              (std::vector<std::string>{"badge uninit [data 1 link 1 button 1 avatar destroyed 0 root 1]",
                                        "group destroy [data 0 link 0 button 0 avatar destroyed 1 root 1]"}));
    // The root sink was still there during the group's destruction, so it comes off last.
    EXPECT_EQ(view->Producer().SinkCount(), 0u);
    EXPECT_FALSE(panel->HasDataManagerForTesting());
    // After the teardown nothing reaches the panel: answers, clicks and the close are its own.
    Journal::snapshot = nullptr;
    Answer(&profile);
    // The click itself still succeeds, because the control lives on in the view; it just has no
    // sink to tell.
    EXPECT_TRUE(Click(u"HyperLink_SendImage"));
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(kiv::UserClose(view));
    EXPECT_TRUE(listener.closed.empty());
    // Only the panel's going drops the objects it made.
    EXPECT_EQ(trindle::LiveAvatarPanelCount(), 1u);
    listener.onClosed = nullptr;
    Deliver([&] {
        // The listener comes off while the panel still exists, and then the fixture's reference is
        // dropped.
        panel->RemoveEventSink(&listener);
        panel.reset();
    });
    EXPECT_EQ(trindle::LiveAvatarPanelCount(), 0u);
}

}  // namespace
