/*
 * Drives the invitation object through fake host, relationship and query objects and compares the
 * events a listener receives. Pushes enter through the notify-invite handler, and inviter records
 * through the cross-server sink or a report push. The three UINs below stand for the cases that
 * decide whether an invitation is announced or held.
 */
#include "social/invite/CSNSInviteToPlayGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "social/invite/InviteWire.h"
#include "social/status/testing/PresenceTestSupport.h"

namespace {

using namespace presence_test;
using relationship_test::FakeHost;

constexpr uint32_t kOwnUin = PresenceHall::kOwnUin;
constexpr uint32_t kNow = PresenceHall::kNow;
constexpr uint32_t kFriend = 20002;    // a playmate with a social nick
constexpr uint32_t kTellu = 30003;     // a playmate with only the messenger nick
constexpr uint32_t kStranger = 40004;  // no playmate record

// Gives the UIN and the four place words separated by blanks, such as "20002 1 2 3 4".
std::string Text(const InviteRequest& invitation) {
    std::string text = std::to_string(invitation.Get<InviteRequest::Uin>());
    for (size_t i = 0; i < 4; ++i) text += " " + std::to_string(invitation.GetAt<InviteRequest::Place>(i));
    return text;
}

// Puts both kinds of event into one list, so that a comparison also checks their order. The face
// is added only when it is not 0.
class Listener final : public IEventImpl<ISNSInviteToPlayGameEvent> {
public:
    void OnNotifyInvite(const InviteRequest* invitation) override { events.push_back("invite " + Text(*invitation)); }
    void OnInviterInfo(const PlaymateInfo* record) override {
        const uint16_t face = record->Get<PlaymateInfo::FaceCode>();
        events.push_back("inviter " + std::to_string(record->Get<PlaymateInfo::Uin>()) +
                         (face ? " face " + std::to_string(face) : std::string()));
    }
    std::vector<std::string> events;
};

// Lays out a push as ReadInvitePush expects it, with the inviter at 8 and the words from 12. Below
// 20 bytes no field is written, since such a push serves only to test the length check.
std::vector<uint8_t> InvitePush(uint32_t inviter, uint16_t w0, uint16_t w1 = 0, uint16_t w2 = 0, uint16_t w3 = 0,
                                size_t size = 20) {
    Bytes push(size);
    if (size >= 20)
        push.At<uint32_t>(8, inviter)
            .At<uint16_t>(12, w0)
            .At<uint16_t>(14, w1)
            .At<uint16_t>(16, w2)
            .At<uint16_t>(18, w3);
    return push.data;
}

// kFriend gets a social nick and kTellu an empty one plus a messenger nick, while kStranger is
// left out of the group. Only kFriend's invitations can be announced without a query.
class InviteToPlayGameTest : public PresenceObjectTest<CSNSInviteToPlayGame, kSNSInviteToPlayGameClassId, Listener> {
protected:
    void SetUp() override {
        PresenceObjectTest::SetUp();
        presence.AddGroup(1, {kFriend, kTellu});
        presence.SetNicks(kFriend, u"Friend");
        presence.SetNicks(kTellu, u"", u"Messenger");
    }

    void Push(const std::vector<uint8_t>& bytes) { presence.PushBytes(kSNSNotifyInviteHandlerClassId, bytes); }
    // Plays a complete answer, with begin, one record and end, into the cross-server sinks.
    void AnswerRecord(uint32_t uin) {
        presence.CrossSvrPush([uin](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
            const PlaymateInfo record = Info(uin, u"Named");
            sink.OnQueryAnswerBegin();
            sink.OnPlaymateRecord(&record);
            sink.OnQueryAnswerEnd();
        });
    }

