// Input: byte 0 sets the stage (bit 0 the module's own VIP helper fed a VIP record, else the test
// support's helper answering fuzzed flags and figures; bit 1 the layout has no renew link; bit 2
// the three templates of the layout are fuzzed), then the templates when asked (each a piece
// count byte modulo 12 and pieces: a kind byte, 0 a run of "a" (byte x 3), 1 "#DAY#", 2 "#MONTH#",
// 3 a length byte and UTF-16 units), then the VIP state (below), then at most twelve steps, each an
// op byte modulo 8: show under an anchor (byte: which), show at a point for a game (x, y words, a
// game byte), reposition, show or hide the game's tip, click a link (byte), a new VIP state, a new
// start of the window, a day on the clock.
// A VIP state for the module's helper is the record's first 100 bytes (its figures and dates, the
// annual-fee fields among them), cut or padded with zeros. For the test support's helper it is a
// flags byte (never annual, active, 62 days or more, 1 to 61 days, last day, ended recently), the
// days-left and months words, and the end-date, open, privilege and renew link texts (a length byte
// and units each; none when empty).
// The real annual-fee tip window, over the stand-in bubble-tip manager, fills the tip layout. After
// each fresh show: exactly the box of the first annual-fee state shows (none for another state), no
// template shows more than its buffer holds or a placeholder half replaced, the end date is the
// helper's, a renew or open link shows only for an active or a recently ended annual fee; a link
// click runs the helper's link, within the helper's link length. At the end the tip goes and
// everything is given back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/support/FuzzHall.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/vip/CSelfVipInfoHelper.h"
#include "ownplayer/vip/CVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/viptip/CAnnualFeeTipUIController.h"
#include "profilepanels/viptip/testing/ShownTipProbe.h"

namespace {

using Tip = CAnnualFeeTipUIController;
using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr char16_t kFrame[] = u"C:\\Lumora\\UI\\gameviptip.kiv";
constexpr char16_t kLayout[] = u"C:\\Lumora\\UI\\annual.kiv";
constexpr int32_t kClickSource = 6;
constexpr uint32_t kNow = 1767268800;
constexpr size_t kLinkUnits = 1024;  // the own helper's links are cut below this
constexpr size_t kDateUnits = CSelfVipInfoHelper::kDateUnits;
constexpr const char16_t* kDay = u"#DAY#";
constexpr const char16_t* kMonth = u"#MONTH#";

// The validity boxes, their templates and the templates' buffers, in the order the states count.
struct Validity {
    const char16_t* box;
    const char16_t* label;  // null: the end date's label
    size_t units;
};
constexpr Validity kValidity[4] = {
    {u"Box_AnnualFeeValid", nullptr, 0},
    {u"Box_AnnualFeeValid_62Days", u"RichLabel_AnnualFee_Valid", Tip::kDayTemplateUnits},
    {u"Box_AnnualFeeValid_Today", u"RichLabel_AnnualFeeExpire_Today", Tip::kMonthTemplateUnits},
    {u"Box_AnnualFeeExpired_31Days", u"RichLabel_AnnualFee_Expired_31Day", Tip::kMonthTemplateUnits},
};
const char* const kFlags[] = {"IsNeverAnnual",      "IsAnnualActive",  "IsAnnualLongValid",
                              "IsAnnualShortValid", "IsAnnualLastDay", "IsAnnualRecentlyExpired"};
const char* const kLinks[] = {"GetYearEndDateText", "GetOpenYearTipUrl", "GetAnnualFeeTipUrl", "GetRenewYearTipUrl"};

// As an XML attribute in UTF-8: markup escaped, controls and lone surrogates as '?'.
std::string Attribute(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c == u'&')
            out += "&amp;";
        else if (c == u'<')
            out += "&lt;";
        else if (c == u'>')
            out += "&gt;";
        else if (c == u'"')
            out += "&quot;";
        else if (c < 0x20 || (c >= 0xd800 && c <= 0xdfff) || c == 0xfffe || c == 0xffff)
            out += '?';
        else if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xc0 | c >> 6), static_cast<char>(0x80 | (c & 0x3f))};
        else
            out += {static_cast<char>(0xe0 | c >> 12), static_cast<char>(0x80 | ((c >> 6) & 0x3f)),
                    static_cast<char>(0x80 | (c & 0x3f))};
    }
    return out;
}

