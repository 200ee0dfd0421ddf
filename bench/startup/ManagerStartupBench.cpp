// Times the own-player manager's start: CreateObject(0x9001) through the host context,
// StartInitialize, the hall's base data becoming ready, the detail and VIP requests answered at
// once, up to OnIdentoReady. The manager is released outside the timed part. Everything runs on
// the stand-in hall with a manual clock; only the per-user settings file touches a disk (a
// temporary folder), as the real start does.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/IEventImpl.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/ManagerHandlerClasses.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"
#include "platform/hallsvc/CDataManagerStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"

namespace {

constexpr uint32_t kUin = 10001;

struct ReadyListener : IEventImpl<IIdentoManagerEvent> {
    void OnIdentoReady() override { ++ready; }
    int ready = 0;
};

// The manager tests' hall, set up once for the whole run. HallTest is a test fixture; its set-up
// and tear-down are called by hand here.
class StartupHall : public HallTest {
public:
    StartupHall() {
        HallTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/Lumora");
        win::MapDrive(u'C', m_root);
        win::SetModuleFolder(u"C:\\Lumora\\");
        files::ClearTextFileCache();

        RegisterManagerHandlerClasses(m_handlers);
        Hall().Context().SetProtocolHandlerFactory(wendrop::GetProtocolHandlerFactory());

        LoginInfo login;
        TelluBaseUserInfo base;
        login.Set<LoginInfo::Uin>(kUin);
        base.Set<TelluBaseUserInfo::Uin>(kUin);
        base.Set<TelluBaseUserInfo::FaceId>(12);
        base.SetText<TelluBaseUserInfo::NickName>(u"Tellu");
        m_login.SetLoginInfo(std::vector<uint8_t>(login.data(), login.data() + login.size()));
        m_login.SetBaseUserInfo(std::vector<uint8_t>(base.data(), base.data() + base.size()));
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &m_login);
        Hall().Objects().RegisterGlobalObject(kDataManagerGlobalId, &m_dataManager);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &m_sns);
        RegisterModuleClass<CIdentoManager>(kIdentoManagerClassId);
        RegisterModuleClass<CPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
        RegisterModuleClass<FakeSelfVipInfoHelper>(kSelfVipInfoHelperClassId);

        m_detail.Set<BaseIdentoInfo::SizeWord>(17088);
        m_detail.Set<BaseIdentoInfo::ServerTime>(1577836800);
        m_detail.Set<BaseIdentoInfo::CoinCount>(250);
        m_detail.Set<BaseIdentoInfo::BirthYear>(90);
        m_vip.Set<UserVipInfo::VipLevel>(4);
    }
    ~StartupHall() override {
        HallTest::TearDown();
        wendrop::ResetCatalogue();
        tessaly2::UnregisterClasses();
        files::ClearTextFileCache();
        win::ClearDriveMap();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // From creation to ready; answers whether the ready event came.
    bool Start() {
        m_manager = Create<IIdentoManager>(kIdentoManagerClassId);
        if (!m_manager) return false;
        Hall().Events().Subscribe(kIdentoManagerGlobalId, &m_listener, 0);
        m_listener.ready = 0;
        int hallValue = 0;
        (void)m_manager->StartInitialize(&hallValue, &hallValue);
        Producer(lumora::kGameRepositoryEvents).Fire(&IGameRepositoryManagerEvent::OnBaseDataIsReady);
        m_clock->RunPending();
        auto* detail = dynamic_cast<hallsvc::CGetBaseIdentoHandler*>(m_handlers[wendrop::kGetBaseIdentoClassId]);
        auto* vip = dynamic_cast<hallsvc::CFetchUserVipInfoHandler*>(m_handlers[wendrop::kFetchUserVipInfoClassId]);
        if (!detail || !vip) return false;
        detail->Answer([&](IGetBaseIdentoProtocolEvent& e) { e.OnResponseGetBaseIdento(&m_detail); });
        vip->Answer([&](IFetchUserVipInfoProtocolHandlerEvent& e) { e.OnResponseFetchUserVipInfo(&m_vip); });
        m_clock->RunPending();
        return m_listener.ready == 1;
    }
    void Stop() {
        Hall().Events().Unsubscribe(kIdentoManagerGlobalId, &m_listener);
        Release(m_manager);
        m_manager = nullptr;
        m_handlers.clear();
        m_clock->RunPending();
    }

private:
    void TestBody() override {}

    std::string m_root;
    tessaly2::ScopedManualClock m_clock;
    hallsvc::CLoginStandIn m_login;
    hallsvc::CDataManagerStandIn m_dataManager;
    hallsvc::CSNSSystemStandIn m_sns;
    std::map<uint32_t, IObject*> m_handlers;
    BaseIdentoInfo m_detail;
    UserVipInfo m_vip;
    ReadyListener m_listener;
    IIdentoManager* m_manager = nullptr;
};

void StartToReady(benchmark::State& state) {
    StartupHall hall;
    for (auto _ : state) {
        if (!hall.Start()) {
            state.SkipWithError("OnIdentoReady did not come");
            break;
        }
        state.PauseTiming();
        hall.Stop();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(StartToReady)->Name("IdentoManager/CreateObject_to_OnIdentoReady")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
