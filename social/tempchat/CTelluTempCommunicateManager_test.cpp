#include "social/tempchat/CTelluTempCommunicateManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/hallsvc/CMessengerServiceStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IMessengerService.h"
#include "platform/shell32/UrlOpener.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/TempChatHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/TempTalkLimitResult.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/tempchat/testing/FakeTempChatRelationships.h"

namespace {

using relationship_test::Bytes;
using relationship_test::FakeHost;
using relationship_test::FakeSession;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kPeer = 20002;
// Travels at offset 24 of a signature answer and must reach the messenger unchanged when the chat
// opens.
constexpr uint32_t kChatValue = 0x5a5a0001;
// The group number under which a peer counts as a messenger friend. A match there passes the
// condition but leaves the matched group as it was.
constexpr uint16_t kTellu = 0xfffe;
// The two window handles are never used as real windows; they are compared with the owner recorded
// for a box. They differ so that a test can tell the caller's window from the main window used in
// its place.
const HWND kOwnerWindow = reinterpret_cast<HWND>(uintptr_t{0x7001});
const HWND kMainWindow = reinterpret_cast<HWND>(uintptr_t{0x7002});
// A signature no log line may show.
const std::u16string kSignature = u"SIG-7f3a9c21-secret";

// Gives each string id a text that names it, so T(37383) is "T37383" and a box that shows the
// wrong string fails with the id readable in the output.
std::u16string T(uint32_t id) { return crt::Format(u"T%u", id); }

class MainView final : public testkit::FakeRootView {
public:
    // Both window queries give the same handle, so the owner check holds whichever of the two is
    // asked.
    HWND GetHWND() override { return kMainWindow; }
    HWND GetNativeWindow() override { return kMainWindow; }
};

// Writes each event as one line: the name, reserved, value and the second argument, as in "set 0 5
// 1". The result is read during the call and its pointer is not kept, so the tests can compare the
// whole sequence afterwards.
class Listener final : public IEventImpl<ITelluTempCommunicateManagerEvent> {
public:
    void OnSetTempTalkLimitResult(const TempTalkLimitResult* result, int32_t one) override {
        events.push_back("set " + std::to_string(result->reserved) + " " + std::to_string(result->value) + " " +
                         std::to_string(one));
    }
    void OnQueryTempTalkLimitResult(const TempTalkLimitResult* result, int32_t one) override {
        events.push_back("query " + std::to_string(result->reserved) + " " + std::to_string(result->value) + " " +
                         std::to_string(one));
    }
    std::vector<std::string> events;
};

// The defaults describe a granted answer for the pair kOwnUin and kPeer, so a test changes just
// the field it is about and an empty initializer means success.
struct SignatureAnswerFields {
    int16_t result = 0;
    uint32_t ownUin = kOwnUin;
    uint16_t tag = 1;
    uint32_t peer = kPeer;
    std::u16string signature = kSignature;
    std::u16string errorText;
    int32_t errorBytes = -1;  // the length word; -1: the text's byte length
    size_t size = 0;          // 0: the fixed part and the text
};

// Lays out the answer by byte offset: result at 0, own number at 4, tag at 8, peer at 12, chat
// value at 24, signature from 28, error length at 2132, error text from 2134. The signature field
// is therefore 2132 - 28 = 2104 bytes, or 1052 UTF-16 units. The length word can be set apart from
// the text, to build answers whose declared length is wrong.
std::vector<uint8_t> SignatureAnswer(const SignatureAnswerFields& fields) {
    const size_t size = fields.size ? fields.size : 2134 + fields.errorText.size() * 2;
    // The buffer starts at the larger of the two sizes so that each write fits, and the resize
    // below then cuts it. With size 2133 the cut falls in the middle of the length word at 2132,
    // one byte short of the fixed part.
    Bytes answer(std::max<size_t>(size, 2134 + fields.errorText.size() * 2));
    answer.At<int16_t>(0, fields.result)
        .At<uint32_t>(4, fields.ownUin)
        .At<uint16_t>(8, fields.tag)
        .At<uint32_t>(12, fields.peer)
        .At<uint32_t>(24, kChatValue)
        .Text(28, fields.signature)
        .At<uint16_t>(2132,
                      static_cast<uint16_t>(fields.errorBytes >= 0 ? fields.errorBytes : fields.errorText.size() * 2))
        .Text(2134, fields.errorText);
    answer.data.resize(size);
    return answer.data;
}

class TelluTempCommunicateManagerTest : public HallTest {
protected:
    // The handler and manager classes are registered here because Start creates the manager by
    // class id. No chat exists yet when this returns; a test can still change settings, groups or
    // services before it calls Start.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        AddTeardownCheck(wendrop::LeftBehind);
        Hall().Context().SetGDIResourceManager(&resources);
        wendrop::RegisterTempChatHandlers();
        RegisterModuleClass<CTelluTempCommunicateManager>(kTelluTempCommunicateManagerClassId);
        skenna::Install();
        // Boxes, strings and opened addresses are kept behind free functions and not in the
        // fixture, so they are cleared here to keep an earlier test's records out of this one's
        // counts.
        skenna::ClearBoxes();
        // 1 stands for the player's OK, so questions are accepted unless a test sets another
        // answer; the tests decline with 2.
        skenna::SetConfirmAnswer(1);
        shell32::ClearUrls();
        lmstring::ClearStrings();
        for (uint32_t id : {37338u, 37383u, 37384u, 36958u, 36960u, 37298u}) lmstring::SetString(id, T(id));
        ON_CALL(idento, GetUin()).WillByDefault(::testing::Return(kOwnUin));
        lobby.SetMainRootView(&mainView);
        auto& objects = Hall().Objects();
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        objects.RegisterGlobalObject(kMessengerServiceGlobalId, &messenger);
        objects.RegisterGlobalObject(kStatReportCenterGlobalId, &reports);
        objects.RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        // Puts the peer in group 1, the one group the default condition 0x1 allows, so a test that
        // loads no setting passes the relationship check.
        relationships.groups[1] = {kPeer};
    }
    // The manager goes first, because it borrows the host, the relationships and the messenger.
    // The global objects are fixture members registered by address, so they must be unregistered
    // before the fixture is destroyed.
    void TearDown() override {
        Stop();
        auto& objects = Hall().Objects();
        for (uint32_t id :
             {kIdentoManagerGlobalId, kMessengerServiceGlobalId, kStatReportCenterGlobalId, kLobbyControllerGlobalId})
            objects.UnregisterGlobalObject(id);
        HallTest::TearDown();
        EXPECT_EQ(skenna::LiveBoxCount(), 0u);
        Hall().Context().SetGDIResourceManager(nullptr);
        skenna::Uninstall();
        lmstring::ClearStrings();
        shell32::ClearUrls();
        shell32::SetShellAnswers(true);
    }

