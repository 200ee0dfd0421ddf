#include "platform/tessaly2/CProcWndHelper.h"

#include <gtest/gtest.h>
#include <vector>

namespace tessaly2 {
namespace {

struct Recorder final : IProcWndHelperIterator {
    void OnProcessWindow(HWND window) override { told.push_back(window); }
    std::vector<HWND> told;
};

HWND Handle(uintptr_t value) { return reinterpret_cast<HWND>(value); }

// The windows of one executable in the order registered, its name compared without letter case;
// a window taken out is not told again.
TEST(ProcWndHelper, TellsTheWindowsOfTheExecutable) {
    RegisterProcessWindow(u"chess.exe", Handle(0x10));
    RegisterProcessWindow(u"cards.exe", Handle(0x20));
    RegisterProcessWindow(u"Chess.EXE", Handle(0x30));
    CProcWndHelper finder;
    Recorder recorder;
    EXPECT_EQ(finder.EnumProcessWindows(&recorder, u"CHESS.exe"), 1);
    EXPECT_EQ(recorder.told, (std::vector<HWND>{Handle(0x10), Handle(0x30)}));
    UnregisterProcessWindow(Handle(0x10));
    recorder.told.clear();
    EXPECT_EQ(finder.EnumProcessWindows(&recorder, u"chess.exe"), 1);
    EXPECT_EQ(recorder.told, (std::vector<HWND>{Handle(0x30)}));
    EXPECT_EQ(finder.EnumProcessWindows(nullptr, u"chess.exe"), 0);
    EXPECT_EQ(finder.EnumProcessWindows(&recorder, nullptr), 0);
    ClearProcessWindows();
    recorder.told.clear();
    EXPECT_EQ(finder.EnumProcessWindows(&recorder, u"cards.exe"), 1);
    EXPECT_TRUE(recorder.told.empty());
}

}  // namespace
}  // namespace tessaly2
