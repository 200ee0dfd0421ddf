/*
 * Runs the real tips control and display in a test hall whose tray, message boxes, VIP boxes, game
 * proxy and relationship manager are fakes that record what reaches them. A test sends records
 * into the control, which fires them to the display; a tip that waits sets the tray flashing, and
 * a tray action brings up its box. The test then reads the box's record, or answers, clicks, acts
 * on or closes it, and checks the resulting acknowledgement, command or relationship move.
 * Services, strings and global objects must be in place before the display's Initialize. TearDown
 * finalizes the display first, then checks that no VIP box, tray subscription, flashing or proxy
 * is left.
 */
#include "socialui/tips/CChangeRelationshipMsgDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/ui/testing/UiTestHall.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/bantry/UiServices.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/TrayIconStandIn.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/vantor/CVipMsgBoxStandIn.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/testing/CallJournal.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "socialui/tips/CChangeRelationshipMsgControl.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The two differ so that a mix-up shows: links must carry the own 10001, while box actions and
// answers must carry the tip's 40001.
constexpr uint32_t kOwnUin = 10001, kUin = 40001;
// A made-up handle; it has to be non-null because Initialize refuses a null window.
const HWND kMainWindow = reinterpret_cast<HWND>(0x5150);

// The social root as the VIP box's follow action reaches it: the moves it was asked for.
class FakeSNSSystem final : public testkit::FakeObject<ISNSSystem, kSNSSystemClassId> {
public:
    IQuilletProtocolHandlerHost* GetQuilletProtocolHandlerHost() override { return nullptr; }
    bool Initialize() override { return true; }
    bool ShowSNSMainPanel() override { return false; }
    bool Finalize() override { return true; }
    bool IsInGroup(uint32_t, uint32_t) override { return false; }
    // Records the move and reports success; the follow action is checked by comparing the whole
    // list, so a second or wrong move fails too.
    bool UpdateRelationship(uint32_t uin, uint16_t from, uint16_t to) override {
        moves.push_back({uin, from, to});
        return true;
    }
    ISNSPlaymateProvider* GetPlaymateProvider(uint16_t) override { return nullptr; }
    int32_t GetTelluFriendByIndex(int32_t, TelluFriendItem*, int32_t) override { return 0; }
    int32_t GetTelluFriendCount() override { return 0; }
    ISNSCrossQuery* GetSNSCrossQuery() override { return nullptr; }
    IQuickGameQuery* GetQuickGameQuery() override { return nullptr; }
    IUnLockBeanProxy* GetUnLockBeanProxy() override { return nullptr; }
    ITelluTempCommunicateManager* GetTelluTempCommunicateManager() override { return nullptr; }
    IMissionSystemProxy* GetMissionSystemProxy() override { return nullptr; }
    IOpenSNSSystemProxy* GetOpenSNSSystemProxy() override { return nullptr; }
    ICommonNotifyDispatcher* GetCommonNotifyDispatcher() override { return nullptr; }
    IChampionShipInfoAdapterProxy* GetChampionShipInfoAdapterProxy() override { return nullptr; }
    int32_t OnRegister() override { return 1; }

    struct Move {
        uint32_t uin;
        uint16_t from, to;
        // Needed for EXPECT_EQ on whole vectors of moves.
        bool operator==(const Move& o) const { return uin == o.uin && from == o.from && to == o.to; }
    };
    std::vector<Move> moves;
};

// The tray icons, as the UI test hall writes icon files.
struct IconFiles : UiTestHall {
    using UiTestHall::IconFile;
};

// Sets only type, uin and nickname. Tests that depend on the group, the batch counts, or the
// message and link texts set those on the result.
SNSSysMessageInfo Tip(uint32_t type, uint32_t uin = kUin, const std::u16string& nick = u"Ming") {
    SNSSysMessageInfo tip;
    tip.Set<SNSSysMessageInfo::Type>(type);
    tip.Set<SNSSysMessageInfo::Uin>(uin);
    tip.SetText<SNSSysMessageInfo::NickName>(nick);
    return tip;
}

class RelationshipTipsTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        ui.Install(Hall().Context(), Hall().Objects());
        skenna::Install();
        skenna::ClearBoxes();
        vantor::InstallVipMsgBox();
        vantor::ClearVipMsgBoxes();
        // Both files must hold a real icon, since Initialize fails when one can't be loaded;
        // InitializeRefusesMissingPieces relies on that.
        drive.PutFile("Lumora/Res/SNS/Tray1.ico", IconFiles::IconFile(16, 16));
        drive.PutFile("Lumora/Res/SNS/Tray2.ico", IconFiles::IconFile(16, 16));
        RegisterModuleClass<CChangeRelationshipMsgControl>(kChangeRelationshipMsgControlClassId);
        RegisterModuleClass<CChangeRelationshipMsgDisplay>(kChangeRelationshipMsgDisplayClassId);
        RegisterModuleClass(kSNSGameProxyClassId, [this] { return proxy.Create(); });
        // Each id gets its own wording, so a box's text shows which string was picked. The
        // placeholders also fix the argument order: 37333 takes the added count before the failed
        // one, and 37335 takes nickname and uin twice.
        const std::pair<uint32_t, std::u16string> strings[] = {{37330, u"%s(%u) is your friend now"},
                                                               {37331, u"%d failed"},
                                                               {37332, u"%d added"},
                                                               {37333, u"%d added, %d failed"},
                                                               {37334, u"%s(%u) left"},
                                                               {37335, u"%s(%u) left you, %s(%u)"},
                                                               {37336, u"%s(%u) follows you"},
                                                               {37339, u"%s(%u) asks"},
                                                               {37340, u"Friend request"},
                                                               {37341, u"Check your account"},
                                                               {37342, u"Security centre"},
                                                               {53249, u"Notice"},
                                                               {539, u"Renew"},
                                                               {86, u"Join"},
                                                               {510, u"Later"},
                                                               {590, u"Present"},
                                                               {591, u"Follow"},
                                                               {592, u"Friend link"},
                                                               {593, u"Concernor link"},
                                                               {594, u"Blacklist link"},
                                                               {37298, u"Lumora"}};
        for (const auto& [id, text] : strings) lmstring::SetString(id, text);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetSignatureHex(::testing::_, ::testing::_))
            .WillByDefault([](char16_t* buffer, int32_t length) {
                const std::u16string sig = u"abcdef";
                // The six characters need room for a terminator as well, so a length of 7 is the
                // smallest accepted.
                if (!buffer || length <= static_cast<int32_t>(sig.size())) return false;
                sig.copy(buffer, sig.size());
                // copy() writes no terminator, so it is added here.
                buffer[sig.size()] = 0;
                return true;
            });
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        // $UIN$ and $SIG$ are to be filled in by the display: the VIP box tests expect
        // clientuin=10001 and clientkey=abcdef in the finished link.
        vip.texts["GetVipFriendURL"] = u"https://jump.lumora.example/jump?clientuin=$UIN$&clientkey=$SIG$&u1=friend";
        vip.texts["GetNewPayURL"] = u"https://pay.lumora.example/vip";
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
        Hall().Objects().RegisterGlobalObject(kTrayIconGlobalId, &tray);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &sns);
        relationships.onAckAddFriend = [this](const AckAddFriendAnswer* answer) {
            // The pointer is typed as the answer alone, but the answer is the first part of a
            // 312-byte block, so the cast reaches the own records behind it. This holds only while
            // the display passes a whole block for refusals as well as accepts.
            acks.push_back(*reinterpret_cast<const AckAddFriendBlock*>(answer));
        };
        control = Create<CChangeRelationshipMsgControl>(kChangeRelationshipMsgControlClassId);
        display = Create<CChangeRelationshipMsgDisplay>(kChangeRelationshipMsgDisplayClassId);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // display for null.
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(display->Initialize(kMainWindow, control, &relationships));
    }
    void TearDown() override {
        if (display) {
            // The display borrows the control, so it is finalized and released before the control
            // goes.
            display->Finalize();
            Release(display);
        }
        Release(control);
        // These checks run after the display is gone and before the fakes are uninstalled, so
        // whatever they still count is something the display left behind.
        EXPECT_EQ(vantor::LiveVipMsgBoxCount(), 0u);
        EXPECT_EQ(tray.SinkCount(), 0u);
        EXPECT_FALSE(tray.Flashing());
        EXPECT_FALSE(proxy.Live());
        // The registered objects are members of the fixture and die with it, so the hall must not
        // keep their addresses.
        for (uint32_t id : {kIdentoManagerGlobalId, kTrayIconGlobalId, kSNSSystemGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        vantor::UninstallVipMsgBox();
        skenna::Uninstall();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    // Fires all records within one Deliver, so they arrive as one batch; calling Send twice gives
    // two separate arrivals.
    void Send(const std::vector<SNSSysMessageInfo>& tips) {
        Deliver([&] {
            for (const auto& tip : tips) control->OnSNSSysMessage(&tip);
        });
    }
    // Takes 1 or 2; the display's tray sink handles both actions alike.
    void TrayAction(int action = 1) {
        Deliver([&] { tray.FireTrayAction(action); });
    }
    // Shows one tip, through the tray when it waits; answers what appeared.
    void ShowOne(const SNSSysMessageInfo& tip) {
        Send({tip});
        // A tip that shows at once leaves the tray still and needs no action. Call this with an
        // empty queue: the display works oldest first, so an action would bring up an older
        // waiting tip instead.
        if (tray.Flashing()) TrayAction();
    }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    lumora::TrayIconStandIn tray;
    NiceMock<MockIdentoManager> manager;
    FakeSelfVipInfoHelper vip;
    FakeSNSSystem sns;
    // Declared before proxy, which is constructed with it.
    socialtesting::CallJournal journal;
    socialtesting::FakeSNSGameProxy proxy{journal};
    socialtesting::FakeRelationships relationships;
    // Copies of the blocks sent to the relationship manager, in order of arrival.
    std::vector<AckAddFriendBlock> acks;
    CChangeRelationshipMsgControl* control = nullptr;
    // Released by TearDown unless null, so a test that releases it early must clear or replace the
    // pointer.
    CChangeRelationshipMsgDisplay* display = nullptr;
};

TEST_F(RelationshipTipsTest, TipsThatWaitFlashTheTrayAndEachTrayActionShowsOne) {
    // Three together: 2 waits, 7 follows it at once, 5 waits again.
    Send({Tip(2), Tip(7), Tip(5)});
    EXPECT_TRUE(tray.Flashing());
    EXPECT_EQ(tray.Interval(), 500u);
    ASSERT_EQ(tray.Icons().size(), 2u);
    // Two different non-null handles show that both icon files were loaded, not one of them twice.
    EXPECT_TRUE(tray.Icons()[0] && tray.Icons()[1] && tray.Icons()[0] != tray.Icons()[1]);
    EXPECT_TRUE(vantor::VipMsgBoxes().empty());
    // The action shows type 2, and the queue then runs on by itself: type 7 needs no action and
    // shows too, while type 5 stops it and starts the flashing again. One record is left.
    TrayAction(2);
    EXPECT_EQ(vantor::VipMsgBoxes().size(), 2u) << "type 2, then type 7 at once";
    EXPECT_TRUE(tray.Flashing()) << "again, for type 5";
    EXPECT_EQ(display->QueuedForTesting(), 1u);
    // Types 2 and 7 both use VIP boxes, so the first hall message box appears only with type 5
    // below.
    EXPECT_TRUE(skenna::Boxes().empty());
    TrayAction();
    ASSERT_EQ(skenna::Boxes().size(), 1u);
    EXPECT_EQ(skenna::Boxes()[0].text, u"Ming(40001) left");
    EXPECT_FALSE(tray.Flashing());
    // With the queue empty the display also drops its tray subscription, not just the flashing.
    EXPECT_EQ(tray.SinkCount(), 0u);

    // One arriving while the tray flashes: one subscription, one tip per action.
    Send({Tip(4)});
    Send({Tip(5, 2)});
    // The second arrival finds the tray already flashing and must not subscribe again, or one
    // action would be handled twice.
    EXPECT_EQ(tray.SinkCount(), 1u);
    TrayAction();
    EXPECT_EQ(skenna::Boxes().size(), 2u);
    EXPECT_TRUE(tray.Flashing());
    TrayAction();
    EXPECT_EQ(skenna::Boxes().size(), 3u);
    EXPECT_EQ(display->QueuedForTesting(), 0u);
    // Security and notices of kinds 1 and 8 never wait.
    Send({Tip(10), Tip(7), Tip(11)});
    EXPECT_FALSE(tray.Flashing());
    // The counts run on from the start of the test: type 10 adds one to the three hall boxes, and
    // types 7 and 11 add two to the two VIP boxes.
    EXPECT_EQ(skenna::Boxes().size(), 4u);
    EXPECT_EQ(vantor::VipMsgBoxes().size(), 4u);
}

TEST_F(RelationshipTipsTest, BoxesByType) {
    // Type 10 takes its link address from this setting, while its link text comes from string
    // 37342.
    LoadConfig(u"[SNSSystem]\nSecurityUrl=https://safe.lumora.example/\n");
    struct Case {
        SNSSysMessageInfo tip;
        std::u16string text, caption, linkText, linkAddress;
    };
    // A type 3 tip carries its counts in fields named for other things: ServerId holds the number
    // added and GameId the number failed. So batch(3, 2) reads "3 added, 2 failed", and a zero
    // count drops its half of the sentence.
    auto batch = [](uint16_t s, uint16_t f) {
        SNSSysMessageInfo tip = Tip(3, 0, u"");
        tip.Set<SNSSysMessageInfo::ServerId>(s);
        tip.Set<SNSSysMessageInfo::GameId>(f);
        return tip;
    };
    SNSSysMessageInfo notice = Tip(8);
    notice.SetText<SNSSysMessageInfo::MessageText>(u"server says");
    notice.SetText<SNSSysMessageInfo::LinkText>(u"more");
    notice.SetText<SNSSysMessageInfo::LinkAddress>(u"https://news.lumora.example/");
    // Type 8 brings its text and link in the record itself, and type 10 builds its link from
    // string and setting; the others have no link. Type 4 names the same player twice because its
    // string has two name and uin pairs.
    const Case cases[] = {
        {batch(0, 2), u"2 failed", u"Lumora", u"", u""},
        {batch(3, 0), u"3 added", u"Lumora", u"", u""},
        {batch(3, 2), u"3 added, 2 failed", u"Lumora", u"", u""},
        {Tip(4), u"Ming(40001) left you, Ming(40001)", u"Lumora", u"", u""},
        {Tip(5), u"Ming(40001) left", u"Lumora", u"", u""},
        {notice, u"server says", u"Notice", u"more", u"https://news.lumora.example/"},
        {Tip(9), u"Ming(40001) asks", u"Friend request", u"", u""},
        {Tip(10), u"Check your account", u"Notice", u"Security centre", u"https://safe.lumora.example/"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a size of 1 and index 0 refer to the box just shown.
        skenna::ClearBoxes();
        ShowOne(c.tip);
        ASSERT_EQ(skenna::Boxes().size(), 1u) << c.tip.Get<SNSSysMessageInfo::Type>();
        const skenna::BoxRecord box = skenna::Boxes()[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.caption) << c.tip.Get<SNSSysMessageInfo::Type>();
        EXPECT_EQ(box.buttons, 4u) << c.tip.Get<SNSSysMessageInfo::Type>();
        EXPECT_EQ(box.linkText, c.linkText) << c.tip.Get<SNSSysMessageInfo::Type>();
        EXPECT_EQ(box.linkAddress, c.linkAddress) << c.tip.Get<SNSSysMessageInfo::Type>();
    }
    skenna::ClearBoxes();
    // Still sent through the tray if it waits; the tip is used up without a box.
    ShowOne(batch(0, 0));
    EXPECT_TRUE(skenna::Boxes().empty()) << "counts (0, 0) show nothing";
}

TEST_F(RelationshipTipsTest, VipBoxesByTypeAndGroup) {
    // Only this one link text is configured. Type 7 in group 2 therefore shows "Followers", while
    // groups 2's neighbours fall back to their strings; type 6 keeps "Concernor link", so it does
    // not read the setting.
    LoadConfig(u"[FriendRelation]\nConcernorLinkText=Followers\n");
    // With an annual icon path present, the pay button reads "Renew"; the end of this test removes
    // the path and expects "Join".
    vip.texts["GetAnnualIconPath"] = u"annual.bmp";
    struct Case {
        uint32_t type;
        int16_t group;
        std::u16string message, firstButton, linkText;
        VipBoxAction action;
        int32_t option;
    };
    // The action lists kind, value and uin. For type 7 the group picks link text and value: -2
    // gives 52, 2 gives 53 and 4 gives 54. Group 3 matches none of them and ends up with the same
    // 52 and friend link as -2.
    const Case cases[] = {
        {2, 0, u"Ming(40001) is your friend now", u"Renew", u"Friend link", {0, 50, kUin}, 4},
        {6, 0, u"Ming(40001) follows you", u"Follow", u"Concernor link", {1, 51, kUin}, 2},
        {7, -2, u"notice", u"Renew", u"Friend link", {0, 52, kUin}, 4},
        {7, 2, u"notice", u"Renew", u"Followers", {0, 53, kUin}, 4},
        {7, 4, u"notice", u"Renew", u"Blacklist link", {0, 54, kUin}, 4},
        {7, 3, u"notice", u"Renew", u"Friend link", {0, 52, kUin}, 4},
        {11, 1, u"notice", u"Present", u"Friend link", {2, 51, kUin}, 4},
    };
    for (const Case& c : cases) {
        vantor::ClearVipMsgBoxes();
        SNSSysMessageInfo tip = Tip(c.type);
        tip.Set<SNSSysMessageInfo::Group>(c.group);
        // Set for each type on purpose: types 2 and 6 must ignore it and build their text from
        // nickname and uin, while types 7 and 11 show it.
        tip.SetText<SNSSysMessageInfo::MessageText>(u"notice");
        ShowOne(tip);
        ASSERT_EQ(vantor::VipMsgBoxes().size(), 1u) << c.type;
        const vantor::VipMsgBoxRecord& box = vantor::VipMsgBoxes()[0];
        EXPECT_EQ(box.setup.message, c.message);
        EXPECT_EQ(box.setup.firstButton, c.firstButton) << c.type;
        EXPECT_EQ(box.setup.secondButton, u"Later");
        EXPECT_EQ(box.setup.linkText, c.linkText) << c.type << " group " << c.group;
        EXPECT_EQ(box.setup.linkAddress,
                  u"https://jump.lumora.example/jump?clientuin=10001&clientkey=abcdef&u1=friend");
        EXPECT_EQ(box.setup.layoutPath, u"C:\\Lumora\\UI\\vipmsgbox.kiv");
        EXPECT_EQ(box.setup.kind, c.option);
        EXPECT_EQ(box.modal, 0);
        EXPECT_EQ(box.actionKind, c.action.kind) << c.type;
        EXPECT_EQ(box.actionValue, c.action.value) << c.type << " group " << c.group;
        EXPECT_EQ(box.actionUin, c.action.uin);
        // Closing fires the box's closed event, on which the display must let go of its hold on
        // that box.
        EXPECT_TRUE(vantor::CloseVipMsgBox(0));
        EXPECT_EQ(display->OpenVipBoxesForTesting(), 0u) << "a closed box is released";
    }
    EXPECT_EQ(vip.calls.back().numbers, std::vector<int64_t>{51}) << "the VIP link is always for 51";
    vip.texts.erase("GetAnnualIconPath");
    vantor::ClearVipMsgBoxes();
    ShowOne(Tip(2));
    EXPECT_EQ(vantor::VipMsgBoxes().at(0).setup.firstButton, u"Join");
}

TEST_F(RelationshipTipsTest, VipActionsPayFollowAndPresent) {
    // The three boxes stay open together, so their indexes 0, 1 and 2 stand for types 2, 6 and 11
    // in the loop below.
    for (uint32_t type : {2u, 6u, 11u}) ShowOne(Tip(type));
    ASSERT_EQ(vantor::OpenVipMsgBoxCount(), 3u);
    for (size_t i = 0; i < 3; ++i) Deliver([&] { EXPECT_TRUE(vantor::ActOnVipMsgBox(i)); });
    // Only the pay and present actions issue a command; the follow action goes to the social root
    // as a move instead.
    ASSERT_EQ(vip.commands.size(), 2u);
    EXPECT_EQ(vip.commands[0], u"https://pay.lumora.example/vip");
    bool askedForPay = false;
    // Searches all the calls because building the boxes made helper calls too. The 50 is the type
    // 2 box's action value, and "(null)" is passed as literal text.
    for (const auto& call : vip.calls)
        askedForPay = askedForPay || (call.operation == "GetNewPayURL" && call.numbers == std::vector<int64_t>{50} &&
                                      call.texts == std::vector<std::u16string>{u"(null)"});
    EXPECT_TRUE(askedForPay);
    // A follow moves the player from 0xFFFF to relationship 2.
    EXPECT_EQ(sns.moves, (std::vector<FakeSNSSystem::Move>{{kUin, 0xFFFF, 2}}));
    const std::u16string& present = vip.commands[1];
    // rfind with position 0 tests for a prefix only.
    EXPECT_EQ(present.rfind(u"lumora://openembedwebdialog:", 0), 0u);
    // The target page is nested in the u1 parameter and so must be percent-encoded, while the
    // outer address stays plain.
    EXPECT_NE(present.find(u"Height=535,Width=500,URL=https://jump.lumora.example/jump?clientuin=10001&clientkey=abcdef"
                           u"&aid=7000201&keyindex=1&u1=https%3A%2F%2F"),
              std::u16string::npos);
    EXPECT_NE(present.find(u"qd_pop_15%2Fpay_pop_all.html%3Frefer%3DOXA.HALL.TISHI.FRIENDSSEND%26ADTAG%3D"
                           u"OXA.HALL.TISHI.FRIENDSSEND"),
              std::u16string::npos);
    // A configured page is signed only on the login-jump host.
    LoadConfig(u"[FriendRelation]\nPresentVipURL=https://elsewhere.example/?u=$UIN$&k=$SIG$\n");
    ShowOne(Tip(11));
    // The three earlier boxes keep their records, so the new one has index 3.
    Deliver([&] { EXPECT_TRUE(vantor::ActOnVipMsgBox(3)); });
    // The page is still opened; only the signature is withheld from it.
    ASSERT_EQ(vip.commands.size(), 3u);
    EXPECT_EQ(vip.commands[2].find(u"abcdef"), std::u16string::npos) << "no signature off the login-jump host";
}

TEST_F(RelationshipTipsTest, RequestBoxesAnswerTheirOwnAskerInAnyOrder) {
    // The uin and the count of 2 mark the own records, so the test can recognise them inside the
    // accept below.
    PlaymateInfo self;
    self.Set<PlaymateInfo::Uin>(kOwnUin);
    StatusRecord status;
    status.Set<StatusRecord::Count>(2);
    proxy.selfInfo = self;
    proxy.selfStatus = status;
    ShowOne(Tip(9, 40001));
    ShowOne(Tip(9, 40002));
    ASSERT_EQ(skenna::Boxes().size(), 2u);
    EXPECT_EQ(display->OpenRequestsForTesting(), 2u);
    // The second box is answered first, with 1 for accept, then the first with 2 for refuse. The
    // answers must come out as 40002 then 40001, which works only if each box finds its request by
    // its own number and not by position.
    Deliver([&] { EXPECT_TRUE(skenna::AnswerBox(skenna::Boxes()[1].id, 1)); });
    Deliver([&] { EXPECT_TRUE(skenna::AnswerBox(skenna::Boxes()[0].id, 2)); });
    ASSERT_EQ(acks.size(), 2u);
    EXPECT_EQ(acks[0].answer.Get<AckAddFriendAnswer::AskerUin>(), 40002u);
    EXPECT_EQ(acks[0].answer.Get<AckAddFriendAnswer::Code>(), AckAddFriendAnswer::kAccept);
    EXPECT_EQ(acks[0].self.Get<PlaymateInfo::Uin>(), kOwnUin);
    EXPECT_EQ(acks[0].status.Get<StatusRecord::Count>(), 2);
    EXPECT_EQ(acks[1].answer.Get<AckAddFriendAnswer::AskerUin>(), 40001u);
    EXPECT_EQ(acks[1].answer.Get<AckAddFriendAnswer::Code>(), AckAddFriendAnswer::kRefuse);
    EXPECT_EQ(acks[1].self.Get<PlaymateInfo::Uin>(), 0u) << "only an accept carries the own records";
    EXPECT_EQ(display->OpenRequestsForTesting(), 0u);

    // The other results; an unknown one sends nothing.
    const std::pair<int32_t, int> results[] = {{3, 3}, {8, 4}, {5, 0}, {0, 0}};
    for (const auto& [resultCase, answer] : results) {
        // Copied because a lambda cannot capture a structured binding before C++20.
        const int32_t result = resultCase;
        acks.clear();
        skenna::ClearBoxes();
        ShowOne(Tip(9));
        Deliver([&] { EXPECT_TRUE(skenna::AnswerBox(skenna::Boxes()[0].id, result)); });
        EXPECT_EQ(acks.size(), answer ? 1u : 0u) << result;
        if (answer) {
            EXPECT_EQ(acks[0].answer.Get<AckAddFriendAnswer::Code>(), answer);
        }
        EXPECT_EQ(display->OpenRequestsForTesting(), 0u) << "dropped when the box closes";
    }
    // A plain box's close is no answer.
    acks.clear();
    skenna::ClearBoxes();
    ShowOne(Tip(5));
    // Result 1 would accept a friend request, but this box belongs to none, so it must send
    // nothing.
    Deliver([&] { EXPECT_TRUE(skenna::AnswerBox(skenna::Boxes()[0].id, 1)); });
    EXPECT_TRUE(acks.empty());
}

TEST_F(RelationshipTipsTest, ServerLinksReachTheExecutorOnlyAsHallCommandsOrWebAddresses) {
    // Needed for the Logged check at the end.
    EnableLogging();
    for (const std::u16string address : {u"lumora://openmyfriends:open", u"file:///C:/Windows/system.ini"}) {
        skenna::ClearBoxes();
        SNSSysMessageInfo tip = Tip(8);
        tip.SetText<SNSSysMessageInfo::LinkText>(u"open");
        tip.SetText<SNSSysMessageInfo::LinkAddress>(address);
        ShowOne(tip);
        Deliver([&] { EXPECT_TRUE(skenna::ClickBoxLink(skenna::Boxes()[0].id)); });
    }
    // Both links were clicked, yet only the hall command arrives; the file address is dropped and
    // its scheme logged.
    ASSERT_EQ(Hall().Commands().Commands().size(), 1u);
    EXPECT_EQ(Hall().Commands().Commands()[0].command, u"lumora://openmyfriends:open");
    EXPECT_TRUE(Logged(u"RunTipCommand refused an address of scheme file"));
}

TEST_F(RelationshipTipsTest, VipBoxesStillOpenGoWithFinalizeAndWithoutTheStoreNoneShows) {
    ShowOne(Tip(7));
    ShowOne(Tip(2));
    EXPECT_EQ(vantor::LiveVipMsgBoxCount(), 2u);
    // No box was closed by hand, so Finalize itself has to close and release both, the one shown
    // at once and the one shown through the tray.
    display->Finalize();
    EXPECT_EQ(vantor::LiveVipMsgBoxCount(), 0u);
    EXPECT_EQ(vantor::OpenVipMsgBoxCount(), 0u);
    Release(display);
    display = nullptr;

    // The new display takes the same control, window and relationship manager as the finalized
    // one.
    display = Create<CChangeRelationshipMsgDisplay>(kChangeRelationshipMsgDisplayClassId);
    ASSERT_TRUE(display->Initialize(kMainWindow, control, &relationships));
    vantor::ClearVipMsgBoxes();
    // Without the configuration store no VIP box can be put up, even for a tip that needs no tray
    // action; the tip must not stay queued.
    Hall().Objects().UnregisterGlobalObject(kConfigStoreGlobalId);
    ShowOne(Tip(7));
    EXPECT_TRUE(vantor::VipMsgBoxes().empty());
    EXPECT_EQ(display->QueuedForTesting(), 0u) << "the tip is consumed";
    Hall().Objects().RegisterGlobalObject(kConfigStoreGlobalId, &Hall().Config());
}

TEST_F(RelationshipTipsTest, InitializeRefusesMissingPieces) {
    // A second display, so that the fixture's own one stays initialized for TearDown.
    auto* other = Create<CChangeRelationshipMsgDisplay>(kChangeRelationshipMsgDisplayClassId);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->Initialize(nullptr, control, &relationships));
    EXPECT_FALSE(other->Initialize(kMainWindow, nullptr, &relationships));
    EXPECT_FALSE(other->Initialize(kMainWindow, control, nullptr));
    Hall().Objects().UnregisterGlobalObject(kTrayIconGlobalId);
    EXPECT_FALSE(other->Initialize(kMainWindow, control, &relationships));
    // Put back so that the next attempt fails for its icon and not for a missing tray.
    Hall().Objects().RegisterGlobalObject(kTrayIconGlobalId, &tray);
    // Finalize follows a failed Initialize here, and the same object is then initialized again, so
    // both must work from a half-built state.
    other->Finalize();
    // Tray1.ico is still good, so the refusal comes from the second icon alone, after the first
    // could be loaded.
    drive.PutFile("Lumora/Res/SNS/Tray2.ico", std::vector<uint8_t>{1, 2, 3});  // no icon
    EXPECT_FALSE(other->Initialize(kMainWindow, control, &relationships));
    other->Finalize();
    Release(other);
}

}  // namespace
