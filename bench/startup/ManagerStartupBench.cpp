// Times the own-player manager's start: CreateObject(0x9001) through the host context,
// StartInitialize, the hall's base data becoming ready, the detail and VIP requests answered at
// once, up to OnIdentoReady. The manager is released outside the timed part. Everything runs on
// the stand-in hall with a manual clock; only the per-user settings file touches a disk (a
// temporary folder), as the real start does. Three starts side by side:
//   - the same player again in a process that has started before (the file holds every value);
//   - the first start in a new process (this program run again, its hall set up before the clock
//     starts): nothing is kept from an earlier start, the player's file is there;
//   - a new player's first start: no folder and no settings file yet, made on the way.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // In a fresh temporary folder, or in the folder of another run (kept then).
    explicit StartupHall(const std::string& root = {}) : m_keepRoot(!root.empty()) {
        HallTest::SetUp();
        m_root = root;
        if (m_root.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "idento-startup-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) std::abort();
            m_root = pattern;
        }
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
        if (!m_keepRoot) std::filesystem::remove_all(m_root, ignored);
    }

    const std::string& Root() const { return m_root; }
    // As before a new player's first start: the player's folder and settings file are not there.
    void ForgetPlayer() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root + "/Lumora/Config/Users/" + std::to_string(kUin), ignored);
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
    bool m_keepRoot = false;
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

void NewPlayerFirstStart(benchmark::State& state) {
    StartupHall hall;
    for (auto _ : state) {
        state.PauseTiming();
        hall.ForgetPlayer();
        state.ResumeTiming();
        if (!hall.Start()) {
            state.SkipWithError("OnIdentoReady did not come");
            break;
        }
        state.PauseTiming();
        hall.Stop();
        state.ResumeTiming();
    }
}

// The child's side of NewProcessStart: one start on the hall folder of the parent, its time in
// nanoseconds written to descriptor 3; the exit status says whether it became ready.
constexpr const char* kChildFlag = "--one-start-in=";
constexpr int kChildTimeFd = 3;

int OneStartInThisProcess(const std::string& root) {
    StartupHall hall(root);
    const auto begin = std::chrono::steady_clock::now();
    const bool ready = hall.Start();
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin).count();
    hall.Stop();
    const std::string text = std::to_string(ns) + "\n";
    if (::write(kChildTimeFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 2;
    return ready ? 0 : 1;
}

// Runs this program again for one start and answers its time in seconds; negative on failure.
double StartInNewProcess(const std::string& root) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kChildTimeFd);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string flag = kChildFlag + root;
    char* argv[] = {self.data(), flag.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(fds[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        text.empty()) {
        return -1;
    }
    return std::strtod(text.c_str(), nullptr) * 1e-9;
}

void NewProcessStart(benchmark::State& state) {
    StartupHall hall;  // the folder, with the player's settings from one start
    if (!hall.Start()) {
        state.SkipWithError("OnIdentoReady did not come");
        return;
    }
    hall.Stop();
    for (auto _ : state) {
        const double seconds = StartInNewProcess(hall.Root());
        if (seconds < 0) {
            state.SkipWithError("the start in a new process failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(StartToReady)->Name("IdentoManager/CreateObject_to_OnIdentoReady")->Unit(benchmark::kMicrosecond);
BENCHMARK(NewProcessStart)
    ->Name("IdentoManager/CreateObject_to_OnIdentoReady/new_process")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(NewPlayerFirstStart)
    ->Name("IdentoManager/CreateObject_to_OnIdentoReady/new_player_first_start")
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], kChildFlag, std::strlen(kChildFlag)) == 0)
        return OneStartInThisProcess(argv[1] + std::strlen(kChildFlag));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
