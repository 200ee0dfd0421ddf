// Input: byte 0 sets the stage (bit 0 the own card first, bit 1 a profile with the block, bits
// 2-3 the mode, bit 4 the platform level switched off), then the block (1132 bytes: the room's
// record and the extension, cut or padded with zeros) and the profile's last 960 bytes (from its
// game feeling on). Then at most four more shows, each a head byte (bit 0 own, bit 1 no block,
// bit 2 no profile, bits 3-4 the mode), a patch count byte and that many patches of the block
// (offset word modulo its size, value byte).
// The real card, with the module's VIP group and level badge, fills the sample hall's layout.
// After each show no label or link shows more than a text buffer of the card holds; at the end
// the card is destroyed and everything given back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/support/FuzzHall.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/trindle/AvatarShowPanel.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/card/CPlayerBriefPanelUIController.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"
#include "profilepanels/platlevel/CPlatLevelInfoUIController.h"
#include "profilepanels/strip/CVipInfoUIController.h"

namespace {

using Card = CPlayerBriefPanelUIController;
using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

// Both the manager's GetUin and its brief record answer this UIN, so the two sources agree on who
// the own player is.
constexpr uint32_t kOwnUin = 10001;
// From here to the end of the profile the bytes come from the input; the fields before it keep
// their defaults, apart from the UIN.
constexpr size_t kTailOffset = AvatarProfileInfo::kGameFeelingOffset;
// The limit counts the terminating NUL, so the longest text that passes has 259 units.
constexpr size_t kCardTextUnits = 260;  // the card formats every text into a buffer of this many units

// A small main window in place of the sample hall's own, holding the Control_VipBtn_Group box;
// only the card's layout is read from the sample files.
constexpr char kMainLayout[] = R"(<kiv><view name="Main" width="800" height="600"/>
<box name="Control_VipBtn_Group" layout="horizontal" height="18"/></kiv>)";

// The card's texts: labels and links of its layout.
const char16_t* const kTexts[] = {u"HyperLink_NickName",
                                  u"HyperLink_GameFeeling",
                                  u"HyperLink_Region",
                                  u"Label_Vip",
                                  u"HyperLink_Glimvigor",
                                  u"Label_Money",
                                  u"HyperLink_Family",
                                  u"Label_FamilyPosition",
                                  u"HyperLink_VideoCertification",
                                  u"HyperLink_GameStatus",
                                  u"Label_GameName",
                                  u"Label_Score",
                                  u"Label_Rank",
                                  u"Label_WinRate",
                                  u"Label_EscRate",
                                  u"Label_GameResult",
                                  u"Label_EvaluationRank",
                                  u"Label_EvaluationTotalResult",
                                  u"Label_EvaluationCurrentResult"};

// Stands in for the detail panels the manager hands out: it starts successfully and ignores
// requests to show a panel.
class FakeDetailPanels final : public testkit::FakeObject<IPlayerDetailPanelManager> {
public:
    bool Initialize() override { return true; }
    void Uninitialize() override {}
    void ShowPlayerDetailPanel(uint32_t) override {}
};