    void Start() {
        chat = Create<CTelluTempCommunicateManager>(kTelluTempCommunicateManagerClassId);
        ASSERT_NE(chat, nullptr);
        chat->AddEventSink(&listener, 0);
        ASSERT_TRUE(chat->Initialize(&relationships, &host));
    }
    // Does nothing without a manager, so a test may stop its own and TearDown can still call this.
    // The listener is removed after Finalize and before the manager's reference is given up, while
    // the manager can still be used.
    void Stop() {
        if (!chat) return;
        chat->Finalize();
        chat->RemoveEventSink(&listener);
        Release(chat);
        chat = nullptr;
    }

    // Finds the newest handler of the class, so after a restart the tests talk to the current
    // manager's handler and request counts begin at zero again.
    static wendrop::StandInHandlerCore* Handler(uint32_t classId) {
        return wendrop::FindLatest<wendrop::StandInHandlerCore>(classId);
    }
    static size_t Sent(uint32_t classId) {
        wendrop::StandInHandlerCore* handler = Handler(classId);
        return handler ? handler->Requests().size() : 0;
    }
    // Hands the bytes to the handler, then runs the clock with a step of 0, which lets due work
    // run without using up any of the 20 s wait. An answer given after Advance(19999) thus still
    // arrives 1 ms before the time-out.
    void Answer(uint32_t classId, const std::vector<uint8_t>& bytes) {
        ASSERT_NE(Handler(classId), nullptr);
        Handler(classId)->DeliverAnswerBytes(bytes);
        clock.Advance(0);
    }
    void AnswerSignature(const SignatureAnswerFields& fields) {
        Answer(kSNSReqSignatureHandlerClassId, SignatureAnswer(fields));
    }
    // The texts of the information boxes (not the questions), oldest first.
    static std::vector<std::u16string> Messages() {
        std::vector<std::u16string> texts;
        for (const auto& box : skenna::Boxes())
            if (!box.confirm) texts.push_back(box.text);
        return texts;
    }
    static std::vector<const skenna::BoxRecord*> Questions(std::vector<skenna::BoxRecord>& boxes) {
        std::vector<const skenna::BoxRecord*> out;
        for (const auto& box : boxes)
            if (box.confirm) out.push_back(&box);
        return out;
    }
    size_t ChatsOpened() const {
        size_t n = 0;
        for (const auto& call : messenger.Calls())
            if (call.operation == hallsvc::CMessengerServiceStandIn::Operation::OpenTempChat) ++n;
        return n;
    }
    // Looks for the whole signature inside each line, so it is found even when other text
    // surrounds it.
    bool SignatureLogged() {
        for (const auto& line : LogLines())
            if (line.text.find(kSignature) != std::u16string::npos) return true;
        return false;
    }

