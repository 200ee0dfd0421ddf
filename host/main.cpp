// The stand-in hall program: loads the module, builds a stand-in hall around it and plays the
// tour, what a player of the hall sees step by step, on the manual clock unless --real-time.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/runs/TourStep.h"
#include "host/runs/ownplayer/HallUiHostRun.h"
#include "host/runs/ownplayer/OwnPlayerHostRun.h"
#include "host/runs/profilepanels/CardHostRun.h"
#include "host/runs/profilepanels/DetailHostRun.h"
#include "host/runs/profilepanels/FacePanelHostRun.h"
#include "host/runs/profilepanels/OthersPanelHostRun.h"
#include "host/runs/profilepanels/SelfPanelHostRun.h"
#include "host/runs/profilepanels/SettingPagesHostRun.h"
#include "host/runs/profilepanels/StripHostRun.h"
#include "host/runs/profilepanels/VipTipControllerHostRun.h"
#include "host/runs/profilepanels/VipTipHostRun.h"
#include "host/runs/social/CrossQueryHostRun.h"
#include "host/runs/social/InviteHostRun.h"
#include "host/runs/social/LinkHostRun.h"
#include "host/runs/social/LockedCurrencyHostRun.h"
#include "host/runs/social/MissionHostRun.h"
#include "host/runs/social/NoticeHostRun.h"
#include "host/runs/social/QuickGameHostRun.h"
#include "host/runs/social/RecentHostRun.h"
#include "host/runs/social/RelationshipHostRun.h"
#include "host/runs/social/SocialRootHostRun.h"
#include "host/runs/social/TempChatHostRun.h"
#include "host/runs/socialui/GameProxyHostRun.h"
#include "host/runs/socialui/PanelHostRun.h"
#include "host/runs/socialui/SocialTipsHostRun.h"
#include "host/runs/sysmsg/ComUserTipMessageHostRun.h"
#include "host/runs/sysmsg/OfflineTipHostRun.h"
#include "host/runs/sysmsg/PlayTimeLimitHostRun.h"
#include "host/runs/sysmsg/SysMsgHostRun.h"
#include "host/runs/sysmsg/TipMessageHostRun.h"
#include "host/runs/sysmsg/VipTipMessageHostRun.h"
#include "platform/brivant/Brivant.h"
#include "platform/dldecomp/CDownloadAndDecompressHelper.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/lumora/Hall.h"
#include "platform/pindor/Pindor.h"
#include "platform/quenby/Quenby.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/RandomSource.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/ulvent/Ulvent.h"
#include "platform/wendrop/SocialHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/FileSystem.h"
#include "social/interfaces/ISNSCrossQuery.h"

namespace {

namespace fs = std::filesystem;
using CreateObjectFunction = IObject* (*)(uint32_t);

// The exit codes split by cause: 2 for a command line, module path or hall folder that is refused
// before anything runs, 1 for a failure while preparing or playing the tour, and 0 for a run with
// every step played and no object left behind.
constexpr int kExitBadInput = 2;
constexpr const char* kModuleFileName = "libIdento.so";

// The defaults stand for "not given": FindModule fills an empty modulePath, main fills an empty
// hallFolder with the path of the copy, and runMilliseconds 0 skips the extra run after the tour.
// An empty value on the command line therefore counts as an option left out.
struct Options {
    std::string modulePath;  // empty: the module of this program's build folder
    std::string hallFolder;  // empty: a fresh copy of the sample hall, removed at exit
    std::string logFile;
    // ParseOptions stores only 10, 20, 30 or 40 here, so 50 remains only when --log-level was not
    // given, and HallLibraries then leaves the log levels alone.
    int logLevel = 50;  // above every level: nothing is logged
    unsigned runMilliseconds = 0;
    bool realTime = false;
    bool verbose = false;
    bool keepHall = false;
};

// Goes to stderr, which keeps stdout for the text of the tour.
void Usage() {
    std::fprintf(stderr,
                 "usage: lumora-host [--module <libIdento.so>] [--hall <folder>] [--keep-hall] [--real-time]\n"
                 "                   [--verbose] [--log-level 10|20|30|40] [--log-file <path>] [--run-ms <ms>]\n"
                 "  --module     the module to load (default: module/libIdento.so of this program's build folder)\n"
                 "  --hall       the hall folder to run in (default: a temporary copy of the sample hall)\n"
                 "  --keep-hall  keep that temporary copy and say where it is\n"
                 "  --real-time  run on the real clock (about 30 s) instead of the manual clock\n"
                 "  --verbose    also the class list, every request with its handler, control names and words\n"
                 "  --log-level  print the module's log from this level: 10 debug, 20 information, 30 warning,\n"
                 "               40 error\n"
                 "  --log-file   write the module's log to this file instead\n"
                 "  --run-ms     keep the hall running this long after the tour\n");
}

// Always returns false, so that a checking function can report the reason and fail in one return
// statement.
bool Refuse(const std::string& why) {
    std::fprintf(stderr, "lumora-host: %s\n", why.c_str());
    return false;
}

// Accepts plain decimal digits only: no sign, blank, or unit. Nine digits at most keep the value
// at 999999999 or less, which fits a 32-bit unsigned, so the casts in ParseOptions lose nothing
// and strtoul cannot overflow. "2000" gives 2000; "", "-5" and "1234567890" are refused, and
// *value is then left untouched.
bool ParseNumber(const std::string& text, unsigned long* value) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *value = std::strtoul(text.c_str(), nullptr, 10);
    return true;
}

