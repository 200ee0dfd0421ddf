// The interfaces of the system-message pipeline at the slots the hall and the other subsystems call
// them by.
#include <gtest/gtest.h>

#include "platform/sdk/IGameDirectoryService.h"
#include "platform/sdk/IGameRoom.h"
#include "platform/sdk/IGameRoomEvent.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/sdk/IMainServerRoomCollectionEvent.h"
#include "platform/sdk/IProcWndHelper.h"
#include "platform/sdk/IRoomAdvertisementDisplay.h"
#include "platform/sdk/IRoomStateComponent.h"
#include "platform/testkit/SlotTable.h"
#include "sysmsg/interfaces/IAntiIndulgenceUIProvider.h"
#include "sysmsg/interfaces/IEnterHallMessageDisplay.h"
#include "sysmsg/interfaces/IMessageDisplay.h"
#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/INewSystemMessageBuilder.h"
#include "sysmsg/interfaces/INormalMessageController.h"
#include "sysmsg/interfaces/INormalMessageDisplay.h"
#include "sysmsg/interfaces/IRoundAdController.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"

namespace {

using testkit::ExpectEventOperations;
using testkit::ExpectOwnOperations;
using testkit::kSlotsReadable;
using testkit::SlotOf;
using testkit::SlotRun;
using testkit::SlotsOf;

// Callers reach these operations by the position of each virtual in its interface, so the order in
// the headers is a contract: inserting or moving one shifts those behind it. The members are
// listed here in the order expected of them. On an ABI whose member pointers cannot be read as
// slots, the test skips instead of comparing.
TEST(SysMsgInterfaceSlots, TheManagerTheBuilderTheControlsAndTheDisplays) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using M = ISystemMessageManager;
    ExpectOwnOperations(&M::Initialize, &M::SetParams, &M::Finalize, &M::ReceiveMessage, &M::AddController,
                        &M::RemoveController, &M::SetRoundAdController, &M::GetRoundAdController,
                        &M::SetMsgCenterController, &M::GetMsgCenterController, &M::SetNormalMessageController,
                        &M::GetNormalMessageController, &M::ReqNoLongerRemind, &M::FetchBubbleTipMsg);
    ExpectOwnOperations(&INewSystemMessageBuilder::Initialize, &INewSystemMessageBuilder::Finalize);
    // A control's own part comes first in the object, so its slots count from 0.
    EXPECT_EQ(SlotsOf(&ISystemMessageController::OnSystemMessage, &ISystemMessageController::Initialize,
                      &ISystemMessageController::Finalize),
              SlotRun(0, 3));
    // SlotRun takes the first slot and the number of slots. The three operations above fill 0 to
    // 2, so GetRoundAdInfo must sit at 3 and ReportStaticInfo at 4.
    EXPECT_EQ(SlotsOf(&IRoundAdController::GetRoundAdInfo, &IRoundAdController::ReportStaticInfo), SlotRun(3, 2));
    // Five operations counted from 3 put HasNewMessage at 7. A fourth operation in
    // ISystemMessageController would make this run and the one above start at 4.
    EXPECT_EQ(SlotsOf(&IMsgCenterController::GetSubServiceTagNum, &IMsgCenterController::GetSubServiceMsgNum,
                      &IMsgCenterController::GetSubServiceInfo, &IMsgCenterController::SetSubServiceRead,
                      &IMsgCenterController::HasNewMessage),
              SlotRun(3, 5));
    ExpectOwnOperations(&INormalMessageController::ShowTaskEnd, &INormalMessageController::ShowNextVipTip);
    ExpectEventOperations(&INormalMessageControllerEvent::OnShowTask, &INormalMessageControllerEvent::OnShowMiniTip);
    ExpectOwnOperations(&IMessageDisplay::Initialize, &IMessageDisplay::Finalize);
    ExpectOwnOperations(&INormalMessageDisplay::Initialize, &INormalMessageDisplay::SetMainRootView,
                        &INormalMessageDisplay::Finalize);
}

// The enter-hall display and control event, and what the room top tips call on the hall's rooms.
TEST(SysMsgInterfaceSlots, TheMessageKindsAndTheRoomsTheyReach) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    ExpectOwnOperations(&IEnterHallMessageDisplay::Initialize, &IEnterHallMessageDisplay::Finalize,
                        &IEnterHallMessageDisplay::ShowEnterHallMessage);
    ExpectEventOperations(&IEnterHallMessageControlEvent::OnEnterHallMessage);
    ExpectEventOperations(&IMainServerRoomCollectionEvent::OnRoomAdded, &IMainServerRoomCollectionEvent::OnRoomRemoved);
    ExpectEventOperations(&IGameRoomEvent::OnEnterRoomSuccessful, &IGameRoomEvent::OnRoomEventReserved2,
                          &IGameRoomEvent::OnLeaveRoom);
    // Here one operation of a longer interface is pinned alone; a virtual added ahead of
    // IsTopTipBlocked moves it off 51 and fails the check.
    EXPECT_EQ(SlotOf(&IRoomStateComponent::IsTopTipBlocked), 51);
    EXPECT_EQ(SlotOf(&IRoomAdvertisementDisplay::ShowTopTip), 17);
}

// The play-time-limit bars: the popup the display drives, and the rooms, the game directory, the
// lobby controller and the process-window finder that name the game's windows.
TEST(SysMsgInterfaceSlots, ThePlayTimeLimitBarsAndWhatTheyAsk) {
    if (!kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    // ShowTip must be at 5 and CloseTip at 6. The display calls the first when it makes a bar and
    // the second when it takes one down.
    EXPECT_EQ(SlotsOf(&IAntiIndulgenceUIProvider::ShowTip, &IAntiIndulgenceUIProvider::CloseTip), SlotRun(5, 2));
    // The display finds a room's game with these four: the count at 7 and the element at 9 on the
    // collection, then the room id at 6 and the game id at 7 on each room.
    EXPECT_EQ(SlotOf(&IMainServerRoomCollection::GetRoomCount), 7);
    EXPECT_EQ(SlotOf(&IMainServerRoomCollection::GetRoomAt), 9);
    EXPECT_EQ(SlotOf(&IGameRoom::GetRoomId), 6);
    EXPECT_EQ(SlotOf(&IGameRoom::GetDirGameId), 7);
    // These three lead from a game id to its config file and on to its windows. A shifted slot
    // would still build, but the call would land on a different operation with the wrong
    // arguments.
    EXPECT_EQ(SlotOf(&IGameDirectoryService::GetLinkedGameIds), 26);
    EXPECT_EQ(SlotOf(&ILobbyController::GetConfigFolder), 10);
    EXPECT_EQ(SlotOf(&IProcWndHelper::EnumProcessWindows), 4);
}

}  // namespace
