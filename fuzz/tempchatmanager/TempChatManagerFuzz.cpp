// Input: byte 0 sets the stage (bits 0-4 the chat condition setting, bit 5 no setting at all,
// bit 6 the messenger absent, bit 7 not ready), byte 1 the groups the peers are in (a bit per
// group 1-4 and bit 4 the messenger friends) and the box answer (bit 5: no), then at most 100
// ops, each an op byte (its value modulo 8) and its operands:
//   0 ask for a chat (peer byte: bit 0 the peer, else another player)
//   1 set the limit (u32)    2 query the limit
//   3 signature answer: a flags byte (bit 0 refused; bit 1 the own UIN wrong; bit 2 the peer
//     wrong; bit 3 the signature not terminated in its field; bit 4 raw bytes instead, a length
//     word and the bytes), the signature's length byte, the error text's declared length word
//     and units, and a length byte cutting the answer (0: whole)
//   4 set-limit answer, 5 query-limit answer: a length word and the bytes
//   6 the oldest request times out    7 clock step (byte: that many 100 ms)
// The real manager runs against the test support's host and session, a set of groups, the
// stand-in messenger and message boxes. The signature (a secret) never reaches a log line; the
// messenger opens at most one chat per signature answer, each with a signature the server gave;
// at the end everything is given back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/hallsvc/CMessengerServiceStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/shell32/UrlOpener.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/TempChatHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/tempchat/CTelluTempCommunicateManager.h"
#include "social/tempchat/TempChatWire.h"
#include "social/tempchat/testing/FakeTempChatRelationships.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;
using relationship_test::Bytes;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kPeer = 20002;
constexpr uint32_t kOther = 20003;
constexpr size_t kMaxOps = 100;
const HWND kOwnerWindow = reinterpret_cast<HWND>(uintptr_t{0x7001});
const HWND kMainWindow = reinterpret_cast<HWND>(uintptr_t{0x7002});
// The secret the answers carry; long enough that no other text holds it by chance.
const std::u16string kSecret = u"SIGfuzz7f3a9c21secretSIGfuzz7f3a9c21";

class MainView final : public testkit::FakeRootView {
public:
    HWND GetHWND() override { return kMainWindow; }
    HWND GetNativeWindow() override { return kMainWindow; }
};

struct Listener final : IEventImpl<ITelluTempCommunicateManagerEvent> {
    void OnSetTempTalkLimitResult(const TempTalkLimitResult* result, int32_t) override {
        Check(result != nullptr, "a set-limit event without its result");
        ++sets;
    }
    void OnQueryTempTalkLimitResult(const TempTalkLimitResult* result, int32_t) override {
        Check(result != nullptr, "a query-limit event without its result");
        ++queries;
    }
    size_t sets = 0;
    size_t queries = 0;
};

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Hall().Context().SetProtocolHandlerFactory(network.Factory());
        hall.Hall().Context().SetGDIResourceManager(&resources);
        wendrop::RegisterTempChatHandlers();
        hall.Register<CTelluTempCommunicateManager>(kTelluTempCommunicateManagerClassId);
        skenna::Install();
        for (uint32_t id : {37338u, 37383u, 37384u, 36958u, 36960u, 37298u})
            lmstring::SetString(id, crt::Format(u"T%u", id));
        ON_CALL(idento, GetUin()).WillByDefault(::testing::Return(kOwnUin));
        lobby.SetMainRootView(&mainView);
        auto& objects = hall.Hall().Objects();
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        objects.RegisterGlobalObject(kMessengerServiceGlobalId, &messenger);
        objects.RegisterGlobalObject(kStatReportCenterGlobalId, &reports);
        objects.RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
    }
    wendrop::StandInNetworkScope network;
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> idento;
    hallsvc::CMessengerServiceStandIn messenger;
    statreport::StatReportCenterStandIn reports;
    lumora::LobbyControllerStandIn lobby;
    MainView mainView;
    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    tempchat_test::FakeTempChatRelationships relationships;
};

wendrop::StandInHandlerCore* Handler(uint32_t classId) {
    return wendrop::FindLatest<wendrop::StandInHandlerCore>(classId);
}

std::vector<uint8_t> SignatureAnswer(FuzzInput& in) {
    const uint8_t flags = in.Byte();
    if (flags & 0x10) return in.Sized(4096);
    const size_t signatureUnits = std::min<size_t>(in.Byte(), kSecret.size());
    const uint16_t errorBytes = in.U16();
    const std::u16string errorText = in.Text();
    const uint8_t cut = in.Byte();
    Bytes answer(tempchat::kSignatureAnswerSize + errorText.size() * 2);
    answer.At<int16_t>(0, flags & 1 ? int16_t{1} : int16_t{0})
        .At<uint32_t>(4, flags & 2 ? kOwnUin + 1 : kOwnUin)
        .At<uint16_t>(8, tempchat::kChatServiceTag)
        .At<uint32_t>(12, flags & 4 ? kOther : kPeer)
        .At<uint32_t>(24, 0x5a5a0001)
        .Text(tempchat::kSignatureOffset, kSecret.substr(0, signatureUnits))
        .At<uint16_t>(tempchat::kSignatureAnswerSize - 2, errorBytes)
        .Text(tempchat::kSignatureAnswerSize, errorText);
    // A signature filling its whole field leaves no terminator.
    if (flags & 8)
        for (size_t at = tempchat::kSignatureOffset + signatureUnits * 2;
             at + 1 < tempchat::kSignatureOffset + tempchat::kSignatureBytes; at += 2)
            answer.At<uint16_t>(at, u'x');
    if (cut != 0) answer.data.resize(std::min<size_t>(answer.data.size(), cut * 16u));
    return answer.data;
}

