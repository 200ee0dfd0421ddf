// Input: the configuration (below), then at most sixteen steps, each an op byte modulo 8 and its
// operands: a hall VIP or annual-fee tip (a byte: bit 0 no anchor), a game's VIP or annual-fee
// tip (x, y words, a game word), a download's end (a task byte: one of the tasks asked for, or a
// raw id when bit 7 is set; a status byte; the centre's answer for the task's path and what a
// finishing download the controller waits for wrote at the task's file, a byte each, and a text
// when fuzzed), the hall hiding its windows or a refresh or reposition (a byte), a new start of
// the controller (a byte: bit 0 a new object), a new configuration.
// A configuration is two choices, a byte each, for [VipTipFileDownload] "filename" and the last
// part of "downloadURL": plain, upper-case, a device name, a trailing dot or blank, a parent step,
// a folder, a built-in layout's name, a name not ending in .kiv, a layout already there, none, or
// fuzzed units (a length byte and units).
// The real controller, with the test support's tip windows recording what they are given, over
// the stand-in download centre that holds its tasks until the input ends them. After each step:
// a window is given the built-in layout or one that loads, and the game's frame on the game road;
// a download is asked only for one plain .kiv name of the hall's UI folder and never for a
// built-in layout; no file the controller did not ask to download is removed or changed; no more
// requests wait than downloads were asked. At the end the controller goes and everything is
// given back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/FuzzHall.h"
#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/winfile/NoCase.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/viptip/CAnnualFeeTipUIController.h"
#include "profilepanels/viptip/CVipTipController.h"
#include "profilepanels/viptip/CVipTipUIController.h"
#include "profilepanels/viptip/testing/FakeGameVipTipManager.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr char16_t kBuiltIn[] = u"C:\\Lumora\\UI\\hallVipTip.kiv";
constexpr char16_t kGameFrame[] = u"C:\\Lumora\\UI\\gameviptip.kiv";
constexpr char16_t kUiFolder[] = u"C:\\Lumora\\UI\\";
constexpr int32_t kClickSource = 6;
constexpr char kLoadingLayout[] = R"(<kiv><view name="Controll_Vip_Tip" width="260" height="200"/>)"
                                  R"(<view name="Controll_AnnualFee_Tip" width="240" height="64"/></kiv>)";

constexpr char kHallLayout[] = R"(<kiv><view name="Hall" width="800" height="600">
    <box name="Box_Idento" x="10" y="5" width="100" height="20"/></view></kiv>)";

// Files nobody asks to download: each must stay as it is.
const std::pair<const char*, const char*> kKept[] = {
    {"Lumora/UI/hallVipTip.kiv", kLoadingLayout},
    {"Lumora/UI/gameviptip.kiv", R"(<kiv><view name="GameFrame" width="300" height="100"/></kiv>)"},
    {"Lumora/UI/present.kiv", kLoadingLayout},
    {"Lumora/UI/broken.kiv", "<kiv/>"},
    {"Lumora/keep.kiv", kLoadingLayout},
    {"Lumora/Config.ini", "[Setting]\r\nkept=1\r\n"},
};

const char16_t* const kNames[] = {u"spring.kiv",
                                  u"SPRING.KIV",
                                  u"CON.kiv",
                                  u"nul.txt.kiv",
                                  u"spring.kiv.",
                                  u"spring.kiv ",
                                  u"..\\keep.kiv",
                                  u"../keep.kiv",
                                  u"sub\\spring.kiv",
                                  u"hallVipTip.kiv",
                                  u"GAMEVIPTIP.kiv",
                                  u"spring.xml",
                                  u"present.kiv",
                                  u"broken.kiv",
                                  u"C:\\Lumora\\keep.kiv",
                                  u""};

// The windows' calls that matter here: the layouts each initialisation was given.
struct Init {
    bool game;
    std::u16string frame;
    std::u16string tip;
};
std::vector<Init>& Inits() {
    static std::vector<Init> inits;
    return inits;
}

