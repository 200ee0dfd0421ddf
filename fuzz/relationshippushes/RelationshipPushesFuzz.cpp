// Input: byte 0 sets the stage (bits 0-2 the recent playmates the file holds, bit 3 the face
// system off), then at most 200 ops, each an op byte (its value modulo 12) and its operands:
//    0 fetch answer: a flags byte (bit 7: raw bytes instead, a length word and the bytes; bit 6:
//      101 to 130 groups of new ids, to pass the cap), a group count (modulo 6) and per group an
//      id, a count word (cut to 450), that many UINs from the pool and a name
//    1 update success push, 2 update fail push, 3 add-friend push: a length byte (0: the full
//      record, else the record cut there), the UIN, words and texts of the push
//    4 messenger-friend answer (kind byte, count word, UINs from the pool)
//    5 report push (entry count, pair count, per entry a UIN, a flag byte; per pair a UIN, a face)
//    6 a move asked for (UIN, from, to)    7 Begin / 8 End of a batch of moves
//    9 the player's answer to an add-friend request (UIN, code byte)
//   10 clock step (byte: that many 100 ms)    11 login success (heartbeat and a new fetch)
// UINs come from a pool of eight (the own UIN, 0 and six others) unless the byte has bit 7, when
// a full word follows; group ids from {1, 2, 3, 4, messenger, none, 0} unless bit 7 as well.
// The real manager, with its playmate collection and providers, runs against the test support's
// host and session and the stand-in handlers. After every op: at most 100 groups, no provider
// holds a UIN twice, a success push to a known group of 1, 2, 4 leaves the UIN there, and a
// batch's outcome counts exactly the moves it held. At the end everything is given back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CHallStateStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/ISNSRequestTelluGroupProtocolHandler.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/wendrop/RelationshipHandlers.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/relationship/CSNSRelationshipManager.h"
#include "social/relationship/testing/RelationshipTestSupport.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;
using relationship_test::Bytes;

constexpr uint32_t kOwnUin = 10001;
constexpr size_t kMaxOps = 200;
// Few values, so that separate ops often meet on the same UIN and repeats, moves and removals
// really happen.
constexpr uint32_t kUinPool[] = {kOwnUin, 0, 20001, 20002, 20003, 20004, 30001, 30002};
constexpr uint16_t kGroupPool[] = {1, 2, 3, 4, kTelluFriendGroupId, kNoGroupId, 0, 1};

// Without bit 7 the byte is reduced modulo 8: 0x0B picks index 3, which is 20002. With bit 7 the
// next four bytes are the UIN, so every value can occur.
uint32_t Uin(FuzzInput& in) {
    const uint8_t pick = in.Byte();
    return pick & 0x80 ? in.U32() : kUinPool[pick % 8];
}
uint16_t GroupId(FuzzInput& in) {
    const uint8_t pick = in.Byte();
    return pick & 0x80 ? in.U16() : kGroupPool[pick % 8];
}

// Receives the manager's events and checks each as it comes. The main loop sets held before an op,
// and askers grows over the whole input as the upper bound for the requests the manager may keep.
struct Listener final : IEventImpl<ISNSRelationshipManagerEvent> {
    void OnFetchRelationshipSuccess() override {}
    void OnUpdateRelationshipFail(const UpdateFailInfo* info) override {
        Check(info != nullptr, "a fail event without its record");
        Check(info->GetText<UpdateFailInfo::Nick>().size() < UpdateFailInfo::Nick::kUnits, "fail nick unterminated");
    }
    void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) override {
        Check(info != nullptr, "a success event without its record");
        Check(info->GetText<UpdateSuccessInfo::Nick>().size() < UpdateSuccessInfo::Nick::kUnits,
              "success nick unterminated");
        ++successes;
    }
    void OnNotifyAddFriend(const AddFriendRequestInfo* info) override {
        Check(info != nullptr, "an add-friend event without its record");
        // A set, so an asker who asks twice counts once. The manager must therefore keep no more
        // than one open request per asker, or the check after each op fails.
        askers.insert(info->Get<AddFriendRequestInfo::AskerUin>());
    }
    void OnGroupChanged(uint32_t, bool) override {}
    void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed) override {
        Check(succeeded >= 0 && failed >= 0, "a negative batch outcome");
        Check(succeeded + failed >= 1, "an empty batch outcome was told");
        // With three moves held, 2 succeeded and 1 failed passes, while 2 and 0 aborts. The sum is
        // made in int, so two large int16_t values cannot wrap.
        Check(static_cast<size_t>(succeeded + failed) == held, "a batch outcome that does not count its moves");
        ++outcomes;
    }
    size_t successes = 0;
    size_t outcomes = 0;
    size_t held = 0;  // the moves the batch held before this op
    std::set<uint32_t> askers;
};

