// Every interface of the profile panels at the slots their callers reach them by: each operation in
// its place, and the destructor and register hook behind them where the panel has them.
#include <gtest/gtest.h>

#include "ownplayer/interfaces/IIdentoUIController.h"
#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/interfaces/ISelfSettingPanelManager.h"
#include "ownplayer/interfaces/IVipTipController.h"
#include "platform/testkit/SlotTable.h"
#include "profilepanels/interfaces/IChangeAvatarPanelUIController.h"
#include "profilepanels/interfaces/IChangeAvatarPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IChangeFacePanelUIController.h"
#include "profilepanels/interfaces/IChangeFacePanelUIControllerEvent.h"
#include "profilepanels/interfaces/IFaceViewUIController.h"
#include "profilepanels/interfaces/IFaceViewUIControllerEvent.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIController.h"
#include "profilepanels/interfaces/IPlatLevelTipUIController.h"
#include "profilepanels/interfaces/IPlatLevelTipUIControllerEvent.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogic.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogicEvent.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IUploadPhotoPanelUIController.h"
#include "profilepanels/interfaces/IUploadPhotoPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IVideoCertifyPanelUIController.h"
#include "profilepanels/interfaces/IVideoCertifyPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IVipInfoUIController.h"
#include "profilepanels/viptip/IAnnualFeeTipUIController.h"
#include "profilepanels/viptip/IVipTipUIController.h"

namespace {

using testkit::AfterDestructor;
using testkit::ExpectEventOperations;
using testkit::ExpectOwnOperations;
using testkit::ExpectOwnOperationsThenHook;
using testkit::kSlotsReadable;
using testkit::SlotOf;

// The two panel managers and the panels they open.
TEST(ProfilePanelsInterfaceSlots, PanelManagersAndThePanelsTheyOpen) {
    // Slot numbers are read out of pointers to members, whose layout depends on the ABI.
    // GTEST_SKIP returns from the test body, so it has to stand before the first check.
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using M = IPlayerDetailPanelManager;
    // The operations are passed in the order their slots must have, and the register hook is
    // passed first although it lies behind them and the destructor. Callers reach a method by its
    // position, so a virtual method inserted or moved in the interface would make them call
    // another one; add new ones where no existing slot shifts.
    ExpectOwnOperationsThenHook(&M::OnRegister, &M::Initialize, &M::Uninitialize, &M::ShowPlayerDetailPanel);
    using P = IPlayerDetailPanelUIController;
    // Own operations start at slot 5, as the count for the VIP tip in the last test shows. These
    // five therefore take 5 to 9, with the destructor at 10 and the hook at 11.
    ExpectOwnOperationsThenHook(&P::OnRegister, &P::Initialize, &P::Uninitialize, &P::ShowPlayer, &P::ShowTop,
                                &P::ShowPanel);
    // An event interface has its own table and is checked apart from the panel that raises its
    // events.
    ExpectEventOperations(&IPlayerDetailPanelUIControllerEvent::OnPanelClosed);

    using S = ISelfSettingPanelManager;
    // CloseAllPanels holds the second place, where the panels this manager opens have
    // Uninitialize, so a call made through the wrong interface would still land on a method.
    ExpectOwnOperationsThenHook(&S::OnRegister, &S::Initialize, &S::CloseAllPanels, &S::ShowSettingPanel);
    using A = IChangeAvatarPanelUIController;
    ExpectOwnOperationsThenHook(&A::OnRegister, &A::Initialize, &A::Uninitialize, &A::ShowPanel);
    ExpectEventOperations(&IChangeAvatarPanelUIControllerEvent::OnPanelClosed);
    using U = IUploadPhotoPanelUIController;
    ExpectOwnOperationsThenHook(&U::OnRegister, &U::Initialize, &U::Uninitialize, &U::ShowPanel);
    ExpectEventOperations(&IUploadPhotoPanelUIControllerEvent::OnPanelClosed);
    using V = IVideoCertifyPanelUIController;
    ExpectOwnOperationsThenHook(&V::OnRegister, &V::Initialize, &V::Uninitialize, &V::ShowPanel);
    ExpectEventOperations(&IVideoCertifyPanelUIControllerEvent::OnPanelClosed);
    using F = IChangeFacePanelUIController;
    ExpectOwnOperationsThenHook(&F::OnRegister, &F::Initialize, &F::Uninitialize, &F::ShowPanel);
    ExpectEventOperations(&IChangeFacePanelUIControllerEvent::OnPanelClosed);
}

// The own detail panel's data side, the face grid and the brief card.
TEST(ProfilePanelsInterfaceSlots, DetailLogicFaceGridAndBriefCard) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using L = IPlayerDetailPanelMainLogic;
    // The longest table here: fourteen operations, slots 5 to 18. The list order is the contract,
    // even where it looks unsorted: FillCityList and FillCityNamesOfProvince come before
    // FillProvinceList and FillCountryList.
    ExpectOwnOperations(&L::Initialize, &L::Uninitialize, &L::SaveIdento, &L::LoadSocialSpaceData, &L::GetMaxAge,
                        &L::FillAgeList, &L::FillGenderList, &L::FillBloodTypeList, &L::FillZodiacList,
                        &L::FillConstellationList, &L::FillCityList, &L::FillCityNamesOfProvince, &L::FillProvinceList,
                        &L::FillCountryList);
    using LE = IPlayerDetailPanelMainLogicEvent;
    // Success and failure of the load are two neighbouring events, so swapping their declarations
    // would report a failed load as a good one.
    ExpectEventOperations(&LE::OnLoadSocialSpaceDataSucc, &LE::OnLoadSocialSpaceDataFailed, &LE::OnSaveStarted,
                          &LE::OnChangeAvatarInfoResult);