// Walks the arguments once and fills the options as it goes, so a repeated option takes its last
// value. False means that main prints the usage and exits with kExitBadInput; that holds for
// --help too, which differs only in giving no reason first.
bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return false;
        // The three switches take no value. The nested conditional below yields the member itself,
        // not a copy, because all its branches are bool members; that is what lets "= true" set
        // the chosen one. A further switch has to be added both to this test and to that chain,
        // whose last branch takes whatever is left.
        if (arg == "--real-time" || arg == "--verbose" || arg == "--keep-hall") {
            (arg == "--real-time" ? options->realTime
             : arg == "--verbose" ? options->verbose
                                  : options->keepHall) = true;
            continue;
        }
        // The name is checked before its value is looked for, so an unknown word at the end of the
        // line is reported as unknown and not as lacking a value. It also means that the last else
        // branch below can only be --run-ms.
        if (arg != "--module" && arg != "--hall" && arg != "--log-file" && arg != "--log-level" && arg != "--run-ms")
            return Refuse("unknown option " + arg);
        if (i + 1 >= argc) return Refuse(arg + " needs a value");
        // Steps over the value as well, so the loop goes on with the next option.
        const std::string value = argv[++i];
        unsigned long number = 0;
        if (arg == "--module") {
            options->modulePath = value;
        } else if (arg == "--hall") {
            options->hallFolder = value;
        } else if (arg == "--log-file") {
            options->logFile = value;
        } else if (arg == "--log-level") {
            if (!ParseNumber(value, &number) || (number != 10 && number != 20 && number != 30 && number != 40))
                return Refuse("--log-level takes 10, 20, 30 or 40, not \"" + value + "\"");
            options->logLevel = static_cast<int>(number);
        } else {
            if (!ParseNumber(value, &number))
                return Refuse("--run-ms takes a number of milliseconds, not \"" + value + "\"");
            options->runMilliseconds = static_cast<unsigned>(number);
        }
    }
    return true;
}

// Without --module: the module beside this program in its build folder (host/ and module/).
bool FindModule(Options* options) {
    // A path given with --module is not checked here; dlopen in main reports one that cannot be
    // loaded.
    if (!options->modulePath.empty()) return true;
    std::error_code error;
    // On Linux this link names the running program's file, so the search does not depend on the
    // current folder or on how the program was called. With the program at
    // /build/host/lumora-host, the two parent_path calls give /build and the candidate is
    // /build/module/libIdento.so. If the link cannot be read the candidate stays empty and the
    // message shows "?" in its place.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path candidate = error ? fs::path() : self.parent_path().parent_path() / "module" / kModuleFileName;
    if (!candidate.empty() && fs::is_regular_file(candidate, error)) {
        options->modulePath = candidate.string();
        return true;
    }
    return Refuse("no module beside this program (" + (candidate.empty() ? std::string("?") : candidate.string()) +
                  "); pass --module <path to " + kModuleFileName + ">");
}

// A hall folder the tour can run in: checked before anything is loaded.
bool CheckHallFolder(const std::string& folder) {
    std::error_code error;
    // fs::status follows symbolic links, so a link to a hall folder is accepted like the folder
    // itself.
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return Refuse("hall folder " + folder + " does not exist");
    if (!fs::is_directory(status)) return Refuse("hall folder " + folder + " is a file, not a folder");
    // These two files are demanded. Config/ClientData.ini is not among them, because
    // ReadConfiguration accepts its absence.
    for (const char* needed : {"Config/LoginData.ini", "Scenario/OwnPlayer.txt"}) {
        const fs::path path = fs::path(folder) / needed;
        if (!fs::exists(path, error))
            return Refuse("hall folder " + folder + " has no " + needed + " (copy host/sample-hall to start from)");
    }
    return true;
}

