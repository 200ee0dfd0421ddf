#include "sysmsg/antiindulgence/CAntiIndulgenceMessageDisplay.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/gdi/GdiPlus.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/ModuleRegistry.h"
#include "sysmsg/antiindulgence/testing/AntiIndulgenceTestHall.h"

namespace {

using antiindulgencetesting::kGame;
using antiindulgencetesting::kHallFolder;
using antiindulgencetesting::kRoom;
using antiindulgencetesting::kUserFolder;
using ::testing::ElementsAre;

class AntiIndulgenceDisplayTest : public antiindulgencetesting::AntiIndulgenceTestHall {
protected:
    std::vector<uint32_t> TimerIds() {
        std::vector<uint32_t> ids;
        for (const auto& bar : display->BarsForTesting()) ids.push_back(bar.timerId);
        return ids;
    }
    bantry::SkinState* BarWindow(size_t index) {
        const auto bars = display->BarsForTesting();
        return index < bars.size() ? bantry::StateOf(bars[index].window) : nullptr;
    }
};

// The control's record: room, seconds, text and the first item's address; no items, another
// type or no message tell nothing.
TEST_F(AntiIndulgenceDisplayTest, TheControlTakesType17WithItems) {
    struct Recorder final : IEventImpl<IAntiIndulgenceMessageControlEvent> {
        void OnAntiIndulgenceMessage(const AntiIndulgenceEventInfo* info) override {
            told.push_back(std::to_string(info->shRoomId) + " " + std::to_string(info->nSeconds) + " " +
                           Narrow(info->pszText) + " " + Narrow(info->pszUrl));
        }
        std::vector<std::string> told;
    } recorder;
    control->AddEventSink(&recorder, 0);
    Notice(kRoom, 30, u"Rest now.", u"http://r", 0);
    SystemMessageInfo other;
    other.nType = 16;
    other.shItemCount = 1;
    Deliver([&] { control->OnSystemMessage(&other); });
    Deliver([&] { control->OnSystemMessage(nullptr); });
    Notice(kRoom, 30, u"Rest now.", u"http://r", 2);
    control->RemoveEventSink(&recorder);
    EXPECT_THAT(recorder.told, ElementsAre("21 30 Rest now. http://r"));
}

// Where the game's executable comes from: its own section first, the linked games only when that
// is empty, the hall's config.ini only when configEx.ini gives no path; a relative ConfPath is
// under the file's folder, an absolute one stands; -1 is no game, a name over 63 characters none.
TEST_F(AntiIndulgenceDisplayTest, ExecutableLookUp) {
    struct File {
        std::string path;
        std::string text;
    };
    struct Case {
        const char* name;
        std::vector<File> files;
        std::vector<int16_t> linked;
        int16_t game;
        std::u16string exe;
        bool linkedAsked;
    };
    const std::string user = std::string(kUserFolder) + "/configEx.ini";
    const std::string hall = std::string(kHallFolder) + "/config.ini";
    const std::string longName(64, 'x');
    const Case cases[] = {
        {"own id first",
         {{user, "[1001]\nConfPath=own.ini\n[2001]\nConfPath=linked.ini\n"},
          {std::string(kUserFolder) + "/own.ini", "[public]\nExeName=own.exe\n"},
          {std::string(kUserFolder) + "/linked.ini", "[public]\nExeName=linked.exe\n"}},
         {2001},
         kGame,
         u"own.exe",
         false},
        {"linked ids in order when the own is empty",
         {{user, "[1001]\nConfPath=\n[2002]\nConfPath=second.ini\n[2003]\nConfPath=third.ini\n"},
          {std::string(kUserFolder) + "/second.ini", "[public]\nExeName=second.exe\n"},
          {std::string(kUserFolder) + "/third.ini", "[public]\nExeName=third.exe\n"}},
         {2001, 2002, 2003},
         kGame,
         u"second.exe",
         true},
        {"config.ini when configEx.ini gives nothing",
         {{user, "[2001]\nConfPath=nothing.ini\n"},
          {hall, "[1001]\nConfPath=games\\hall.ini\n"},
          {std::string(kHallFolder) + "/games/hall.ini", "[public]\nExeName=hall.exe\n"}},
         {},
         kGame,
         u"hall.exe",
         true},
        {"config.ini not read once configEx.ini gave a path",
         {{user, "[1001]\nConfPath=empty.ini\n"},
          {std::string(kUserFolder) + "/empty.ini", "[public]\nExeName=\n"},
          {hall, "[1001]\nConfPath=C:\\hall.ini\n"},
          {"hall.ini", "[public]\nExeName=hall.exe\n"}},
         {},
         kGame,
         u"",
         false},
        {"relative ConfPath under the application data folder",
         {{user, "[1001]\nConfPath=games\\x.ini\n"},
          {std::string(kUserFolder) + "/games/x.ini", "[public]\nExeName=x.exe\n"}},
         {},
         kGame,
         u"x.exe",
         false},
        {"absolute ConfPath as it stands",
         {{user, "[1001]\nConfPath=C:\\Games\\Chess\\chess.ini\n"},
          {"Games/Chess/chess.ini", "[public]\nExeName=chess.exe\n"}},
         {},
         kGame,
         u"chess.exe",
         false},
        {"game -1 is no game",
         {{user, "[-1]\nConfPath=minus.ini\n"}, {std::string(kUserFolder) + "/minus.ini", "[public]\nExeName=m.exe\n"}},
         {},
         -1,
         u"",
         false},
        {"an executable name over 63 characters is none",
         {{user, "[1001]\nConfPath=long.ini\n"},
          {std::string(kUserFolder) + "/long.ini", "[public]\nExeName=" + longName + "\n"}},
         {},
         kGame,
         u"",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const File& f : c.files) drive.PutFile(f.path, f.text);
        directory.SetLinkedGames(kGame, c.linked);
        directory.lookups.clear();
        EXPECT_EQ(display->GameExecutableName(c.game), c.exe);
        EXPECT_EQ(!directory.lookups.empty(), c.linkedAsked);
        for (const File& f : c.files) std::filesystem::remove(drive.Host(f.path));
    }
}

// A window gets a bar only when both sides are at least 500 pixels; the bar runs along its top
// from its left edge to 100 pixels short of its right one, as high as the text plus 15.
TEST_F(AntiIndulgenceDisplayTest, WindowsOfAtLeast500PixelsEachWay) {
    InstallGame();
    GameWindow(0, 0, 499, 800);
    GameWindow(0, 0, 800, 499);
    HWND atMinimum = GameWindow(40, 30, 500, 500);
    Notice(kRoom, 10);
    ASSERT_EQ(display->BarsForTesting().size(), 1u);
    bantry::SkinState* bar = BarWindow(0);
    ASSERT_NE(bar, nullptr);
    RECT game{};
    win::GetWindowRect(atMinimum, &game);
    // The plain text "1" + notice + address + "5" in a box 395 pixels wide: 65 per line.
    const std::u16string plain = u"1You have played for three hours.http://rest.example/why5";
    const int32_t perLine = (500 - 100 - 5) / gdiplus::kMeasuredCharacterWidth;
    const int32_t lines = static_cast<int32_t>((plain.size() + perLine - 1) / perLine);
    const RECT expected{40, 30, 440, 30 + lines * gdiplus::kMeasuredLineHeight + 15};
    EXPECT_EQ(bar->rect.left, expected.left);
    EXPECT_EQ(bar->rect.top, expected.top);
    EXPECT_EQ(bar->rect.right, expected.right);
    EXPECT_EQ(bar->rect.bottom, expected.bottom);
    EXPECT_EQ(bar->style, 0x80000000u);
    EXPECT_EQ(bar->parent, nullptr);
    EXPECT_EQ(bar->backgroundColour, 0x963E03u);
    EXPECT_THAT(bar->skinRows, ::testing::SizeIs(3));
    EXPECT_TRUE(bar->visible);
}

// Two clients of the game get two bars with the next two timer ids; both go when the notice's
// seconds are over, and with them their windows and popups. While the room's bars are up a
// further notice for it is dropped; once they are gone the next one shows.
TEST_F(AntiIndulgenceDisplayTest, OneNoticePerRoomAtATimeAndTwoClientsTwoBars) {
    InstallGame();
    GameWindow(0, 0, 800, 600);
    Notice(kRoom, 5);
    EXPECT_THAT(TimerIds(), ElementsAre(1u));
    Advance(5000);
    EXPECT_TRUE(display->BarsForTesting().empty());
    EXPECT_EQ(bantry::LiveControlCount(), 0u);

    GameWindow(900, 0, 1024, 768);
    Notice(kRoom, 10);
    EXPECT_THAT(TimerIds(), ElementsAre(2u, 3u));
    Advance(4000);
    Notice(kRoom, 60, u"Another notice");
    EXPECT_THAT(TimerIds(), ElementsAre(2u, 3u));
    Advance(5999);
    EXPECT_EQ(display->BarsForTesting().size(), 2u);
    Advance(1);
    EXPECT_TRUE(display->BarsForTesting().empty());
    EXPECT_EQ(bantry::LiveControlCount(), 0u);
    Notice(kRoom, 60, u"Another notice");
    EXPECT_THAT(TimerIds(), ElementsAre(4u, 5u));
}

// All bars made: each is shown once more. A room without a match looks up game 0; no time, an
// unknown executable or no window gives no bar.
TEST_F(AntiIndulgenceDisplayTest, ShownAgainOnceAllAreMadeAndNoticesWithoutABar) {
    drive.PutFile(std::string(kUserFolder) + "/configEx.ini", "[0]\nConfPath=lobby.ini\n");
    drive.PutFile(std::string(kUserFolder) + "/lobby.ini", "[public]\nExeName=lobby.exe\n");
    Notice(99, 10);
    EXPECT_TRUE(display->BarsForTesting().empty());  // no window of lobby.exe
    GameWindow(0, 0, 800, 600, u"LOBBY.EXE");
    Notice(99, 0);
    Notice(99, -5);
    EXPECT_TRUE(display->BarsForTesting().empty());
    Notice(kRoom, 10);  // game 1001 has no configuration
    EXPECT_TRUE(display->BarsForTesting().empty());
    Notice(99, 10);
    ASSERT_EQ(display->BarsForTesting().size(), 1u);
    const std::vector<std::u16string>& journal = BarWindow(0)->journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), u"ShowWindow 5"), 2);
}