    // Member order matters here: the clock reference is taken from the network scope, the session
    // and host take the log, and the host takes the session. Members are built in the order they
    // are declared, so each must stay below what it uses.
    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock& clock = network.Clock();
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> idento;
    hallsvc::CMessengerServiceStandIn messenger;
    statreport::StatReportCenterStandIn reports;
    lumora::LobbyControllerStandIn lobby;
    MainView mainView;
    std::vector<std::string> log;
    FakeSession session{log};
    FakeHost host{log, &session};
    tempchat_test::FakeTempChatRelationships relationships;
    Listener listener;
    CTelluTempCommunicateManager* chat = nullptr;
};

// A null part must make Initialize fail before any handler enters the host, which the empty log
// shows. The same manager can then be initialized properly. The log comparisons fix the order too:
// Finalize removes the handlers in the order they were inserted, and afterwards the manager
// refuses requests as it did before Initialize.
TEST_F(TelluTempCommunicateManagerTest, InitializeNeedsBothPartsAndRegistersTheThreeHandlersUntilFinalize) {
    chat = Create<CTelluTempCommunicateManager>(kTelluTempCommunicateManagerClassId);
    EXPECT_FALSE(chat->Initialize(nullptr, &host));
    EXPECT_FALSE(chat->Initialize(&relationships, nullptr));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(chat->SetTempTalkLimit(0, 0, 1));
    EXPECT_FALSE(chat->QueryTempTalkLimit(0, 0));

    ASSERT_TRUE(chat->Initialize(&relationships, &host));
    EXPECT_EQ(log, (std::vector<std::string>{"Insert 0x200201a", "Insert 0x200201b", "Insert 0x200201c"}));
    log.clear();
    chat->Finalize();
    EXPECT_EQ(log, (std::vector<std::string>{"Remove 0x200201a", "Remove 0x200201b", "Remove 0x200201c"}));
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
    EXPECT_FALSE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    EXPECT_FALSE(chat->SetTempTalkLimit(0, 0, 1));
    Release(chat);
    chat = nullptr;
}

