/*
 * Checks how scenario texts and files become rules, then runs such rules on a manual clock. The
 * parsing tests compare the stored rules and the exact error texts. The run tests share a fixture:
 * rules are loaded, the peer is started, handlers from the factory send requests, and the clock is
 * moved by hand, so that answers, pushes, time-outs and link events reach the sinks at known
 * milliseconds. Every handler a run test creates has to be released before the fixture's teardown
 * looks for outstanding ones.
 */
#include "platform/wendrop/ScenarioPeer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/tessaly2/CConnectManagerStandIn.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/wendrop/testing/StandInTestClasses.h"

namespace {

using namespace wendrop_test;

TEST(ScenarioPeerTest, BadLinesAreNamedAndLeaveTheRulesAsTheyWere) {
    wendrop::ScenarioPeer peer;
    // This one good rule is the baseline: each refused text below must leave the count at one. The
    // comment and the empty line add no rule.
    ASSERT_TRUE(peer.Load("answer Wendrop.dll 0x2001007 10 0102\n# comment\n\n"));
    ASSERT_EQ(peer.Rules().size(), 1u);

    struct Case {
        const char* text;
        const char* why;
    };
    // Two hex digits make a byte, so this is 131073 bytes, one more than kMaxPayloadBytes allows.
    const std::string tooLarge = "push W.dll 1 0 " + std::string(2 * 131073, 'a');
    const Case cases[] = {
        {"answer Wendrop.dll 0x2001007", "line 1: too few fields"},
        {"ok\nreply Wendrop.dll 1 2 00", "line 1: too few fields"},
        {"\nreply Wendrop.dll 1 2 00", "line 2: unknown rule 'reply'"},
        {"answer Wendrop.dll 0x1zz 2 00", "line 1: bad class id"},
        {"answer Wendrop.dll 0x100000000 2 00", "line 1: bad class id"},
        {"answer Wendrop.dll 1 86400001 00", "line 1: bad time in milliseconds"},
        {"answer Wendrop.dll 1 -5 00", "line 1: bad time in milliseconds"},
        {"answer Wendrop.dll 1 +5 00", "line 1: bad time in milliseconds"},
        {"answer Wendrop.dll 0x 2 00", "line 1: bad class id"},
        {"answer Wendrop.dll 0b1 2 00", "line 1: bad class id"},
        {"answer Wendrop.dll 1 0x5265C01 00", "line 1: bad time in milliseconds"},
        {"answer Wendrop.dll 1 2 123",
         "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"answer Wendrop.dll 1 2 0g",
         "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {tooLarge.c_str(), "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"push W.dll 1 0 01 00*131072",
         "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"push W.dll 1 0 0*3", "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"push W.dll 1 0 00*", "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"push W.dll 1 0 0g*3", "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"push W.dll 1 0 00*x", "line 1: bad hex bytes (pairs of hex digits or <pair>*<count>, at most 131072 bytes)"},
        {"connect Ulvent.dll 1 2 failed", "line 1: expected 'built' or 'failed <code>'"},
        {"connect Ulvent.dll 1 2 failed 99999999999", "line 1: expected 'built' or 'failed <code>'"},
        {"lost Ulvent.dll 1 2", "line 1: expected an error code"},
        {"then Wendrop.dll 1 2 00", "line 1: a then rule follows an answer rule"},
        {"push Wendrop.dll 1 2 00\nthen Wendrop.dll 1 2 00", "line 2: a then rule follows an answer rule"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(peer.Load(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.why) << c.text;
        // The size must hold after each case, as a text that replaced the rules before it was
        // fully checked would fail here.
        EXPECT_EQ(peer.Rules().size(), 1u) << "rules kept after " << c.text;
    }

    std::string many;
    // One rule over kMaxRules. Each line is valid by itself, so the error gives the limit and
    // names no line.
    for (int i = 0; i < 1001; ++i) many += "lost Ulvent.dll 1 2 3\n";
    std::string error;
    EXPECT_FALSE(peer.Load(many, &error));
    EXPECT_EQ(error, "more than 1000 rules");
    EXPECT_FALSE(peer.LoadFile("/nonexistent/scenario.txt"));
    // Takes whatever diagnostics the refusals left, so that a later test which counts them starts
    // from none.
    wendrop::TakeDiagnostics();
}

// A reader that took a leading 0 for octal would turn 010 into 8 and stumble over 08 and 09; here
// they are 10, 8 and 9. The largest class id, 4294967295, and the longest delay, 86400000, are
// still accepted. A minus sign is valid in an error code (-010 gives -10), though not in a time.
TEST(ScenarioPeerTest, NumbersAreDecimalOrHexWithALeadingZeroReadAsDecimal) {
    wendrop::ScenarioPeer peer;
    ASSERT_TRUE(
        peer.Load("answer Wendrop.dll 010 08 00\n"
                  "lost Ulvent.dll 0X1f 0x0 -010\n"
                  "connect Ulvent.dll 4294967295 86400000 failed 09\n"));
    const auto& rules = peer.Rules();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].classId, 10u);
    EXPECT_EQ(rules[0].milliseconds, 8u);
    EXPECT_EQ(rules[1].classId, 0x1fu);
    EXPECT_EQ(rules[1].code, -10);
    EXPECT_EQ(rules[2].classId, 0xffffffffu);
    EXPECT_EQ(rules[2].milliseconds, 86400000u);
    EXPECT_EQ(rules[2].code, 9);
}

TEST(ScenarioPeerTest, ByteRunsStandForTheirCount) {
    wendrop::ScenarioPeer peer;
    ASSERT_TRUE(
        peer.Load("push Wendrop.dll 1 0 0102 00*3 ff*0 ab 7f*2\n"
                  "push Wendrop.dll 1 0 00*65536\n"));
    ASSERT_EQ(peer.Rules().size(), 2u);
    // 0102 gives two bytes, 00*3 three, ff*0 none, ab one and 7f*2 two: eight in all, in the order
    // written. A count of zero is valid and simply adds nothing.
    EXPECT_EQ(peer.Rules()[0].bytes, (std::vector<uint8_t>{1, 2, 0, 0, 0, 0xab, 0x7f, 0x7f}));
    EXPECT_EQ(peer.Rules()[1].bytes.size(), 65536u);
}

TEST(ScenarioPeerTest, FolderEmptyAndRulelessFilesAreRefusedAndKeepTheRules) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("scenario-peer-" + std::to_string(::getpid()));
    // Creates the parent as well. The folder carries a .txt name, so it has to be recognised by
    // what it is and not by its extension.
    std::filesystem::create_directories(dir / "folder.txt");
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned and loaded.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string empty = write("empty.txt", "");
    const std::string comments = write("comments.txt", "\xEF\xBB\xBF# nothing yet\n\n");
    const std::string folder = (dir / "folder.txt").string();

