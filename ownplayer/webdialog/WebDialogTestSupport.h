#pragma once
// Test fixture of the web dialogs: the UI test hall (resource manager, style manager, temporary
// hall folder with the title icon), a user-interface object factory that makes controls from the
// Kelmar2 catalogue and counts them, a recording skinned dialog under "Bantry.dll" 0x1fff00b and
// the Vantor.dll browser stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ui/UiTestHall.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/Windows.h"
#include "platform/vantor/CWebBrowserStandIn.h"
#include "platform/vantor/RecordingSkinWindow.h"

// The skinned dialog as a recording control. A close request that the sinks answer with 1 hides
// the dialog instead of destroying it, as the hall's dialog does.
class TestSkinDlg : public vantor::RecordingSkinWindow<ISkinDlg> {
public:
    uint32_t GetClassID() override { return kSkinDlgClassId; }
    void SetExtendedSetting(int32_t on) override { extendedSetting = on; }
    int32_t GetFrameSetting() override { return 33; }
    void SetFrameSettings(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override {
        frameSettings = {a, b, c, d, e};
    }
    void FinishLayout() override { ++layoutCount; }

    void FireCreated() { Producer().Fire(&ISkinDlgEvent::OnCreated, static_cast<ISkinWindow*>(this)); }
    int32_t FireQueryClose() {
        int32_t answer = 0;
        Producer().Fire(&ISkinDlgEvent::OnQueryClose, static_cast<ISkinWindow*>(this), &answer);
        if (answer == 1) ShowWindow(0);
        return answer;
    }
    void FireNotification(uint32_t value) {
        Producer().Fire(&ISkinDlgEvent::OnDialogNotification, static_cast<ISkinWindow*>(this), value);
    }
    void FireKeyDown(uint32_t key) { Producer().Fire(&ISkinDlgEvent::OnKeyDown, key); }

    int32_t extendedSetting = 0;
    std::vector<int32_t> frameSettings;
    int layoutCount = 0;
};

class TestUIObjectFactory : public IUIObjectFactory {
public:
    IObject* CreateUIObject(IObject* owner, const char16_t* moduleName, uint32_t classId) override {
        IObject* object = moduleName ? kelmar2::CreateFromCatalogue(owner, moduleName, classId) : nullptr;
        if (object) live.push_back(object);
        return object;
    }
    int32_t ReleaseUIObject(IObject* object, uint32_t) override {
        auto it = std::find(live.begin(), live.end(), object);
        if (it == live.end()) return 0;
        live.erase(it);
        object->Release();
        return 1;
    }
    IObject* CreateUIObjectEx(IObject* owner, const char16_t* moduleName, uint32_t classId, uint32_t) override {
        return CreateUIObject(owner, moduleName, classId);
    }
    virtual ~TestUIObjectFactory() = default;
    std::vector<IObject*> live;
};

class WebDialogTest : public UiTestHall {
protected:
    void SetUp() override {
        UiTestHall::SetUp();
        PutFile("Lumora/Res/TitlIcon/lumora.ico", IconFile(16, 16));
        kelmar2::RegisterClass(u"Bantry.dll", kSkinDlgClassId, [this](IObject*) -> IObject* {
            if (failDialogs) return nullptr;
            dialogs.push_back(new TestSkinDlg);
            return static_cast<IObject*>(dialogs.back());
        });
        vantor::Install();
        Hall().Context().SetUIObjectFactory(&factory);
        win::SetDesktopSize(1920, 1080);
    }
    void TearDown() override {
        EXPECT_TRUE(factory.live.empty()) << "controls not given back";
        for (IObject* object : factory.live) object->Release();
        Hall().Context().SetUIObjectFactory(nullptr);
        vantor::Uninstall();
        kelmar2::UnregisterClass(u"Bantry.dll", kSkinDlgClassId);
        EXPECT_EQ(win::LiveWindowCount(), 0u) << "windows left behind";
        win::ResetWindows();
        win::SetDesktopSize(1280, 800);
        UiTestHall::TearDown();
    }

    TestSkinDlg* Dialog() { return dialogs.empty() ? nullptr : dialogs.back(); }
    vantor::CWebBrowserStandIn* Browser() {
        auto live = vantor::LiveBrowsers();
        return live.empty() ? nullptr : live.back();
    }

    TestUIObjectFactory factory;
    std::vector<TestSkinDlg*> dialogs;   // every dialog made, alive or not: read only while alive
    bool failDialogs = false;
};
