/*
 * Runs the controller against a layout loader, a download centre and a hall view set up on a
 * temporary drive, with both tip windows replaced by fakes. The fakes write each noted call as a
 * line into one shared list, so a test compares the exact order of calls across both windows.
 * Downloads are held until a test reports a status by hand, which lets it look at parked requests
 * before and after their task ends. Make builds a fresh controller and stands for a new start of
 * the hall.
 */
#include "profilepanels/viptip/CVipTipController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/viptip/testing/FakeGameVipTipManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The hall folder is C:\Lumora here, so files put on the drive under "Lumora/UI/" are the ones the
// controller finds in its "UI" folder.
constexpr char16_t kBuiltIn[] = u"C:\\Lumora\\UI\\hallVipTip.kiv";
constexpr char16_t kGameFrame[] = u"C:\\Lumora\\UI\\gameviptip.kiv";
// Init() below spells this value out as " 6" at the end of its line, so the two must change
// together.
constexpr int32_t kClickSource = 6;
// The least layout both tip windows load; one without their views, or no layout at all, does not.
constexpr char kLoadingLayout[] = R"(<kiv><view name="Controll_Vip_Tip" width="260" height="200"/>)"
                                  R"(<view name="Controll_AnnualFee_Tip" width="240" height="64"/></kiv>)";

// Building a std::string from a null pointer is undefined, so null gets a visible marker of its
// own.
std::string Text(const char16_t* text) { return text ? Narrow(text) : "(null)"; }

// What the fake windows were asked, one line per call: "vip init <frame> <tip> 6", "annual at 1,2,42".
struct WindowCalls {
    // Static, because the controller creates the windows through the module registry and a test
    // holds no pointer to them. The values outlive a test, so SetUp resets them.
    static inline std::vector<std::string> calls;
    static inline int32_t initAnswer = 1;
    static inline int32_t showAnswer = 1;
};

// One body serves both windows; the class id picks the "vip" or "annual" prefix that keeps their
// lines apart in the shared list.
template <uint32_t Id, class I>
class FakeTipWindowBase : public ILogicObjectImpl<Id, 1, FakeTipWindowBase<Id, I>, I> {
protected:
    static const char* Name() { return Id == kVipTipUIControllerClassId ? "vip" : "annual"; }
    static void Note(const std::string& line) { WindowCalls::calls.push_back(std::string(Name()) + " " + line); }

public:
    int32_t Initialize(KIV::IBubbleTipManager* manager, const char16_t* frame, const char16_t* tip,
                       int32_t clickSource) override {
        // Noted before the answer is given, so a refused Initialize shows up in the list too. A
        // missing manager adds a suffix, which makes any exact comparison fail.
        Note("init " + Text(frame) + " " + Text(tip) + " " + std::to_string(clickSource) +
             (manager ? "" : " (no manager)"));
        return WindowCalls::initAnswer;
    }
    void Uninitialize() override { Note("uninit"); }
    int32_t ShowUnder(boost::shared_ptr<KIV::IControl> anchor) override {
        Note("under " + Text(anchor ? anchor->GetName() : nullptr));
        return WindowCalls::showAnswer;
    }
    void Reposition() override { Note("reposition"); }
    int32_t ShowAt(int32_t x, int32_t y, int32_t gameId) override {
        Note("at " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(gameId));
        return WindowCalls::showAnswer;
    }
    int32_t ShowTipView(int32_t flag) override {
        Note("view " + std::to_string(flag));
        return 1;
    }
    // Together with "uninit" this line shows that a window is uninitialised before it is
    // destroyed.
    ~FakeTipWindowBase() override { Note("released"); }
};

// Adds the methods that only the VIP window's interface has.
class FakeVipTipWindow final : public FakeTipWindowBase<kVipTipUIControllerClassId, IVipTipUIController> {
public:
    HWND SetOwnerWindow(HWND owner) override {
        // Notes only whether there is an owner, since the value of a window handle is not
        // predictable.
        Note(owner ? "owner set" : "owner none");
        return owner;
    }
    void Refresh() override { Note("refresh"); }
    void RefreshIconBar() override {}
};
using FakeAnnualFeeTipWindow = FakeTipWindowBase<kAnnualFeeTipUIControllerClassId, IAnnualFeeTipUIController>;

