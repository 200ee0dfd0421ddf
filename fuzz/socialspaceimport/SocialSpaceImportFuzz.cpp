// Input: at most 64 ops, each an op byte (its value modulo 7) and its operands:
//   0 start an import (byte: bit 0 for another player, which sends nothing)
//   1 a head (length byte and bytes)    2 a body chunk (length word, at most 4096, and bytes)
//   3 a body chunk of that many hundred copies of the next byte (to reach the 1 MiB cap)
//   4 the reply finished    5 the request failed (code byte)    6 the pump runs (clock step)
// The real data side runs with the stand-in URL request and XML parser, the own-player manager of
// the test support and a small region file. Every import ends in at most one outcome, after which
// nothing runs and no body is held; the body held never passes 1 MiB; a record handed on has a
// nickname, an age of 1 to 111 and every text terminated within its field. At the end everything
// is given back: request objects, parsers and the host context's objects.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/framework/IEventImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/brivant/Brivant.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/lmstring/LMString.h"
#include "platform/quenby/CURLRequestStandIn.h"
#include "platform/quenby/Quenby.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/detail/CSelfDetailPanelMainLogic.h"
#include "profilepanels/interfaces/SelfDetailEditInfo.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr uint32_t kOwnUin = 10001;
constexpr size_t kMaxOps = 64;
constexpr size_t kBodyCap = 1024 * 1024;

constexpr const char* kRegionXml =
    "<region><country name=\"Home\" id=\"1\">"
    "<province name=\"North\" id=\"11\"><city name=\"N1\" id=\"111\"/><city name=\"N2\" id=\"112\"/></province>"
    "<province name=\"South\" id=\"12\"><city name=\"S1\" id=\"121\"/></province>"
    "</country><country name=\"Far\" id=\"2\"/></region>";

template <size_t N>
void CheckTerminated(const char16_t (&field)[N], const char* what) {
    Check(std::find(std::begin(field), std::end(field), u'\0') != std::end(field), what);
}

struct Listener final : IEventImpl<IPlayerDetailPanelMainLogicEvent> {
    void OnLoadSocialSpaceDataSucc(const SelfDetailEditInfo* record) override {
        Check(record != nullptr, "an import told without its record");
        CheckTerminated(record->nickName, "nickname unterminated");
        CheckTerminated(record->gameFeeling, "game feeling unterminated");
        CheckTerminated(record->countryName, "country unterminated");
        CheckTerminated(record->provinceName, "province unterminated");
        CheckTerminated(record->cityName, "city unterminated");
        CheckTerminated(record->bloodType, "blood type unterminated");
        CheckTerminated(record->constellation, "constellation unterminated");
        Check(record->nickName[0] != 0, "an imported record without a nickname");
        Check(record->age >= 1 && record->age <= 111, "an imported age out of its range");
        ++outcomes;
    }
    void OnLoadSocialSpaceDataFailed() override { ++outcomes; }
    void OnSaveStarted() override {}
    void OnChangeAvatarInfoResult(uint32_t, uint32_t) override {}
    size_t outcomes = 0;
};

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        brivant::Install();
        quenby::RegisterClasses();
        hall.Register<CSelfDetailPanelMainLogic>(kSelfDetailPanelMainLogicClassId);
        hall.Hall().Context().SetGDIResourceManager(&resources);
        lmstring::SetString(65084, u"\u7537");
        lmstring::SetString(65085, u"\u5973");
        lmstring::SetString(65317, u"Not set");
        lmstring::SetString(37290, u"Home");
        drive.PutFile("Lumora/Config/Original/Region.xml", kRegionXml);
        region.Set<RegionInfo::CityId>(111);
        using ::testing::_;
        ON_CALL(manager, GetUin()).WillByDefault(::testing::Return(kOwnUin));
        ON_CALL(manager, GetNickName()).WillByDefault(::testing::Return(u"Own"));
        ON_CALL(manager, GetSex()).WillByDefault(::testing::Return(1));
        ON_CALL(manager, GetAge()).WillByDefault(::testing::Return(30));
        ON_CALL(manager, GetRegionInfo()).WillByDefault(::testing::Return(&region));
        ON_CALL(manager, GetAvatarProfile(_))
            .WillByDefault(::testing::DoAll(
                ::testing::SetArgPointee<0>(static_cast<const AvatarProfileInfo*>(&profile)), ::testing::Return(1)));
        hall.Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
    }
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> manager;
    AvatarProfileInfo profile;
    RegionInfo region;
};

std::string Chunk(FuzzInput& in, size_t count) {
    const std::vector<uint8_t> bytes = in.Bytes(count);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);

    Listener listener;
    auto* logic = hall.Create<CSelfDetailPanelMainLogic>(kSelfDetailPanelMainLogicClassId);
    Check(logic != nullptr, "the data side was not made");
    logic->AddEventSink(&listener, 0);
    Check(logic->Initialize(), "the data side did not initialise");

    size_t imports = 0;  // imports started, each ending in at most one outcome
    for (size_t n = 0; n < kMaxOps && !in.Empty(); ++n) {
        quenby::CURLRequestStandIn* request = quenby::CURLRequestStandIn::Newest();
        const size_t before = listener.outcomes;
        switch (in.Byte() % 7) {
            case 0: {
                const bool own = !(in.Byte() & 1);
                hall.Deliver([&] { logic->LoadSocialSpaceData(own ? kOwnUin : kOwnUin + 1); });
                if (own) ++imports;
                break;
            }
            case 1:
                if (request) {
                    const std::string head = Chunk(in, in.Byte());
                    hall.Deliver([&] { request->DeliverHead(head); });
                }
                break;
            case 2:
                if (request) {
                    const std::string body = Chunk(in, std::min<size_t>(in.U16(), 4096));
                    hall.Deliver([&] { request->DeliverBody(body); });
                }
                break;
            case 3:
                if (request) {
                    const size_t count = size_t{in.Byte()} * 100 * 64;
                    const std::string body(count, static_cast<char>(in.Byte()));
                    hall.Deliver([&] { request->DeliverBody(body); });
                }
                break;
            case 4:
                if (request) hall.Deliver([&] { request->DeliverFinished(); });
                break;
            case 5:
                if (request) {
                    const int32_t code = in.Byte();
                    hall.Deliver([&] { request->DeliverFailure(code); });
                }
                break;
            default:
                stage.clock->Advance(in.Byte());
                break;
        }
        Check(listener.outcomes <= imports, "an import told more than one outcome");
        Check(logic->BodyLengthForTesting() <= kBodyCap, "the body held passed its cap");
        if (listener.outcomes != before) {
            Check(!logic->IsRequestRunningForTesting(), "a request still runs after its outcome");
            Check(logic->BodyLengthForTesting() == 0, "a body is still held after the outcome");
        }
    }

    logic->RemoveEventSink(&listener);
    logic->Uninitialize();
    hall.Release(logic);
    hall.Hall().Context().FlushDeferredReleases();
    Check(quenby::LiveObjectCount() == 0, "a URL request was left behind");
    Check(brivant::LiveParserCount() == 0, "an XML parser was left behind");
    hall.CheckNothingLeft();
    return 0;
}