// The mask bits are tested in the order 2, 1, 4, 8, 16, for the messenger-friend group and groups
// 1 to 4, and the search stops at the first match. Mask 29 is 1 + 4 + 8 + 16, so a peer in groups
// 3 and 4 makes it ask 1, 2, 3 and match 3; group 4 is not asked. Mask 96 is 32 + 64, which names
// no group, so nothing is asked and the chat is refused.
TEST_F(TelluTempCommunicateManagerTest, ConditionBitsAreTestedInTheirOrderAndOnlyGroupsOneToFourBecomeTheMatch) {
    struct Case {
        const char* name;
        const char16_t* config;  // nullptr: the store has no setting
        std::vector<uint16_t> peerGroups;
        bool passes;
        std::vector<uint16_t> asked;  // groups asked, in order
        uint32_t matched;             // the matched group after the check (starts at 0)
        int32_t loggedValue;          // when it fails
    } cases[] = {
        {"default allows group 1", nullptr, {1}, true, {1}, 1, 0},
        {"default refuses group 2", nullptr, {2}, false, {1}, 0, 1},
        {"mask 0 refuses everyone", u"0", {1, 2, 3, 4, kTellu}, false, {}, 0, 0},
        {"messenger friend first, match kept", u"3", {kTellu, 1}, true, {kTellu}, 0, 0},
        {"messenger bit before group 1", u"3", {1}, true, {kTellu, 1}, 1, 0},
        {"group 2 is bit 4", u"4", {2}, true, {2}, 2, 0},
        {"recent playmates bit 8", u"29", {3, 4}, true, {1, 2, 3}, 3, 0},
        {"blacklist bit 16", u"16", {4}, true, {4}, 4, 0},
        {"nobody in the allowed groups", u"31", {}, false, {kTellu, 1, 2, 3, 4}, 0, 31},
        {"unknown bits are not groups", u"96", {1, 2, 3, 4, kTellu}, false, {}, 0, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hall().Config().Clear();
        // A null config loads an empty text, so the default 0x1 applies. That differs from a
        // stored 0, which is kept as a real mask and refuses everybody.
        Hall().Config().Load(c.config ? std::u16string(u"[SNSSystem]\nTempComCondition=") + c.config : u"");
        relationships.groups.clear();
        for (uint16_t group : c.peerGroups) relationships.groups[group].insert(kPeer);
        // A new manager for each case brings the matched group back to 0; otherwise the
        // messenger-friend case could not show that its match leaves the value alone.
        Start();
        relationships.asked.clear();
        fennow2::ClearLines();
        EXPECT_EQ(chat->StartTempCommunicate(kPeer, kOwnerWindow), c.passes);
        EXPECT_EQ(relationships.asked, c.asked);
        EXPECT_EQ(chat->MatchedGroupForTesting(), c.matched);
        EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), c.passes ? 1u : 0u);
        EXPECT_EQ(chat->IsBusyForTesting(), c.passes);
        if (!c.passes) {
            EXPECT_TRUE(Logged(crt::Format(u"ErrorProcessRelationship Condition:%d", c.loggedValue)));
        }
        Stop();
    }
}

// The condition and the download address are read when a chat is started, not once in Initialize.
// Reading them earlier would make a change in the settings wait until the manager is restarted.
TEST_F(TelluTempCommunicateManagerTest, SettingsChangedWhileTheHallRunsCountAtTheNextStart) {
    relationships.groups.clear();
    relationships.groups[2] = {kPeer};
    Hall().Config().Load(u"[SNSSystem]\nTempComCondition=1\n");
    Start();
    EXPECT_FALSE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    EXPECT_TRUE(Logged(u"ErrorProcessRelationship Condition:1"));

    // The player allows the second group in the settings page; the manager is not started again.
    Hall().Config().Load(u"[SNSSystem]\nTempComCondition=4\n");
    // Same manager, new mask: bit 4 allows group 2, where the peer stands, so the call that was
    // just refused now sends a request.
    EXPECT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    EXPECT_EQ(chat->MatchedGroupForTesting(), 2u);
    EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), 1u);
    Stop();

    // The download page likewise.
    messenger.SetPresent(false);
    Hall().Config().Load(u"[SNSSystem]\nTelluDownloadURL=https://dl.example/old\n");
    Start();
    // The address changes after Initialize, so an address remembered from then would open the old
    // page.
    Hall().Config().Load(u"[SNSSystem]\nTelluDownloadURL=https://dl.example/new\n");
    EXPECT_FALSE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    ASSERT_EQ(shell32::OpenedUrls().size(), 1u);
    EXPECT_EQ(shell32::OpenedUrls()[0].address, u"https://dl.example/new");
}