    wendrop::ScenarioPeer peer;
    ASSERT_TRUE(peer.LoadFile(write("one.txt", "push Wendrop.dll 1 0 00\n")));
    const std::pair<std::string, std::string> cases[] = {
        {folder, folder + " is a folder, not a scenario file"},
        {empty, empty + " is empty; nothing would answer"},
        {comments, comments + " holds no rules; nothing would answer"},
    };
    for (const auto& [path, why] : cases) {
        std::string error;
        EXPECT_FALSE(peer.LoadFile(path, &error)) << path;
        EXPECT_EQ(error, why);
        EXPECT_EQ(peer.Rules().size(), 1u) << "rules kept after " << path;
    }
    // One diagnostic for each of the three refusals; the good load at the start adds none.
    EXPECT_EQ(wendrop::TakeDiagnostics().size(), 3u);
    std::filesystem::remove_all(dir);
}

class ScenarioRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the echo class known to the factory, which the tests then ask for it by module and
        // class id.
        wendrop::RegisterHandlerClass(wendrop::kWendropModule, kEchoClassId, wendrop::MakeHandler<CEchoHandler>);
    }
    void TearDown() override {
        // The peer is stopped first, then the check fails any test that forgot to release a
        // handler.
        peer.Stop();
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::TakeDiagnostics();
    }

    // Member order matters: the clock pointer is taken from network, so network must be built
    // before it, and it is also destroyed after the peer. In the same way journal comes before the
    // sink that keeps its address.
    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    wendrop::ScenarioPeer peer;
    std::vector<std::string> journal;
    EchoSink sink{"s", &journal};
};