// One instance serves all inputs. The members' order matters: session and host keep references to
// log, and host also takes the address of session, so each is declared after what it uses.
class Stage {
public:
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Hall().Context().SetProtocolHandlerFactory(network.Factory());
        wendrop::RegisterSessionHandlers();
        wendrop::RegisterSharedHandlers();
        wendrop::RegisterRelationshipHandlers();
        hall.Register<CSNSPlaymate>(kSNSPlaymateClassId);
        hall.Register<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        hall.Register<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        hall.Register<CSNSRelationshipManager>(kSNSRelationshipManagerClassId);
        // This creation hands out the stage's own recent object each time instead of a new one,
        // which lets the main function fill its list before a manager asks for it.
        hall.Register(kSNSUpdateRecentPlaymateCreationId, [this] { return static_cast<IObject*>(&recent); });
        lmstring::SetString(36931, u"Friends");
        lmstring::SetString(36932, u"Playmates");
        lmstring::SetString(36933, u"Blacklist");
        lmstring::SetString(36934, u"Recent");
        ON_CALL(idento, GetUin()).WillByDefault(::testing::Return(kOwnUin));
        // The lambda reads faces at the time of the call. A plain Return(faces) would fix the
        // value from construction, and the setup byte of later inputs would have no effect.
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(::testing::Invoke([this] { return faces; }));
        state.SetState(7);
        lobby.SetVersion(0x30201);
        auto& objects = hall.Hall().Objects();
        // These registrations are made once and stay, which works because the objects are members
        // of the static stage and live as long as the process.
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        objects.RegisterGlobalObject(kHallStateServiceGlobalId, &state);
        objects.RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        objects.RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
        network.Clock().SetWallTime(1700000000);
    }

    wendrop::StandInNetworkScope network;
    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    relationship_test::FakeRecent recent;
    ::testing::NiceMock<MockIdentoManager> idento;
    hallsvc::CHallStateStandIn state;
    lumora::LobbyControllerStandIn lobby;
    statreport::StatReportCenterStandIn stats;
    bool faces = true;
};

// May give null when no handler of that class is alive, so callers test the result before they
// push anything.
wendrop::StandInHandlerCore* Core(uint32_t classId) {
    return wendrop::FindLatest<wendrop::StandInHandlerCore>(classId);
}

std::vector<uint8_t> FetchAnswer(FuzzInput& in) {
    const uint8_t flags = in.Byte();
    if (flags & 0x80) return in.Sized(200000);
    // Bit 6 gives 101 to 130 groups, always above the cap of 100; otherwise there are 0 to 5.
    const size_t count = flags & 0x40 ? 101 + in.Byte() % 30 : in.Byte() % 6;
    Bytes answer(4 + count * GroupRecord::kSize);
    // Bit 5 puts a word from the input in place of the true count. The answer may then claim 500
    // groups while holding two, or claim a negative number, and the reader has to go by the size.
    answer.At<int16_t>(0, static_cast<int16_t>(flags & 0x20 ? in.U16() : count));
    for (size_t i = 0; i < count; ++i) {
        const size_t base = 4 + i * GroupRecord::kSize;
        // In the large case the ids run from 100 upwards without a repeat, so the cap is reached
        // by distinct groups and not softened by merged ones.
        answer.At<uint16_t>(base, flags & 0x40 ? static_cast<uint16_t>(100 + i) : GroupId(in));
        const int16_t words = static_cast<int16_t>(in.U16());
        // The word goes into the record uncut; only the number of UINs written is limited. A word
        // of 1000 still says 1000 with at most 450 UINs behind it, and 0xFFFF is read as -1 with
        // none.
        answer.At<int16_t>(base + 2, words);
        const size_t uins = std::min<size_t>(words < 0 ? 0 : static_cast<size_t>(words), 450);
        // The second bound keeps the UINs inside the record's own table, and the last one ends the
        // loop when the input runs out.
        for (size_t j = 0; j < uins && j < kMaxGroupRecordUins && !in.Empty(); ++j)
            answer.At<uint32_t>(base + 4 + j * 4, Uin(in));
        const std::u16string name = in.Text();
        answer.Text(base + 1604, name.substr(0, 50));
    }
    return answer.data;
}

// A push of `full` bytes with its fields, or the record cut at the length byte.
std::vector<uint8_t> Cut(Bytes bytes, uint8_t length) {
    // The minimum means that the byte can only shorten: a length beyond the record leaves it whole
    // instead of adding bytes. Zero means no cut.
    if (length != 0) bytes.data.resize(std::min<size_t>(length, bytes.data.size()));
    return bytes.data;
}