std::string TipLayout(bool withRenewLink, const std::string templates[3]) {
    return R"(<kiv>
  <view name="Controll_AnnualFee_Tip" layout="vertical" padding="6,6,6,6" width="240" height="80">
    <box name="Box_AnnualFee_MainInfo" layout="vertical" width="228" height="20">
      <box name="Box_AnnualFeeValid" visible="0" padding="0,0,8,0" spacing="4" width="196" height="16">
        <label name="Staice_AnnualFee_ExpirationTime_Num" width="80" height="16"/>
      </box>
      <box name="Box_AnnualFeeValid_62Days" visible="0" padding="0,0,6,0" spacing="2" width="220" height="16">
        <richlabel name="RichLabel_AnnualFee_Valid" text=")" +
           templates[0] + R"(" width="220"/>
      </box>
      <box name="Box_AnnualFeeValid_Today" visible="0" padding="0,0,5,0" spacing="1" width="200" height="16">
        <richlabel name="RichLabel_AnnualFeeExpire_Today" text=")" +
           templates[1] + R"(" width="200"/>
      </box>
      <box name="Box_AnnualFeeExpired_31Days" visible="0" padding="0,0,3,0" spacing="3" width="210" height="16">
        <richlabel name="RichLabel_AnnualFee_Expired_31Day" text=")" +
           templates[2] + R"(" width="210"/>
      </box>
    </box>
    <hyperlink name="Hyperlink_AnnualFeePrivilege" text="Privileges" width="60" height="16"/>
)" +
           (withRenewLink
                ? R"(    <hyperlink name="Hyperlink_RenewAnnualfee" text="Renew" visible="0" width="40" height="16"/>
)"
                : "") +
           R"(    <hyperlink name="Hyperlink_OpenAnnualfee" text="Open" visible="0" width="40" height="16"/>
  </view>
</kiv>)";
}

std::u16string Template(FuzzInput& in) {
    std::u16string text;
    for (uint8_t pieces = in.Byte() % 12; pieces > 0; --pieces) {
        switch (in.Byte() % 4) {
            case 0:
                text.append(size_t{in.Byte()} * 3, u'a');
                break;
            case 1:
                text += kDay;
                break;
            case 2:
                text += kMonth;
                break;
            default:
                text += in.Text();
                break;
        }
    }
    return text;
}

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Register<Tip>(kAnnualFeeTipUIControllerClassId);
        hall.Register<CVipInfoHelper>(kVipInfoHelperClassId);
        hall.Register<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        hall.Hall().Context().SetGDIResourceManager(&resources);
        drive.PutFile("Lumora/UI/gameviptip.kiv", R"(<kiv><view name="GameFrame" width="300" height="100"/></kiv>)");
        drive.PutFile("Lumora/UI/Anchors.kiv", R"(<kiv><view name="Hall" width="800" height="600">
            <box name="Odd" x="10" y="5" width="101" height="20"/>
            <box name="LeftOfOrigin" x="-101" y="-30" width="99" height="12"/>
          </view></kiv>)");
        ON_CALL(manager, GetUin()).WillByDefault(::testing::Return(12345u));
        ON_CALL(manager, GetSignatureHex(::testing::_, ::testing::_))
            .WillByDefault([](char16_t* buffer, int32_t length) {
                const std::u16string key = u"5ec7e70f";
                if (length <= static_cast<int32_t>(key.size())) return false;
                key.copy(buffer, key.size());
                buffer[key.size()] = 0;
                return true;
            });
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault([this] { return helper; });
        auto& objects = hall.Hall().Objects();
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        objects.RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        clock->SetWallTime(kNow);
    }
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    gdi::CGDIResourceManager resources;
    ::testing::NiceMock<MockIdentoManager> manager;
    FakeSelfVipInfoHelper fake;
    ISelfVipInfoHelper* helper = nullptr;  // the fake or the module's own, for this input
    kiv::CRootViewLoader loader;
    kiv::CBubbleTipManager bubbles;
};

