#pragma once
// Test fixture of the user-interface mix-ins: the stand-in hall with its resource manager, the
// message-box helper of Skenna.dll, the style manager 0xd001 and a temporary drive C: with the hall
// folder.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "core/ui/TLogicObjectGDIHelper.h"
#include "core/ui/TMessageUsage.h"
#include "core/ui/TUIControlManager.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/lmstring/LMString.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/skenna/CUIStyleManager.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

class IUiProbe : public ILogicObject {
protected:
    ~IUiProbe() = default;
};

// A logic object with the three mix-ins; it records the results its boxes report.
class CUiProbe : public ILogicObjectImpl<0x9f60, 1, CUiProbe, IUiProbe>,
                 public TMessageUsage<CUiProbe>,
                 public TLogicObjectGDIHelper<CUiProbe>,
                 public TUIControlManager<CUiProbe> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    using ILogicObjectImpl::IsValid;
    void OnMessageBoxResult(int32_t result, uint32_t userValue) override { results.push_back({result, userValue}); }
    void OnMsgBoxLinkClicked(const char16_t* address) override { links.push_back(address ? address : u""); }
    std::vector<std::pair<int32_t, uint32_t>> results;
    std::vector<std::u16string> links;
};

class UiTestHall : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        m_drive.CreateFolder("Lumora/Res");
        skenna::Install();
        skenna::ClearBoxes();
        skenna::SetConfirmAnswer(1);
        lmstring::ClearStrings();
        Hall().Context().SetGDIResourceManager(&m_resources);
        Hall().Objects().RegisterGlobalObject(kUIStyleManagerId, &m_styles);
        m_gdiBefore = gdi::LiveObjectTotal();
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kUIStyleManagerId);
        HallTest::TearDown();
        EXPECT_EQ(m_resources.Outstanding(), 0u) << "resources not given back";
        EXPECT_EQ(gdi::LiveObjectTotal(), m_gdiBefore) << "drawing objects not deleted";
        Hall().Context().SetGDIResourceManager(nullptr);
        skenna::Uninstall();
    }

    // A file under the hall's folder ("Lumora/Res/a.bmp").
    void PutFile(const std::string& relative, const std::vector<uint8_t>& bytes) { m_drive.PutFile(relative, bytes); }
    static std::vector<uint8_t> BitmapFile(int32_t width, int32_t height, uint32_t colour) {
        gdi::PixelImage image;
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<size_t>(width) * height, colour);
        return gdi::EncodeBitmap(image);
    }
    static std::vector<uint8_t> IconFile(uint8_t width, uint8_t height, uint16_t type = 1) {
        std::vector<uint8_t> v = {
            0, 0, static_cast<uint8_t>(type), 0, 1, 0, width, height, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 22, 0, 0, 0, 1, 2,
            3, 4};
        return v;
    }

    CUiProbe* MakeProbe() {
        RegisterModuleClass<CUiProbe>(0x9f60);
        return Create<CUiProbe>(0x9f60);
    }

    win::ScopedTempDrive m_drive;
    gdi::CGDIResourceManager m_resources;
    skenna::CUIStyleManager m_styles;
    size_t m_gdiBefore = 0;
};
