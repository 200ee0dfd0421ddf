#pragma once
// Test fixture of the web dialogs: the UI test hall (resource manager, style manager, temporary
// hall folder with the title icon), the hall's user-interface object factory with the skinned
// controls of Bantry.dll, and the Vantor.dll browser stand-in.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "core/ui/testing/UiTestHall.h"
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/user32/Windows.h"
#include "platform/vantor/CWebBrowserStandIn.h"

class WebDialogTest : public UiTestHall {
protected:
    void SetUp() override {
        UiTestHall::SetUp();
        PutFile("Lumora/Res/TitlIcon/lumora.ico", IconFile(16, 16));
        bantry::Install();
        vantor::Install();  // after Bantry.dll's, whose browser records no new-window requests
        factory.SetHostContext(Context());
        Hall().Context().SetUIObjectFactory(&factory);
        win::SetDesktopSize(1920, 1080);
    }
    void TearDown() override {
        factory.FlushDeferredReleases();
        EXPECT_TRUE(factory.Outstanding().empty()) << "controls not given back";
        Hall().Context().SetUIObjectFactory(nullptr);
        vantor::Uninstall();
        bantry::Uninstall();
        EXPECT_EQ(win::LiveWindowCount(), 0u) << "windows left behind";
        win::ResetWindows();
        win::SetDesktopSize(1280, 800);
        UiTestHall::TearDown();
    }

    // The newest skinned dialog the factory handed out, and its recorded state.
    ISkinDlg* Dialog() {
        const auto& made = factory.Outstanding();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->classId == kSkinDlgClassId) return dynamic_cast<ISkinDlg*>(it->object);
        return nullptr;
    }
    bantry::SkinState& DialogState() { return *bantry::StateOf(Dialog()); }
    bool DialogVisible() { return Dialog() && DialogState().visible; }
    bool DialogNoted(const std::u16string& line) {
        for (const auto& noted : DialogState().journal)
            if (noted == line) return true;
        return false;
    }
    vantor::CWebBrowserStandIn* Browser() {
        auto live = vantor::LiveBrowsers();
        return live.empty() ? nullptr : live.back();
    }

    // What the user and the hall's dialog do.
    // A close request answered with 1 hides the dialog instead of destroying it.
    int32_t QueryClose() {
        int32_t answer = 0;
        DialogState().producer.Fire(&ISkinDlgEvent::OnQueryClose, static_cast<ISkinWindow*>(Dialog()), &answer);
        if (answer == 1) Dialog()->ShowWindow(0);
        return answer;
    }
    void DialogNotification(uint32_t value) {
        DialogState().producer.Fire(&ISkinDlgEvent::OnDialogNotification, static_cast<ISkinWindow*>(Dialog()), value);
    }
    void KeyDown(uint32_t key) { DialogState().producer.Fire(&ISkinDlgEvent::OnKeyDown, key); }
    void DialogCreated() {
        DialogState().producer.Fire(&ISkinWindowEvent::OnCreated, static_cast<ISkinWindow*>(Dialog()));
    }
    // The hall offers no skinned dialog.
    void RemoveDialogClass() { kelmar2::UnregisterClass(u"Bantry.dll", kSkinDlgClassId); }

    bantry::CUIObjectFactory factory;
};