// Reads a whole file in binary mode, so its bytes arrive unchanged. A file that cannot be opened
// gives an empty string and no error here.
std::string SampleFile(const char* relative) {
    std::ifstream in(std::string(IDENTO_SAMPLE_HALL) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The surroundings of the card, built once and kept for all inputs. The constructor hands out
// addresses of its own members and captures this, so a stage must never be copied or moved.
struct Stage {
    Stage() {
        using ::testing::_;
        using ::testing::Invoke;
        using ::testing::Return;
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Hall().Context().SetGDIResourceManager(&resources);
        // Creation goes by class id, so the card, the level badge and the VIP group must be
        // registered before the first card is made.
        hall.Register<Card>(Card::kClassId);
        hall.Register<CPlatLevelInfoUIController>(kPlatLevelInfoUIControllerClassId);
        hall.Register<CVipInfoUIController>(kVipInfoUIControllerClassId);
        trindle::RegisterAvatarPanelClass();
        drive.PutFile("Lumora/UI/PlayerBriefPanel.kiv", SampleFile("UI/PlayerBriefPanel.kiv"));
        drive.PutFile("Lumora/UI/LumoraMainUI.kiv", kMainLayout);
        auto& objects = hall.Hall().Objects();
        // These globals are members of the stage, not heap objects: the stage owns them and has to
        // outlive their use through the hall.
        objects.RegisterGlobalObject(KIV::kRootViewLoaderId, static_cast<IObject*>(&loader));
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
        objects.RegisterGlobalObject(kPlatMissionManagerGlobalId, static_cast<IObject*>(&missions));
        win::SetDesktopSize(1280, 800);
        lmstring::SetString(Card::kTextFamily, u"family %u");
        lmstring::SetString(Card::kTextCertified, u"certified");
        lmstring::SetString(Card::kTextNotCertifiedOther, u"not certified");
        lmstring::SetString(Card::kTextNotCertifiedOwn, u"certify now");
        lmstring::SetString(Card::kTextResults, u"%u/%u/%u");
        lmstring::SetString(Card::kTextGlimvigorUnknown, u"unknown");
        lmstring::SetString(Card::kTextGlimvigorNone, u"get some");
        // ON_CALL gives default answers without expecting calls, so the card may ask any number of
        // times, or not at all, in whatever order an input leads to.
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetBaseBlock128(_)).WillByDefault(Invoke([](void* out) {
            IdentoBriefInfo brief;
            brief.Set<IdentoBriefInfo::Uin>(kOwnUin);
            brief.Set<IdentoBriefInfo::SummaryCount>(77);
            brief.SetText<IdentoBriefInfo::NickName>(u"Me");
            // Writes a whole brief record through an untyped pointer; the caller's buffer must
            // hold at least brief.size() bytes.
            std::memcpy(out, brief.data(), brief.size());
        }));
        ON_CALL(manager, GetCoinCount()).WillByDefault(Return(345));
        // Hands out a pointer to the stage's own profile rather than a copy, so it stays valid
        // between shows and inputs.
        ON_CALL(manager, GetAvatarProfile(_)).WillByDefault(Invoke([this](const AvatarProfileInfo** out) {
            *out = &ownProfile;
            return 1;
        }));
        ON_CALL(manager, GetNoticeBlock(_)).WillByDefault(Invoke([](void* out) {
            PlatLevelInfo level;
            level.Set<PlatLevelInfo::Level>(12);
            std::memcpy(out, level.data(), level.size());
            return true;
        }));
        ON_CALL(manager, GetPlayerDetailPanelManager(_))
            .WillByDefault(Invoke([this](boost::shared_ptr<IPlayerDetailPanelManager>& out) {
                // The empty deleter is needed because detailPanels is a member: the default one
                // would delete an object that was never allocated on its own.
                out = boost::shared_ptr<IPlayerDetailPanelManager>(&detailPanels, [](IPlayerDetailPanelManager*) {});
            }));
    }
    // Members are built in this order and destroyed in reverse, so the manual clock and the
    // temporary drive are in place before the objects below and outlast them.
    tessaly2::ScopedManualClock clock;
    win::ScopedTempDrive drive;
    gdi::CGDIResourceManager resources;
    kiv::CRootViewLoader loader;
    ::testing::NiceMock<MockIdentoManager> manager;
    lumora::PlatMissionManagerStandIn missions;
    FakeDetailPanels detailPanels;
    AvatarProfileInfo ownProfile;
};

// Passes quietly when the card has no root view, when a control is missing or when it has no text,
// since a show need not fill everything. The length is counted up to the NUL.
void CheckTexts(Card& card) {
    KIV::IRootView* view = card.RootViewForTesting();
    if (!view) return;
    for (const char16_t* name : kTexts) {
        KIV::IControl* control = view->FindControl(name);
        const char16_t* text = control ? control->GetText() : nullptr;
        if (text) Check(std::u16string_view(text).size() < kCardTextUnits, "a text longer than the card's buffer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    // Built on the first input, after the hall it registers with. What it holds carries over to
    // later inputs, so anything an input varies must be set again each time, as the platform level
    // switch is below.
    static Stage stage;
    FuzzInput in(data, size);
    const uint8_t setup = in.Byte();
    stage.missions.SetPlatLevelEnabled(setup & 0x10 ? 0 : 1);
    PlaymateCardBlock block;
    const std::vector<uint8_t> blockBytes = in.Bytes(PlaymateCardBlock::kSize);
    // Input that runs out early leaves the rest of the block as constructed. The guard avoids a
    // memcpy from an empty vector, whose data pointer may be null.
    if (!blockBytes.empty()) std::memcpy(block.bytes.data(), blockBytes.data(), blockBytes.size());
    AvatarProfileInfo profile;
    // The profile takes the UIN of the block's room record, so both describe the same player
    // whatever bytes the input gave.
    profile.Set<AvatarProfileInfo::Uin>(block.RoomRecord().Get<RoomPlayerInfo::Uin>());
    const std::vector<uint8_t> tail = in.Bytes(AvatarProfileInfo::kSize - kTailOffset);
    if (!tail.empty()) std::memcpy(profile.data() + kTailOffset, tail.data(), tail.size());

    Card* card = hall.Create<Card>(Card::kClassId);
    Check(card != nullptr, "the card was not made");
    const bool own = setup & 1;
    // Two bits less one give modes -1 to 2: a setup of 0x0C gives 3 - 1 = 2, and 0x00 gives -1.
    const int32_t mode = static_cast<int32_t>((setup >> 2) & 3) - 1;
    // The first show follows the rules of a real one: the own card comes without a block and with
    // the no-room keys, another player's with the block and keys 3 and 4. The result is dropped,
    // as a refusal is acceptable.
    hall.Deliver([&] {
        (void)card->Create(nullptr, own, own ? nullptr : &block, setup & 2 ? &profile : nullptr, mode, 0,
                           own ? kBriefCardNoRoomKey : 3, own ? kBriefCardNoRoomKey : 4, 100, 100);
    });
    CheckTexts(*card);
    // The same card is reused without being destroyed, so each show meets the state left by the
    // one before.
    for (int n = 0; n < 4 && !in.Empty(); ++n) {
        const uint8_t head = in.Byte();
        // At most 15 patches: a count byte of 35 gives 35 % 16 = 3. They add up, as the block is
        // not reset between shows.
        for (uint8_t patches = in.Byte() % 16; patches > 0; --patches) {
            // The offset is read in its own statement to fix the order of input, offset first and
            // value second. With a block of 1132 bytes, offset word 1200 lands on byte 68.
            const size_t at = in.U16() % PlaymateCardBlock::kSize;
            block.bytes[at] = in.Byte();
        }
        // A patch may have changed the room record's UIN, so the profile is matched to it again.
        profile.Set<AvatarProfileInfo::Uin>(block.RoomRecord().Get<RoomPlayerInfo::Uin>());
        // Unlike the first show, the own flag does not remove the block, so mixed cases occur:
        // head 0x05 is the own card with a block, no profile and mode -1.
        hall.Deliver([&] {
            (void)card->ShowPlayer(head & 1, head & 2 ? nullptr : &block, head & 4 ? nullptr : &profile,
                                   static_cast<int32_t>((head >> 3) & 3) - 1, 120, 140);
        });
        // The manual clock moves only when told to, so time passes between shows by the same
        // amount on every run.
        stage.clock->Advance(150);
        CheckTexts(*card);
    }

    // The order matters: the card is destroyed, then released and not touched again, then time
    // moves on, and only then are leftovers counted. As the hall and stage serve later inputs too,
    // anything left here would leak into them.
    hall.Deliver([&] { card->Destroy(); });
    hall.Release(card);
    stage.clock->Advance(1000);
    Check(trindle::LiveAvatarPanelCount() == 0, "an avatar panel was left behind");
    Check(kiv::LiveRootViewCount() == 0, "a root view was left behind");
    hall.CheckNothingLeft();
    return 0;
}