// A root view whose tip host the test chooses (none by default).
class RootViewWithoutTips final : public testkit::FakeRootView {};

class VipTipControllerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        WindowCalls::calls.clear();
        WindowCalls::initAnswer = WindowCalls::showAnswer = 1;
        // The real controller and the two fakes are registered under the ids the code asks for, so
        // the controller's own creation path runs unchanged and receives the fakes.
        RegisterModuleClass<CVipTipController>(kVipTipControllerClassId);
        RegisterModuleClass<FakeVipTipWindow>(kVipTipUIControllerClassId);
        RegisterModuleClass<FakeAnnualFeeTipWindow>(kAnnualFeeTipUIControllerClassId);
        drive.PutFile("Lumora/UI/Hall.kiv", R"(<kiv><view name="Hall" width="800" height="600">
            <box name="Box_Idento" x="10" y="5" width="100" height="20"/></view></kiv>)");
        // Needed for the tests of layouts that do not load: without a registered loader
        // LayoutLoads answers true for every file.
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kDownloadCenterId, &centre);
        hall = loader.LoadRootView(u"UI\\Hall.kiv", nullptr, 0, 0);
        (void)hall->CreateViewWindow(nullptr);
        // Held tasks do not run by themselves, so a request stays parked until the test calls
        // Report.
        centre.SetHoldTasks(true);
        EnableLogging();
    }
    void TearDown() override {
        // The controller goes first, while the centre is still registered: its sink is removed
        // only if the lookup still finds that centre.
        Drop();
        hall.reset();
        Hall().Objects().UnregisterGlobalObject(kDownloadCenterId);
        Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
        HallTest::TearDown();
    }

    CVipTipController* Make(IGameVipTipManager* tips = nullptr) {
        // Dropping the previous controller may add "uninit" and "released" lines, so tests that
        // call Make repeatedly clear the list after it.
        Drop();
        controller = Create<CVipTipController>(kVipTipControllerClassId);
        EXPECT_TRUE(controller);
        EXPECT_EQ(controller->Initialize(hall.get(), kClickSource, tips), 1);
        return controller;
    }
    void Drop() {
        if (!controller) return;
        // Uninitialize comes before Release, and the pointer is cleared so that the Drop in
        // TearDown does nothing after a test's own.
        controller->Uninitialize();
        Release(controller);
        controller = nullptr;
    }
    boost::shared_ptr<KIV::IControl> Anchor() { return hall->FindControlRef(u"Box_Idento"); }
    kiv::CBubbleTipManager& HallBubbles() { return static_cast<kiv::CRootView*>(hall.get())->TipHost().Bubbles(); }
    // The configured layout, as INI lines of [VipTipFileDownload].
    void Configure(const std::u16string& lines) { LoadConfig(u"[VipTipFileDownload]\r\n" + lines); }
    std::vector<std::string> Calls() { return WindowCalls::calls; }
    // Builds the line the fakes note for Initialize. Hall tips expect the same path twice; game
    // tips expect the frame path first.
    static std::string Init(const char* window, const std::u16string& frame, const std::u16string& tip) {
        return std::string(window) + " init " + Narrow(frame) + " " + Narrow(tip) + " 6";
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    kiv::CRootViewLoader loader;
    dlcentre::CDownloadCenter centre{u"C:\\Download"};
    boost::shared_ptr<KIV::IRootView> hall;
    CVipTipController* controller = nullptr;
};

// --- Resolving the layout ----------------------------------------------------------------------------