TEST_F(ScenarioRunTest, SampleScenarioAnswersPushesAndDrivesTheLinkOnTheClock) {
    ASSERT_TRUE(peer.LoadFile(std::string(WENDROP_SAMPLES) + "/PeerScenario.txt"));
    std::vector<std::string> trace;
    // Set before Start so that the trace misses nothing.
    peer.SetTrace([&](const std::string& line) { trace.push_back(line); });
    peer.Start();

    auto* link = dynamic_cast<wendrop::CStandInBaseConnection*>(
        factory->CreateBaseProtocolHandler(nullptr, u"ulvent.dll", wendrop::kSocialLinkClassId));
    ASSERT_NE(link, nullptr);
    LinkSink linkEvents;
    link->AddEventSink(&linkEvents, 0);
    link->Connect(0x7f000001, 8000);

    auto* handler = dynamic_cast<CEchoHandler*>(factory->CreateProtocolHandler(nullptr, u"Wendrop.dll", kEchoClassId));
    ASSERT_NE(handler, nullptr);
    handler->AddEventSink(&sink, 0);
    EchoRequest request{{1, 0, 0, 0, 0, 0}};
    handler->SendRequest(&request, 6000, nullptr);
    // The first answer is due at 120 ms. Stopping at 119 and then moving by 1 shows that it comes
    // neither early nor late, while the connection, due at 50, is already built.
    clock->Advance(119);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(linkEvents.events, std::vector<std::string>{"built"});
    clock->Advance(1);
    EXPECT_EQ(journal, std::vector<std::string>{"s:answer 10001"});

    handler->SendRequest(&request, 6000, nullptr);  // second rule, 40 ms
    clock->Advance(40);
    handler->SendRequest(&request, 6000, nullptr);  // rules used up: the last repeats
    clock->Advance(40);
    // The clock now stands at 500: the answers came at 120, 160 and 200, and the scheduled push
    // and loss have followed them. No request comes near its 6000 ms time-out.
    clock->Advance(300);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:answer 10001", "s:answer 10002", "s:answer 10002", "s:push 7"}));
    EXPECT_EQ(linkEvents.events, (std::vector<std::string>{"built", "lost 10054"}));
    for (const auto& r : handler->Requests()) EXPECT_EQ(r.state, wendrop::RequestState::Answered);
    EXPECT_EQ(trace.front(), "connection built: class 0x2005003, 50 ms, 0 bytes");
    // One connect outcome, three answers, one push and one loss make six lines; the repeated last
    // answer is traced like the others.
    EXPECT_EQ(trace.size(), 6u);

    factory->ReleaseProtocolHandler(handler, 0);
    // linkEvents is a local of this test, so the link lets go of it before it is released.
    link->RemoveEventSink(&linkEvents);
    factory->ReleaseBaseProtocolHandler(link, 0);
}

TEST_F(ScenarioRunTest, ClassWithoutAnAnswerTimesOutAndAStoppedPeerAnswersNothing) {
    // The answer rule is for a different class id than the handler's, so it must not be used for
    // this request.
    ASSERT_TRUE(peer.Load("answer Wendrop.dll 0x2001008 10 00\npush Wendrop.dll 0x2001007 50 09000000\n"));
    peer.Start();
    auto* handler = dynamic_cast<CEchoHandler*>(factory->CreateProtocolHandler(nullptr, u"Wendrop.dll", kEchoClassId));
    handler->AddEventSink(&sink, 0);
    EchoRequest request{};
    handler->SendRequest(&request, 100, nullptr);
    // Stops at time 0, before the push at 50 ms. The request's own time-out at 100 ms is not the
    // peer's to cancel and still arrives.
    peer.Stop();
    clock->Advance(1000);
    EXPECT_EQ(journal, std::vector<std::string>{"s:timeout 177"}) << "no answer rule, and the push was cancelled";
    factory->ReleaseProtocolHandler(handler, 0);
}

