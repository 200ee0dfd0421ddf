#include "platform/user32/Windows.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(WindowsTest, ChildRectanglesAreInScreenCoordinatesAndGoWithTheirParent) {
    HWND parent = CreateWindowExW(0, u"c", u"Main", 0x10000000u, 100, 50, 400, 300, nullptr);
    HWND child = CreateWindowExW(0, u"c", u"", 0, 10, 20, 30, 40, parent);
    ASSERT_TRUE(IsWindow(child));
    EXPECT_TRUE(IsWindowVisible(parent));
    EXPECT_FALSE(IsWindowVisible(child));
    RECT r;
    ASSERT_TRUE(GetWindowRect(child, &r));
    EXPECT_EQ(r, (RECT{110, 70, 140, 110}));
    ASSERT_TRUE(GetClientRect(parent, &r));
    EXPECT_EQ(r, (RECT{0, 0, 400, 300}));
    EXPECT_EQ(CreateWindowExW(0, u"c", u"", 0, 0, 0, 1, 1, reinterpret_cast<HWND>(uintptr_t{0xdead})), nullptr);
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST(WindowsTest, DesktopAndMessageBoxesAreWhatTheTestSets) {
    SetDesktopSize(1920, 1080);
    RECT r;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
    EXPECT_EQ(r, (RECT{0, 0, 1920, 1080}));
    SetDesktopSize(1280, 800);
    SetMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Quit?", u"Lumora", 4), IDNO);
    const std::vector<MessageBoxRecord> boxes = TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Quit?");
    EXPECT_TRUE(TakeMessageBoxes().empty());
    SetMessageBoxAnswer(IDOK);
}

}  // namespace
}  // namespace win