TEST_F(VipTipControllerTest, TheLayoutIsBuiltInConfiguredOrDownloadedIntoTheHallsUiFolder) {
    // In the download cases the local name comes from the address: "missing.kiv" is configured,
    // yet the task writes "spring2.kiv".
    struct Case {
        const char* what;
        std::u16string config;
        bool filePresent;
        std::u16string shownWith;  // empty: a download instead
        std::u16string localPath, address;
    };
    // The two separator cases mix "/" and "\" so that each is once the last one; the cut must be
    // at whichever comes last.
    const Case cases[] = {
        {"no name", u"downloadURL=http://dl.example/ui/spring.kiv\r\n", false, kBuiltIn, u"", u""},
        {"present file", u"filename=spring.kiv\r\n", true, u"C:\\Lumora\\UI\\spring.kiv", u"", u""},
        {"missing file, slash last", u"filename=missing.kiv\r\ndownloadURL=http://dl.example/a\\b/spring2.kiv\r\n",
         false, u"", u"C:\\Lumora\\UI\\spring2.kiv", u"http://dl.example/a\\b/spring2.kiv"},
        {"missing file, backslash last", u"filename=missing.kiv\r\ndownloadURL=http://dl.example/a/b\\spring3.kiv\r\n",
         false, u"", u"C:\\Lumora\\UI\\spring3.kiv", u"http://dl.example/a/b\\spring3.kiv"},
        {"missing file, no separator", u"filename=missing.kiv\r\ndownloadURL=spring4.kiv\r\n", false, u"",
         u"C:\\Lumora\\UI\\spring4.kiv", u"spring4.kiv"},
    };
    for (const Case& c : cases) {
        // The configuration would otherwise carry "filename" or "downloadURL" over from the case
        // before.
        Hall().Config().Clear();
        Configure(c.config);
        if (c.filePresent) drive.PutFile("Lumora/UI/spring.kiv", kLoadingLayout);
        // The centre keeps its tasks through the whole loop, so each case compares with the count
        // at its own start.
        const size_t tasks = centre.Tasks().size();
        // A new controller per case, because one whose path is set no longer reads the
        // configuration.
        Make();
        WindowCalls::calls.clear();
        EXPECT_EQ(controller->ShowVipTip(Anchor()), 1) << c.what;
        if (!c.shownWith.empty()) {
            EXPECT_EQ(centre.Tasks().size(), tasks) << c.what;
            EXPECT_THAT(Calls(),
                        ElementsAre(Init("vip", c.shownWith, c.shownWith), "vip owner set", "vip under Box_Idento"))
                << c.what;
            EXPECT_EQ(controller->TipLayoutPathForTesting(), c.shownWith) << c.what;
            continue;
        }
        // The show answered 1, yet no window has been touched: the request is only parked.
        EXPECT_THAT(Calls(), IsEmpty()) << c.what;
        ASSERT_EQ(centre.Tasks().size(), tasks + 1) << c.what;
        const dlcentre::CDownloadCenter::Task& task = centre.Tasks().back();
        EXPECT_EQ(task.localPath, c.localPath) << c.what;
        EXPECT_EQ(task.address, c.address) << c.what;
        // These must equal kDownloadKind and kDownloadFlags in the controller.
        EXPECT_EQ(task.kind, 1);
        EXPECT_EQ(task.flags, 2);
        EXPECT_EQ(controller->PendingForTesting().count(task.id), 1u) << c.what;
        EXPECT_TRUE(Logged(u"viptip download URL=" + c.address));
        EXPECT_TRUE(Logged(u"viptip local save File=" + c.localPath));
        EXPECT_TRUE(Logged(crt::Format(u"viptip 添加下载任务成功 File=%s, DownloadID:%d", c.localPath, task.id)));
    }
}

TEST_F(VipTipControllerTest, OnlyOnePlainKivNameOfTheUiFolderIsAccepted) {
    struct Case {
        std::u16string name;
        bool safe;
    };
    // Each refused name breaks a different part of the rule: "C:x.kiv" has a colon, "x.kiv " ends
    // in a space, "x.kiv." no longer ends in the extension. "LPT9.x.kiv" still names a device
    // because Windows looks at the part before the first dot, while "COM10.kiv" passes because the
    // device names have one digit.
    const Case cases[] = {{u"spring.kiv", true},  {u"Spring-2_b.KIV", true},
                          {u"..\\x.kiv", false},  {u"../x.kiv", false},
                          {u"a:b", false},        {u"?.kiv", false},
                          {u"x.exe", false},      {u"..", false},
                          {u".", false},          {u"", false},
                          {u"C:x.kiv", false},    {u"sub\\x.kiv", false},
                          {u"x.kiv ", false},     {u"x.kiv.", false},
                          {u"\u4e2d.kiv", false}, {u"CON.kiv", false},
                          {u"nul.kiv", false},    {u"com1.kiv", false},
                          {u"LPT9.x.kiv", false}, {u"COM10.kiv", true}};
    for (const Case& c : cases)
        EXPECT_EQ(CVipTipController::WhyUnsafeLayoutName(c.name) == nullptr, c.safe) << Narrow(c.name);
}

