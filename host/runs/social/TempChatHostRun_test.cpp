/*
 * Plays a whole temporary-chat run against the real manager, with scripted server answers and a
 * clock the test moves itself. The fixture sets up what the manager looks for in the hall: the own
 * player, the resources, the refusal text and the friends. The single test then opens three chats,
 * reads the limit, stops, and compares the full transcript, so the wording and order of the run's
 * notes are part of what is checked.
 */
#include "host/runs/social/TempChatHostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/lmstring/LMString.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/tempchat/CTelluTempCommunicateManager.h"
#include "social/tempchat/testing/FakeTempChatRelationships.h"

namespace {

// The scenario lines the sample hall gives the temporary chat: the signature for 10001 and 20001
// ("demo-chat-signature", value 0x5a5a0001), then 20002's refusal (result 4, no text of the
// server's own), and the player's limit 3.
constexpr const char* kScenario =
    "answer Wendrop.dll 0x200201a 200 0000 0000 11270000 0100 0000 214e0000 00*8 01005a5a "
    "640065006d006f002d0063006800610074002d007300690067006e0061007400750072006500 00*2066 0000\n"
    "answer Wendrop.dll 0x200201a 200 0400 0000 11270000 0100 0000 224e0000 00*8 00000000 00*2104 0000\n"
    "answer Wendrop.dll 0x200201c 100 0000 00*10 03000000\n";

// The members depend on their order: the session is built on the log, and the host on the log and
// the session, so each must be declared after what it uses.
class TempChatHostRunTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        AddTeardownCheck(wendrop::LeftBehind);
        Hall().Context().SetGDIResourceManager(&resources);
        RegisterModuleClass<CTelluTempCommunicateManager>(kTelluTempCommunicateManagerClassId);
        // The scripted refusal brings no text of its own, so the box is expected to show this
        // string.
        lmstring::SetString(36960, u"对方设置了临时会话限制，暂时无法与其会话。");
        // The own number has to be the one the scenario's signature answers were written for.
        ON_CALL(idento, GetUin()).WillByDefault(::testing::Return(10001));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        // Only these two are friends. 30303 is in no group, which makes it the stranger of the
        // test.
        relationships.groups[1] = {20001, 20002};
    }
    void TearDown() override {
        // The peer stops before the objects it worked with are taken down, and the resource
        // manager stays set until the base teardown is over.
        peer.Stop();
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
        Hall().Context().SetGDIResourceManager(nullptr);
        lmstring::ClearStrings();
    }
    // Time moves only here, in steps of 10. The condition is checked before each step, so an
    // answer already there costs no time; 3000 allows at most 300 steps, and 25 would take 3.
    tour::Pump Pump() {
        return [this](uint32_t milliseconds, const std::function<bool()>& done) {
            for (uint32_t passed = 0; passed < milliseconds && !done(); passed += 10) network.Clock().Advance(10);
        };
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> idento;
    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    tempchat_test::FakeTempChatRelationships relationships;
    wendrop::ScenarioPeer peer;
};

TEST_F(TempChatHostRunTest, FriendChatOpensInTheMessengerARefusalShowsItsBoxAndAStrangerIsNotAskedFor) {
    std::string error;
    ASSERT_TRUE(peer.Load(kScenario, &error)) << error;
    peer.Start();
    tempchat_host::TempChatRun run(Hall());
    // Start rather than Attach, so the manager is the run's own and the transcript ends with its
    // finalising.
    run.Start(&host, &relationships);
    run.OpenChat(20001, 3000, Pump());
    run.OpenChat(20002, 3000, Pump());
    // The manager declines this one at once, so the 1000 milliseconds are not pumped.
    run.OpenChat(30303, 1000, Pump());
    run.ReadLimit(2000, Pump());
    run.Stop();
    // The 19 characters are the length of "demo-chat-signature": 4 + 1 + 4 + 1 + 9. Players appear
    // as bare numbers because NameOf found no nick that differs from the number.
    EXPECT_EQ(run.Transcript(),
              "temporary chat: temporary-chat manager initialised\n"
              "temporary chat: you start a temporary chat with 20001\n"
              "temporary chat: the messenger opens a chat window with 20001 (a signature of 19 characters)\n"
              "temporary chat: you start a temporary chat with 20002\n"
              "temporary chat: a box says \"对方设置了临时会话限制，暂时无法与其会话。\"\n"
              "temporary chat: you start a temporary chat with 30303\n"
              "temporary chat: nothing happens: the chat is not asked for\n"
              "temporary chat: your temporary-chat limit is 3\n"
              "temporary chat: temporary-chat manager finalised\n");
    // The hall had no messenger service before Start, so the run registered its own and must have
    // removed it.
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kMessengerServiceGlobalId), nullptr);
    EXPECT_EQ(skenna::LiveBoxCount(), 0u);
}

}  // namespace