TEST_F(TelluTempCommunicateManagerTest, RequestCarriesTheTickAndThePairAndASecondStartWhileBusyIsRefused) {
    Start();
    clock.Advance(1234);
    // The manual clock stands still until the next Advance, so the tick read here must equal the
    // one the manager writes at offset 4 of the request.
    const uint32_t tick = clock.GetTickCount();
    EXPECT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    const wendrop::RecordedRequest* sent = Handler(kSNSReqSignatureHandlerClassId)->LastRequest();
    ASSERT_NE(sent, nullptr);
    // Compares the whole 52 bytes, so a stray value in a part that should be zero fails as well as
    // a wrong field.
    EXPECT_EQ(sent->bytes, Bytes(52)
                               .At<uint32_t>(0, kOwnUin)
                               .At<uint32_t>(4, tick)
                               .At<uint32_t>(8, 1)
                               .At<uint16_t>(12, 1)
                               .At<uint32_t>(16, 2)
                               .At<uint32_t>(48, kPeer)
                               .data);
    EXPECT_EQ(sent->timeoutMilliseconds, 60000u);
    EXPECT_EQ(chat->PeerForTesting(), kPeer);

    // The second peer is allowed by the condition, so the refusal can come only from the busy
    // state. The log line names 20002, the chat already being opened, and not the peer just asked
    // for.
    relationships.groups[1].insert(30003);
    EXPECT_FALSE(chat->StartTempCommunicate(30003, kOwnerWindow));
    EXPECT_TRUE(Logged(u"ErrorProcess IsConnecting UIN:20002"));
    EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), 1u);
    EXPECT_TRUE(skenna::Boxes().empty());
}

TEST_F(TelluTempCommunicateManagerTest, OwnUinAndAMissingMessengerServiceAreRefusedSilently) {
    Start();
    // The player's own number is put in an allowed group, so the group check cannot be what
    // refuses it. The empty list of asked groups further down shows that both refusals come before
    // that check.
    relationships.groups[1].insert(kOwnUin);
    EXPECT_FALSE(chat->StartTempCommunicate(kOwnUin, kOwnerWindow));
    Stop();
    Hall().Objects().UnregisterGlobalObject(kMessengerServiceGlobalId);
    Start();
    EXPECT_FALSE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), 0u);
    EXPECT_TRUE(skenna::Boxes().empty());
    EXPECT_TRUE(relationships.asked.empty());
    EXPECT_TRUE(messenger.Calls().empty());
}

// With the messenger absent, StartTempCommunicate returns false whatever the player answers, and
// no signature is requested. An accepted web address must arrive complete, including the part
// after the ampersand. A program path, a command line or a file address is refused and logged,
// while a declined question leaves neither an opened nor a refused address.
TEST_F(TelluTempCommunicateManagerTest, MissingMessengerOffersTheDownloadPageAndOpensOnlyAWebAddressWhole) {
    struct Case {
        const char* name;
        const char16_t* config;
        int32_t answer;
        std::vector<std::u16string> opened;
        bool refused;
    } cases[] = {
        {"default page", u"", 1, {CTelluTempCommunicateManager::kDefaultDownloadUrl}, false},
        {"configured page",
         u"TelluDownloadURL=https://dl.example/im?a=1&b=2",
         1,
         {u"https://dl.example/im?a=1&b=2"},
         false},
        {"player declines", u"TelluDownloadURL=https://dl.example/im", 2, {}, false},
        {"a program is no page", u"TelluDownloadURL=C:\\Windows\\System32\\calc.exe", 1, {}, true},
        {"a command line is no page", u"TelluDownloadURL=https://dl.example/im \"x\" & calc.exe", 1, {}, true},
        {"a file address is no page", u"TelluDownloadURL=file:///C:/evil.exe", 1, {}, true},
    };
    messenger.SetPresent(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hall().Config().Clear();
        Hall().Config().Load(std::u16string(u"[SNSSystem]\n") + c.config);
        shell32::ClearUrls();
        skenna::ClearBoxes();
        skenna::SetConfirmAnswer(c.answer);
        fennow2::ClearLines();
        Start();
        EXPECT_FALSE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
        std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].confirm);
        EXPECT_EQ(boxes[0].text, T(37383));
        EXPECT_EQ(boxes[0].caption, T(37338));
        EXPECT_EQ(boxes[0].owner, kOwnerWindow);
        std::vector<std::u16string> opened;
        for (const auto& page : shell32::OpenedUrls()) {
            opened.push_back(page.address);
            EXPECT_EQ(page.showCommand, 5);
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(shell32::RefusedUrls().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(Logged(u"the download page could not be opened"), c.refused);
        EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), 0u);
        Stop();
    }
}