// Covers both places where a name is tested: the configured "filename" and the last part of
// "downloadURL". In each case the tip must still show, at once and with the built-in layout.
TEST_F(VipTipControllerTest, HostileNamesFallBackToTheBuiltInLayout) {
    const std::u16string configs[] = {
        u"filename=..\\x.kiv\r\n", u"filename=a:b\r\n", u"filename=?.kiv\r\n", u"filename=x.exe\r\n",
        // A safe file name whose address ends in a name that may not be written.
        u"filename=spring.kiv\r\ndownloadURL=http://dl.example/x.exe\r\n",
        u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/..\r\n",
        // Names Windows keeps for devices, configured or downloaded.
        u"filename=CON.kiv\r\n", u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/LPT1.kiv\r\n"};
    drive.PutFile("Lumora/x.kiv", "<kiv/>");  // what "..\x.kiv" would reach
    for (const std::u16string& config : configs) {
        Hall().Config().Clear();
        Configure(config);
        Make();
        WindowCalls::calls.clear();
        EXPECT_EQ(controller->ShowVipTip(Anchor()), 1) << Narrow(config);
        EXPECT_EQ(controller->TipLayoutPathForTesting(), kBuiltIn) << Narrow(config);
        EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), "vip owner set", "vip under Box_Idento"));
    }
    // Checked once after the loop, so it covers all configurations: none of them may start a task.
    EXPECT_THAT(centre.Tasks(), IsEmpty());
    // The log is not cleared between configurations, so these lines may come from any of them;
    // "..\x.kiv", for example, is refused for its backslash before its extension is looked at.
    EXPECT_TRUE(Logged(u"is refused, it holds more than letters, digits, _, - and ."));
    EXPECT_TRUE(Logged(u"is refused, it does not end in .kiv"));
    EXPECT_TRUE(Logged(u"is refused, it names a folder"));
    EXPECT_TRUE(Logged(u"the configured name \"CON.kiv\" is refused, Windows keeps it for a device"));
    EXPECT_TRUE(Logged(u"the name \"LPT1.kiv\" of the address is refused, Windows keeps it for a device"));
}

// --- Downloads ---------------------------------------------------------------------------------------

TEST_F(VipTipControllerTest, TwoParkedRequestsShowAtTheirOwnDownloadsEndAndTheFirstFinishFixesThePath) {
    // Both requests use the same address, but each gets its own task and id, so they can end in
    // either order. The reports use 5 for finished and 4 for failed, as the expected log lines
    // show.
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    Make();
    ASSERT_EQ(controller->ShowVipTip(Anchor()), 1);
    ASSERT_EQ(controller->ShowAnnualFeeTip(Anchor()), 1);
    ASSERT_EQ(centre.Tasks().size(), 2u);  // each request made while unresolved downloads
    const int32_t first = centre.Tasks()[0].id, second = centre.Tasks()[1].id;
    EXPECT_EQ(controller->PendingForTesting().size(), 2u);

    // Unknown ids, other statuses and a task without a path change nothing.
    centre.Report(99, 5);
    centre.Report(first, 3);
    centre.SetTaskFilePath(second, std::nullopt);
    centre.Report(second, 5);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(controller->PendingForTesting().size(), 2u);
    EXPECT_TRUE(controller->TipLayoutPathForTesting().empty());

    // Not the path the task was asked to write. That decides only whether a bad file may be
    // removed; a file that loads is taken from wherever the centre says.
    const std::u16string secondPath = u"C:\\Lumora\\UI\\second.kiv";
    drive.PutFile("Lumora/UI/second.kiv", kLoadingLayout);
    drive.PutFile("Lumora/UI/spring.kiv", kLoadingLayout);
    centre.SetTaskFilePath(second, secondPath);
    // The second request ends first, so its file fixes the path and only the annual-fee tip shows;
    // the VIP request goes on waiting for its own task.
    centre.Report(second, 5);
    EXPECT_TRUE(Logged(u"下载成功,filepath=" + secondPath));
    EXPECT_EQ(controller->TipLayoutPathForTesting(), secondPath);
    EXPECT_THAT(Calls(), ElementsAre(Init("annual", secondPath, secondPath), "annual under Box_Idento"));

    WindowCalls::calls.clear();
    // spring.kiv loads as well, but the path is already set, so the VIP tip shows with second.kiv.
    centre.Report(first, 5);  // its own path comes too late
    EXPECT_EQ(controller->TipLayoutPathForTesting(), secondPath);
    EXPECT_THAT(Calls(), ElementsAre(Init("vip", secondPath, secondPath), "vip owner set", "vip under Box_Idento"));
    EXPECT_TRUE(controller->PendingForTesting().empty());

    WindowCalls::calls.clear();
    centre.Report(first, 5);  // no longer parked
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(VipTipControllerTest, AFailedDownloadShowsWithTheBuiltInLayoutAndLaterRequestsAtOnce) {
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    Make();
    ASSERT_EQ(controller->ShowVipTip(Anchor()), 1);
    const int32_t id = centre.Tasks().back().id;
    // A failed task settles the path on the built-in layout and then shows the parked tip, so the
    // user's request is not lost.
    centre.Report(id, 4);
    EXPECT_TRUE(Logged(u"下载失败,filepath=C:\\Lumora\\UI\\spring.kiv"));
    EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), "vip owner set", "vip under Box_Idento"));
    WindowCalls::calls.clear();
    EXPECT_EQ(controller->ShowAnnualFeeTip(Anchor()), 1);
    // Still the one task: the path is set now, so the second request reads no configuration and
    // starts no download.
    EXPECT_EQ(centre.Tasks().size(), 1u);
    EXPECT_THAT(Calls(), ElementsAre(Init("annual", kBuiltIn, kBuiltIn), "annual under Box_Idento"));
}

