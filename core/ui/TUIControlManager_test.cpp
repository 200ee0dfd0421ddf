#include "core/ui/TUIControlManager.h"

#include "core/ui/testing/UiTestHall.h"
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/sdk/IGDIResourceManager.h"
#include "platform/sdk/IMsgBoxHelper.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/testkit/SlotOf.h"

namespace {

class TUIControlManagerTest : public UiTestHall {
protected:
    void SetUp() override {
        UiTestHall::SetUp();
        bantry::Install();
        m_factory.SetHostContext(Context());
        Hall().Context().SetUIObjectFactory(&m_factory);
    }
    void TearDown() override {
        m_factory.FlushDeferredReleases();
        EXPECT_TRUE(m_factory.Outstanding().empty()) << "controls not released";
        Hall().Context().SetUIObjectFactory(nullptr);
        bantry::Uninstall();
        UiTestHall::TearDown();
    }
    bantry::CUIObjectFactory m_factory;
};

TEST_F(TUIControlManagerTest, ControlsAreMadeAndReleasedThroughTheFactory) {
    CUiProbe* probe = MakeProbe();
    ISkinButton* button = nullptr;
    ASSERT_EQ(probe->CreateUIObject(u"Bantry.dll", kSkinButtonClassId, button), 1);
    ASSERT_NE(button, nullptr);
    ISkinWnd* window = nullptr;
    ASSERT_EQ(probe->CreateFixedUIObject(FixedUIObject::SkinWnd, window), 1);
    ASSERT_EQ(m_factory.Outstanding().size(), 2u);
    EXPECT_EQ(m_factory.Outstanding()[0].moduleName, u"Bantry.dll");

    // An object of another interface than asked is given back at once.
    ISkinDlg* notADialog = nullptr;
    EXPECT_EQ(probe->CreateUIObject(u"Bantry.dll", kSkinButtonClassId, notADialog), 0);
    EXPECT_EQ(notADialog, nullptr);
    EXPECT_EQ(m_factory.Outstanding().size(), 2u);
    ISkinButton* unknown = nullptr;
    EXPECT_EQ(probe->CreateUIObject(u"Bantry.dll", 0x1ffffff, unknown), 0);

    EXPECT_EQ(probe->ReleaseUIObject(button), 1);
    EXPECT_EQ(probe->ReleaseUIObject(window), 1);
    EXPECT_EQ(probe->ReleaseUIObject(window), 0);
    Release(probe);
}

// Each fixed pair makes the kind its call sites take it as.
TEST_F(TUIControlManagerTest, FixedPairsMakeTheKindTheirCallersUse) {
    CUiProbe* probe = MakeProbe();
    ISkinToolTip* tip = nullptr;
    EXPECT_EQ(probe->CreateFixedUIObject(FixedUIObject::SkinToolTip, tip), 1);
    ISkinGifPlayer* player = nullptr;
    EXPECT_EQ(probe->CreateFixedUIObject(FixedUIObject::SkinGifPlayer, player), 1);
    ISkinPicture* picture = nullptr;
    EXPECT_EQ(probe->CreateFixedUIObject(FixedUIObject::SkinPicture, picture), 1);
    ISkinList* list = nullptr;
    EXPECT_EQ(probe->CreateFixedUIObject(FixedUIObject::SkinList, list), 1);
    ISkinADTip* adTip = nullptr;
    EXPECT_EQ(probe->CreateFixedUIObject(FixedUIObject::SkinADTip, adTip), 1);
    ASSERT_EQ(m_factory.Outstanding().size(), 5u);
    EXPECT_EQ(m_factory.Outstanding()[0].classId, 0x1fff011u);
    EXPECT_EQ(m_factory.Outstanding()[1].classId, 0x1fff012u);
    EXPECT_EQ(m_factory.Outstanding()[2].classId, 0x1fff100u);
    EXPECT_EQ(probe->ReleaseUIObject(tip), 1);  // not a window: released through its object part
    EXPECT_EQ(probe->ReleaseUIObject(player), 1);
    EXPECT_EQ(probe->ReleaseUIObject(picture), 1);
    EXPECT_EQ(probe->ReleaseUIObject(list), 1);
    EXPECT_EQ(probe->ReleaseUIObject(adTip), 1);
    Release(probe);
}

TEST_F(TUIControlManagerTest, WithoutFactoryEverythingAnswersZero) {
    CUiProbe* probe = MakeProbe();
    Hall().Context().SetUIObjectFactory(nullptr);
    IUIObjectFactory* factory = nullptr;
    EXPECT_EQ(probe->GetUIObjectFactory(factory), 0);
    ISkinButton* button = nullptr;
    EXPECT_EQ(probe->CreateUIObject(u"Bantry.dll", kSkinButtonClassId, button), 0);
    EXPECT_EQ(probe->ReleaseUIObject(button), 0);
    Hall().Context().SetUIObjectFactory(&m_factory);
    Release(probe);
}

}  // namespace

// The module calls the hall's resource manager, message-box helper and control factory by slot.
TEST(HallInterfaceSlots, NumberedOperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IGDIResourceManager::LoadBitmap), 4);
    EXPECT_EQ(SlotOf(&IGDIResourceManager::LoadString), 11);
    EXPECT_EQ(SlotOf(&IGDIResourceManager::ReleaseCursor), 14);
    EXPECT_EQ(SlotOf(&IGDIResourceManager::FormatOwnerString), 24);
    EXPECT_EQ(SlotOf(&IGDIResourceManager::FormatString), 25);
    EXPECT_EQ(SlotOf(&IMsgBoxHelper::ShowConfirmBox), 7);
    EXPECT_EQ(SlotOf(&IMsgBoxHelper::ShowMessageBoxEx), 13);
    EXPECT_EQ(SlotOf(&IUIObjectFactory::CreateUIObject), 2);
    EXPECT_EQ(SlotOf(&IUIObjectFactory::ReleaseUIObject), 3);
    EXPECT_EQ(SlotOf(&IUIObjectFactory::CreateUIObjectEx), 4);
}
