#include "host/runs/ownplayer/OwnPlayerHostRun.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/tessaly2/Clock.h"
#include "platform/wendrop/StandInObject.h"

namespace ownplayer_host {

namespace {
constexpr uint32_t kSelfAvatarInfoCenterClassId = 0x9018;

constexpr const char* kScenarioRules =
    " (a line is \"answer|push|connect|lost <module> <class id> <delay ms> <bytes or outcome>\")";
constexpr size_t kMaxLoginFileBytes = 64 * 1024;  // what the login parser takes, and one byte to refuse more

std::string InHall(const std::string& hallFolder, const char* relative) { return hallFolder + "/" + relative; }

// A folder opens as a stream and reads as nothing, which would log in nobody: name it instead.
bool ReadLoginFile(const std::string& path, std::string* text, std::string* error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        *error = path + " is a folder, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    text->resize(kMaxLoginFileBytes + 1);
    file.read(&(*text)[0], static_cast<std::streamsize>(text->size()));
    if (file.bad()) {
        *error = "cannot read " + path;
        return false;
    }
    text->resize(static_cast<size_t>(file.gcount()));
    return true;
}

// The player the login data names; 0 when it names none.
uint32_t LoggedInUin(hallsvc::CLoginStandIn& login) {
    std::vector<uint8_t> base(hallsvc::CLoginStandIn::kBaseUserInfoSize, 0);
    const uint32_t size = static_cast<uint32_t>(base.size());
    std::memcpy(base.data(), &size, 4);
    if (!login.GetBaseUserInfo(base.data())) return 0;
    uint32_t uin = 0;
    std::memcpy(&uin, base.data() + 4, 4);
    return uin;
}
// Seconds since 1970 as the date the server means, in UTC.
std::string ServerTime(uint32_t seconds) {
    const tessaly2::CalendarTime t = tessaly2::ToCalendarTime(seconds, 0, 0);
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u UTC", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}
std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string("(none)"); }
}  // namespace

std::string DescribeOwnRecord(IIdentoManager& m, bool verbose) {
    std::string out;
    auto line = [&](const char* name, const std::string& value) {
        out += "  " + std::string(name) + ": " + value + "\n";
    };
    line("UIN", tour::Player(m.GetUin()));
    line("nickname", Utf8(m.GetNickName()));
    line("face", std::to_string(m.GetFaceId()));
    const int32_t sex = m.GetSex();
    line("gender", sex == 1 ? "male" : sex == 2 ? "female" : "not set (" + std::to_string(sex) + ")");
    line("age", std::to_string(m.GetAge()));
    line("city", m.IsRegionValid() ? Utf8(m.GetRegionText3()) : std::string("(not set)"));
    line("game VIP", m.IsLumoraSuperPlayer() ? "yes" : "no");
    line("coins", std::to_string(m.GetCoinCount()));
    line("has a photo", m.HasPhoto() ? "yes" : "no");
    line("server time", ServerTime(m.GetServerTime()));
    if (verbose) {
        line("photo visible", std::to_string(m.GetPhotoVisible()));
        line("face type", std::to_string(m.GetFaceType()));
        line("online state", std::to_string(m.GetOnlineState()));
    }
    return out;
}

RunResult RunOwnPlayer(lumora::Hall& hall, const std::string& hallFolder, uint32_t runMilliseconds, const Pump& pump,
                       const Hooks& hooks) {
    RunResult result;
    hallsvc::COwnPlayerServices services;
    std::string error;
    std::string login;
    const std::string loginPath = InHall(hallFolder, "Config/LoginData.ini");
    if (!ReadLoginFile(loginPath, &login, &error) || !services.LoadLogin(login, &error)) {
        result.error = "login data: " + error;
        result.refused = true;
        return result;
    }
    // Without a player the module would start for UIN 0 and call that ready.
    if (LoggedInUin(services.Login()) == 0) {
        result.error = "login data: " + loginPath + (login.empty() ? " is empty" : " has no Uin line or Uin=0") +
                       "; nobody to log in";
        result.refused = true;
        return result;
    }
    // The peer tells its refusal to the debugger output too; the run says it once, with the file
    // and the rules a line may hold.
    const std::string scenarioPath = InHall(hallFolder, "Scenario/OwnPlayer.txt");
    wendrop::SetDiagnosticsEcho(false);
    const bool loaded = services.LoadScenarioFile(scenarioPath, &error);
    wendrop::SetDiagnosticsEcho(true);
    if (!loaded) {
        const bool numbered = error.compare(0, 5, "line ") == 0;
        result.error = "scenario: " + (numbered ? scenarioPath + ": " + error + kScenarioRules : error);
        result.refused = true;
        return result;
    }
    services.Install(hall);
    services.StartPeer();
    if (hooks.beforeStart) hooks.beforeStart(services);
    const auto afterStop = [&] {
        if (hooks.afterStop) hooks.afterStop(services);
    };

    // The hall makes the avatar info centre and registers it before the manager starts, so the
    // manager's avatar parts reach it; it goes after the manager.
    IObject* centreObject = nullptr;
    ISelfAvatarInfoCenter* centre = nullptr;
    hall.Deliver(
        [&] { centreObject = hall.Context().CreateObject(nullptr, u"Idento.dll", kSelfAvatarInfoCenterClassId); });
    centre = tour::ModuleInterface<ISelfAvatarInfoCenter>(centreObject, kSelfAvatarInfoCenterClassId);
    if (centre) {
        hall.Deliver([&] { centre->Initialize(); });
        hall.Objects().RegisterGlobalObject(kSelfAvatarInfoCenterGlobalId, centreObject);
    } else {
        if (centreObject) hall.Context().ReleaseObject(centreObject, 0);
        centreObject = nullptr;
        result.error = "the module made no avatar info centre; ";
    }
    const auto releaseCentre = [&] {
        if (!centreObject) return;
        hall.Objects().UnregisterGlobalObject(kSelfAvatarInfoCenterGlobalId);
        hall.Deliver([&] {
            centre->Finalize();
            hall.Context().ReleaseObject(centreObject, 0);
        });
    };

    IObject* object = nullptr;
    hall.Deliver([&] { object = hall.Context().CreateObject(nullptr, u"Idento.dll", kIdentoManagerClassId); });
    auto* manager = tour::ModuleInterface<IIdentoManager>(object, kIdentoManagerClassId);
    if (!manager) {
        if (object) hall.Context().ReleaseObject(object, 0);
        result.error += "the module made no own-player manager";
        releaseCentre();
        afterStop();
        services.Uninstall();
        return result;
    }
    result.created = true;
    int hallValue = 0;
    hall.Deliver([&] { manager->StartInitialize(&hallValue, &hallValue); });
    if (hooks.afterStart) hooks.afterStart(services);
    // The repository tells its own sinks, then the hall's event 0xF002, as the hall does.
    hall.Deliver([&] { services.Repository().FireBaseDataReady(&hall.Producer(lumora::kGameRepositoryEvents)); });
    pump(runMilliseconds, [&] { return manager->IsIdentoReady(); });
    result.ready = manager->IsIdentoReady();
    result.uin = manager->GetUin();
    result.description = DescribeOwnRecord(*manager, tour::Step::Verbose());
    if (centre) {
        const void* avatar = nullptr;
        uint32_t uin = 0;
        const bool held = centre->GetAvatarInfo(&avatar) == 1 && avatar;
        if (held) std::memcpy(&uin, avatar, 4);
        result.avatarCentreUin = held ? uin : 0;
        result.description +=
            "  avatar info centre: " + (held ? "avatar part of UIN " + std::to_string(uin) : std::string("empty")) +
            "\n";
    }
    if (result.ready && hooks.onReady) hooks.onReady(result);
    if (result.ready && hooks.whileReady) hooks.whileReady(services);
    hall.Deliver([&] { hall.Context().ReleaseObject(object, 0); });
    releaseCentre();
    afterStop();
    services.Uninstall();
    return result;
}

}  // namespace ownplayer_host