TEST_F(VipTipControllerTest, ARefusedDownloadIsAFailedOneAndAnswersTheShowsResult) {
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    // The centre accepts no task, so AddTask gives 0 and Request must show at once instead of
    // parking.
    centre.SetAcceptLimit(0);
    Make();
    EXPECT_EQ(controller->ShowVipTip(Anchor()), 1);
    EXPECT_TRUE(Logged(u"viptip 添加下载任务失败 File=C:\\Lumora\\UI\\spring.kiv"));
    EXPECT_TRUE(controller->PendingForTesting().empty());
    EXPECT_EQ(controller->TipLayoutPathForTesting(), kBuiltIn);
    EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), "vip owner set", "vip under Box_Idento"));

    // Without a download centre at all, the same; and the answer is the window's.
    Drop();
    // The previous controller was dropped first, while the centre was registered, so its sink
    // could be removed; the new one finds no centre at all.
    Hall().Objects().UnregisterGlobalObject(kDownloadCenterId);
    Make();
    WindowCalls::calls.clear();
    // With the window answering 0 the request must answer 0 too, which shows that the result comes
    // from the show and not from a parked request.
    WindowCalls::showAnswer = 0;
    EXPECT_EQ(controller->ShowAnnualFeeTip(Anchor()), 0);
    EXPECT_THAT(Calls(), ElementsAre(Init("annual", kBuiltIn, kBuiltIn), "annual under Box_Idento"));
    Drop();
    // Registered again because TearDown unregisters it.
    Hall().Objects().RegisterGlobalObject(kDownloadCenterId, &centre);
}