template <uint32_t Id, class I>
class RecordingWindow : public ILogicObjectImpl<Id, 1, RecordingWindow<Id, I>, I> {
public:
    int32_t Initialize(KIV::IBubbleTipManager*, const char16_t* frame, const char16_t* tip, int32_t) override {
        Inits().push_back({false, frame ? frame : u"", tip ? tip : u""});
        return 1;
    }
    void Uninitialize() override {}
    int32_t ShowUnder(boost::shared_ptr<KIV::IControl>) override { return 1; }
    void Reposition() override {}
    int32_t ShowAt(int32_t, int32_t, int32_t) override {
        if (!Inits().empty()) Inits().back().game = true;
        return 1;
    }
    int32_t ShowTipView(int32_t) override { return 1; }
    int32_t OnRegister() override { return 1; }
};
class RecordingVipTip final : public RecordingWindow<kVipTipUIControllerClassId, IVipTipUIController> {
public:
    HWND SetOwnerWindow(HWND owner) override { return owner; }
    void Refresh() override {}
    void RefreshIconBar() override {}
};
using RecordingAnnualFeeTip = RecordingWindow<kAnnualFeeTipUIControllerClassId, IAnnualFeeTipUIController>;

struct Stage {
    Stage() {
        auto& hall = fuzzsupport::FuzzHall::Get();
        hall.Register<CVipTipController>(kVipTipControllerClassId);
        hall.Register<RecordingVipTip>(kVipTipUIControllerClassId);
        hall.Register<RecordingAnnualFeeTip>(kAnnualFeeTipUIControllerClassId);
        hall.Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
    }
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    kiv::CRootViewLoader loader;
    FakeGameVipTipManager gameTips;
    std::unique_ptr<dlcentre::CDownloadCenter> centre;  // a new one for each input
};