// A then rule pushes after its own answer rule's answer, each time it answers and whenever the
// request comes; the class's other answer rule brings no push.
TEST_F(ScenarioRunTest, AThenRulePushesAfterEachAnswerOfItsRule) {
    // The first four bytes, read as a little-endian number, are what the sink reports: 01000000 is
    // answer 1 and 07000000 is push 7.
    ASSERT_TRUE(
        peer.Load("answer Wendrop.dll 0x2001007 10 01000000 00*20\n"
                  "then Wendrop.dll 0x2001007 5 07000000\n"
                  "then Wendrop.dll 0x2001007 20 08000000\n"
                  "answer Wendrop.dll 0x2001007 10 02000000 00*20\n"));
    // The second then rule comes right after another then rule, yet it belongs to the answer rule
    // at index 0.
    ASSERT_EQ(peer.Rules()[2].answer, 0u);
    peer.Start();
    auto* handler = dynamic_cast<CEchoHandler*>(factory->CreateProtocolHandler(nullptr, u"Wendrop.dll", kEchoClassId));
    ASSERT_NE(handler, nullptr);
    handler->AddEventSink(&sink, 0);
    EchoRequest request{};
    clock->Advance(5000);  // late: the push still follows the request
    handler->SendRequest(&request, 6000, nullptr);
    // Counted from the request, the answer is due at 10, push 7 at 10 + 5 = 15 and push 8 at 10 +
    // 20 = 30. At 14 only the answer may be there.
    clock->Advance(14);
    EXPECT_EQ(journal, std::vector<std::string>{"s:answer 1"});
    clock->Advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:answer 1", "s:push 7"}));
    // Reaches 30, where push 8 is due, before the next request is sent, so the journal order is
    // fixed.
    clock->Advance(15);
    handler->SendRequest(&request, 6000, nullptr);  // the second answer rule: no push
    clock->Advance(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:answer 1", "s:push 7", "s:push 8", "s:answer 2"}));
    factory->ReleaseProtocolHandler(handler, 0);
}

TEST_F(ScenarioRunTest, ConnectRulesAnswerTheHallsConnectors) {
    // The two spellings of the module name differ in case and both rules must match, so names are
    // compared without regard to case.
    ASSERT_TRUE(
        peer.Load("connect Tessaly2.dll 0x400b006 300 built\nconnect tessaly2.dll 0x400b00a 20 failed 10061\n"));
    peer.Start();
    // One object listens to both connectors. The callbacks share names and differ only in their
    // parameters, so each writes its own prefix to show which connector called.
    struct Events : IhostIPPairConnectorEvent, IConnectManagerEvent {
        std::vector<std::string> lines;
        virtual ~Events() = default;
        int32_t IsValid() override { return 1; }
        void OnConnectSuccess(IBaseProtocolHandler*, uint32_t, const char16_t*, uint32_t, uint16_t) override {
            lines.push_back("pair built");
        }
        void OnConnectFail(IBaseProtocolHandler*, uint32_t, int32_t) override { lines.push_back("pair failed"); }
        void OnConnectSuccess(IBaseProtocolHandler*, uint32_t, uint16_t) override { lines.push_back("manager built"); }
        void OnConnectFail(IBaseProtocolHandler*, int32_t code) override {
            lines.push_back("manager failed " + std::to_string(code));
        }
    } events;
    auto* connector =
        dynamic_cast<tessaly2::CIPPairConnectorStandIn*>(tessaly2::CreateObject(kHostIPPairConnectorClassId));
    auto* manager = dynamic_cast<tessaly2::CConnectManagerStandIn*>(tessaly2::CreateObject(kConnectManagerClassId));
    ASSERT_TRUE(connector && manager);
    // The cast picks which of the two event interfaces this connector is given.
    connector->AddEventSink(static_cast<IhostIPPairConnectorEvent*>(&events), 0);
    manager->AddEventSink(static_cast<IConnectManagerEvent*>(&events), 0);
    // Not an object, just a recognisable non-null value to hand through; nothing on this path may
    // dereference it.
    IBaseProtocolHandler* const base = reinterpret_cast<IBaseProtocolHandler*>(uintptr_t{0x1000});
    // Connect runs first, as its result is the second argument of Start.
    connector->Start(1, connector->Connect(u"10.0.0.1", 0, base, 60000));
    const ConnectServerEntry server{1, 0x0100000a};
    manager->SetServerList(&server, 1);
    uint16_t id = 0;
    manager->ConnectServer(base, &id);
    // The manager was started last but fails after 20 ms, while the pair needs 300, so at 299 only
    // the failure is recorded.
    clock->Advance(299);
    EXPECT_EQ(events.lines, std::vector<std::string>{"manager failed 10061"});
    clock->Advance(1);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"manager failed 10061", "pair built"}));
    connector->Release();
    manager->Release();
}

}  // namespace
