// Input: byte 0 the VIP state flags (a bit each: base, luxury, expand active; base, luxury,
// expand expired; never a member; never annual), byte 1 the list (bits 0-5 the item count, up to
// 63 against the 32 taken; bit 6 no list at all), the growth value (4 bytes), the level byte, a
// date-text length byte and units; then the items, 148 bytes each (opened flag, order, end time,
// remaining days, item id, game name), cut or padded with zeros; then at most eight ops (byte
// modulo 3: show under the anchor, show at a point for a game (byte), clock step of a day).
// The real tip window, over the sample hall's layout, the stand-in bubble-tip manager and the
// download helper, asks the test support's own VIP helper. After each show: at most 32 expiring
// items (and icons besides the three memberships'), each game name within its 32 units and the
// list ordered by end time; at the end the tip goes and everything is given back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/support/FuzzHall.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/dldecomp/CDownloadAndDecompressHelper.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/viptip/CVipTipUIController.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr char16_t kLayout[] = u"UI\\hallVipTip.kiv";
constexpr int32_t kClickSource = 6;
constexpr uint32_t kNow = 1767268800;
constexpr size_t kMaxItems = 32;
const char* const kFlags[] = {"IsBaseVipActive",    "IsLuxuryVipActive",  "IsExpandVipActive", "IsBaseVipExpired",
                              "IsLuxuryVipExpired", "IsExpandVipExpired", "IsNeverVip",        "IsNeverAnnual"};

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Register<CVipTipUIController>(kVipTipUIControllerClassId);
        hall.Hall().Context().SetGDIResourceManager(&resources);
        const std::pair<uint32_t, const char16_t*> texts[] = {
            {10804, u"T10804[%s|%s]"}, {10805, u"T10805[%s|%d]"}, {10806, u"T10806[%s]"}, {10807, u"T10807[%s]"},
            {10808, u"T10808[%s]"},    {10809, u"T10809[%d]"},    {10810, u"T10810"},     {10811, u"T10811"},
            {10812, u"T10812[%s]"},    {10813, u"T10813[%d]"},    {10814, u"T10814"},     {10815, u"T10815"},
            {10816, u"T10816[%s]"},    {10817, u"T10817[%d]"},    {10818, u"T10818"},     {10819, u"T10819"}};
        for (const auto& [id, text] : texts) lmstring::SetString(id, text);
        std::ifstream sample(VIPTIP_SAMPLE_LAYOUT, std::ios::binary);
        drive.PutFile("Lumora/UI/hallVipTip.kiv",
                      std::string(std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()));
        drive.PutFile("Lumora/UI/Anchors.kiv", R"(<kiv><view name="Hall" width="800" height="600">
            <box name="Odd" x="10" y="5" width="101" height="20"/></view></kiv>)");
        self.vipInfoHelper = &vipInfo;
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(::testing::Return(&self));
        auto& objects = hall.Hall().Objects();
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        objects.RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        objects.RegisterGlobalObject(kDownloadAndDecompressHelperId, &downloads);
        clock->SetWallTime(kNow);
    }
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> manager;
    FakeSelfVipInfoHelper self;
    FakeVipInfoHelper vipInfo;
    kiv::CRootViewLoader loader;
    dldecomp::CDownloadAndDecompressHelper downloads{u"C:\\Download"};
    kiv::CBubbleTipManager bubbles;
};

void CheckLists(const CVipTipUIController& tip) {
    const auto& items = tip.ExpiringItemsForTesting();
    Check(items.size() <= kMaxItems, "more expiring items than the list takes");
    for (size_t i = 0; i < items.size(); ++i) {
        Check(items[i].gameName.size() <= ExpandVipItem::GameName::kUnits, "a game name past its field");
        if (i > 0) Check(items[i - 1].endTime <= items[i].endTime, "expiring items out of their order");
    }
    // One icon per game item, then the luxury, the plain and the annual-fee icon.
    Check(tip.IconRecordsForTesting().size() <= kMaxItems + 3, "more icons than items and memberships");
    Check(tip.PendingIconTasksForTesting().size() <= 2 * kMaxItems, "more icon downloads than icons");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    for (size_t i = 0; i < 8; ++i) stage.self.flags[kFlags[i]] = (flags >> i) & 1;
    const uint8_t list = in.Byte();
    stage.self.listItems = !(list & 0x40);
    stage.self.numbers["GetGrowthValue"] = static_cast<int32_t>(in.U32());
    stage.self.numbers["GetVipLevel"] = in.Byte() % 12;
    const std::u16string date = in.Text();
    if (date.empty())
        stage.self.texts.erase("GetRecordDateText");
    else
        stage.self.texts["GetRecordDateText"] = date;
    stage.self.items.assign(list & 0x3f, FakeSelfVipInfoHelper::VipItem{});
    for (FakeSelfVipInfoHelper::VipItem& item : stage.self.items) {
        const std::vector<uint8_t> bytes = in.Bytes(ExpandVipItem::kSize);
        if (!bytes.empty()) std::memcpy(item.bytes.data(), bytes.data(), bytes.size());
    }
    stage.self.calls.clear();
    stage.self.commands.clear();

    auto* tip = hall.Create<CVipTipUIController>(kVipTipUIControllerClassId);
    Check(tip != nullptr, "the tip was not made");
    Check(tip->Initialize(&stage.bubbles, kLayout, kLayout, kClickSource) == 1, "the tip did not initialise");
    boost::shared_ptr<KIV::IRootView> anchors = stage.loader.LoadRootView(u"UI\\Anchors.kiv", nullptr, 0, 0);
    Check(anchors != nullptr, "the anchors did not load");
    for (int n = 0; n < 8 && !in.Empty(); ++n) {
        switch (in.Byte() % 3) {
            case 0:
                hall.Deliver([&] { (void)tip->ShowUnder(anchors->FindControlRef(u"Odd")); });
                break;
            case 1: {
                const int32_t game = in.Byte();
                hall.Deliver([&] { (void)tip->ShowAt(40, 60, game); });
                break;
            }
            default:
                stage.clock->Advance(86400u * 1000u);
                break;
        }
        CheckLists(*tip);
    }

    hall.Deliver([&] { tip->Uninitialize(); });
    hall.Release(tip);
    stage.bubbles.Clear();
    anchors.reset();
    stage.clock->Advance(0);
    hall.CheckNothingLeft();
    return 0;
}