std::vector<uint8_t> ReportPush(FuzzInput& in) {
    const int16_t entries = static_cast<int16_t>(in.U16());
    const int16_t pairs = static_cast<int16_t>(in.U16());
    const size_t held = std::min<size_t>(pairs < 0 ? 0 : static_cast<size_t>(pairs), 16);
    // The buffer ends 0 to 7 bytes after the last pair present, so its end does not always fall on
    // a pair boundary.
    Bytes push(relationship::kReportFacePairsOffset + held * relationship::kReportFacePairSize + in.Byte() % 8);
    push.At<int16_t>(8, entries);
    // Both counts are stored as the input gave them, while at most 16 entries and 16 pairs are
    // filled in. With a pair count of 100 the push claims 100 and has room for 16, plus the few
    // spare bytes.
    push.At<int16_t>(relationship::kReportFaceCountOffset, pairs);
    const size_t given = std::min<size_t>(entries < 0 ? 0 : static_cast<size_t>(entries), 16);
    for (size_t i = 0; i < given; ++i) {
        const size_t entry = relationship::kReportEntriesOffset + i * relationship::kReportEntrySize;
        push.At<uint32_t>(entry, Uin(in));
        push.At<uint32_t>(entry + 4, in.Byte() & 1 ? relationship::kVipFaceFlag : 0u);
    }
    for (size_t p = 0; p < held; ++p) {
        const size_t pair = relationship::kReportFacePairsOffset + p * relationship::kReportFacePairSize;
        push.At<uint32_t>(pair, Uin(in));
        push.At<uint16_t>(pair + 4, in.U16());
    }
    return push.data;
}