// The bar's own window is exactly a tool window first, then layered with alpha 175 (looked up in
// USER32.dll at run time), then top-most without moving; without the export nothing is layered.
TEST_F(AntiIndulgenceDisplayTest, ToolWindowThenLayeredThenTopMost) {
    static struct {
        int32_t exStyle = -1;
        int32_t topMost = -1;
        uint8_t alpha = 0;
        uint32_t flags = 0;
        COLORREF key = 1;
    } seen;
    win::SetLayeredWindowAttributesFunction recording = [](HWND window, COLORREF key, uint8_t alpha, uint32_t flags) {
        seen = {win::GetWindowLongW(window, win::GWL_EXSTYLE), win::IsWindowTopMost(window), alpha, flags, key};
        return win::SetLayeredWindowAttributes(window, key, alpha, flags);
    };
    (void)win::InstallStandInModule(u"USER32.dll",
                                    {{"SetLayeredWindowAttributes", reinterpret_cast<void*>(recording)}});
    InstallGame();
    GameWindow(0, 0, 800, 600);
    (void)win::TakeWindowCalls();
    Notice(kRoom, 10);
    HWND bar = BarWindow(0)->window;
    EXPECT_EQ(seen.exStyle, 0x80080);
    EXPECT_EQ(seen.topMost, 0);
    EXPECT_EQ(seen.alpha, 175);
    EXPECT_EQ(seen.flags, win::LWA_ALPHA);
    EXPECT_EQ(seen.key, 0u);
    EXPECT_EQ(win::LayeredAlphaForTesting(bar), 175);
    EXPECT_EQ(win::IsWindowTopMost(bar), 1);
    const auto calls = win::TakeWindowCalls();
    const std::vector<std::string> placing(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), 4));
    EXPECT_THAT(placing,
                ElementsAre("SetWindowLongW -20 0x80", "SetWindowLongW -20 0x80080", "SetWindowPos", "ShowWindow 5"));
    const auto placements = win::TakeWindowPosCalls();
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.back().insertAfter, win::HWND_TOPMOST);
    EXPECT_EQ(placements.back().flags, win::SWP_NOMOVE | win::SWP_NOSIZE);

    Advance(10000);
    win::RemoveStandInModule(u"USER32.dll");
    Notice(kRoom, 10);
    bar = BarWindow(0)->window;
    EXPECT_EQ(win::LayeredAlphaForTesting(bar), -1);
    EXPECT_EQ(win::GetWindowLongW(bar, win::GWL_EXSTYLE), 0x80080);
    EXPECT_EQ(win::IsWindowTopMost(bar), 1);
}