    // A reference to the base's pointer, so assigning to invite in a test changes object as well.
    CSNSInviteToPlayGame*& invite = object;
};

TEST_F(InviteToPlayGameTest, InitializeNeedsEveryArgumentAndBothSharedHandlersAndFinalizeTakesTheHandlersOut) {
    invite = Create<CSNSInviteToPlayGame>(kSNSInviteToPlayGameClassId);
    EXPECT_FALSE(invite->Initialize(nullptr, &relationships, &crossQuery));
    EXPECT_FALSE(invite->Initialize(&host, nullptr, &crossQuery));
    EXPECT_FALSE(invite->Initialize(&host, &relationships, nullptr));
    // This host shares all that the normal one does except the report handler, so Initialize gets
    // as far as the shared lookup and fails there.
    FakeHost noReport{log, &session};
    noReport.shared = host.shared;
    noReport.shared.erase(u"QUILLET_NOTIFY_REPORT_PROTOCOL");
    EXPECT_FALSE(invite->Initialize(&noReport, &relationships, &crossQuery));
    // Cleans up after the failed attempts. The log is emptied next, so that the comparison below
    // sees only the successful run.
    invite->Finalize();
    log.clear();

    ASSERT_TRUE(invite->Initialize(&host, &relationships, &crossQuery));
    EXPECT_EQ(log, (std::vector<std::string>{"Insert 0x200200d", "Insert 0x200200e"}));
    log.clear();
    invite->Finalize();
    EXPECT_EQ(log, (std::vector<std::string>{"Remove 0x200200d", "Remove 0x200200e"}));
    InviteRequest request;
    EXPECT_FALSE(invite->InviteToPlay(&request));  // no handler any more
    Release(invite);
    invite = nullptr;
}

TEST_F(InviteToPlayGameTest, InviteToPlaySendsTheTwentyByteRecordWithoutWaiting) {
    Start();
    InviteRequest request;
    request.Set<InviteRequest::Uin>(kFriend);
    // The words 0x1111, 0x2222, 0x3333 and 0x4444 all differ, so a swapped or shifted word would
    // show in the bytes.
    for (size_t i = 0; i < 4; ++i) request.SetAt<InviteRequest::Place>(i, static_cast<uint16_t>(0x1111 * (i + 1)));
    EXPECT_TRUE(invite->InviteToPlay(&request));
    EXPECT_FALSE(invite->InviteToPlay(nullptr));

    auto* handler = PresenceHall::Latest<wendrop::StandInHandlerCore>(kSNSInviteHandlerClassId);
    ASSERT_EQ(handler->Requests().size(), 1u);
    const wendrop::RecordedRequest& sent = handler->Requests()[0];
    EXPECT_EQ(sent.bytes, Bytes(20)
                              .At<uint32_t>(0, kOwnUin)
                              .At<uint32_t>(4, kNow)
                              .At<uint32_t>(8, kFriend)
                              .At<uint16_t>(12, 0x1111)
                              .At<uint16_t>(14, 0x2222)
                              .At<uint16_t>(16, 0x3333)
                              .At<uint16_t>(18, 0x4444)
                              .data);
    EXPECT_EQ(sent.timeoutMilliseconds, 0u);
    EXPECT_EQ(sent.state, wendrop::RequestState::NoWait);
}

TEST_F(InviteToPlayGameTest, InvitationFromANamedInviterIsAnnouncedAtOnceAndBadPushesAreIgnored) {
    Start();
    Push(InvitePush(kFriend, 1, 2, 3, 4));
    // Inviter 0 is dropped silently, and the next push is one byte short of 20. Neither leaves an
    // event, a held copy or a query.
    Push(InvitePush(0, 1, 2, 3, 4));
    Push(InvitePush(kFriend, 1, 2, 3, 4, 19));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"invite 20002 1 2 3 4"}));
    EXPECT_TRUE(invite->HeldForTesting().empty());
    EXPECT_TRUE(crossQuery.queries.empty());
    EXPECT_TRUE(Logged(u"a push of 19 bytes is too short"));
}