size_t ChatsOpened(const hallsvc::CMessengerServiceStandIn& messenger) {
    size_t n = 0;
    for (const auto& call : messenger.Calls())
        if (call.operation == hallsvc::CMessengerServiceStandIn::Operation::OpenTempChat) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);
    const uint8_t setup = in.Byte();
    const uint8_t groups = in.Byte();
    hall.Hall().Config().Clear();
    if (!(setup & 0x20))
        hall.Hall().Config().Load(crt::Format(u"[SNSSystem]\nTempComCondition=%d", static_cast<int32_t>(setup & 0x1f)));
    stage.messenger.SetPresent(!(setup & 0x40));
    stage.messenger.SetReady(!(setup & 0x80));
    stage.relationships.groups.clear();
    for (uint16_t group = 1; group <= 4; ++group)
        if (groups & (1u << (group - 1))) stage.relationships.groups[group] = {kPeer};
    if (groups & 0x10) stage.relationships.groups[kTelluFriendGroupId] = {kPeer};
    skenna::ClearBoxes();
    skenna::SetConfirmAnswer(groups & 0x20 ? 0 : 1);
    shell32::ClearUrls();
    stage.messenger.ClearCalls();
    stage.reports.Clear();

    Listener listener;
    auto* chat = hall.Create<CTelluTempCommunicateManager>(kTelluTempCommunicateManagerClassId);
    Check(chat != nullptr, "the manager was not made");
    chat->AddEventSink(&listener, 0);
    Check(chat->Initialize(&stage.relationships, &stage.host), "the manager did not initialise");
    tessaly2::ManualClock& clock = stage.network.Clock();

    size_t signatures = 0;
    for (size_t n = 0; n < kMaxOps && !in.Empty(); ++n) {
        switch (in.Byte() % 8) {
            case 0: {
                const uint32_t peer = in.Byte() & 1 ? kPeer : kOther;
                hall.Deliver([&] { (void)chat->StartTempCommunicate(peer, kOwnerWindow); });
                break;
            }
            case 1: {
                const uint32_t limit = in.U32();
                hall.Deliver([&] { (void)chat->SetTempTalkLimit(0, 0, limit); });
                break;
            }
            case 2:
                hall.Deliver([&] { (void)chat->QueryTempTalkLimit(0, 0); });
                break;
            case 3:
                if (wendrop::StandInHandlerCore* handler = Handler(kSNSReqSignatureHandlerClassId)) {
                    (void)handler->DeliverAnswerBytes(SignatureAnswer(in));
                    ++signatures;
                }
                break;
            case 4:
                if (wendrop::StandInHandlerCore* handler = Handler(kSetTelluTempTalkLimitHandlerClassId))
                    (void)handler->DeliverAnswerBytes(in.Sized(512));
                break;
            case 5:
                if (wendrop::StandInHandlerCore* handler = Handler(kQueryTelluTempTalkLimitHandlerClassId))
                    (void)handler->DeliverAnswerBytes(in.Sized(512));
                break;
            case 6: {
                const uint32_t which = in.Byte() % 3;
                const uint32_t classId = which == 0   ? kSNSReqSignatureHandlerClassId
                                         : which == 1 ? kSetTelluTempTalkLimitHandlerClassId
                                                      : kQueryTelluTempTalkLimitHandlerClassId;
                if (wendrop::StandInHandlerCore* handler = Handler(classId)) (void)handler->TimeOut();
                break;
            }
            default:
                clock.Advance(100u * in.Byte());
                break;
        }
        clock.Advance(0);
        Check(ChatsOpened(stage.messenger) <= signatures, "a chat opened without a signature answer");
        for (const auto& call : stage.messenger.Calls())
            if (call.operation == hallsvc::CMessengerServiceStandIn::Operation::OpenTempChat)
                Check(call.signatureUnits >= 1 && call.signatureUnits <= kSecret.size(),
                      "a chat opened with a signature that was not granted");
    }
    for (const fennow2::LogLine& line : fennow2::Lines())
        Check(line.text.find(kSecret.substr(0, 8)) == std::u16string::npos, "the signature reached a log line");

    chat->Finalize();
    chat->RemoveEventSink(&listener);
    hall.Release(chat);
    clock.Advance(0);
    Check(skenna::LiveBoxCount() == 0, "a message box was left open");
    const std::string left = wendrop::LeftBehind();
    if (!left.empty()) std::fprintf(stderr, "left behind: %s\n", left.c_str());
    (void)wendrop::TakeDiagnostics();  // kept for tests to read, so they would pile up over a run
    Check(left.empty(), "a handler or timer was left behind");
    hall.CheckNothingLeft();
    return 0;
}