// The rich text gets the mark-up with the server's brackets taken out: its one link is the
// server's address.
TEST_F(AntiIndulgenceDisplayTest, TheRichTextGetsTheNeutralisedMarkup) {
    InstallGame();
    GameWindow(0, 0, 800, 600);
    Notice(kRoom, 10, u"Stop <e0001lumora://buy>here</e>", u"http://rest.example/why><e0001evil");
    const auto texts = Controls(kSuperTextDisplayClassId);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(
        texts[0]->text,
        u"<e0002>1</e><f=9><c=FFFFFF>Stop e0001lumora://buyhere/e<c=FCFF00><e0001http://rest.example/whye0001evil>"
        u"http://rest.example/whye0001evil</e><e0002>5</e>");
}

// A bar whose window or popup could not be made stays until its time is over and ends the
// notice's bars: the second window gets none.
TEST_F(AntiIndulgenceDisplayTest, AFailedBarIsKeptAndEndsTheNoticesBars) {
    InstallGame();
    GameWindow(0, 0, 800, 600);
    GameWindow(0, 700, 800, 600);
    kelmar2::UnregisterClass(kBantryModuleName, kSkinWndClassId);
    Notice(kRoom, 3);
    auto bars = display->BarsForTesting();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].window, nullptr);
    EXPECT_FALSE(bars[0].hasPopup);
    Notice(kRoom, 3);
    EXPECT_EQ(display->BarsForTesting().size(), 1u);
    Advance(3000);
    EXPECT_TRUE(display->BarsForTesting().empty());

    bantry::Install();
    RegisterModuleClass(kAntiIndulgenceUIProviderClassId, []() -> IObject* { return nullptr; });
    Notice(kRoom, 3);
    bars = display->BarsForTesting();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NE(bars[0].window, nullptr);
    EXPECT_FALSE(bars[0].hasPopup);
    // Not all made: not shown again.
    const std::vector<std::u16string>& journal = BarWindow(0)->journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), u"ShowWindow 5"), 1);
    Advance(3000);
    EXPECT_TRUE(display->BarsForTesting().empty());
}

// Finalize leaves the bars to their time; the display's end takes down what is left.
TEST_F(AntiIndulgenceDisplayTest, FinalizeLeavesTheBarsAndTheEndTakesThemDown) {
    InstallGame();
    GameWindow(0, 0, 800, 600);
    Notice(kRoom, 10);
    display->Finalize();
    Notice(kRoom, 10);
    EXPECT_EQ(display->BarsForTesting().size(), 1u);
    Advance(10000);
    EXPECT_TRUE(display->BarsForTesting().empty());
    ASSERT_TRUE(display->Initialize(nullptr, control));
    Notice(kRoom, 10);
    EXPECT_EQ(display->BarsForTesting().size(), 1u);
    display->Finalize();
    Release(display);
    display = nullptr;
    EXPECT_EQ(bantry::LiveControlCount(), 0u);
    EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
}

}  // namespace