// A downloaded layout the reader does not load is never taken: the parked tip shows with the
// built-in layout, the file goes, and the next start downloads it again instead of reusing it.
TEST_F(VipTipControllerTest, ADownloadedLayoutThatDoesNotLoadIsRemovedAndTheBuiltInOneShows) {
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    // The cases run from bytes that are no layout to one that lacks a single view. The third would
    // do for the VIP tip being asked for, and is refused all the same because both windows share
    // the layout.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not XML", "\x89PNG not a layout"},
        {"no views of the tips", "<kiv><view name=\"Other\"/></kiv>"},
        {"only the VIP tip's view", "<kiv><view name=\"Controll_Vip_Tip\"/></kiv>"},
        {"an unknown control",
         "<kiv><view name=\"Controll_Vip_Tip\"><rocket name=\"x\"/></view>"
         "<view name=\"Controll_AnnualFee_Tip\"/></kiv>"},
    };
    // Each round begins with the file missing, since the round before had it removed; that is why
    // every round downloads.
    for (const auto& c : cases) {
        Make();
        WindowCalls::calls.clear();
        ASSERT_EQ(controller->ShowVipTip(Anchor()), 1) << c.what;
        ASSERT_FALSE(centre.Tasks().empty()) << c.what;
        // Written only after the request: had the file been there before, PrepareTipLayout would
        // have found it and no task would exist.
        drive.PutFile("Lumora/UI/spring.kiv", c.bytes);  // what the download wrote
        centre.Report(centre.Tasks().back().id, 5);
        EXPECT_TRUE(Logged(
            u"VipTipController::OnTaskStatusChanged removed the downloaded layout \"C:\\Lumora\\UI\\spring.kiv\": it "
            u"does not load"))
            << c.what;
        EXPECT_FALSE(win::FileExists(u"C:\\Lumora\\UI\\spring.kiv")) << c.what;
        EXPECT_EQ(controller->TipLayoutPathForTesting(), kBuiltIn) << c.what;
        EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), "vip owner set", "vip under Box_Idento"))
            << c.what;
        // Without this the message of an earlier case would satisfy the next one's check.
        fennow2::ClearLines();
    }
    // The next start: the file is missing again, so it is downloaded again.
    const size_t tasks = centre.Tasks().size();
    Make();
    WindowCalls::calls.clear();
    EXPECT_EQ(controller->ShowVipTip(Anchor()), 1);
    // One more task and no window call: the removed file counts as missing, and the request waits
    // again.
    EXPECT_EQ(centre.Tasks().size(), tasks + 1);
    EXPECT_THAT(Calls(), IsEmpty());
}

// The centre may name another file as the task's: one that does not load is not taken, and it is
// left as it is, whatever it is (a setting file of the hall, another layout).
TEST_F(VipTipControllerTest, AFileTheCentreNamesInsteadOfTheDownloadsIsNeverRemoved) {
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    // One file lies outside the "UI" folder and one inside it under another ".kiv" name: neither
    // the folder nor the extension makes a file the download's own.
    const struct {
        const char16_t* path;
        std::string relative;
    } cases[] = {{u"C:\\Lumora\\Config.ini", "Lumora/Config.ini"},
                 {u"C:\\Lumora\\UI\\other.kiv", "Lumora/UI/other.kiv"}};
    for (const auto& c : cases) {
        // Content that does not load as a layout, with bytes that can be compared afterwards to
        // show that the file was not touched.
        drive.PutFile(c.relative, "[Setting]\r\nkept=1\r\n");
        Make();
        WindowCalls::calls.clear();
        ASSERT_EQ(controller->ShowVipTip(Anchor()), 1) << Narrow(c.path);
        ASSERT_FALSE(centre.Tasks().empty());
        const int32_t id = centre.Tasks().back().id;
        // The task was asked to write spring.kiv; from here on the centre reports this other path
        // for it.
        centre.SetTaskFilePath(id, std::u16string(c.path));
        centre.Report(id, 5);
        EXPECT_TRUE(
            Logged(crt::Format(u"VipTipController::OnTaskStatusChanged leaves (not the file the download was "
                               u"asked to write) the downloaded layout \"%s\": it does not load",
                               c.path)))
            << Narrow(c.path);
        EXPECT_EQ(drive.FileBytes(c.relative), "[Setting]\r\nkept=1\r\n") << Narrow(c.path);
        EXPECT_EQ(controller->TipLayoutPathForTesting(), kBuiltIn) << Narrow(c.path);
        EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), "vip owner set", "vip under Box_Idento"))
            << Narrow(c.path);
        fennow2::ClearLines();
    }
}

