#include "platform/gdi/CGDIResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/lmstring/LMString.h"
#include "platform/winfile/FileSystem.h"

namespace gdi {
namespace {

class Owner : public IObject {
public:
    virtual ~Owner() = default;
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return 1; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
};

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "idento-gdi-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        win::MapDrive(u'C', m_root);
        win::SetModuleFolder(u"C:\\Lumora\\");
        PixelImage image;
        image.width = 2;
        image.height = 1;
        image.pixels = {0xFFFF00FFu, 0xFF123456u};
        const std::vector<uint8_t> bytes = EncodeBitmap(image);
        std::filesystem::create_directories(m_root + "/Lumora/Res/Tip");
        std::ofstream(m_root + "/Lumora/Res/Tip/bg.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        m_before = LiveObjectTotal();
    }
    void TearDown() override {
        EXPECT_EQ(LiveObjectTotal(), m_before);
        win::ClearDriveMap();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::string m_root;
    size_t m_before = 0;
};

TEST_F(ResourceManagerTest, HandlesGoBackOnlyToTheirOwnKindAndOnlyOnce) {
    CGDIResourceManager manager;
    Owner a, b;
    HBITMAP plain = nullptr;
    ASSERT_EQ(manager.LoadBitmap(&a, u"Tip\\BG.bmp", 0, &plain), 1);   // names without regard to case
    HBITMAP skin = manager.LoadSkinBitmap(&b, u"Tip\\bg.bmp", MakeRGB(255, 0, 255));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(BitmapPixels(skin)->At(0, 0), 0x00FF00FFu);   // the colour key shows through
    EXPECT_EQ(BitmapPixels(skin)->At(1, 0), 0xFF123456u);
    EXPECT_EQ(manager.Outstanding(&a), 1u);
    EXPECT_EQ(manager.Outstanding(&b), 1u);

    EXPECT_EQ(manager.ReleaseBitmapEx(&a, plain), 0);   // another kind
    EXPECT_EQ(manager.ReleaseIcon(&a, reinterpret_cast<HICON>(plain)), 0);
    EXPECT_EQ(manager.ReleaseBitmap(&a, plain), 1);
    EXPECT_EQ(manager.ReleaseBitmap(&a, plain), 0);     // not twice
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
