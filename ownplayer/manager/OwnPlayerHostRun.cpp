#include "ownplayer/manager/OwnPlayerHostRun.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IGameRepositoryManager.h"

namespace ownplayer_host {

namespace {
bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string Pick(const std::string& hallFolder, const char* relative) {
    const std::string own = hallFolder + "/" + relative;
    if (IsFile(own)) return own;
    return std::string(OWNPLAYER_SAMPLE_HALL) + "/" + relative;
}
std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string("(none)"); }
}  // namespace

std::string DescribeOwnRecord(IIdentoManager& m) {
    std::string out;
    auto line = [&](const char* name, const std::string& value) { out += std::string(name) + ": " + value + "\n"; };
    line("UIN", std::to_string(m.GetUin()));
    line("nickname", Utf8(m.GetNickName()));
    line("face id", std::to_string(m.GetFaceId()));
    line("sex", std::to_string(m.GetSex()));
    line("game VIP", m.IsLumoraSuperPlayer() ? "yes" : "no");
    line("coins", std::to_string(m.GetCoinCount()));
    line("age", std::to_string(m.GetAge()));
    line("photo visible", std::to_string(m.GetPhotoVisible()));
    line("face type", std::to_string(m.GetFaceType()));
    line("has photo", m.HasPhoto() ? "yes" : "no");
    line("city", m.IsRegionValid() ? Utf8(m.GetRegionText3()) : std::string("(not set)"));
    line("online state", std::to_string(m.GetOnlineState()));
    line("server time", std::to_string(m.GetServerTime()));
    return out;
}

RunResult RunOwnPlayer(lumora::Hall& hall, const std::string& hallFolder, uint32_t runMilliseconds, const Pump& pump) {
    RunResult result;
    hallsvc::COwnPlayerServices services;
    std::string error;
    if (!services.LoadLoginFile(Pick(hallFolder, "Config/LoginData.ini"), &error)) {
        result.error = "login data: " + error;
        return result;
    }
    if (!services.LoadScenarioFile(Pick(hallFolder, "Scenario/OwnPlayer.txt"), &error)) {
        result.error = "scenario: " + error;
        return result;
    }
    services.Install(hall);
    services.StartPeer();

    IObject* object = nullptr;
    hall.Deliver([&] { object = hall.Context().CreateObject(nullptr, u"Idento.dll", kIdentoManagerClassId); });
    if (!object || object->GetClassID() != kIdentoManagerClassId) {
        if (object) hall.Context().ReleaseObject(object, 0);
        result.error = "the module made no own-player manager";
        services.Uninstall();
        return result;
    }
    result.created = true;
    // The object interface of the manager is the first part of its IIdentoManager.
    auto* manager = static_cast<IIdentoManager*>(static_cast<ILogicObject*>(object));
    int hallValue = 0;
    hall.Deliver([&] { manager->StartInitialize(&hallValue, &hallValue); });
    hall.Deliver([&] { hall.Producer(lumora::kGameRepositoryEvents).Fire(&IGameRepositoryManagerEvent::OnBaseDataIsReady); });
    pump(runMilliseconds, [&] { return manager->IsIdentoReady(); });
    result.ready = manager->IsIdentoReady();
    result.description = DescribeOwnRecord(*manager);
    hall.Deliver([&] { hall.Context().ReleaseObject(object, 0); });
    services.Uninstall();
    return result;
}

}  // namespace ownplayer_host
