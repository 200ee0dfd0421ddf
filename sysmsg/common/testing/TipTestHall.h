#pragma once
// The fixture every tip kind's tests extend: the stand-in hall with the Bantry.dll controls, the
// style manager, the Tessaly2.dll objects, the hall's OfflineMsg/Enable at 2 (tips pass), the
// maximised-window area (1280 x 760), a temporary drive C: and the manual clock; and the look-ups
// of the controls a tip window holds. A kind's hall sets up its services and objects after
// TipTestHall::SetUp and releases them before TipTestHall::TearDown, which checks that no tip
// window and no style registration is left.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace tiptesting {

class TipTestHall : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        ui.Install(Hall().Context(), Hall().Objects());
        tessaly2::RegisterClasses();
        LoadConfig(u"[OfflineMsg]\nEnable=2\n");
        win::SetMaximizedSize(1280, 760);
    }
    void TearDown() override {
        EXPECT_EQ(Count(kSkinADTipClassId), 0u) << "a tip window outlived the display";
        EXPECT_TRUE(ui.Styles().Registered().empty()) << "a control is still registered with the style manager";
        tessaly2::UnregisterClasses();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        win::ResetWindows();
        HallTest::TearDown();
    }

    size_t Count(uint32_t classId) {
        size_t n = 0;
        for (const auto& made : ui.Factory().Outstanding()) n += made.classId == classId ? 1 : 0;
        return n;
    }
    template <class T = ISkinWindow>
    T* Find(uint32_t classId, uint32_t controlId = 0) {
        for (const auto& made : ui.Factory().Outstanding()) {
            bantry::SkinState* state = bantry::StateOf(made.object);
            if (made.classId == classId && state && (!controlId || state->controlId == controlId))
                return dynamic_cast<T*>(made.object);
        }
        return nullptr;
    }
    ISkinADTip* Tip() {
        auto* tip = Find<ISkinADTip>(kSkinADTipClassId);
        bantry::SkinState* state = bantry::StateOf(tip);
        return state && state->visible ? tip : nullptr;
    }
    std::u16string Text(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        return c ? std::u16string(c->GetWindowText()) : u"<none>";
    }
    void Click(uint32_t classId, uint32_t id) {
        ISkinWindow* c = Find(classId, id);
        ASSERT_NE(c, nullptr) << std::hex << classId << " " << id;
        Deliver([&] { EXPECT_TRUE(bantry::Click(c)); });
    }
    std::vector<std::u16string> Ran() {
        std::vector<std::u16string> ran;
        for (const auto& c : Commands()) ran.push_back(c.command);
        return ran;
    }

    bantry::UiServices ui;
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
};

}  // namespace tiptesting
