// The stand-in hall program: loads the module, builds a stand-in hall on the real clock around it,
// and asks the module for the objects it offers.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ownplayer/manager/OwnPlayerHostRun.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IObject.h"
#ifdef IDENTO_HAVE_HALLUI
#include "ownplayer/hallui/HallUiHostRun.h"
#include "profilepanels/card/CardHostRun.h"
#include "profilepanels/detail/OthersPanelHostRun.h"
#include "profilepanels/detail/SelfPanelHostRun.h"
#include "profilepanels/setting/FacePanelHostRun.h"
#include "profilepanels/setting/SettingPagesHostRun.h"
#include "profilepanels/strip/StripHostRun.h"
#include "profilepanels/viptip/VipTipControllerHostRun.h"
#include "profilepanels/viptip/VipTipHostRun.h"
#endif
#include "platform/brivant/Brivant.h"
#include "platform/dldecomp/CDownloadAndDecompressHelper.h"
#include "platform/pindor/Pindor.h"
#include "platform/quenby/Quenby.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/tessaly2/EventLoop.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/ulvent/Ulvent.h"
#include "platform/wendrop/SocialHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"
#include "profilepanels/detail/DetailHostRun.h"
#include "social/crossquery/CrossQueryHostRun.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/invite/InviteHostRun.h"
#include "social/link/LinkHostRun.h"
#include "social/mission/MissionHostRun.h"
#include "social/notice/NoticeHostRun.h"
#include "social/playmates/RecentHostRun.h"
#include "social/quickgame/QuickGameHostRun.h"
#include "social/relationship/RelationshipHostRun.h"
#include "social/system/SocialRootHostRun.h"
#include "social/tempchat/TempChatHostRun.h"
#include "social/unlockbean/LockedCurrencyHostRun.h"