// Declining still returns true although nothing was sent and the manager is not busy, so a true
// result does not prove that a request is on its way. The question comes before the group check,
// as the empty list of asked groups shows.
TEST_F(TelluTempCommunicateManagerTest, MessengerNotReadyAsksOverTheOwnerOrTheMainWindowAndGoesOnOnlyOnOk) {
    messenger.SetReady(false);
    Start();
    skenna::SetConfirmAnswer(2);
    EXPECT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), 0u);
    EXPECT_FALSE(chat->IsBusyForTesting());
    EXPECT_TRUE(relationships.asked.empty());

    skenna::SetConfirmAnswer(1);
    // The messenger is still not ready; the player's OK alone lets the request go out. With no
    // owner window given, the box falls back to the main window.
    EXPECT_TRUE(chat->StartTempCommunicate(kPeer, nullptr));
    EXPECT_EQ(Sent(kSNSReqSignatureHandlerClassId), 1u);
    std::vector<skenna::BoxRecord> boxes = skenna::Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_TRUE(box.confirm);
        EXPECT_EQ(box.text, T(37384));
        EXPECT_EQ(box.caption, T(37338));
    }
    EXPECT_EQ(boxes[0].owner, kOwnerWindow);
    EXPECT_EQ(boxes[1].owner, kMainWindow);
}

TEST_F(TelluTempCommunicateManagerTest, GrantedSignatureOpensTheChatReportsUsageAndNeverReachesTheLog) {
    Hall().Config().Load(u"[SNSSystem]\nTempComCondition=29\n");
    relationships.groups[3] = {kPeer};
    // Mask 29 also allows group 1, which is asked before group 3. Left there, the peer would match
    // as 1 and not as 3.
    relationships.groups.erase(1);
    Start();
    ASSERT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    // One millisecond before the wait ends, so the answer still counts.
    clock.Advance(19999);
    AnswerSignature({});
    EXPECT_FALSE(chat->IsBusyForTesting());
    EXPECT_EQ(chat->PeerForTesting(), 0u);
    ASSERT_EQ(messenger.Calls().size(), 1u);
    EXPECT_EQ(messenger.Calls()[0].operation, hallsvc::CMessengerServiceStandIn::Operation::OpenTempChat);
    EXPECT_EQ(messenger.Calls()[0].signatureUnits, kSignature.size());
    EXPECT_EQ(messenger.Calls()[0].value, kChatValue);

    ASSERT_EQ(reports.DataReports().size(), 1u);
    const std::vector<uint8_t>& report = reports.DataReports()[0];
    // The report has a fixed size of 3752 bytes, which its first word repeats. The peer is at 24
    // and the server's result at 32, here 0 for a granted chat; bytes not set here must be zero.
    std::vector<uint8_t> expected = Bytes(3752)
                                        .At<uint32_t>(0, 3752)
                                        .At<uint32_t>(4, 45)
                                        .At<uint32_t>(8, 45)
                                        .At<uint32_t>(20, 3)
                                        .At<uint32_t>(24, kPeer)
                                        .At<uint32_t>(28, 3)
                                        .At<int32_t>(32, 0)
                                        .data;
    EXPECT_EQ(report, expected);

    EXPECT_TRUE(Logged(u"OnReqSNSSignatureResult ResultID:0 PeerUIN:20002"));
    // The log may give the length of the signature, 19 characters here, but not its text.
    EXPECT_TRUE(Logged(crt::Format(u"signature of %u characters", static_cast<uint32_t>(kSignature.size()))));
    EXPECT_FALSE(SignatureLogged());
    // The wait was stopped: no time-out box later, and the next chat may start.
    clock.Advance(30000);
    EXPECT_TRUE(skenna::Boxes().empty());
    EXPECT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
}

