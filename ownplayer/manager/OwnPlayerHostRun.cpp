#include "ownplayer/manager/OwnPlayerHostRun.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfAvatarInfoCenter.h"
#include "ownplayer/records/RegionInfo.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IGameRepositoryManager.h"

namespace ownplayer_host {

namespace {
constexpr uint32_t kSelfAvatarInfoCenterClassId = 0x9018;

std::string InHall(const std::string& hallFolder, const char* relative) { return hallFolder + "/" + relative; }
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
    if (!services.LoadLoginFile(InHall(hallFolder, "Config/LoginData.ini"), &error)) {
        result.error = "login data: " + error;
        return result;
    }
    if (!services.LoadScenarioFile(InHall(hallFolder, "Scenario/OwnPlayer.txt"), &error)) {
        result.error = "scenario: " + error;
        return result;
    }
    services.Install(hall);
    services.StartPeer();

    // The hall makes the avatar info centre and registers it before the manager starts, so the
    // manager's avatar parts reach it; it goes after the manager.
    IObject* centreObject = nullptr;
    ISelfAvatarInfoCenter* centre = nullptr;
    hall.Deliver([&] { centreObject = hall.Context().CreateObject(nullptr, u"Idento.dll", kSelfAvatarInfoCenterClassId); });
    if (centreObject && centreObject->GetClassID() == kSelfAvatarInfoCenterClassId) {
        // As for the manager below: the object interface is the first part of ISelfAvatarInfoCenter.
        centre = static_cast<ISelfAvatarInfoCenter*>(static_cast<ILogicObject*>(centreObject));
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
    if (!object || object->GetClassID() != kIdentoManagerClassId) {
        if (object) hall.Context().ReleaseObject(object, 0);
        result.error += "the module made no own-player manager";
        releaseCentre();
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
    if (centre) {
        const void* avatar = nullptr;
        uint32_t uin = 0;
        const bool held = centre->GetAvatarInfo(&avatar) == 1 && avatar;
        if (held) std::memcpy(&uin, avatar, 4);
        result.avatarCentreUin = held ? uin : 0;
        result.description += "avatar info centre: " + (held ? "avatar part of UIN " + std::to_string(uin) : std::string("empty")) + "\n";
    }
    hall.Deliver([&] { hall.Context().ReleaseObject(object, 0); });
    releaseCentre();
    services.Uninstall();
    return result;
}

}  // namespace ownplayer_host