namespace {

using CreateObjectFunction = IObject* (*)(uint32_t);

struct Options {
    std::string modulePath = "libIdento.so";
    std::string hallFolder;  // none given: a fresh copy of the sample hall
    std::string logFile;
    int logLevel = 50;
    unsigned runMilliseconds = 0;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: lumora-host --module <libIdento.so> [--hall <folder>] [--log-level 10|20|30|40]\n"
                 "                   [--log-file <path>] [--run-ms <milliseconds>]\n");
}

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return false;
        if (!hasValue) {
            std::fprintf(stderr, "lumora-host: %s needs a value\n", arg.c_str());
            return false;
        }
        std::string value = argv[++i];
        if (arg == "--module")
            options->modulePath = value;
        else if (arg == "--hall")
            options->hallFolder = value;
        else if (arg == "--log-file")
            options->logFile = value;
        else if (arg == "--log-level")
            options->logLevel = std::atoi(value.c_str());
        else if (arg == "--run-ms")
            options->runMilliseconds = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        else {
            std::fprintf(stderr, "lumora-host: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

std::string Narrow(const std::u16string& text) { return win::Utf16ToUtf8(text); }

// The ids the module may offer: its own range and the five ids outside it.
std::vector<uint32_t> CandidateClassIds() {
    std::vector<uint32_t> ids;
    for (uint32_t id = 0x9001; id <= 0x9104; ++id) ids.push_back(id);
    for (uint32_t id : {0x1203du, 0x1000011u, 0x1000012u, 0x1002004u, 0x1002008u}) ids.push_back(id);
    return ids;
}

// The configuration store's file, read before the module is loaded so that a refusal stops the
// program before anything started. Missing is no fault: the store is then empty.
struct Configuration {
    std::string path;  // host path, for the messages
    bool present = false;
    std::u16string text;
    bool validUtf8 = true;
};

bool ReadConfiguration(const std::string& hallFolder, Configuration* config) {
    config->path = hallFolder + "/Config/ClientData.ini";
    const char* const path = config->path.c_str();
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    switch (win::ReadFileBytesLimited(u"C:\\Config\\ClientData.ini", bytes, win::kMaxTextFileBytes, &size)) {
        case win::ReadResult::Ok:
            break;
        case win::ReadResult::Missing:
            return true;
        case win::ReadResult::TooLarge:
            std::fprintf(stderr, "lumora-host: configuration store file %s is too large (%llu bytes, at most %zu)\n",
                         path, static_cast<unsigned long long>(size), win::kMaxTextFileBytes);
            return false;
        case win::ReadResult::Failed: {
            std::error_code ignored;
            std::fprintf(
                stderr, "lumora-host: configuration store file %s %s\n", path,
                std::filesystem::is_directory(config->path, ignored) ? "is a folder, not a file" : "cannot be read");
            return false;
        }
    }
    // UTF-16 read as UTF-8 loses every line; say so rather than that some could not be read.
    const bool bom16 =
        bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
    if (bom16 || std::find(bytes.begin(), bytes.end(), uint8_t{0}) != bytes.end()) {
        std::fprintf(stderr, "lumora-host: configuration store file %s %s; the store reads UTF-8 only\n", path,
                     bom16 ? "is UTF-16 text" : "holds NUL bytes, as UTF-16 text does");
        return false;
    }
    const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    config->text = win::Utf8ToUtf16(utf8);
    // Bad bytes decode to U+FFFD, which encodes back to other bytes.
    config->validUtf8 = win::Utf16ToUtf8(config->text) == utf8;
    config->present = true;
    return true;
}

void LoadConfiguration(lumora::Hall& hall, const Configuration& config) {
    if (!config.present) {
        std::printf("lumora-host: no configuration store file %s; the store is empty\n", config.path.c_str());
        return;
    }
    const size_t bad = hall.Config().Load(config.text);
    std::string note;
    if (bad) {
        note = " (" + std::to_string(bad) +
               (bad == 1 ? " line could not be read and was" : " lines could not be read and were") + " skipped" +
               (config.validUtf8 ? ")" : "; the file is not valid UTF-8)");
    }
    std::printf("lumora-host: configuration store loaded from %s%s\n", config.path.c_str(), note.c_str());
}

// The hall writes per-user files into its folder, so the sample hall in the source tree is never
// run in place: a folder of its own is made for the run.
bool CopySampleHall(std::string* folder) {
    char name[] = "/tmp/lumora-hall-XXXXXX";
    if (!mkdtemp(name)) return false;
    std::error_code error;
    std::filesystem::copy(IDENTO_SAMPLE_HALL, name, std::filesystem::copy_options::recursive, error);
    if (error) {
        std::fprintf(stderr, "lumora-host: cannot copy the sample hall: %s\n", error.message().c_str());
        return false;
    }
    *folder = name;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        Usage();
        return 2;
    }
    if (options.hallFolder.empty() && !CopySampleHall(&options.hallFolder)) return 1;
    // Failures of helpers without an owner's logger go to the debugger output: show them.
    win::SetDebugOutputEcho(true);

    // The hall's libraries are there before the module, as on Windows.
    kelmar2::Install();
    fennow2::Install();
    if (!options.logFile.empty()) fennow2::SetOutputFile(options.logFile);
    if (options.logLevel < 50) fennow2::SetAllLevels(0, options.logLevel);
    tessaly2::RegisterClasses();
    ulvent::RegisterClasses();
    pindor::RegisterClasses();
    win::MapDrive(u'C', options.hallFolder);
    win::SetModuleFolder(u"C:\\");
    // Brivant.dll's XML parser and Quenby.dll's URL request; the social-space page answers from
    // the sample hall's reply file.
    brivant::Install();
    quenby::RegisterClasses();
    quenby::SetReplyFile(u"C:\\Scenario\\SocialSpace.xml");
    Configuration config;
    if (!ReadConfiguration(options.hallFolder, &config)) return 1;

    void* module = dlopen(options.modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "lumora-host: cannot load %s: %s\n", options.modulePath.c_str(), dlerror());
        return 1;
    }
    auto create = reinterpret_cast<CreateObjectFunction>(dlsym(module, "CreateObject"));
    if (!create) {
        std::fprintf(stderr, "lumora-host: %s exports no CreateObject\n", options.modulePath.c_str());
        dlclose(module);
        quenby::SetReplyFile(u"");
        quenby::UnregisterClasses();
        brivant::Uninstall();
        return 1;
    }
    std::printf("lumora-host: loaded %s, hall folder %s\n", options.modulePath.c_str(), options.hallFolder.c_str());

    int leftovers = 0;
    bool refused = false;
    {
        lumora::Hall hall;
        // The hall's resources: pictures, and the way to the string texts.
        gdi::CGDIResourceManager resources;
        hall.Context().SetGDIResourceManager(&resources);
        // Every timer runs through the hall's delivery, as every other stimulus.
        tessaly2::TimerQueue::Instance().SetDelivery(
            [&hall](const std::function<void()>& task) { hall.Deliver(task); });
        hall.Context().SetModuleEntry([create](uint32_t classId) { return create(classId); });
        hall.Context().SetProtocolHandlerFactory(wendrop::GetProtocolHandlerFactory());
        hall.Context().SetStoreObjectFactory(pindor::GetStoreObjectFactory());
        hall.Commands().SetObserver([](const lumora::ExecutedCommand& c) {
            std::printf("lumora-host: command %s\n", Narrow(c.printable).c_str());
        });
        LoadConfiguration(hall, config);

        std::vector<uint32_t> offered;
        for (uint32_t id : CandidateClassIds()) {
            hall.Deliver([&] {
                IObject* object = hall.Context().CreateObject(nullptr, u"Idento.dll", id);
                if (!object) return;
                offered.push_back(id);
                std::printf("lumora-host: class 0x%x created, answers class id 0x%x\n", id, object->GetClassID());
                hall.Context().ReleaseObject(object, 0);
            });
        }
        std::printf("lumora-host: the module offers %zu of %zu class ids\n", offered.size(),
                    CandidateClassIds().size());

        // Start-up as the hall does it: log the sample player in and start the own-player manager.
        auto runFor = [](uint32_t milliseconds, const std::function<bool()>& done) {
            tessaly2::EventLoop().RunFor(milliseconds, done);
        };
        std::function<void(uint32_t, const std::function<bool()>&)> pump = runFor;
#ifdef IDENTO_HAVE_HALLUI
        // The own-player area: the main window and its services; once the own player is ready,
        // the area is described and a hover and a few clicks are played on it.
        hallui_host::HallUiHost area;
        std::string areaError;
        const bool areaReady = area.Install(hall, &areaError);
        if (!areaError.empty()) std::printf("lumora-host: own-player area: %s\n", areaError.c_str());
        hall.Context().SetModuleEntry(area.WrapEntry([create](uint32_t classId) { return create(classId); }));
        // The VIP tip under the own-player area; its icon packages come from the hall's download
        // folder.
        viptip_host::VipTipRun vipTip(hall);
        // A game's VIP and annual-fee tips; their configured layout comes through the hall's
        // download centre.
        viptip_host::VipTipControllerRun gameTips(hall, u"C:\\Download");
        // The own-player strip: nickname, VIP buttons and the platform-level badge.
        strip_host::StripRun strip(hall);
        // The own detail panel, opened as the nickname link will open it.
        detail_host::SelfPanelRun selfPanel(hall);
        // The brief card: the own card of the area's hover and another player's card.
        card_host::CardRun briefCard(hall);
        // Another player's read-only panel, opened as his card's nickname link will open it; the
        // hall's player-info data manager answers with his profile.
        detail_host::OthersPanelRun others(hall);
        // The setting pages: from here on the hall answers "lumora://selfsetting:N" through the
        // module's setting-page manager; the own detail panel's links open the picture choice,
        // the photo-upload and certification pages and the face picker.
        settings_host::SettingPagesRun settingPages(hall);
        // The face picker, opened by the own detail panel's link: pages the faces, picks one and
        // saves it.
        facepanel_host::FacePanelRun facePanel(hall);
        dldecomp::CDownloadAndDecompressHelper downloads(u"C:\\Download");
        hall.Objects().RegisterGlobalObject(kDownloadAndDecompressHelperId, &downloads);
        pump = [&, runFor](uint32_t milliseconds, const std::function<bool()>& done) {
            runFor(milliseconds, done);
            if (!areaReady) return;
            std::printf("lumora-host: own-player area after start-up\n%s", area.Transcript().c_str());
            std::printf("lumora-host: scripted hover and click\n%s",
                        area.ScriptedHoverAndClick([&](uint32_t ms) { runFor(ms, [] { return false; }); }).c_str());
        };
#endif
        // The social servers are in the base data and every social handler class is there before
        // the own player starts. Once the manager has started (the own UIN is known) the hall makes
        // the module's social root: its builder makes every social object, and the handler host
        // connects at once, so the own player's handlers, the cleaners and the avatar save go over
        // the real link. Once the player is ready the relationship manager logs in, fetches the
        // groups and hears a friend request; presence, ranks and an invitation follow, a web-game
        // notice comes as a system message, the player opens temporary chats, looks up a quick
        // game, logs in to the mission server, confirms a feed entry and asks for locked currency,
        // a championship notice reaches its room; the link drops and comes back. Then the recent
        // playmates read the player's file, a game starts with three table mates, and at shut-down
        // the file is saved and the root takes every social object down, the handler host last.
        link_host::SocialLinkRun social(hall);
        socialroot_host::SocialRootRun root(hall);
        relationship_host::RelationshipRun relationships(hall);
        crossquery_host::CrossQueryRun crossQuery;
        invite_host::InviteRun invitations(hall);
        notice_host::WebGameNoticeRun notices(hall);
        tempchat_host::TempChatRun tempChat(hall);
        quickgame_host::QuickGameRun quickGame(hall);
        mission_host::MissionRun missions(hall);
        lockedcurrency_host::LockedCurrencyRun locked(hall);
        recent_host::RecentPlaymatesRun recent(hall);
        detail_host::DetailLogicRun detail(hall);
        ownplayer_host::Hooks hooks;
        hooks.beforeStart = [&](hallsvc::COwnPlayerServices& services) {
            wendrop::RegisterSocialHandlers();
            social.Prepare(services);
            relationships.Prepare();
        };
        hooks.afterStart = [&](hallsvc::COwnPlayerServices& services) {
            ISNSSystem* sns = nullptr;
            hall.Deliver([&] { sns = root.Start(); });
            if (!sns) return;
            social.Attach(sns->GetQuilletProtocolHandlerHost());
            crossQuery.Start(sns->GetSNSCrossQuery());
            notices.Start(services, 1001);
        };
        hooks.whileReady = [&](hallsvc::COwnPlayerServices&) {
            ISNSSystem* sns = root.Root();
            IQuilletProtocolHandlerHost* host = root.Host();
            ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
            ISNSRelationshipManager* manager = query ? query->GetRelationshipManager() : nullptr;
            relationships.Start(manager, 3000, runFor);
            locked.Attach(sns ? sns->GetUnLockBeanProxy() : nullptr,
                          sns ? sns->GetChampionShipInfoAdapterProxy() : nullptr);
            relationships.WaitForFriendRequest(4000, runFor);
            invitations.Attach(crossQuery.Object(), host);
            crossQuery.WaitForPresenceAndRank(5000, runFor);
            invitations.WaitForInvitation(4000, runFor);
            social.WaitForLoginAndBeats(2100, runFor);
            notices.WaitForMessage(3000, runFor);
            tempChat.Attach(sns ? sns->GetTelluTempCommunicateManager() : nullptr, manager);
            tempChat.OpenChat(20001, 3000, runFor);
            tempChat.OpenChat(20002, 3000, runFor);
            tempChat.ReadLimit(2000, runFor);
            quickGame.Start(host, sns ? sns->GetQuickGameQuery() : nullptr);
            quickGame.LookUpAndFetch(1057, 20002, 3000, runFor);
            missions.Start(sns ? sns->GetMissionSystemProxy() : nullptr, host);
            missions.PlayMissions(1001, 3000, runFor);
            missions.StartFeed();
            missions.PlayFeed(10001, 77, 3000, runFor);
            locked.Play(6000, runFor);
            social.WaitForDropAndReconnect(8000, runFor);
            recent.Start(1000, runFor);
            recent.PlayGame();
            detail.Run(2000, runFor);
#ifdef IDENTO_HAVE_HALLUI
            if (areaReady) {
                std::printf("lumora-host: own-player strip after OnIdentoReady\n%s",
                            strip.Describe(area.MainView()).c_str());
                // Kept first, so the heading comes before the commands the click runs.
                const std::string played = strip.ScriptedHoverAndClick(area.MainView(), 300, runFor);
                std::printf("lumora-host: strip hover and click\n%s", played.c_str());
                vipTip.Show(area.MainView(), u"Box_Idento", 2000, runFor);
                gameTips.PlayGameTips(area.MainView(), 1001, 2000, runFor);
                selfPanel.Run(u"2", 3000, runFor);
                briefCard.Run(1200, 100, runFor);
                others.Run(detail_host::OthersPanelRun::SampleProfile(20002), 300, 3000, runFor);
                settingPages.Run(3000, runFor);
                facePanel.Run([&] { (void)settingPages.ClickOwnPanelLink(u"HyperLink_ChangeFace"); }, 3000, runFor);
                settingPages.Finish();
            }
#endif
        };
        hooks.afterStop = [&](hallsvc::COwnPlayerServices& services) {
#ifdef IDENTO_HAVE_HALLUI
            vipTip.Stop();
            gameTips.Stop();
#endif
            recent.Stop();
            locked.Stop();
            missions.Stop();
            quickGame.Stop();
            tempChat.Stop();
            notices.Stop();
            invitations.Detach();
            crossQuery.Stop();
            relationships.Stop();
            social.Stop(services);
            hall.Deliver([&] { root.Stop(); });
        };
        ownplayer_host::RunResult own = ownplayer_host::RunOwnPlayer(hall, options.hallFolder, 5000, pump, hooks);
        if (!own.error.empty()) std::printf("lumora-host: own player: %s\n", own.error.c_str());
        refused = own.refused;
        std::printf("lumora-host: own player %s\n%s", own.ready ? "ready" : "not ready", own.description.c_str());
        std::istringstream socialLines(social.Transcript());
        for (std::string line; std::getline(socialLines, line);) std::printf("lumora-host: %s\n", line.c_str());
        std::vector<const std::string*> transcripts = {
            &root.Transcript(),    &relationships.Transcript(), &crossQuery.Transcript(), &invitations.Transcript(),
            &notices.Transcript(), &tempChat.Transcript(),      &quickGame.Transcript(),  &missions.Transcript(),
            &locked.Transcript(),  &recent.Transcript(),        &detail.Transcript()};
#ifdef IDENTO_HAVE_HALLUI
        transcripts.push_back(&vipTip.Transcript());
        transcripts.push_back(&gameTips.Transcript());
        transcripts.push_back(&selfPanel.Transcript());
        transcripts.push_back(&briefCard.Transcript());
        transcripts.push_back(&others.Transcript());
        transcripts.push_back(&settingPages.Transcript());
        transcripts.push_back(&facePanel.Transcript());
#endif
        for (const std::string* transcript : transcripts) {
            std::istringstream lines(*transcript);
            for (std::string line; std::getline(lines, line);) std::printf("lumora-host: %s\n", line.c_str());
        }
#ifdef IDENTO_HAVE_HALLUI
        hall.Objects().UnregisterGlobalObject(kDownloadAndDecompressHelperId);
        area.Uninstall();
#endif

        if (options.runMilliseconds) {
            std::printf("lumora-host: running the hall for %u ms\n", options.runMilliseconds);
            tessaly2::EventLoop loop;
            loop.RunFor(options.runMilliseconds);
        }
        for (auto& leftover : hall.Leftovers()) {
            std::printf("lumora-host: left behind: %s\n", Narrow(leftover).c_str());
            ++leftovers;
        }
        hall.Context().ReleaseLeftovers();
        hall.Context().SetGDIResourceManager(nullptr);
        tessaly2::TimerQueue::Instance().SetDelivery(nullptr);
    }
    for (auto& line : fennow2::Lines())
        if (options.logFile.empty())
            std::printf("log %d [%s] %s\n", line.level, Narrow(line.category).c_str(), Narrow(line.text).c_str());

    dlclose(module);
    quenby::SetReplyFile(u"");
    quenby::UnregisterClasses();
    brivant::Uninstall();
    std::printf("lumora-host: shut down%s\n", leftovers ? " with objects left behind" : " cleanly");
    return leftovers || refused ? 1 : 0;
}