    using G = IFaceViewUIController;
    ExpectOwnOperationsThenHook(&G::OnRegister, &G::Initialize, &G::Uninitialize, &G::ShowLoading, &G::SetCellImage);
    ExpectEventOperations(&IFaceViewUIControllerEvent::OnFaceClicked);

    using C = IPlayerBriefPanelUIController;
    // Destroy sits third, after SetPlayerInfoDataProxy, and not beside Create. With seven
    // operations the slots run from 5 to 11, the destructor follows at 12 and the hook at 13.
    ExpectOwnOperationsThenHook(&C::OnRegister, &C::Create, &C::SetPlayerInfoDataProxy, &C::Destroy, &C::HidePanel,
                                &C::IsPanelVisible, &C::ShowPlayer, &C::IsMouseOver);
    using CE = IPlayerBriefPanelUIControllerEvent;
    ExpectEventOperations(&CE::OnPanelLostFocus, &CE::OnPanelMouseEnter, &CE::OnPanelMouseLeave);
}

// The own-player strip, its VIP button group and level badge, and the VIP tips.
TEST(ProfilePanelsInterfaceSlots, StripBadgeAndVipTips) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using I = IIdentoUIController;
    // Checked without a register hook, as are the button group, the badge and the level tip below;
    // the VIP tips further down have one.
    ExpectOwnOperations(&I::Create, &I::Destroy, &I::Refresh, &I::RefreshPlatLevel);
    using B = IVipInfoUIController;
    // Destroy closes this list, while the strip above and the level tip below have it right after
    // Create.
    ExpectOwnOperations(&B::Create, &B::SetPlayer, &B::RepositionVipTip, &B::RefreshButtons, &B::LayoutButtons,
                        &B::Destroy);
    using L = IPlatLevelInfoUIController;
    ExpectOwnOperations(&L::Initialize, &L::Uninitialize, &L::SetPlatLevel);
    using T = IPlatLevelTipUIController;
    ExpectOwnOperations(&T::Create, &T::Destroy, &T::ShowAt, &T::Hide, &T::IsTipVisible, &T::SetLevelInfo,
                        &T::IsMouseOver);
    ExpectEventOperations(&IPlatLevelTipUIControllerEvent::OnTipMouseEnter,
                          &IPlatLevelTipUIControllerEvent::OnTipMouseLeave);

    using VC = IVipTipController;
    ExpectOwnOperationsThenHook(&VC::OnRegister, &VC::Initialize, &VC::Uninitialize, &VC::ShowVipTip,
                                &VC::ShowAnnualFeeTip, &VC::RefreshVipTip, &VC::RepositionTips);
    using VT = IVipTipUIController;
    // RefreshIconBar is left out of this list because it is declared behind the hook. Added among
    // the eight operations, it would push the destructor and the hook one slot further, so it gets
    // a check of its own.
    ExpectOwnOperationsThenHook(&VT::OnRegister, &VT::Initialize, &VT::Uninitialize, &VT::SetOwnerWindow,
                                &VT::ShowUnder, &VT::Refresh, &VT::Reposition, &VT::ShowAt, &VT::ShowTipView);
    // Declared after the register hook: the hall puts it at 15 (eight operations from 5, the
    // destructor at 13, the hook at 14).
    EXPECT_EQ(SlotOf(&VT::RefreshIconBar), AfterDestructor(15));
    using AT = IAnnualFeeTipUIController;
    // Has neither SetOwnerWindow nor Refresh, so the methods it shares by name with the VIP tip
    // lie elsewhere: ShowUnder is at 7 here and at 8 there, Reposition at 8 and at 10. The two
    // interfaces can't stand in for each other.
    ExpectOwnOperationsThenHook(&AT::OnRegister, &AT::Initialize, &AT::Uninitialize, &AT::ShowUnder, &AT::Reposition,
                                &AT::ShowAt, &AT::ShowTipView);
}

}  // namespace