// The hall's texts are UTF-16, while the tour and printf take bytes; this gives them UTF-8.
std::string Narrow(const std::u16string& text) { return win::Utf16ToUtf8(text); }

// The ids the module may offer: its own range and the five ids outside it.
std::vector<uint32_t> CandidateClassIds() {
    std::vector<uint32_t> ids;
    // Both ends are included: 0x9001 to 0x9104 makes 260 ids, and with the five below main asks
    // for 265. The order here is also the order in which the verbose class list is printed.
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

// Returns false only for a file that is there but cannot be used, after saying why. A missing file
// returns true with present still false, which LoadConfiguration tells apart from a file that was
// read but is empty.
bool ReadConfiguration(const std::string& hallFolder, Configuration* config) {
    config->path = hallFolder + "/Config/ClientData.ini";
    const char* const path = config->path.c_str();
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    // The file is read by its C: path, so HallLibraries must have mapped the drive to the hall
    // folder first. The host path built above names the same file and is used for the messages and
    // the folder test. Reading stops at kMaxTextFileBytes, and size is what the message reports
    // for a longer file.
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
    // The search for a zero byte catches UTF-16 without a byte order mark, where an ASCII letter
    // takes two bytes: "A" is 41 00 or 00 41. Such a byte refuses the file wherever it stands.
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

// Hands the text to the hall's store and tells the tour which case applies. Lines that cannot be
// read do not stop the run: their number goes to stderr, for example "(1 line could not be read
// and was skipped)", and the tour goes on with the rest of the settings.
void LoadConfiguration(lumora::Hall& hall, const Configuration& config, tour::Tour& tour) {
    if (!config.present) {
        tour.Say("the configuration store is empty (no Config/ClientData.ini)");
        return;
    }
    const size_t bad = hall.Config().Load(config.text);
    if (bad) {
        std::fprintf(stderr, "lumora-host: configuration store loaded from %s (%zu %s skipped%s)\n",
                     config.path.c_str(), bad,
                     bad == 1 ? "line could not be read and was" : "lines could not be read and were",
                     config.validUtf8 ? "" : "; the file is not valid UTF-8");
    }
    tour.Say("the hall's settings come from Config/ClientData.ini");
}

// The hall writes per-user files into its folder, so the sample hall in the source tree is never
// run in place: a folder of its own is made for the run.
bool CopySampleHall(std::string* folder) {
    std::string name = (fs::temp_directory_path() / "lumora-hall-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder under that unused name, which is
    // why it is given the string's own writable buffer. Afterwards name holds the real path.
    if (!mkdtemp(name.data())) return Refuse("cannot make a temporary hall folder");
    std::error_code error;
    fs::copy(IDENTO_SAMPLE_HALL, name, fs::copy_options::recursive, error);
    if (error) {
        // A partly filled copy has to be removed here: main hands the folder to TemporaryHall only
        // after this function has succeeded, so nothing else would clean it up.
        fs::remove_all(name, error);
        return Refuse("cannot copy the sample hall: " + error.message());
    }
    *folder = name;
    return true;
}

// Removes the temporary copy of the sample hall however main returns.
struct TemporaryHall {
    // Set only for a copy made by CopySampleHall. While it is empty the destructor does nothing,
    // which is what keeps a folder given with --hall from being deleted; --keep-hall likewise has
    // no effect on such a folder.
    std::string folder;
    bool keep = false;
    ~TemporaryHall() {
        if (folder.empty()) return;
        if (keep) {
            std::printf("the hall folder is kept: %s\n", folder.c_str());
            return;
        }
        // The error code overload is used so that a failed removal cannot throw out of a
        // destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The hall's libraries, there before the module as on Windows, and gone after it.
struct HallLibraries {
    // Log output and levels are set before the module is loaded, so its first lines already follow
    // them. The C: drive points at the hall folder, so C:\Config\ClientData.ini is
    // Config/ClientData.ini below it, and files written to C: land there too. Main must have
    // settled hallFolder before constructing this.
    explicit HallLibraries(const Options& options) {
        kelmar2::Install();
        fennow2::Install();
        if (!options.logFile.empty()) fennow2::SetOutputFile(options.logFile);
        // Only --log-level changes the levels; naming a log file alone does not.
        if (options.logLevel < 50) fennow2::SetAllLevels(0, options.logLevel);
        tessaly2::RegisterClasses();
        ulvent::RegisterClasses();
        pindor::RegisterClasses();
        win::MapDrive(u'C', options.hallFolder);
        win::SetModuleFolder(u"C:\\");
        // Brivant.dll's XML parser and Quenby.dll's URL request; the social-space page answers
        // from the sample hall's reply file.
        brivant::Install();
        quenby::RegisterClasses();
        quenby::SetReplyFile(u"C:\\Scenario\\SocialSpace.xml");
    }
    // Undoes the last three set-up steps in reverse order. In main it runs after dlclose on a
    // normal finish, so these classes outlast the module's code.
    ~HallLibraries() {
        quenby::SetReplyFile(u"");
        quenby::UnregisterClasses();
        brivant::Uninstall();
    }
};

// Zero takes the plural form: Plural(1, "step", "steps") gives "1 step" and Plural(0, "step",
// "steps") gives "0 steps".
std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        Usage();
        return kExitBadInput;
    }
    if (!FindModule(&options)) return kExitBadInput;
    // Declared ahead of the libraries and everything else that may use the hall folder. Locals go
    // in reverse order, so the folder is removed after them, on the early returns as well.
    TemporaryHall temporary;
    if (options.hallFolder.empty()) {
        if (!CopySampleHall(&options.hallFolder)) return 1;
        temporary.folder = options.hallFolder;
        temporary.keep = options.keepHall;
    } else if (!CheckHallFolder(options.hallFolder)) {
        return kExitBadInput;
    }

    // The manual clock moves only when the pump finds nothing due before the next timer, so the
    // tour takes what the module takes and prints the same bytes every run.
    std::unique_ptr<tessaly2::ScopedManualClock> clock;
    // The fixed seed makes the random numbers repeat from run to run. The generator is declared
    // before the scope object that is given it, so it is still there when that scope ends. With
    // --real-time neither scope is made and the usual clock and random source stay in use.
    tessaly2::SeededRandom random(1);
    std::unique_ptr<tessaly2::ScopedRandomSource> randomScope;
    if (!options.realTime) {
        clock = std::make_unique<tessaly2::ScopedManualClock>();
        randomScope = std::make_unique<tessaly2::ScopedRandomSource>(random);
    }
    // Failures of helpers without an owner's logger go to the debugger output: show them.
    win::SetDebugOutputEcho(true);
    // Must come before ReadConfiguration, which needs the C: drive, and before dlopen, so that the
    // libraries are in place when the module's start-up code runs.
    HallLibraries libraries(options);
    Configuration config;
    if (!ReadConfiguration(options.hallFolder, &config)) return 1;

    // RTLD_NOW resolves the module's functions at once, so a missing one is reported here and not
    // in the middle of the tour. RTLD_LOCAL keeps its symbols from being used by libraries loaded
    // later.
    void* module = dlopen(options.modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "lumora-host: cannot load %s: %s\n", options.modulePath.c_str(), dlerror());
        return 1;
    }
    // The lookup goes by the plain name, so the module has to export it without C++ name mangling.
    // Every object of the module that the hall creates comes through this function.
    auto create = reinterpret_cast<CreateObjectFunction>(dlsym(module, "CreateObject"));
    if (!create) {
        std::fprintf(stderr, "lumora-host: %s exports no CreateObject\n", options.modulePath.c_str());
        dlclose(module);
        return 1;
    }

    // The tour's text goes to stdout through this callback, while this program's refusals and
    // errors go to stderr, so the two can be separated.
    tour::Tour tour([](const std::string& text) { std::fputs(text.c_str(), stdout); }, options.verbose);
    tour.Begin("start-up");
    tour.Say("the hall loads the module " + std::string(kModuleFileName) +
             (options.realTime ? " and runs on the real clock" : " and runs on the manual clock"));
    // These three live outside the block below because they decide the exit code after the hall
    // has gone.
    int leftovers = 0;
    bool refused = false;
    bool ready = false;
    {
        // The hall and all runs built on it live in this block, so they are destroyed at its end,
        // before dlclose. Anything that still holds an object of the module must stay inside:
        // releasing such an object runs module code, which is no longer there after dlclose.
        lumora::Hall hall;
        // The hall's resources: pictures, and the way to the string texts.
        gdi::CGDIResourceManager resources;
        // The hall is given a pointer to a local object, so it is set back to null before the
        // block ends.
        hall.Context().SetGDIResourceManager(&resources);
        // Every timer runs through the hall's delivery, as every other stimulus.
        tessaly2::TimerQueue::Instance().SetDelivery(
            [&hall](const std::function<void()>& task) { hall.Deliver(task); });
        // The plain entry serves for the class count below. Once the own-player area is installed
        // it is replaced by the area's wrapped entry, which still ends in the same CreateObject.
        hall.Context().SetModuleEntry([create](uint32_t classId) { return create(classId); });
        hall.Context().SetProtocolHandlerFactory(wendrop::GetProtocolHandlerFactory());
        hall.Context().SetStoreObjectFactory(pindor::GetStoreObjectFactory());
        // A command the hall runs is told inside the step that made it run, once: steps that
        // describe their own commands keep the hall quiet meanwhile.
        bool stepTellsCommands = false;
        // The observer reads stepTellsCommands anew for each command, so setting the flag in a
        // hook takes effect at once.
        hall.Commands().SetObserver([&](const lumora::ExecutedCommand& c) {
            if (!stepTellsCommands) tour.Say("hall: runs " + Narrow(c.printable));
        });
        LoadConfiguration(hall, config, tour);

        std::vector<uint32_t> offered;
        // Each id is tried in a delivery of its own and the object is released in that same
        // delivery, so no probe is still alive when the next one starts. A null result is no
        // problem; it just means that the module does not offer that id.
        for (uint32_t id : CandidateClassIds()) {
            hall.Deliver([&] {
                IObject* object = hall.Context().CreateObject(nullptr, u"Idento.dll", id);
                if (!object) return;
                offered.push_back(id);
                // Both numbers are printed so that a class that answers with another id than the
                // one asked for can be seen.
                if (tour.Verbose()) {
                    char line[96];
                    std::snprintf(line, sizeof line, "  class 0x%x created, answers class id 0x%x", id,
                                  object->GetClassID());
                    tour.Say(line);
                }
                hall.Context().ReleaseObject(object, 0);
            });
        }
        tour.Say("the module offers " + Plural(offered.size(), "class", "classes") +
                 (tour.Verbose() ? " of the " + std::to_string(CandidateClassIds().size()) + " ids asked" : ""));

        // The one wait function handed to the runs. It takes a time in milliseconds and a
        // condition, and since all runs share it they wait in the same way on either clock.
        const tour::Pump pump = tour::RunFor;
        // The own-player area: the main window and its services.
        hallui_host::HallUiHost area;
        std::string areaError;
        // A failed install does not end the program. It is recorded as a step that could not run,
        // which makes the exit code 1, and the hooks below test areaReady to leave out what needs
        // the main window.
        const bool areaReady = area.Install(hall, &areaError);
        if (!areaError.empty()) std::fprintf(stderr, "lumora-host: own-player area: %s\n", areaError.c_str());
        if (!areaReady) tour.CouldNotRun("the own-player area has no main window (UI/LumoraMainUI.kiv)");
        // Done after Install and before the runs below are built, so that module objects created
        // from here on pass through the area.
        hall.Context().SetModuleEntry(area.WrapEntry([create](uint32_t classId) { return create(classId); }));
        // The runs from here to detail are built before RunOwnPlayer starts anything, and the
        // hooks capture them by reference. Their destructors run in reverse order, while the hall
        // still exists.
        viptip_host::VipTipRun vipTip(hall);
        viptip_host::VipTipControllerRun gameTips(hall, u"C:\\Download");
        strip_host::StripRun strip(hall);
        detail_host::SelfPanelRun selfPanel(hall);
        card_host::CardRun briefCard(hall);
        detail_host::OthersPanelRun others(hall);
        // From here on the hall answers "lumora://selfsetting:N" through the module's setting-page
        // manager.
        settings_host::SettingPagesRun settingPages(hall);
        facepanel_host::FacePanelRun facePanel(hall);
        // Uses the same C:\Download as gameTips, which through the drive mapping is the Download
        // folder of the hall folder.
        dldecomp::CDownloadAndDecompressHelper downloads(u"C:\\Download");
        // The hall is given the address of a local object, so the registration has to be taken
        // back before this block ends; that is done after RunOwnPlayer returns.
        hall.Objects().RegisterGlobalObject(kDownloadAndDecompressHelperId, &downloads);

        // The social servers are in the base data and every social handler class is there before
        // the own player starts; once the manager has started the hall makes the module's social
        // root, whose handler host connects at once.
        link_host::SocialLinkRun social(hall);
        socialroot_host::SocialRootRun root(hall);
        relationship_host::RelationshipRun relationships(hall);
        crossquery_host::CrossQueryRun crossQuery;
        invite_host::InviteRun invitations(hall);
        // The tip window's controls are there before the message pipeline that shows the tip.
        sysmsg_host::TipMessageRun tipMessages(hall);
        sysmsg_host::VipTipMessageRun vipTipMessages(hall);
        sysmsg_host::ComUserTipMessageRun userTipMessages(hall);
        sysmsg_host::OfflineTipRun offlineTips(hall);
        sysmsg_host::SystemMessageRun systemMessages(hall);
        // A running client of the sample game, there before the play-time-limit notice names its room.
        sysmsg_host::PlayTimeLimitRun playTimeLimit(hall);
        notice_host::WebGameNoticeRun notices(hall);
        tempchat_host::TempChatRun tempChat(hall);
        quickgame_host::QuickGameRun quickGame(hall);
        mission_host::MissionRun missions(hall);
        lockedcurrency_host::LockedCurrencyRun locked(hall);
        recent_host::RecentPlaymatesRun recent(hall);
        // The hall's game directory and game information, from the sample hall, for the whole tour.
        gameproxy_host::GameProxyRun gameList(hall);
        panel_host::PanelRun panel(hall);
        socialtips_host::SocialTipsRun socialTips(hall);
        detail_host::DetailLogicRun detail(hall);
        // The hooks place the runs around the own player's life: prepare, start, play, stop. They
        // refer to locals of this block, which is sound because RunOwnPlayer is called inside it.
        ownplayer_host::Hooks hooks;
        hooks.beforeStart = [&](hallsvc::COwnPlayerServices& services) {
            // The handler classes are registered first, then the runs that serve them are
            // prepared, all ahead of the start of the own player.
            wendrop::RegisterSocialHandlers();
            social.Prepare(services);
            relationships.Prepare();
            // The hall's tray icon and boxes, before the social root's tip manager starts.
            socialTips.Prepare();
        };
        hooks.afterStart = [&](hallsvc::COwnPlayerServices& services) {
            ISNSSystem* sns = nullptr;
            // The root is created inside a delivery, as the other work on the hall is. The next
            // line reads sns, so this relies on Deliver having run the task by the time it
            // returns.
            hall.Deliver([&] { sns = root.Start(); });
            // Without a social root the runs below have nothing to attach to and are left
            // unstarted; the own player carries on.
            if (!sns) return;
            social.Attach(sns->GetQuilletProtocolHandlerHost());
            crossQuery.Start(sns->GetSNSCrossQuery());
            // The message pipeline, before the sources of its messages.
            offlineTips.Start(area.MainView());
            systemMessages.Start(area.MainView());
            // Comes after systemMessages.Start because it takes that run's manager. The same 1001
            // is passed again to PlayTip, PlayMissions and PlayGameTips later in the tour.
            notices.Start(services, systemMessages.Manager(), 1001);
        };
        hooks.onReady = [&](const ownplayer_host::RunResult& own) {
            // The VIP and common user tips that came before the own player was ready show now;
            // they close before the area's steps, whose windows they would stand beside.
            tour.Begin("VIP tip message");
            vipTipMessages.Play(2000, pump);
            tour.Begin("common user tip");
            userTipMessages.Play(2000, pump);
            tour.Begin("own-player area");
            // Stored now because the own game list step reads it back through tour.OwnUin().
            tour.SetOwnUin(own.uin);
            tour.Say("own player ready:\n" + own.description);
            // Only the rest of this hook is skipped; the social steps of whileReady still play
            // without the main window.
            if (!areaReady) return;
            tour.Say("the own-player area shows:\n" + area.Transcript());
            // Both scripted parts below put the commands into the text they return. The argument
            // of Say is worked out before Say prints, so without the flag the hall's own lines
            // would also appear, above the heading they belong to.
            stepTellsCommands = true;
            tour.Say("the player hovers and clicks:\n" +
                     area.ScriptedHoverAndClick([&](uint32_t ms) { pump(ms, [] { return false; }); }));
            tour.Say("the own-player strip shows:\n" + strip.Describe(area.MainView()));
            tour.Say("the player hovers and clicks the strip:\n" +
                     strip.ScriptedHoverAndClick(area.MainView(), 300, pump));
            stepTellsCommands = false;
        };
        // Plays the tour proper. The order matters: runs are attached or started before they are
        // played, and several steps use what an earlier one has set up. Each tour.Begin opens the
        // step under which the following lines and problems are told.
        hooks.whileReady = [&](hallsvc::COwnPlayerServices&) {
            // The objects are looked up one through the other, each only if the one before is
            // there. If the root did not start, the steps below are handed null pointers in their
            // place.
            ISNSSystem* sns = root.Root();
            IQuilletProtocolHandlerHost* host = root.Host();
            ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
            ISNSRelationshipManager* manager = query ? query->GetRelationshipManager() : nullptr;
            tour.Begin("social link");
            // The relationship run gets its manager before the wait for the login, so it is
            // already in place when the login is through.
            relationships.Start(manager);
            social.WaitForLogin(pump);
            tour.Begin("friends and groups");
            relationships.WaitForGroups(3000, pump);
            // The championship room is taken before its notice comes, later in the tour.
            locked.Attach(sns ? sns->GetUnLockBeanProxy() : nullptr,
                          sns ? sns->GetChampionShipInfoAdapterProxy() : nullptr);
            invitations.Attach(crossQuery.Object(), host);
            tour.Begin("requests and invitations");
            relationships.WaitForFriendRequest(4000, pump);
            notices.WaitForMessage(3000, pump);
            notices.PlayTip(3000, pump, 1001);
            invitations.WaitForInvitation(4000, pump);
            socialTips.Play(pump);
            tour.Begin("friends online and ranks");
            crossQuery.WaitForPresenceAndRank(5000, pump);
            social.WaitForBeats(2100, pump);
            tour.Begin("chats and quick games");
            // Uses the relationship manager found at the top of this hook. Both chats are opened
            // before the limit is read, and 20002 is used again by the quick-game look-up and the
            // others' profile.
            tempChat.Attach(sns ? sns->GetTelluTempCommunicateManager() : nullptr, manager);
            tempChat.OpenChat(20001, 3000, pump);
            tempChat.OpenChat(20002, 3000, pump);
            tempChat.ReadLimit(2000, pump);
            quickGame.Start(host, sns ? sns->GetQuickGameQuery() : nullptr);
            quickGame.LookUpAndFetch(1057, 20002, 3000, pump);
            tour.Begin("missions and currency");
            // Start supplies the proxy and the handler host that the mission steps work with, so
            // it precedes them, and StartFeed in turn precedes PlayFeed.
            missions.Start(sns ? sns->GetMissionSystemProxy() : nullptr, host);
            missions.PlayMissions(1001, 3000, pump);
            missions.StartFeed();
            missions.PlayFeed(10001, 77, 3000, pump);
            locked.Play(6000, pump);
            social.WaitForDropAndReconnect(8000, pump);
            tour.Begin("recent playmates");
            recent.Start(1000, pump);
            recent.PlayGame();
            tour.Begin("own game list");
            gameList.Run(sns, tour.OwnUin(), 20003, 2, 1);
            tour.Begin("social main panel");
            // The playmate menu, ranking chooser, picker and closing steps all act on the open
            // panel, so they are skipped together when it does not open. The tour then goes on
            // with the hall messages.
            if (panel.Open(sns)) {
                panel.RestOnGameArea(20001, 2000, pump);
                tour.Begin("playmate menu");
                panel.RightClickAndRemind(20001);
                tour.Begin("ranking chooser");
                panel.PickRanking(2);
                tour.Begin("messenger-friends picker");
                panel.OpenPicker(u"Mira", 3000, pump);
                tour.Begin("closing the panel");
                panel.CloseShowAgainAndSettings(sns);
            }
            tour.Begin("hall messages and room tips");
            systemMessages.PlayHallMessages(5000, pump);
            tour.Begin("own profile lists");
            detail.Run(2000, pump);
            // Everything above works without the main window; the steps from here on are left out
            // when the area could not be installed. A new step that needs area.MainView() belongs
            // below this line.
            if (!areaReady) return;
            tour.Begin("VIP and level tips");
            vipTip.Show(area.MainView(), u"Box_Idento", 2000, pump);
            gameTips.PlayGameTips(area.MainView(), 1001, 2000, pump);
            tour.Begin("own profile window");
            selfPanel.Run(u"2", 3000, pump);
            tour.Begin("tip message");
            tipMessages.Play(3000, pump);
            tour.Begin("play-time limit");
            playTimeLimit.Play(15000, pump);
            tour.Begin("player card");
            briefCard.Run(1200, 100, pump);
            tour.Begin("others' profile");
            others.Run(detail_host::OthersPanelRun::SampleProfile(20002), 300, 3000, pump);
            tour.Begin("setting pages");
            settingPages.Run(3000, pump);
            tour.Begin("face picker");
            // The face picker is opened by a click on a link of the own panel from the
            // setting-pages step, passed in as a callback so that facePanel decides when to click.
            // That is why settingPages.Finish() comes only after this call.
            facePanel.Run([&] { (void)settingPages.ClickOwnPanelLink(u"HyperLink_ChangeFace"); }, 3000, pump);
            settingPages.Finish();
            tour.Begin("offline and bubble tips");
            offlineTips.Play(12000, pump);
            systemMessages.TellCentre();
            tour.Begin("shut-down");
        };
        // Takes the runs down before the social root. Many of them were given objects obtained
        // through the root, such as the cross query and the mission proxy, so they must let go
        // while it still exists.
        hooks.afterStop = [&](hallsvc::COwnPlayerServices& services) {
            vipTip.Stop();
            recent.Stop();
            locked.Stop();
            missions.Stop();
            quickGame.Stop();
            tempChat.Stop();
            notices.Quit();
            notices.Stop();
            systemMessages.Stop();
            offlineTips.Stop();
            // The download centre goes after the message pipeline, whose tip windows listen to it.
            gameTips.Stop();
            invitations.Detach();
            crossQuery.Stop();
            relationships.Stop();
            social.Stop(services);
            // Stopped inside a delivery, as it was started. It comes after the Stop and Detach
            // calls above and before panel.Stop(), which counts on the panel having gone already.
            hall.Deliver([&] { root.Stop(); });
            panel.Stop();  // the panel went with the root
            socialTips.Stop();
        };
        // The whole tour happens inside this call, through the hooks. When it returns, refused and
        // ready tell three cases apart: refused ends in exit code 1 without a summary, neither one
        // set is recorded as a step that could not run, and ready leads on to the summary.
        ownplayer_host::RunResult own = ownplayer_host::RunOwnPlayer(hall, options.hallFolder, 5000, pump, hooks);
        if (!own.error.empty()) std::fprintf(stderr, "lumora-host: own player: %s\n", own.error.c_str());
        refused = own.refused;
        ready = own.ready;
        if (!refused && !ready) tour.CouldNotRun("the own player was not ready in time (Scenario/OwnPlayer.txt)");
        // The helper is a local of this block, so its address must not stay registered beyond it.
        hall.Objects().UnregisterGlobalObject(kDownloadAndDecompressHelperId);
        area.Uninstall();

        if (options.runMilliseconds) {
            tour.Say("the hall keeps running for " + std::to_string(options.runMilliseconds) + " ms");
            // The empty condition gives the wait no event to end on, so the hall runs for the time
            // asked.
            tour::RunFor(options.runMilliseconds, {});
        }
        // Read before ReleaseLeftovers, which lets go of the very objects listed here. Each one is
        // named in the tour, and the count alone is enough to make the exit code 1.
        for (auto& leftover : hall.Leftovers()) {
            tour.Say("left behind: " + Narrow(leftover));
            ++leftovers;
        }
        hall.Context().ReleaseLeftovers();
        // Cleared after the leftovers are released, so the resources are still there while those
        // objects go.
        hall.Context().SetGDIResourceManager(nullptr);
        // The timer queue is a single instance that outlives this block, and its delivery captures
        // the hall by reference. Left in place, it would call into a destroyed hall.
        tessaly2::TimerQueue::Instance().SetDelivery(nullptr);
    }
    // The collected log lines are printed in one piece after the tour, so they do not break up its
    // text. With --log-file they are not repeated here.
    for (auto& line : fennow2::Lines())
        if (options.logFile.empty())
            std::printf("log %d [%s] %s\n", line.level, Narrow(line.category).c_str(), Narrow(line.text).c_str());
    // Possible only now that the block has ended and the hall, its runs and their references to
    // module objects are gone.
    dlclose(module);

    // The temporary hall folder is still removed on this path, by the destructor of temporary.
    if (refused) return 1;
    const size_t problems = tour.Problems().size();
    tour.Begin("summary");
    // With two problems the line ends in "played, 2 steps could not run:" and the loop below lists
    // them; with none it ends after "played".
    tour.Say(Plural(tour.StepsPlayed(), "step", "steps") + " played" +
             (problems ? ", " + Plural(problems, "step", "steps") + " could not run:" : ""));
    for (const std::string& problem : tour.Problems()) tour.Say("  " + problem);
    if (leftovers) tour.Say(Plural(static_cast<size_t>(leftovers), "object", "objects") + " left behind");
    // Both conditions must hold: a step that could not run or a single object left behind turns
    // the result into exit code 1. With one problem and no leftovers the last line reads "stopped:
    // 1 step could not run".
    const bool clean = !problems && !leftovers;
    tour.Say(clean ? "shut down cleanly"
                   : "stopped: " + Plural(problems, "step", "steps") + " could not run" +
                         (leftovers ? ", objects left behind" : ""));
    return clean ? 0 : 1;
}