void ReadState(FuzzInput& in, Stage& stage, CSelfVipInfoHelper* own) {
    if (own) {
        UserVipInfo record;
        const std::vector<uint8_t> bytes = in.Bytes(UserVipInfo::kItemsOffset);
        if (!bytes.empty()) std::memcpy(record.data(), bytes.data(), bytes.size());
        own->SetVipInfo(&record);
        return;
    }
    FakeSelfVipInfoHelper& fake = stage.fake;
    const uint8_t flags = in.Byte();
    fake.flags.clear();
    for (size_t i = 0; i < std::size(kFlags); ++i) fake.flags[kFlags[i]] = (flags >> i) & 1;
    fake.numbers["GetAnnualDaysLeft"] = static_cast<int32_t>(in.U32());
    fake.numbers["GetAnnualMonths"] = static_cast<int32_t>(in.U32());
    for (const char* link : kLinks) {
        const std::u16string text = in.Text();
        if (text.empty())
            fake.texts.erase(link);
        else
            fake.texts[link] = text;
    }
}

// The shown text of a template: within its buffer, and either empty or whole: what the layout
// has before its first '#' and after its last one (where no placeholder can start or end) is kept.
void CheckTemplate(const std::u16string& shown, const std::u16string& raw, size_t units) {
    Check(shown.size() < units, "a template shows more than its buffer holds");
    if (shown.empty()) return;
    const size_t first = raw.find(u'#');
    const std::u16string head = raw.substr(0, first);
    const std::u16string tail = first == std::u16string::npos ? std::u16string() : raw.substr(raw.rfind(u'#') + 1);
    Check(shown.compare(0, head.size(), head) == 0, "a template shows its beginning cut");
    Check(shown.size() >= tail.size() && shown.compare(shown.size() - tail.size(), tail.size(), tail) == 0,
          "a template shows its end cut");
}

