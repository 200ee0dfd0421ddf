#include "platform/gdi/CGDIResourceManager.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/lmstring/LMString.h"
#include "platform/testkit/FakeObject.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace gdi {
namespace {

using Owner = testkit::FakeObject<IObject, 1>;

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PixelImage image;
        image.width = 2;
        image.height = 1;
        image.pixels = {0xFFFF00FFu, 0xFF123456u};
        const std::vector<uint8_t> bytes = EncodeBitmap(image);
        m_drive.PutFile("Lumora/Res/Tip/bg.bmp", bytes);
        m_before = LiveObjectTotal();
    }
    void TearDown() override { EXPECT_EQ(LiveObjectTotal(), m_before); }
    win::ScopedTempDrive m_drive;
    size_t m_before = 0;
};

TEST_F(ResourceManagerTest, HandlesGoBackOnlyToTheirOwnKindAndOnlyOnce) {
    CGDIResourceManager manager;
    Owner a, b;
    HBITMAP plain = nullptr;
    ASSERT_EQ(manager.LoadBitmap(&a, u"Tip\\BG.bmp", 0, &plain), 1);  // names without regard to case
    HBITMAP skin = manager.LoadSkinBitmap(&b, u"Tip\\bg.bmp", MakeRGB(255, 0, 255));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(BitmapPixels(skin)->At(0, 0), 0x00FF00FFu);  // the colour key shows through
    EXPECT_EQ(BitmapPixels(skin)->At(1, 0), 0xFF123456u);
    EXPECT_EQ(manager.Outstanding(&a), 1u);
    EXPECT_EQ(manager.Outstanding(&b), 1u);

    EXPECT_EQ(manager.ReleaseBitmapEx(&a, plain), 0);  // another kind
    EXPECT_EQ(manager.ReleaseIcon(&a, reinterpret_cast<HICON>(plain)), 0);
    EXPECT_EQ(manager.ReleaseBitmap(&a, plain), 1);
    EXPECT_EQ(manager.ReleaseBitmap(&a, plain), 0);  // not twice
    EXPECT_EQ(manager.ReleaseSkinBitmap(&b, skin), 1);
    EXPECT_EQ(manager.Outstanding(), 0u);
    EXPECT_EQ(manager.LoadCursor(&a, u"Common\\cursor\\hand.cur"), nullptr);
    EXPECT_EQ(manager.LoadBitmap(&a, u"Tip\\bg.bmp", 0, nullptr), 0);
}

TEST_F(ResourceManagerTest, StringsAreCutToTheCapacityAndUnknownIdsAnswerZero) {
    lmstring::SetString(7, u"abcdef");
    CGDIResourceManager manager;
    char16_t buffer[8] = {};
    EXPECT_EQ(manager.LoadString(nullptr, 7, u"LMString.dll", buffer, 3), 3);
    EXPECT_EQ(std::u16string(buffer, 3), u"abc");
    EXPECT_EQ(manager.LoadString(nullptr, 8, u"LMString.dll", buffer, 3), 0);
    lmstring::ClearStrings();
}

TEST_F(ResourceManagerTest, WhatAnOwnerForgotGoesWithTheManager) {
    {
        CGDIResourceManager manager;
        Owner a;
        HBITMAP plain = nullptr;
        manager.LoadBitmap(&a, u"Tip\\bg.bmp", 0, &plain);
        EXPECT_EQ(LiveObjectTotal(), m_before + 1);
    }
}

}  // namespace
}  // namespace gdi