// Each of the first three answers differs from the open request in one field: peer, own number or
// tag. The fourth is one byte shorter than the fixed part. None may end the request or restart the
// wait: the answers take no clock time, so the box must appear at exactly 19999 + 1 = 20000 ms.
TEST_F(TelluTempCommunicateManagerTest, ForeignAnswersAreIgnoredAndTheWaitEndsWithTheFixedMessageAfterTwentySeconds) {
    Start();
    ASSERT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
    SignatureAnswerFields otherPeer;
    otherPeer.peer = 30003;
    SignatureAnswerFields otherPlayer;
    otherPlayer.ownUin = 10002;
    SignatureAnswerFields otherService;
    otherService.tag = 2;
    SignatureAnswerFields truncated;
    truncated.size = 2133;
    for (const SignatureAnswerFields& fields : {otherPeer, otherPlayer, otherService, truncated})
        AnswerSignature(fields);
    EXPECT_TRUE(Logged(u"an answer of 2133 bytes is too short"));
    EXPECT_TRUE(chat->IsBusyForTesting());
    EXPECT_EQ(ChatsOpened(), 0u);
    EXPECT_TRUE(reports.DataReports().empty());

    clock.Advance(19999);
    EXPECT_TRUE(Messages().empty());
    clock.Advance(1);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{T(36958)});
    EXPECT_TRUE(Logged(u"ErrorProcess LocalTimeOut"));
    EXPECT_FALSE(chat->IsBusyForTesting());
    EXPECT_EQ(chat->PeerForTesting(), 0u);
    // A late answer for the chat that timed out changes nothing.
    AnswerSignature({});
    EXPECT_EQ(ChatsOpened(), 0u);
    EXPECT_EQ(Messages().size(), 1u);
}

