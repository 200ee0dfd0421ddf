#include "platform/figurel/AvatarShowView.h"

#include <gtest/gtest.h>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IAvatarShowView.h"
#include "platform/testkit/SlotOf.h"

namespace {

IAvatarShowView* MakeView() {
    return dynamic_cast<IAvatarShowView*>(
        kelmar2::CreateFromCatalogue(nullptr, u"FIGUREL.DLL", kAvatarShowViewClassId));
}

TEST(AvatarShowViewTest, EveryCallIsRecordedWithItsView) {
    figurel::RegisterClasses();
    figurel::ClearAvatarShowCalls();
    IAvatarShowView* first = MakeView();
    IAvatarShowView* second = MakeView();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(figurel::LiveAvatarShowCount(), 2u);
    HWND window = reinterpret_cast<HWND>(uintptr_t{0x1234});
    EXPECT_EQ(first->SetParentWindow(window), 1);
    EXPECT_EQ(second->SetParentWindow(nullptr), 0);
    EXPECT_EQ(second->ShowPicture(0, 0, kAvatarShowKindPhoto, 0), 1);
    EXPECT_EQ(first->ShowPicture(0, 0, kAvatarShowKindCertifiedPhoto, 1), 1);
    first->Stop();
    first->Release();
    second->Release();
    EXPECT_EQ(figurel::LiveAvatarShowCount(), 0u);

    const std::vector<figurel::AvatarShowCall> shows = figurel::ShowPictureCalls();
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].view, 2u);
    EXPECT_EQ(shows[0].kind, 1);
    EXPECT_EQ(shows[0].option, 0);
    EXPECT_EQ(shows[1].view, 1u);
    EXPECT_EQ(shows[1].kind, 2);
    EXPECT_EQ(shows[1].option, 1);
    std::vector<std::string> ofFirst;
    for (const auto& call : figurel::AvatarShowCalls()) {
        if (call.view != 1) continue;
        ofFirst.push_back(call.operation);
        if (call.operation == "SetParentWindow") {
            EXPECT_EQ(call.parent, window);
        }
    }
    EXPECT_EQ(ofFirst, (std::vector<std::string>{"Create", "SetParentWindow", "ShowPicture", "Stop", "Release"}));
    figurel::UnregisterClasses();
    EXPECT_EQ(MakeView(), nullptr);
}

TEST(AvatarShowViewTest, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IAvatarShowView::SetParentWindow), 5);
    EXPECT_EQ(SlotOf(&IAvatarShowView::Stop), 6);
    EXPECT_EQ(SlotOf(&IAvatarShowView::ShowPicture), 7);
}

}  // namespace
