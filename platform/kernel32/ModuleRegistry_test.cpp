#include "platform/kernel32/ModuleRegistry.h"

#include <gtest/gtest.h>

namespace {
int Answer() { return 42; }
}

TEST(ModuleRegistry, InstalledLibraryIsFoundWithoutRegardToCase) {
    win::InstallStandInModule(u"Fennow2.dll", {{"GetLog", reinterpret_cast<void*>(&Answer)}});
    HMODULE h = win::GetModuleHandleW(u"FENNOW2.DLL");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(win::GetProcAddress(h, "GetLog"), reinterpret_cast<void*>(&Answer));
    EXPECT_EQ(win::GetProcAddress(h, "Missing"), nullptr);
    win::RemoveStandInModule(u"fennow2.dll");
    EXPECT_EQ(win::GetModuleHandleW(u"Fennow2.dll"), nullptr);
    // The old handle still matches its entry, but the exports are gone, so the answer is null.
    EXPECT_EQ(win::GetProcAddress(h, "GetLog"), nullptr);
}

TEST(ModuleRegistry, UnknownOrNullNamesFindNothing) {
    EXPECT_EQ(win::GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(win::GetModuleHandleW(u"Nowhere.dll"), nullptr);
    EXPECT_EQ(win::GetProcAddress(nullptr, "GetLog"), nullptr);
}