std::string Narrow8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string FileBytes(Stage& stage, const std::string& relative) {
    std::ifstream in(stage.drive.Host(relative), std::ios::binary);
    if (!in) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Units of one configuration line: no line breaks or NULs, which the file has no way to carry.
std::u16string Choice(FuzzInput& in) {
    const uint8_t pick = in.Byte();
    if (pick < std::size(kNames) * 15) return kNames[pick % std::size(kNames)];
    std::u16string text = in.Text();
    for (char16_t& c : text)
        if (c == 0 || c == u'\r' || c == u'\n') c = u'_';
    return text;
}

void Configure(FuzzInput& in) {
    const std::u16string name = Choice(in);
    const std::u16string last = Choice(in);
    auto& config = fuzzsupport::FuzzHall::Get().Hall().Config();
    config.Clear();
    config.Load(u"[VipTipFileDownload]\r\nfilename=" + name + u"\r\ndownloadURL=http://dl.example/ui/" + last +
                u"\r\n");
}

// A layout both windows load: the built-in one, or one that loads now.
bool Loads(Stage& stage, const std::u16string& path) {
    if (path == kBuiltIn) return true;
    for (const char16_t* view : {CVipTipUIController::kTipViewName, CAnnualFeeTipUIController::kTipViewName}) {
        boost::shared_ptr<KIV::IControl> loaded;
        if (stage.loader.LoadSubView(path.c_str(), nullptr, loaded, 1, view, nullptr) != 1 || !loaded) return false;
    }
    return true;
}

// One plain .kiv name of the UI folder that is no device and no built-in layout.
bool IsPlainUiLayout(const std::u16string& path) {
    const std::u16string_view folder(kUiFolder);
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    const std::u16string name = path.substr(folder.size());
    for (char16_t c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
              c == u'-' || c == u'.'))
            return false;
    if (name.size() < 5 || !win::EqualsNoCase(name.substr(name.size() - 4), u".kiv")) return false;
    if (win::EqualsNoCase(name, u"hallVipTip.kiv") || win::EqualsNoCase(name, u"gameviptip.kiv")) return false;
    const std::u16string stem = name.substr(0, name.find(u'.'));
    for (const char16_t* device : {u"CON", u"PRN", u"AUX", u"NUL"})
        if (win::EqualsNoCase(stem, device)) return false;
    if (stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9')
        for (const char16_t* device : {u"COM", u"LPT"})
            if (win::EqualsNoCase(stem.substr(0, 3), device)) return false;
    return name.back() != u'.' && name.back() != u' ';
}

void CheckStep(Stage& stage, CVipTipController* controller, size_t& checkedInits) {
    for (; checkedInits < Inits().size(); ++checkedInits) {
        const Init& init = Inits()[checkedInits];
        Check(Loads(stage, init.tip), "a window was given a layout that does not load");
        if (init.game)
            Check(init.frame == kGameFrame, "a game's tip without the game's frame");
        else
            Check(init.frame == init.tip, "a hall tip framed by another layout");
    }
    size_t accepted = 0;
    for (const dlcentre::CDownloadCenter::Task& task : stage.centre->Tasks()) {
        Check(IsPlainUiLayout(task.localPath), "a download asked outside one plain layout name of the UI folder");
        if (task.id != 0) ++accepted;
    }
    for (const auto& [relative, bytes] : kKept) {
        std::u16string path = u"C:\\";
        for (const char* c = relative; *c; ++c) path.push_back(*c == '/' ? u'\\' : static_cast<char16_t>(*c));
        bool asked = false;
        for (const dlcentre::CDownloadCenter::Task& task : stage.centre->Tasks())
            asked = asked || win::EqualsNoCase(task.localPath, path);
        if (!asked)
            Check(FileBytes(stage, relative) == bytes, "a file nobody asked to download was removed or changed");
    }
    if (controller) Check(controller->PendingForTesting().size() <= accepted, "more requests wait than downloads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    auto& objects = hall.Hall().Objects();
    // What earlier inputs downloaded or removed is gone: each input starts from the same folder.
    std::filesystem::remove_all(stage.drive.Host("Lumora"));
    stage.drive.PutFile("Lumora/UI/Hall.kiv", kHallLayout);
    for (const auto& [relative, bytes] : kKept) stage.drive.PutFile(relative, bytes);
    stage.centre = std::make_unique<dlcentre::CDownloadCenter>(u"C:\\Download");
    stage.centre->SetHoldTasks(true);
    objects.RegisterGlobalObject(kDownloadCenterId, stage.centre.get());
    Inits().clear();
    size_t checkedInits = 0;

    FuzzInput in(data, size);
    Configure(in);
    boost::shared_ptr<KIV::IRootView> root = stage.loader.LoadRootView(u"UI\\Hall.kiv", nullptr, 0, 0);
    Check(root != nullptr, "the hall's view did not load");
    (void)root->CreateViewWindow(nullptr);
    boost::shared_ptr<KIV::IControl> anchor = root->FindControlRef(u"Box_Idento");

    CVipTipController* controller = nullptr;
    const auto make = [&] {
        controller = hall.Create<CVipTipController>(kVipTipControllerClassId);
        Check(controller && controller->Initialize(root.get(), kClickSource, &stage.gameTips) == 1,
              "the controller did not start");
    };
    const auto drop = [&] {
        hall.Deliver([&] { controller->Uninitialize(); });
        hall.Release(controller);
        controller = nullptr;
    };
    make();

    for (int step = 0; step < 16 && !in.Empty(); ++step) {
        const uint8_t op = in.Byte() % 8;
        switch (op) {
            case 0:
            case 1: {
                const bool none = in.Byte() & 1;
                hall.Deliver([&] {
                    const boost::shared_ptr<KIV::IControl> at = none ? nullptr : anchor;
                    (void)(op == 0 ? controller->ShowVipTip(at) : controller->ShowAnnualFeeTip(at));
                });
                break;
            }
            case 2:
            case 3: {
                const int32_t x = static_cast<int16_t>(in.U16());
                const int32_t y = static_cast<int16_t>(in.U16());
                const uint16_t word = in.U16();
                const uint32_t game = word == 0xffff ? 0xffffffffu : word;
                hall.Deliver([&] {
                    stage.gameTips.producer.Fire(
                        op == 2 ? &IGameVipTipManagerEvent::OnShowVipTip : &IGameVipTipManagerEvent::OnShowAnnualFeeTip,
                        x, y, game);
                });
                break;
            }
            case 4: {
                const uint8_t pick = in.Byte();
                const auto& tasks = stage.centre->Tasks();
                const dlcentre::CDownloadCenter::Task* task =
                    !(pick & 0x80) && !tasks.empty() ? &tasks[pick % tasks.size()] : nullptr;
                const int32_t id = task ? task->id : pick & 0x7f;
                const uint8_t statusByte = in.Byte();
                const int32_t statuses[] = {5, 4, 3, 0};
                const int32_t status = statusByte < 0xf0 ? statuses[statusByte % 4] : statusByte;
                const uint8_t answer = in.Byte() % 8;
                const std::u16string asked = task ? task->localPath : u"C:\\Lumora\\UI\\spring.kiv";
                const std::u16string fuzzed = answer == 7 ? in.Text() : u"";
                switch (answer) {
                    case 0:  // the path asked for
                        if (task) stage.centre->SetTaskFilePath(id, asked);
                        break;
                    case 1:
                        stage.centre->SetTaskFilePath(id, std::nullopt);
                        break;
                    case 2:
                        stage.centre->SetTaskFilePath(id, u"");
                        break;
                    case 3:
                        stage.centre->SetTaskFilePath(id, u"C:\\Lumora\\Config.ini");
                        break;
                    case 4:
                        stage.centre->SetTaskFilePath(id, u"C:\\Lumora\\UI\\broken.kiv");
                        break;
                    case 5:
                        stage.centre->SetTaskFilePath(id, u"C:\\Lumora\\keep.kiv");
                        break;
                    case 6:
                        stage.centre->SetTaskFilePath(id, u"c:\\lumora\\ui\\HALLVIPTIP.KIV");
                        break;
                    default:
                        stage.centre->SetTaskFilePath(id, fuzzed);
                        break;
                }
                const uint8_t written = in.Byte() % 4;
                // The centre writes a task's file once, as it finishes it, where it says it did; only a
                // download the controller waits for does (one it stopped waiting for, one that fails
                // part-way or one that writes elsewhere than it says would change a layout already
                // taken, which is checked when it is taken).
                const bool writes = task && answer == 0 && status == IDownloadCenter::kTaskFinished &&
                                    task->status == 0 && controller->PendingForTesting().count(id) != 0;
                if (writes && IsPlainUiLayout(asked) && written != 3) {
                    const std::string relative = "Lumora/UI/" + Narrow8(asked.substr(std::size(kUiFolder) - 1));
                    stage.drive.PutFile(relative, written == 0   ? std::string(kLoadingLayout)
                                                  : written == 1 ? std::string("<kiv/>")
                                                                 : std::string("\xff\xfe<kiv"));
                }
                hall.Deliver([&] { stage.centre->Report(id, status); });
                break;
            }
            case 5: {
                const uint8_t what = in.Byte() % 5;
                hall.Deliver([&] {
                    if (what == 0)
                        hall.Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide);
                    else if (what == 1)
                        controller->RefreshVipTip();
                    else if (what == 2)
                        controller->RepositionTips();
                    else
                        stage.gameTips.producer.Fire(what == 3 ? &IGameVipTipManagerEvent::OnHideVipTip
                                                               : &IGameVipTipManagerEvent::OnHideAnnualFeeTip,
                                                     0u);
                });
                break;
            }
            case 6: {
                const bool fresh = in.Byte() & 1;
                if (fresh) {
                    drop();
                    make();
                } else {
                    hall.Deliver([&] {
                        controller->Uninitialize();
                        (void)controller->Initialize(root.get(), kClickSource, &stage.gameTips);
                    });
                }
                break;
            }
            default:
                Configure(in);
                break;
        }
        CheckStep(stage, controller, checkedInits);
    }

    drop();
    Check(stage.centre->SinkCount() == 0, "the controller stayed on the download centre");
    Check(stage.gameTips.producer.SinkCount() == 0, "the controller stayed on the game tips");
    objects.UnregisterGlobalObject(kDownloadCenterId);
    stage.centre.reset();
    anchor.reset();
    root.reset();
    stage.clock->Advance(0);
    Check(kiv::LiveRootViewCount() == 0, "a root view was left behind");
    hall.CheckNothingLeft();
    return 0;
}
