#pragma once
// The fixture of the own-player area's tests: the stand-in hall with the main window's controls,
// the hall services of the area, the sub-object stand-ins and an own-player manager stand-in,
// on the manual clock and a temporary drive C:.
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/hallui/CGameFriendsEntryUI.h"
#include "ownplayer/hallui/CIdentoUIManager.h"
#include "ownplayer/hallui/testing/HallUiTestSupport.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/HallNotifyServiceStandIn.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/lumora/PlatItemManagerStandIn.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "platform/ostrel/StartupObject.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace halluitest {

constexpr uint32_t kUin = 10001;

// Each test gets a new fixture object, so the members start fresh; the static counters of the
// fakes and the libraries' global data do not, and SetUp resets them.
class HallUiFixture : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        tessaly2::RegisterClasses();
        dunvel::RegisterClasses();
        ostrel::RegisterClasses();
        dunvel::ClearImageData();
        dunvel::ClearRequests();

        // The controls have to be in the view before StartUI, because the face menu looks up its
        // button while initializing.
        BuildMainWindow();
        lobby.SetMainRootView(&view);
        // Four different bytes, so a swapped order would show where the version turns up in a
        // click report.
        lobby.SetVersion(0x01020304);
        Register(0x3001, &lobby);
        Register(KIV::kRootViewLoaderId, &loader);
        Register(0x70007, &images);
        Register(0x7000C, &colours);
        Register(0x70034, &missions);
        repository.SetBaseDataStatus(1);  // loading: the platform box waits for it
        Register(kGameRepositoryGlobalId, &repository);
        Register(0x70035, &items);
        Register(0x7000B, &hallNotify);
        Register(0x9004, &avatarNotify);
        Register(0x2c001, &stats);
        stats.SetCurrentTime(static_cast<uint32_t>(tessaly2::ManualClock::kDefaultWallTime));

        RegisterModuleClass<CIdentoUIManager>(kIdentoUIManagerClassId);
        RegisterModuleClass<CGameFriendsEntryUI>(kGameFriendsEntryUIClassId);
        // The strip and the card are fakes under the real class ids, so the manager creates them
        // as it would the real ones.
        RegisterModuleClass<FakeStrip>(kIdentoUIControllerClassId);
        RegisterModuleClass<FakeCard>(kPlayerBriefPanelUIControllerClassId);
        FakeStrip::createAnswer = 1;
        FakeCard::createAnswer = true;
        FakeCard::destroys = 0;
        FakeStrip::destroys = 0;
        Producer(kIdentoManagerGlobalId);

        images.Source(0).PutImage(3, 40, 40);
        lmstring::SetString(38004, u"My friends");
        lmstring::SetString(151, u"Missions");
        lmstring::SetString(152, u"%d to collect");
        lmstring::SetString(153, u"%d under way");

        using ::testing::_;
        ON_CALL(owner, GetUin()).WillByDefault(::testing::Return(kUin));
        // Reads the member at call time, so a test can change faceType after SetUp; the same goes
        // for faceId below.
        ON_CALL(owner, GetFaceType()).WillByDefault(::testing::Invoke([this] { return faceType; }));
        ON_CALL(owner, GetBaseBlock128(_)).WillByDefault(::testing::Invoke([this](void* out) {
            IdentoBriefInfo brief;
            brief.Set<IdentoBriefInfo::Uin>(kUin);
            brief.Set<IdentoBriefInfo::FaceId>(faceId);
            // Copies the whole record, so the caller's buffer must hold at least brief.size()
            // bytes.
            std::memcpy(out, brief.data(), brief.size());
        }));
    }

    void TearDown() override {
        HallTest::TearDown();
        dunvel::UnregisterClasses();
        ostrel::UnregisterClasses();
        lmstring::ClearStrings();
    }

    void BuildMainWindow() {
        view.Add(u"Image_Self_Face").screenRect = RECT{110, 60, 170, 120};
        view.Add(u"Box_Idento");
        view.Add(u"PanelSelfFaceBkg");
        // Left 180 and bottom 80 are where the account menu is expected to pop up.
        view.Add(u"BtnAccountMenu").screenRect = RECT{180, 60, 200, 80};
        view.Add(u"BtnMyFriends");
        view.Add(u"MyFriendCount");
        view.Add(u"Box_Plat");
        view.Add(u"Box_Plat_Box");
        FakeControl& mission = view.Add(u"BoxBtn_Mission", u"Box_Plat_Box");
        mission.screenRect = RECT{101, 200, 160, 230};
        mission.layout.words[6] = 2, mission.layout.words[9] = 3, mission.layout.words[10] = 4;
        view.Add(u"Image_Mission", u"BoxBtn_Mission").rect = RECT{0, 0, 16, 16};
        view.Add(u"Label_Mission").rect = RECT{20, 0, 70, 16};
        view.Add(u"BoxBtn_MyItems", u"Box_Plat_Box");
        view.Add(u"BoxBtn_ExchangeShop", u"Box_Plat_Box");
        view.Add(u"Label_ExchangeShop", u"BoxBtn_ExchangeShop").text = u"Shop";
        view.Add(u"BoxBtn_SignIn", u"Box_Plat_Box");
        view.Add(u"Mission_Reddot", u"Box_Plat_Box");
    }

    // The cast is made while T is still known, so that the registry gets the correct IObject base
    // of a class with several bases.
    template <class T>
    void Register(uint32_t id, T* object) {
        Hall().Objects().RegisterGlobalObject(id, static_cast<IObject*>(object));
    }

    // Null only if the manager cannot be created or is not a CIdentoUIManager. A failed Initialize
    // still returns the pointer; its answer is kept in initializeAnswer for the test to check.
    CIdentoUIManager* StartUI() {
        IIdentoUIManager* ui = Create<IIdentoUIManager>(kIdentoUIManagerClassId);
        if (!ui) return nullptr;
        initializeAnswer = ui->Initialize(nullptr, &owner);
        return dynamic_cast<CIdentoUIManager*>(ui);
    }
    // Accepts the null that StartUI may return. Uninitialize comes before the release because it
    // needs the object alive, and the cast goes back to the interface type that Create handed out.
    void StopUI(CIdentoUIManager* ui) {
        if (!ui) return;
        ui->Uninitialize();
        Release(static_cast<IIdentoUIManager*>(ui));
    }

    // The name must be one that BuildMainWindow or the test added, since the result of Find is
    // dereferenced unchecked.
    FakeControl& Control(const std::u16string& name) { return *view.Find(name); }
    // For kUin 10001 the file is "Lumora/Config/Users/10001/Config.ini" on the temporary drive.
    void WriteUserConfig(const std::string& text) {
        drive.PutFile("Lumora/Config/Users/" + std::to_string(kUin) + "/Config.ini", text);
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    FakeRootView view;
    FakeLoader loader;
    lumora::LobbyControllerStandIn lobby;
    lumora::PredefinedImageProviderStandIn images;
    lumora::SkinColorManagerStandIn colours;
    lumora::PlatMissionManagerStandIn missions;
    hallsvc::CGameRepositoryStandIn repository;
    lumora::PlatItemManagerStandIn items;
    lumora::HallNotifyServiceStandIn hallNotify{0x7000B};
    lumora::HallNotifyServiceStandIn avatarNotify{0x9004};
    statreport::StatReportCenterStandIn stats;
    ::testing::NiceMock<MockIdentoManager> owner;
    int32_t faceType = 0;
    uint32_t faceId = 3;
    bool initializeAnswer = false;
};

}  // namespace halluitest
