#include "platform/trindle/AvatarShowPanel.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IAvatarShowPanel.h"
#include "platform/testkit/SlotOf.h"

namespace {

IAvatarShowPanel* MakePanel() {
    return dynamic_cast<IAvatarShowPanel*>(
        kelmar2::CreateFromCatalogue(nullptr, kAvatarShowPanelModule, kAvatarShowPanelClassId));
}

// Hears every event; releases the panel on a double click, as an owner closing its window may.
struct Listener final : IAvatarShowPanelEvent {
    int32_t IsValid() override { return 1; }
    void OnAvatarClicked(uint32_t uin, int32_t x, int32_t y, uint32_t button, uint32_t) override {
        heard.push_back("click " + std::to_string(uin) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(button));
    }
    void OnAvatarLoaded(uint32_t uin, int32_t ok) override {
        heard.push_back("loaded " + std::to_string(uin) + " " + std::to_string(ok));
    }
    void OnAvatarDoubleClicked(uint32_t uin) override {
        heard.push_back("double " + std::to_string(uin));
        if (release) release->Release();
        release = nullptr;
    }
    std::vector<std::string> heard;
    IAvatarShowPanel* release = nullptr;
};

class AvatarShowPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        trindle::ClearAvatarPanelCalls();
        trindle::RegisterAvatarPanelClass();
    }
    void TearDown() override {
        trindle::UnregisterAvatarPanelClass();
        EXPECT_EQ(trindle::LiveAvatarPanelCount(), 0u);
    }
};

TEST_F(AvatarShowPanelTest, OperationsSitAtTheHallsSlots) {
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IAvatarShowPanel::CreatePanel), 5);
    EXPECT_EQ(SlotOf(&IAvatarShowPanel::ShowAvatar), 6);
    EXPECT_EQ(SlotOf(&IAvatarShowPanel::DestroyPanel), 9);
    EXPECT_EQ(SlotOf(&IAvatarShowPanelEvent::OnAvatarClicked), 1);
    EXPECT_EQ(SlotOf(&IAvatarShowPanelEvent::OnAvatarLoaded), 2);
    EXPECT_EQ(SlotOf(&IAvatarShowPanelEvent::OnAvatarDoubleClicked), 3);
}

TEST_F(AvatarShowPanelTest, CallsAreRecordedWithTheirArgumentsPerPanel) {
    IAvatarShowPanel* first = MakePanel();
    IAvatarShowPanel* second = MakePanel();
    ASSERT_TRUE(first && second);
    const HWND window = reinterpret_cast<HWND>(uintptr_t{0x4242});
    const RECT rect{0, 0, 120, 160};
    EXPECT_EQ(first->CreatePanel(window, &rect), 1);
    EXPECT_EQ(second->CreatePanel(nullptr, nullptr), 0);  // no window to live in
    EXPECT_EQ(first->ShowAvatar(20002, 1, 0), 1);
    first->DestroyPanel();
    first->Release();
    second->Release();

    const auto& calls = trindle::AvatarPanelCalls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[2].operation, "CreatePanel");
    EXPECT_EQ(calls[2].panel, 1u);
    EXPECT_EQ(calls[2].parent, window);
    EXPECT_EQ(calls[2].rect, rect);
    EXPECT_EQ(calls[3].panel, 2u);
    EXPECT_EQ(calls[3].rect, (RECT{}));
    const auto shows = trindle::AvatarPanelCallsOf("ShowAvatar");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].uin, 20002u);
    EXPECT_EQ(shows[0].flagA, 1);
    EXPECT_EQ(shows[0].flagB, 0);
    EXPECT_EQ(calls[5].operation, "DestroyPanel");
    EXPECT_EQ(calls[6].operation, "Release");
    EXPECT_EQ(calls[6].panel, 1u);
    EXPECT_EQ(calls[7].panel, 2u);
}

TEST_F(AvatarShowPanelTest, OnlyShownPanelsFireAndAListenerMayReleaseOneMeanwhile) {
    IAvatarShowPanel* shown = MakePanel();
    IAvatarShowPanel* blank = MakePanel();
    IAvatarShowPanel* other = MakePanel();
    Listener listener;
    for (IAvatarShowPanel* panel : {shown, blank, other}) panel->AddEventSink(&listener, 0);
    shown->ShowAvatar(7, 1, 0);
    other->ShowAvatar(8, 0, 1);

    EXPECT_EQ(trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::Click), 2u);
    EXPECT_EQ(trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::Loaded, 3), 1u);
    listener.release = other;  // the first panel's listener releases the third before its turn
    EXPECT_EQ(trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::DoubleClick), 1u);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"click 7 10,10 1", "click 8 10,10 1", "loaded 8 1", "double 7"}));

    shown->DestroyPanel();  // a destroyed panel shows nothing and fires nothing
    EXPECT_EQ(trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::Click), 0u);
    shown->Release();
    blank->Release();
}

}  // namespace