// A layout left by an earlier download (or put there by hand) that does not load is not taken
// either: the built-in layout shows at once, with no download and the file left as it is.
TEST_F(VipTipControllerTest, AConfiguredLayoutThatDoesNotLoadFallsBackToTheBuiltInOne) {
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    // Well-formed, but without the two views, so it is found and then fails to load.
    drive.PutFile("Lumora/UI/spring.kiv", "<kiv/>");
    Make();
    EXPECT_EQ(controller->ShowAnnualFeeTip(Anchor()), 1);
    EXPECT_THAT(Calls(), ElementsAre(Init("annual", kBuiltIn, kBuiltIn), "annual under Box_Idento"));
    // An address is configured, yet a present file starts no download even when it is unusable.
    EXPECT_THAT(centre.Tasks(), IsEmpty());
    EXPECT_TRUE(Logged(
        u"VipTipController::PrepareTipLayout uses the built-in layout: \"C:\\Lumora\\UI\\spring.kiv\" does not load"));
    // Unlike a bad download, a bad file found at the start is kept.
    EXPECT_EQ(drive.FileBytes("Lumora/UI/spring.kiv"), "<kiv/>");
}

// A download whose name is a built-in layout's would replace what every refusal falls back to.
TEST_F(VipTipControllerTest, ADownloadNeverReplacesABuiltInLayout) {
    // The first name differs from the built-in one in case only, which is still the same file on
    // Windows; the second is the game frame, not a tip layout.
    for (const char16_t* address : {u"http://dl.example/ui/HallVipTip.kiv", u"http://dl.example/ui/gameviptip.kiv"}) {
        Hall().Config().Clear();
        // "spring.kiv" is acceptable and missing, so the controller goes on to the download step,
        // where the name in the address stops it.
        Configure(u"filename=spring.kiv\r\ndownloadURL=" + std::u16string(address) + u"\r\n");
        Make();
        WindowCalls::calls.clear();
        EXPECT_EQ(controller->ShowVipTip(Anchor()), 1);
        EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), "vip owner set", "vip under Box_Idento"));
    }
    EXPECT_THAT(centre.Tasks(), IsEmpty());
    EXPECT_TRUE(Logged(u"the name \"HallVipTip.kiv\" of the address is a built-in layout"));
}

// --- Game requests -----------------------------------------------------------------------------------

TEST_F(VipTipControllerTest, GameRequestsShowAtTheirPointInTheGameFrameWithoutAnOwnerWindow) {
    FakeGameVipTipManager games;
    // No layout is configured, so both requests resolve to the built-in one without a download.
    Make(&games);
    games.producer.Fire(&IGameVipTipManagerEvent::OnShowVipTip, 300, 200, 42u);
    games.producer.Fire(&IGameVipTipManagerEvent::OnShowAnnualFeeTip, 310, 210, 43u);
    // The frame and the tip layout differ here, and no "owner" line stands between init and show,
    // unlike in the hall's VIP tip.
    EXPECT_THAT(Calls(), ElementsAre(Init("vip", kGameFrame, kBuiltIn), "vip at 300,200,42",
                                     Init("annual", kGameFrame, kBuiltIn), "annual at 310,210,43"));
    EXPECT_TRUE(Logged(u"show viptip for game 42 success!"));
    EXPECT_TRUE(Logged(u"show AnnualFeeTip for game 43 success!"));

    WindowCalls::calls.clear();
    // The flags 0 and 1 must arrive at the windows as they are, each at its own window.
    games.producer.Fire(&IGameVipTipManagerEvent::OnHideVipTip, 0u);
    games.producer.Fire(&IGameVipTipManagerEvent::OnHideAnnualFeeTip, 1u);
    // The unsigned value turns into game id -1. The path is already set, so the request is refused
    // at once and no window is called.
    games.producer.Fire(&IGameVipTipManagerEvent::OnShowVipTip, 1, 2, 0xFFFFFFFFu);  // game id -1
    EXPECT_THAT(Calls(), ElementsAre("vip view 0", "annual view 1"));
    EXPECT_TRUE(Logged(u"show viptip for game -1 failed!"));
    // The manager is a local of this test, so the controller has to let go of it before the test
    // ends; the sink count shows that it did.
    Drop();
    EXPECT_EQ(games.producer.SinkCount(), 0u);
}