// The content of the newest show, filled from the helper as it answers now.
void CheckFreshShow(const viptip_test::ShownTipProbe& probe, ISelfVipInfoHelper& h, bool own,
                    const std::u16string (&raw)[4]) {
    if (!probe.View()) return;
    const bool states[4] = {h.IsAnnualLongValid(), h.IsAnnualShortValid(), h.IsAnnualLastDay(),
                            h.IsAnnualRecentlyExpired()};
    int first = -1;
    for (int i = 0; i < 4 && first == -1; ++i)
        if (states[i]) first = i;
    for (int i = 0; i < 4; ++i)
        Check(probe.Shown(kValidity[i].box) == (i == first), "a validity box other than the annual fee's shows");
    if (first > 0) CheckTemplate(probe.TextOf(kValidity[first].label), raw[first], kValidity[first].units);
    const std::u16string end = probe.TextOf(u"Staice_AnnualFee_ExpirationTime_Num");
    if (first == 0) {
        const char16_t* date = h.GetYearEndDateText();
        if (date && *date) Check(end == date, "the end date is not the helper's");
        if (own) Check(end.size() < kDateUnits, "the end date is longer than a date");
    } else {
        Check(end.empty(), "an end date shows for another state");
    }
    if (probe.Shown(u"Hyperlink_RenewAnnualfee")) Check(h.IsAnnualActive(), "a renew link without an annual fee");
    if (probe.Shown(u"Hyperlink_OpenAnnualfee"))
        Check(h.IsAnnualRecentlyExpired(), "an open link for an annual fee that did not end recently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);
    const uint8_t setup = in.Byte();
    std::string templates[3] = {"#DAY# days left (#DAY#), month #MONTH#", "Ends today, month #MONTH#",
                                "Ended, #MONTH# months"};
    if (setup & 4)
        for (std::string& text : templates) text = Attribute(Template(in));
    stage.drive.PutFile("Lumora/UI/annual.kiv", TipLayout(!(setup & 2), templates));

    CSelfVipInfoHelper* own = nullptr;
    if (setup & 1) {
        own = hall.Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        Check(own && own->Initialize(), "the own VIP helper did not start");
        stage.helper = own;
    } else {
        stage.helper = &stage.fake;
    }
    stage.fake.calls.clear();
    stage.fake.commands.clear();
    hall.Hall().Commands().ClearCommands();
    ReadState(in, stage, own);

    viptip_test::ShownTipProbe probe(stage.bubbles);
    Tip* tip = hall.Create<Tip>(kAnnualFeeTipUIControllerClassId);
    Check(tip != nullptr, "the tip was not made");
    Check(tip->Initialize(&stage.bubbles, kFrame, kLayout, kClickSource) == 1, "the tip did not initialise");
    boost::shared_ptr<KIV::IRootView> anchors = stage.loader.LoadRootView(u"UI\\Anchors.kiv", nullptr, 0, 0);
    Check(anchors != nullptr, "the anchors did not load");
    // The templates as the layout reader reads them.
    std::u16string raw[4];
    {
        boost::shared_ptr<KIV::IControl> view;
        Check(stage.loader.LoadSubView(kLayout, nullptr, view, 1, Tip::kTipViewName, nullptr) == 1 && view,
              "the tip layout did not load");
        for (int i = 1; i < 4; ++i)
            if (KIV::IControl* label = view->FindChild(kValidity[i].label))
                raw[i] = label->GetText() ? label->GetText() : u"";
    }

    for (int n = 0; n < 12 && !in.Empty(); ++n) {
        const size_t shows = stage.bubbles.CallsOf(u"ShowTipFor").size() + stage.bubbles.CallsOf(u"ShowTip").size();
        switch (in.Byte() % 8) {
            case 0: {
                const uint8_t which = in.Byte() % 3;
                boost::shared_ptr<KIV::IControl> anchor;
                if (which < 2) anchor = anchors->FindControlRef(which ? u"LeftOfOrigin" : u"Odd");
                hall.Deliver([&] { (void)tip->ShowUnder(anchor); });
                break;
            }
            case 1: {
                const int32_t x = static_cast<int16_t>(in.U16());
                const int32_t y = static_cast<int16_t>(in.U16());
                const int32_t game = in.Byte();
                const bool never = stage.helper->IsNeverAnnual();
                int32_t shown = 0;
                hall.Deliver([&] { shown = tip->ShowAt(x, y, game); });
                if (never) Check(shown == 0, "a game's tip for a player who never had the annual fee");
                break;
            }
            case 2:
                hall.Deliver([&] { tip->Reposition(); });
                break;
            case 3: {
                const int32_t flag = in.Byte() & 1;
                hall.Deliver([&] { (void)tip->ShowTipView(flag); });
                break;
            }
            case 4: {
                const char16_t* const links[] = {u"Hyperlink_OpenAnnualfee", u"Hyperlink_AnnualFeePrivilege",
                                                 u"Hyperlink_RenewAnnualfee"};
                const char16_t* link = links[in.Byte() % 3];
                hall.Deliver([&] { (void)kiv::Click(probe.Control(link)); });
                break;
            }
            case 5:
                ReadState(in, stage, own);
                break;
            case 6:
                hall.Deliver([&] {
                    tip->Uninitialize();
                    (void)tip->Initialize(&stage.bubbles, kFrame, kLayout, kClickSource);
                });
                break;
            default:
                stage.clock->Advance(86400u * 1000u);
                break;
        }
        if (stage.bubbles.CallsOf(u"ShowTipFor").size() + stage.bubbles.CallsOf(u"ShowTip").size() > shows)
            CheckFreshShow(probe, *stage.helper, own != nullptr, raw);
        for (const std::u16string& command : stage.fake.commands)
            Check(command.size() < 1024 && !command.empty(), "a link command of no link");
        for (const lumora::ExecutedCommand& command : hall.Hall().Commands().Commands())
            Check(!command.command.empty() && command.command.size() < kLinkUnits, "a link longer than a link");
    }

    hall.Deliver([&] { tip->Uninitialize(); });
    Check(stage.bubbles.Tips().empty(), "a tip stayed open after the window went");
    hall.Release(tip);
    hall.Release(own);
    stage.helper = nullptr;
    stage.bubbles.Clear();
    anchors.reset();
    stage.clock->Advance(0);
    Check(kiv::LiveRootViewCount() == 0, "a root view was left behind");
    hall.CheckNothingLeft();
    return 0;
}