// A text from the server wins over the fixed messages, even for result 4. Without a text, result 4
// shows string 36960 and another refusal shows 36958. The shown text is limited both by the
// declared length and by the bytes that really arrived.
TEST_F(TelluTempCommunicateManagerTest, RefusalShowsTheServerTextBoundedByTheAnswerOrTheFixedMessage) {
    struct Case {
        const char* name;
        SignatureAnswerFields fields;
        std::u16string shown;
    };
    SignatureAnswerFields byPeer;
    byPeer.result = 4;
    byPeer.signature = u"";
    SignatureAnswerFields other;
    other.result = 7;
    SignatureAnswerFields withText;
    withText.result = 4;
    withText.errorText = u"对方拒绝了临时会话";
    // The text holds 8 bytes but the length word says 7; 7 / 2 rounds down to 3 units, so "abc" is
    // shown and no half character is read.
    SignatureAnswerFields oddLength;  // 7 bytes: three whole characters
    oddLength.result = 9;
    oddLength.errorText = u"abcd";
    oddLength.errorBytes = 7;
    // The length word claims 100 units while 6 bytes follow it, so reading stops at the end of the
    // answer and shows "xyz".
    SignatureAnswerFields pastTheEnd;  // declares 200 bytes, brings 6
    pastTheEnd.result = 9;
    pastTheEnd.errorText = u"xyz";
    pastTheEnd.errorBytes = 200;
    // 1052 units fill the field from 28 up to the length word at 2132, leaving no room for a
    // terminator. Although the result is 0, such an answer must open no chat.
    SignatureAnswerFields grantedUnterminated;  // fills the whole field: no terminator
    grantedUnterminated.signature = std::u16string(1052, u'S');
    const Case cases[] = {
        {"refused by the peer", byPeer, T(36960)},        {"other refusal", other, T(36958)},
        {"server text", withText, u"对方拒绝了临时会话"}, {"odd length rounded down", oddLength, u"abc"},
        {"length past the answer", pastTheEnd, u"xyz"},   {"unterminated signature", grantedUnterminated, T(36958)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        skenna::ClearBoxes();
        reports.Clear();
        fennow2::ClearLines();
        ASSERT_TRUE(chat->StartTempCommunicate(kPeer, kOwnerWindow));
        AnswerSignature(c.fields);
        EXPECT_EQ(Messages(), std::vector<std::u16string>{c.shown});
        EXPECT_EQ(ChatsOpened(), 0u);
        EXPECT_FALSE(chat->IsBusyForTesting());
        // A refusal is reported with the server's result at offset 32. The unterminated signature
        // has result 0 but opens nothing, so it sends no report and takes the other branch.
        if (c.fields.result != 0) {
            ASSERT_EQ(reports.DataReports().size(), 1u);
            EXPECT_EQ(statreport::WordAt(reports.DataReports()[0], 32), static_cast<uint32_t>(c.fields.result));
            EXPECT_TRUE(Logged(crt::Format(u"ErrorProcess ServerReturn ResultID:%d PeerUIN:%u ServiceTag:1",
                                           static_cast<int32_t>(c.fields.result), kPeer)));
        } else {
            EXPECT_TRUE(reports.DataReports().empty());
        }
        clock.Advance(20000);  // the wait ended with the answer
        EXPECT_EQ(Messages().size(), 1u);
        Stop();
        messenger.ClearCalls();
    }
}

// The first two arguments, 7 and 8, must leave no trace in the request bytes. Events differ by
// request: a set result is passed on even when it is a failure, with the server's code as its
// value, while a failed query is only logged.
TEST_F(TelluTempCommunicateManagerTest, LimitRequestsAndAnswersReachTheSettingsPage) {
    Start();
    EXPECT_TRUE(chat->SetTempTalkLimit(7, 8, 3));
    EXPECT_TRUE(chat->QueryTempTalkLimit(7, 8));
    const wendrop::RecordedRequest* set = Handler(kSetTelluTempTalkLimitHandlerClassId)->LastRequest();
    const wendrop::RecordedRequest* query = Handler(kQueryTelluTempTalkLimitHandlerClassId)->LastRequest();
    ASSERT_TRUE(set && query);
    EXPECT_EQ(set->bytes, Bytes(12).At<uint32_t>(0, kOwnUin).At<uint32_t>(8, 3).data);
    EXPECT_EQ(query->bytes, Bytes(12).At<uint32_t>(0, kOwnUin).data);
    EXPECT_EQ(set->timeoutMilliseconds, 60000u);
    EXPECT_EQ(query->timeoutMilliseconds, 60000u);

    Answer(kSetTelluTempTalkLimitHandlerClassId, Bytes(14).data);
    Answer(kSetTelluTempTalkLimitHandlerClassId, Bytes(14).At<int16_t>(0, 5).data);
    // The length word counts 6 bytes, two characters and a zero unit, so the answer is 14 + 6 = 20
    // bytes. The box must show the two characters without the zero unit.
    Answer(kSetTelluTempTalkLimitHandlerClassId,
           Bytes(20).At<int16_t>(0, 6).At<uint16_t>(12, 6).Text(14, u"满了").data);
    Answer(kSetTelluTempTalkLimitHandlerClassId, Bytes(13).data);  // short: nothing
    // The limit is at offset 12 of a query answer, so 16 bytes is the shortest complete one. The
    // next answer carries a limit of 9 with a nonzero result, and that 9 must not reach the
    // listener.
    Answer(kQueryTelluTempTalkLimitHandlerClassId, Bytes(16).At<uint32_t>(12, 2).data);
    Answer(kQueryTelluTempTalkLimitHandlerClassId, Bytes(16).At<int16_t>(0, 1).At<uint32_t>(12, 9).data);
    Answer(kQueryTelluTempTalkLimitHandlerClassId, Bytes(15).data);  // short: nothing
    EXPECT_EQ(listener.events, (std::vector<std::string>{"set 0 0 1", "set 0 5 1", "set 0 6 1", "query 0 2 1"}));
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{T(36958), u"满了"}));
    EXPECT_TRUE(Logged(u"ErrorProcess SetLimit ResultID:5"));
    EXPECT_TRUE(Logged(u"QueryTelluTempCommunicateLimit Failed Result:1"));
    EXPECT_TRUE(Logged(u"an answer of 13 bytes is too short"));
    EXPECT_TRUE(Logged(u"an answer of 15 bytes is too short"));
}

}  // namespace

namespace {

// Pins the position of virtual methods in their interfaces. Inserting or reordering a method
// shifts those behind it, and a caller that goes by number would then reach a different method
// without a compile error.
TEST(TelluTempCommunicateSlots, OperationsSitInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManager::Initialize), 5);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManager::Finalize), 6);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManager::StartTempCommunicate), 7);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManager::QueryTempTalkLimit), 9);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManagerEvent::OnSetTempTalkLimitResult), 1);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManagerEvent::OnQueryTempTalkLimitResult), 2);
    EXPECT_EQ(SlotOf(&ISNSReqSignatureProtocolHandlerEvent::OnReqSNSSignatureResult), 2);
    // The player card's messenger buttons call these two by number.
    EXPECT_EQ(SlotOf(&IMessengerService::AddFriend), 6);
    EXPECT_EQ(SlotOf(&IMessengerService::ShowInfo), 7);
}

}  // namespace