TEST_F(VipTipControllerTest, AParkedGameRequestOfGameMinusOneIsDroppedWhenTheDownloadEnds) {
    FakeGameVipTipManager games;
    Configure(u"filename=spring.kiv\r\ndownloadURL=http://dl.example/ui/spring.kiv\r\n");
    Make(&games);
    games.producer.Fire(&IGameVipTipManagerEvent::OnShowAnnualFeeTip, 1, 2, 0xFFFFFFFFu);
    // Parking comes before the game id is tested, so the answer is 1 here, while the test above
    // gets a failure for the same id.
    EXPECT_TRUE(Logged(u"show AnnualFeeTip for game -1 success!"));  // parked: answered 1
    ASSERT_EQ(centre.Tasks().size(), 1u);
    drive.PutFile("Lumora/UI/spring.kiv", kLoadingLayout);
    centre.Report(centre.Tasks()[0].id, 5);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_TRUE(controller->PendingForTesting().empty());
    // The request is dropped, but the downloaded layout loads and is kept for later ones.
    EXPECT_EQ(controller->TipLayoutPathForTesting(), u"C:\\Lumora\\UI\\spring.kiv");
    // Ends the controller while the local manager still exists; TearDown would come too late.
    Drop();
}

// --- Lifecycle ---------------------------------------------------------------------------------------

TEST_F(VipTipControllerTest, InitializeNeedsARootViewWithBubbleTips) {
    // Created directly, because Make expects Initialize to succeed.
    controller = Create<CVipTipController>(kVipTipControllerClassId);
    ASSERT_TRUE(controller);
    RootViewWithoutTips bare;
    EXPECT_EQ(controller->Initialize(nullptr, kClickSource, nullptr), 0);
    // A view without a tip host is refused just like no view at all.
    EXPECT_EQ(controller->Initialize(&bare, kClickSource, nullptr), 0);
    EXPECT_EQ(controller->ShowVipTip(boost::shared_ptr<KIV::IControl>()), 0);
    // The layout resolves to the built-in one, but without a bubble-tip manager the show stops
    // before it asks for a window.
    EXPECT_EQ(controller->ShowVipTip(Anchor()), 0);  // no bubble-tip manager: no window either
    Drop();
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(VipTipControllerTest, RefreshRepositionAndTheHallHidingReachOnlyWhatExists) {
    Make();
    controller->RefreshVipTip();
    controller->RepositionTips();
    // Refresh and reposition must not create windows that no show has made yet.
    EXPECT_THAT(Calls(), IsEmpty());
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide);
    // Hiding goes to the hall's bubble-tip manager, so it is counted even though no tip window
    // exists.
    EXPECT_EQ(HallBubbles().CallsOf(u"HideAllTips").size(), 1u);
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow);
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnRestore);
    // Still one call: the show and restore events do nothing in the controller.
    EXPECT_EQ(HallBubbles().CallsOf(u"HideAllTips").size(), 1u);

    ASSERT_EQ(controller->ShowVipTip(Anchor()), 1);
    ASSERT_EQ(controller->ShowAnnualFeeTip(Anchor()), 1);
    WindowCalls::calls.clear();
    controller->RefreshVipTip();
    controller->RepositionTips();
    EXPECT_THAT(Calls(), ElementsAre("vip refresh", "vip reposition", "annual reposition"));
    WindowCalls::calls.clear();
    Drop();
    // Held releases its members from the last declared to the first, so the VIP window goes before
    // the annual-fee window, each uninitialised and then destroyed.
    EXPECT_THAT(Calls(), ElementsAre("vip uninit", "vip released", "annual uninit", "annual released"));
    Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide);
    // The count has not moved, so the subscription to the hall's hide event ended with the
    // controller.
    EXPECT_EQ(HallBubbles().CallsOf(u"HideAllTips").size(), 1u);
}

TEST_F(VipTipControllerTest, AWindowThatRefusesItsInitializeAnswersZeroAndStaysForTheNext) {
    Make();
    // A refused Initialize must stop the show: the first attempt leaves only its "init" line, with
    // no owner set and nothing shown.
    WindowCalls::initAnswer = 0;
    EXPECT_EQ(controller->ShowVipTip(Anchor()), 0);
    WindowCalls::initAnswer = 1;
    EXPECT_EQ(controller->ShowVipTip(Anchor()), 1);
    // No "uninit" or "released" stands between the two "init" lines, so the window that refused
    // was kept and tried again.
    EXPECT_THAT(Calls(), ElementsAre(Init("vip", kBuiltIn, kBuiltIn), Init("vip", kBuiltIn, kBuiltIn), "vip owner set",
                                     "vip under Box_Idento"));
}

}  // namespace
