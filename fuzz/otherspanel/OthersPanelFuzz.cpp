// Input: byte 0 sets the stage (bit 0 the platform level switched off, bit 1 no main layout for
// the VIP group, bit 2 no mission manager at all), then at most four answers of the data
// manager, each a head byte (bit 0: the profile of another player), the sex word (4 bytes) and
// the profile's last 960 bytes (from its game feeling on: texts, age, VIP figures, platform
// level), cut or padded with zeros.
// The real panel, with the module's VIP group and platform-level badge, is opened as its manager
// opens it and answered through the stand-in data manager. After each answer every label shows
// no more than its field holds and the nickname label shows the record's nickname (answers for
// other players change nothing); at the end the window is closed and everything given back.
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/framework/IEventImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/trindle/AvatarShowPanel.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/detail/COthersDetailPanelUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIControllerEvent.h"
#include "profilepanels/platlevel/CPlatLevelInfoUIController.h"
#include "profilepanels/strip/CVipInfoUIController.h"
#include "profilepanels/testing/OthersPanelLayouts.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr uint32_t kUin = 20002;
constexpr size_t kTailOffset = AvatarProfileInfo::kGameFeelingOffset;

// A close of the window is taken as its manager takes it: the panel goes inside the event.
struct ClosedListener final : IEventImpl<IPlayerDetailPanelUIControllerEvent> {
    void OnPanelClosed(IPlayerDetailPanelUIController*) override {
        if (onClosed) onClosed();
    }
    std::function<void()> onClosed;
};

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        ui.Install(hall.Hall().Context(), hall.Hall().Objects());
        trindle::RegisterAvatarPanelClass();
        hall.Register<COthersDetailPanelUIController>(kOthersDetailPanelUIControllerClassId);
        hall.Register<CPlatLevelInfoUIController>(kPlatLevelInfoUIControllerClassId);
        hall.Register<CVipInfoUIController>(kVipInfoUIControllerClassId);
        lmstring::SetString(130, u"Profile of %s");
        lmstring::SetString(65084, u"Male");
        lmstring::SetString(65085, u"Female");
        drive.PutFile("Lumora/UI/othersdetailpanel.kiv", panelstest::kOthersPanelLayout);
        hall.Hall().Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, &data);
    }
    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    hallsvc::CPlayerInfoDataManagerStandIn data;
    lumora::PlatMissionManagerStandIn missions;
};

// Within its field: an unterminated text shows the whole field and no unit past it.
template <class Field>
void CheckLabel(KIV::IRootView* view, const char16_t* name) {
    KIV::IControl* label = view->FindControl(name);
    Check(label != nullptr, "a label went missing");
    const char16_t* text = label->GetText();
    if (text) Check(std::u16string_view(text).size() <= Field::kUnits, "a label shows more than its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    FuzzInput in(data, size);
    const uint8_t setup = in.Byte();
    stage.missions.SetPlatLevelEnabled(setup & 1 ? 0 : 1);
    if (setup & 2)
        std::remove(stage.drive.Host("Lumora/UI/LumoraMainUI.kiv").c_str());
    else
        stage.drive.PutFile("Lumora/UI/LumoraMainUI.kiv", panelstest::kOthersPanelMainLayout);
    auto& objects = hall.Hall().Objects();
    if (!(setup & 4)) objects.RegisterGlobalObject(kPlatMissionManagerGlobalId, static_cast<IObject*>(&stage.missions));

    ClosedListener listener;
    boost::shared_ptr<COthersDetailPanelUIController> panel;
    hall.Deliver([&] {
        boost::shared_ptr<IObject> object;
        if (!hall.Context()->CreateSharedObject(object, nullptr, u"Idento.dll", kOthersDetailPanelUIControllerClassId))
            return;
        panel = boost::dynamic_pointer_cast<COthersDetailPanelUIController>(object);
        if (!panel || !panel->Initialize()) return;
        panel->AddEventSink(&listener, 0);
        panel->ShowPlayer(kUin);
    });
    Check(panel && panel->RootViewForTesting(), "the panel did not open");
    KIV::IRootView* view = panel->RootViewForTesting();

    std::u16string nick;  // what the label should show: the last answer's for the panel's UIN
    bool answered = false;
    for (int n = 0; n < 4 && !in.Empty(); ++n) {
        const uint8_t head = in.Byte();
        AvatarProfileInfo record;
        record.Set<AvatarProfileInfo::Uin>(head & 1 ? kUin + 1 : kUin);
        record.Set<AvatarProfileInfo::Sex>(static_cast<int32_t>(in.U32()));
        const std::vector<uint8_t> tail = in.Bytes(AvatarProfileInfo::kSize - kTailOffset);
        if (!tail.empty()) std::memcpy(record.data() + kTailOffset, tail.data(), tail.size());
        hall.Deliver([&] { (void)stage.data.Deliver(&record); });
        if (!(head & 1)) {
            nick = record.GetText<AvatarProfileInfo::NickName>();
            answered = true;
        }
        CheckLabel<AvatarProfileInfo::NickName>(view, u"Label_Nick_Text");
        CheckLabel<RecordText<8444, 51>>(view, u"Label_GameFeeling_Text");
        CheckLabel<RecordText<8806, 64>>(view, u"Label_Region_Text");
        CheckLabel<RecordText<9126, 16>>(view, u"Label_Constellation_Text");
        CheckLabel<RecordText<9158, 16>>(view, u"Label_Zodiac_Text");
        CheckLabel<RecordText<9190, 16>>(view, u"Label_BloodType_Text");
        CheckLabel<RecordText<0, 12>>(view, u"Label_Age_Text");  // "-32768" at most
        if (answered) {
            const char16_t* shown = view->FindControl(u"Label_Nick_Text")->GetText();
            Check(std::u16string(shown ? shown : u"") == nick, "the nickname label is not the record's nickname");
        }
    }

    hall.Deliver([&] {
        if (!panel) return;
        panel->RemoveEventSink(&listener);
        panel->Uninitialize();
        panel.reset();
    });
    objects.UnregisterGlobalObject(kPlatMissionManagerGlobalId);
    Check(stage.data.SinkCount() == 0, "the panel stayed subscribed to the data manager");
    Check(trindle::LiveAvatarPanelCount() == 0, "an avatar panel was left behind");
    Check(kiv::LiveRootViewCount() == 0, "a root view was left behind");
    hall.CheckNothingLeft();
    return 0;
}