TEST_F(InviteToPlayGameTest, InvitationFromAnUnnamedInviterIsHeldWithOneInfoQueryUntilItsRecordArrives) {
    // Runs once for a player without a playmate record and once for one with only a messenger
    // nick; both must be held.
    for (uint32_t inviter : {kStranger, kTellu}) {
        SCOPED_TRACE(inviter);
        Start();
        Push(InvitePush(inviter, 7, 8, 9, 10));
        // Its words differ from the first push, so the final "7 8 9 10" proves that the first
        // invitation was kept.
        Push(InvitePush(inviter, 70, 80, 90, 100));  // dropped: one is held
        EXPECT_TRUE(listener.events.empty());
        EXPECT_EQ(invite->HeldForTesting(), (std::vector<uint32_t>{inviter}));
        ASSERT_EQ(crossQuery.queries.size(), 1u);
        EXPECT_EQ(presence.QueriesFor(inviter), 1u);

        AnswerRecord(kFriend);  // someone else's record
        EXPECT_TRUE(listener.events.empty());
        AnswerRecord(inviter);
        // The second record finds nothing held any more, so each event is expected once.
        AnswerRecord(inviter);
        EXPECT_EQ(listener.events, (std::vector<std::string>{"inviter " + std::to_string(inviter),
                                                             "invite " + std::to_string(inviter) + " 7 8 9 10"}));
        EXPECT_TRUE(invite->HeldForTesting().empty());
        // The next inviter starts with a new object and empty lists, or the counts of this round
        // would add up.
        Stop();
        listener.events.clear();
        crossQuery.queries.clear();
    }
}

// A refused query must leave nothing held. Otherwise the second push would count as a duplicate,
// and the inviter would not be asked for again.
TEST_F(InviteToPlayGameTest, RefusedInfoQueryDropsTheInvitation) {
    Start();
    crossQuery.sends = false;
    Push(InvitePush(kStranger, 1));
    EXPECT_TRUE(invite->HeldForTesting().empty());
    crossQuery.sends = true;
    Push(InvitePush(kStranger, 2));
    EXPECT_EQ(presence.QueriesFor(kStranger), 2u);
    EXPECT_EQ(invite->HeldForTesting(), (std::vector<uint32_t>{kStranger}));
    // Held at the end: the object gives its copy back to the memory factory when it goes.
}

TEST_F(InviteToPlayGameTest, LostInfoQueryDropsItsInvitationAtATimeOutAfterTheWholeWait) {
    Start();
    Push(InvitePush(kStranger, 1, 1, 1, 1));
    clock->Advance(20000);
    Push(InvitePush(kTellu, 2, 2, 2, 2));

    // A time-out before ours could have run out is someone else's.
    clock->Advance(30000);
    // The queries are 50000 ms and 30000 ms old here, and both are still within the wait.
    presence.TimeOut();
    EXPECT_EQ(invite->HeldForTesting(), (std::vector<uint32_t>{kStranger, kTellu}));

    clock->Advance(10000);
    // Now they are 60000 ms and 40000 ms old, so only the stranger's invitation is lost.
    presence.TimeOut();
    EXPECT_EQ(invite->HeldForTesting(), (std::vector<uint32_t>{kTellu}));
    EXPECT_TRUE(Logged(u"the info of 40004 got no answer"));

    // The inviter's next invitation asks again and is announced with its own words.
    Push(InvitePush(kStranger, 3, 3, 3, 3));
    EXPECT_EQ(presence.QueriesFor(kStranger), 2u);
    AnswerRecord(kStranger);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"inviter 40004", "invite 40004 3 3 3 3"}));
}

TEST_F(InviteToPlayGameTest, ReportPushEntryReleasesAHeldInvitationAndAHostileCountChangesNothing) {
    Start();
    Push(InvitePush(kStranger, 5, 6, 7, 8));
    // The count claims far more entries than the table (and the push) holds.
    presence.Report(ReportPush({Info(kFriend), Info(kStranger, u"", 1u << 23, 3)}, {{kStranger, 901}}, 30000));
    EXPECT_TRUE(Logged(u"OnNotifyReport refused a push"));
    EXPECT_EQ(invite->HeldForTesting().size(), 1u);
    // The inviter's entry takes its VIP face.
    presence.Report(ReportPush({Info(kFriend), Info(kStranger, u"", 1u << 23, 3)}, {{kStranger, 901}}));
    // The friend's entry is passed on as well but has no held invitation, so it adds no event.
    // Face 901 comes from the table row with the stranger's UIN.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"inviter 40004 face 901", "invite 40004 5 6 7 8"}));
    EXPECT_TRUE(invite->HeldForTesting().empty());
}

}  // namespace