// Runs after every op. Groups are collected by index first, and an index without a provider is
// passed over.
void CheckGroups(CSNSRelationshipManager& manager) {
    Check(manager.GetGroupCount() <= CSNSRelationshipManager::kMaxGroups, "more groups than a player can have");
    std::vector<ISNSPlaymateProvider*> providers;
    for (uint16_t i = 0; i < manager.GetGroupCount(); ++i)
        if (ISNSPlaymateProvider* provider = manager.GetProviderByIndex(i)) providers.push_back(provider);
    // The messenger group is asked for by its id, so it is checked even if the index walk does not
    // yield it. Should it yield it too, the group is merely checked twice.
    if (ISNSPlaymateProvider* tellu = manager.GetProviderByGroupId(kTelluFriendGroupId)) providers.push_back(tellu);
    for (ISNSPlaymateProvider* provider : providers) {
        // A new set for each provider: the same UIN in two groups is allowed here, twice in one
        // group is not.
        std::set<uint32_t> seen;
        const int32_t count = provider->GetCount();
        Check(count >= 0, "a negative member count");
        for (int32_t i = 0; i < count; ++i)
            Check(seen.insert(provider->GetUinAt(i)).second, "a provider holds a UIN twice");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);
    const uint8_t setup = in.Byte();
    // The stage outlives the input, so everything an earlier input may have left in it is reset
    // before the manager is made.
    stage.recent.uins.clear();
    // The list starts at pool index 2. A count of 2 gives 20001 and 20002; a count of 7 wraps
    // round and ends with the own UIN.
    for (uint32_t i = 0; i < (setup & 7u); ++i) stage.recent.uins.push_back(kUinPool[(i + 2) % 8]);
    stage.faces = !(setup & 8);
    stage.log.clear();
    stage.stats.Clear();

    // The three shared handlers are made here and entered in the host under their protocol names
    // before the manager is initialised. The plain object pointers are kept apart because the
    // factory needs them for the release at the end.
    IProtocolHandlerFactory* factory = hall.Context()->GetProtocolHandlerFactory();
    std::vector<IObject*> shared;
    for (auto [name, classId] : {std::pair{u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL", kRequestTelluGroupHandlerClassId},
                                 std::pair{u"QUILLET_NOTIFY_REPORT_PROTOCOL", kNotifyReportHandlerClassId},
                                 std::pair{u"QUILLET_QUERY_CROSS_SVR_PROTOCOL", kQueryCrossSvrHandlerClassId}}) {
        IObject* object = factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, classId);
        stage.host.shared[name] = dynamic_cast<IQuilletProtocolHandler*>(object);
        shared.push_back(object);
    }

    Listener listener;
    auto* manager = hall.Create<CSNSRelationshipManager>(kSNSRelationshipManagerClassId);
    Check(manager != nullptr, "the manager was not made");
    // Added ahead of Initialize, so that events told during the start are checked too.
    manager->AddEventSink(&listener, 0);
    Check(manager->Initialize(&stage.host), "the manager did not initialise");
    // Hall ready, login and the loaded recent list are told once before the first op, so the ops
    // meet a manager that has been through its start. Op 11 later repeats the login alone.
    hall.Hall()
        .Producer(kGlobalBroadcastId)
        .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventHallReady, 0u, 0u, 0u);
    stage.session.producer.Fire(&IQuilletSessionEvent::OnLoginSucc);
    stage.recent.producer.Fire(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateLoaded);
    tessaly2::ManualClock& clock = stage.network.Clock();

    for (size_t n = 0; n < kMaxOps && !in.Empty(); ++n) {
        // Must be read before the op, since ending a batch may empty the count before the listener
        // compares its outcome with it.
        listener.held = manager->TelluAddCountForTesting();
        const uint8_t op = in.Byte() % 12;
        // Zero means that there is nothing to verify after the op. Only a full success push sets
        // it, and a push for UIN 0 is left out the same way.
        uint32_t successUin = 0;
        uint16_t successTo = kNoGroupId;
        switch (op) {
            case 0:
                // FetchAnswer is called only if a fetch handler exists. Without one its operands
                // stay in the input and are read as the next ops, unlike the pushes below, which
                // take their operands first.
                if (wendrop::StandInHandlerCore* fetch = Core(kSNSFetchHandlerClassId))
                    (void)fetch->AnswerBytesAfter(0, FetchAnswer(in));
                break;
            case 1: {
                const uint8_t length = in.Byte();
                Bytes push(relationship::kUpdateSuccessPushSize);
                successUin = Uin(in);
                push.At<uint32_t>(8, successUin).At<uint16_t>(12, in.U16()).At<uint16_t>(14, GroupId(in));
                // Kept in a variable because the check after the switch needs the target group
                // again.
                successTo = GroupId(in);
                push.At<uint16_t>(16, successTo).Text(18, in.Text().substr(0, 40));
                if (length != 0) successUin = 0;  // a cut push may be refused
                if (Core(kSNSUpdateNotifySuccessHandlerClassId))
                    Core(kSNSUpdateNotifySuccessHandlerClassId)->PushBytesAfter(0, Cut(push, length));
                break;
            }
            case 2: {
                const uint8_t length = in.Byte();
                Bytes push(relationship::kUpdateFailPushSize);
                // The group ids are at 12 and 14 here, against 14 and 16 in the success push.
                push.At<uint32_t>(8, Uin(in)).At<uint16_t>(12, GroupId(in)).At<uint16_t>(14, GroupId(in));
                push.At<uint16_t>(16, in.U16()).Text(18, in.Text().substr(0, 40));
                // The nick's 40 units of two bytes fill 18 to 97, so the texts begin at 98, 610
                // and 1122.
                for (size_t t = 0; t < 3; ++t) push.Text(98 + t * 512, in.Text());
                if (Core(kSNSUpdateNotifyFailHandlerClassId))
                    Core(kSNSUpdateNotifyFailHandlerClassId)->PushBytesAfter(0, Cut(push, length));
                break;
            }
            case 3: {
                const uint8_t length = in.Byte();
                Bytes push(relationship::kAddFriendPushSize);
                push.At<uint32_t>(8, Uin(in)).At<uint16_t>(12, in.U16());
                // May return fewer bytes than asked for or none; the copy goes by what came, and
                // the empty case is kept away from memcpy.
                const std::vector<uint8_t> verify = in.Bytes(relationship::kVerifyDataSize);
                if (!verify.empty()) std::memcpy(push.data.data() + 14, verify.data(), verify.size());
                push.Text(78, in.Text().substr(0, 40)).Text(158, in.Text().substr(0, 40));
                if (Core(kSNSUpdateNotifyWithVerifyHandlerClassId))
                    Core(kSNSUpdateNotifyWithVerifyHandlerClassId)->PushBytesAfter(0, Cut(push, length));
                break;
            }
            case 4: {
                // An odd byte fixes the kind at 0, and an even one reads any word, so kind 0 comes
                // up often without the input having to spell it.
                const uint16_t kind = in.Byte() & 1 ? 0 : in.U16();
                const int16_t count = static_cast<int16_t>(in.U16());
                Bytes answer(13216 + 16 * 24);
                answer.At<uint16_t>(8, kind).At<int16_t>(13214, count);
                // Seen as unsigned, a count of -1 is 65535, so negative counts also get up to 24
                // entries written behind them. The buffer has room for exactly 24 of 16 bytes,
                // whatever the count claims.
                for (size_t j = 0; j < 24 && !in.Empty() && j < static_cast<uint16_t>(count); ++j)
                    answer.At<uint32_t>(13216 + 16 * j, Uin(in));
                if (auto* tellu =
                        wendrop::FindLatest<wendrop::CRequestTelluGroupHandler>(kRequestTelluGroupHandlerClassId))
                    tellu->AnswerFriendGroups(answer.data);
                break;
            }
            case 5: {
                // Shared ownership, because the lambda may run after this case has ended; its copy
                // of the pointer keeps the bytes alive until the sink has read them.
                auto push = std::make_shared<std::vector<uint8_t>>(ReportPush(in));
                if (auto* reports = wendrop::FindLatest<wendrop::CNotifyReportHandler>(kNotifyReportHandlerClassId))
                    reports->Push([push](ISNSNotifyReportProtocolHandlerEvent& sink) {
                        sink.OnNotifyReport(push->data(), static_cast<uint32_t>(push->size()));
                    });
                break;
            }
            case 6: {
                UpdateRelationshipRequest move;
                move.Set<UpdateRelationshipRequest::Uin>(Uin(in));
                move.Set<UpdateRelationshipRequest::FromGroup>(GroupId(in));
                move.Set<UpdateRelationshipRequest::ToGroup>(GroupId(in));
                int32_t result = 0;
                hall.Deliver([&] { (void)manager->UpdateRelationship(&move, &result); });
                // Only the reported result is judged. A call that leaves it untouched passes with
                // the 0 it started from.
                Check(result >= -1 && result <= 3, "a move answered an unknown result");
                break;
            }
            case 7:
                // Nothing pairs this with op 8: the input may begin twice in a row or never end.
                hall.Deliver([&] { manager->BeginUpdateRelationship(); });
                break;
            case 8:
                // An end without any held move must stay silent, because the listener aborts on an
                // outcome that counts nothing.
                hall.Deliver([&] { manager->EndUpdateRelationship(); });
                break;
            case 9: {
                AckAddFriendAnswer answer;
                answer.Set<AckAddFriendAnswer::AskerUin>(Uin(in));
                // Codes 0 to 5 occur, and the UIN need not belong to anyone who has asked.
                answer.Set<AckAddFriendAnswer::Code>(static_cast<uint8_t>(in.Byte() % 6));
                hall.Deliver([&] { manager->AckAddFriend(&answer); });
                break;
            }
            case 10:
                // From 0 to 25500 ms in one step, so several such ops can carry the manager past
                // longer timers.
                clock.Advance(100u * in.Byte());
                break;
            default:
                stage.session.producer.Fire(&IQuilletSessionEvent::OnLoginSucc);
                break;
        }
        // Adds no time. Answers and pushes given with a delay of 0 are due now and have to arrive
        // before the checks below look at the manager.
        clock.Advance(0);
        CheckGroups(*manager);
        Check(manager->PendingAddFriendCountForTesting() <= listener.askers.size(),
              "add-friend requests kept that were never told");
        // Confirms the move only for a full push with a real UIN into group 1, 2 or 4; other
        // targets carry no such promise here.
        if (op == 1 && successUin != 0 && (successTo == 1 || successTo == 2 || successTo == 4)) {
            ISNSPlaymateProvider* provider = manager->GetProviderByGroupId(successTo);
            // A group that has reached the record's limit is left out, since it may have had no
            // place for the UIN.
            if (provider && provider->GetCount() < static_cast<int32_t>(kMaxGroupRecordUins))
                Check(manager->IsInGroup(successTo, successUin), "a confirmed move left the UIN outside its group");
        }
    }

    // The listener stays attached through Finalize, so events told while shutting down are still
    // checked. It lives on this stack frame and must be removed before the function returns.
    manager->Finalize();
    manager->RemoveEventSink(&listener);
    hall.Release(manager);
    // Released after the manager, which may use them up to its end, and through the same factory
    // that made them.
    for (IObject* object : shared) factory->ReleaseProtocolHandler(object, 0);
    // The host's map still points at the handlers just released, and it lives on into the next
    // input.
    stage.host.shared.clear();
    // A last turn for work that is already due, so that it is not counted as left behind.
    stage.network.Clock().Advance(0);
    const std::string left = wendrop::LeftBehind();
    // Printed before the check, whose own message does not say which object remained.
    if (!left.empty()) std::fprintf(stderr, "left behind: %s\n", left.c_str());
    (void)wendrop::TakeDiagnostics();  // kept for tests to read, so they would pile up over a run
    Check(left.empty(), "a handler, connection or timer was left behind");
    hall.CheckNothingLeft();
    return 0;
}
