/*
 * Checks the manager from outside: events are raised on fake controls and services, a fake clock
 * is moved by exact milliseconds, and the calls, texts and images the fakes recorded are compared.
 * Face type, face id, configuration and most extra services are set before StartUI, because the
 * manager takes them up while starting. StopUI ends the manager, so checks after it look only at
 * the fakes, mainly for subscriptions or objects left behind.
 */
#include "ownplayer/hallui/CIdentoUIManager.h"

#include "ownplayer/hallui/testing/HallUiFixture.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/tessaly2/TimerObjects.h"
#include "platform/testkit/FakeObject.h"

namespace halluitest {
namespace {

using CIdentoUIManagerTest = HallUiFixture;

// Enter and Leave raise the events of the control itself, so a hover runs the whole way from the
// face sink through the timers to the card.
void Enter(FakeControl& face) { face.Fire(&KIV::IImageExEvent::OnMouseEnter); }
void Leave(FakeControl& face) { face.Fire(&KIV::IImageExEvent::OnMouseLeave); }

TEST_F(CIdentoUIManagerTest, HoverOpensTheCardAfter200MsBelowTheWindowCorner) {
    CIdentoUIManager* ui = StartUI();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(initializeAnswer);
    EXPECT_EQ(Control(u"Image_Self_Face").hoverNotify, 1);
    Enter(Control(u"Image_Self_Face"));
    EXPECT_EQ(Control(u"PanelSelfFaceBkg").style, u"MainUI_PanelSelfFaceBkg_Hover");
    // One millisecond short of the open delay, then the last one, which pins the limit from both
    // sides.
    clock->Advance(199);
    EXPECT_EQ(FakeCard::last, nullptr);
    clock->Advance(1);
    ASSERT_NE(FakeCard::last, nullptr);
    // Creating the card also displays it, so no separate show call follows the first time.
    EXPECT_THAT(FakeCard::last->calls, ::testing::ElementsAre("create:106,143"));
    // A second hover shows the same card again.
    Leave(Control(u"Image_Self_Face"));
    EXPECT_EQ(Control(u"PanelSelfFaceBkg").style, u"MainUI_PanelSelfFaceBkg");
    Enter(Control(u"Image_Self_Face"));
    clock->Advance(200);
    // The list grows over the whole test. Leaving and entering happen at the same clock time, so
    // the 100 ms close timer is stopped before it can add a hide call.
    EXPECT_THAT(FakeCard::last->calls, ::testing::ElementsAre("create:106,143", "show:106,143"));
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, HoverTimersCarryTheUIManagerInterfaceAsTheirContext) {
    CIdentoUIManager* ui = StartUI();
    ASSERT_TRUE(ui);
    // Enter starts the open timer and Leave the close timer, so both exist when their contexts are
    // read.
    Enter(Control(u"Image_Self_Face"));
    Leave(Control(u"Image_Self_Face"));
    // The interface is not the object's first part, so its address differs from the object's.
    IIdentoUIManager* part = ui;
    // If both addresses were equal, the context check below would pass for either pointer and
    // prove nothing.
    ASSERT_NE(static_cast<void*>(part), static_cast<void*>(ui));
    for (uint32_t id : {CIdentoUIManager::kOpenTimerId, CIdentoUIManager::kCloseTimerId}) {
        auto* timer = dynamic_cast<tessaly2::CTimeout2*>(ui->Timer(id));
        ASSERT_NE(timer, nullptr) << id;
        EXPECT_EQ(timer->Context(), static_cast<void*>(part)) << id;
    }
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, PointerMovingOntoTheCardWithinTheGraceKeepsIt) {
    CIdentoUIManager* ui = StartUI();
    Enter(Control(u"Image_Self_Face"));
    clock->Advance(200);
    ASSERT_NE(FakeCard::last, nullptr);
    Leave(Control(u"Image_Self_Face"));
    // 60 of the 100 ms have passed, so the close timer is still pending when the pointer reaches
    // the card.
    clock->Advance(60);
    FakeCard::last->FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelMouseEnter);
    EXPECT_FALSE(ui->IsCloseTimerRunning());
    // Long enough for the 40 ms that were left of the close delay and for the 200 ms open delay
    // that entering the card began.
    clock->Advance(1000);
    // Entering the card counts as a hover: it is shown again where it is, never hidden.
    EXPECT_THAT(FakeCard::last->calls, ::testing::ElementsAre("create:106,143", "show:106,143"));
    // Leaving the card hides it 100 ms later.
    FakeCard::last->FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelMouseLeave);
    clock->Advance(99);
    // Still just the create and the show call: at 99 ms the hide has not happened.
    EXPECT_EQ(FakeCard::last->calls.size(), 2u);
    clock->Advance(1);
    // A close by the timer passes 1 to hide, while the busy flag and lost focus pass 0.
    EXPECT_EQ(FakeCard::last->calls.back(), "hide:1");
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, CloseCheckRepeatsWhileThePointerIsOverTheCard) {
    CIdentoUIManager* ui = StartUI();
    Enter(Control(u"Image_Self_Face"));
    clock->Advance(200);
    FakeCard* card = FakeCard::last;
    ASSERT_NE(card, nullptr);
    card->mouseOver = true;
    Leave(Control(u"Image_Self_Face"));
    // Three expiries in a row, each finding the pointer over the card and starting the timer
    // again.
    clock->Advance(100);
    clock->Advance(100);
    clock->Advance(100);
    EXPECT_TRUE(ui->IsCloseTimerRunning());
    // Only the create call: the repeated checks neither hide the card nor show it anew.
    EXPECT_EQ(card->calls.size(), 1u);
    card->mouseOver = false;
    clock->Advance(100);
    EXPECT_EQ(card->calls.back(), "hide:1");
    EXPECT_FALSE(ui->IsCloseTimerRunning());
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, HoverTipsOffStillHighlightsButOpensNoCard) {
    // Loaded ahead of StartUI so that the setting is in place whenever the manager reads it.
    LoadConfig(u"[Idento]\nHoverTips=0\n");
    CIdentoUIManager* ui = StartUI();
    Enter(Control(u"Image_Self_Face"));
    EXPECT_EQ(Control(u"PanelSelfFaceBkg").style, u"MainUI_PanelSelfFaceBkg_Hover");
    // The switch takes effect before the timer: it is not started at all, rather than expiring
    // without result.
    EXPECT_FALSE(ui->IsOpenTimerRunning());
    clock->Advance(1000);
    EXPECT_EQ(FakeCard::last, nullptr);
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, BusyFlagHidesTheCardAndKeepsItClosedUntilCleared) {
    CIdentoUIManager* ui = StartUI();
    Enter(Control(u"Image_Self_Face"));
    clock->Advance(200);
    FakeCard* card = FakeCard::last;
    ASSERT_NE(card, nullptr);
    ui->SetBusyFlag();
    // The clock has not moved since the flag was set, so this hide is immediate and does not wait
    // for the close delay.
    EXPECT_EQ(card->calls.back(), "hide:0");
    Leave(Control(u"Image_Self_Face"));
    Enter(Control(u"Image_Self_Face"));
    // More than the open delay, so a card that was going to open would have added a show call by
    // now.
    clock->Advance(500);
    EXPECT_EQ(card->calls.back(), "hide:0");
    ui->ClearBusyFlag();
    // The pointer has to enter anew after the flag is cleared, and then the usual 200 ms apply.
    Leave(Control(u"Image_Self_Face"));
    Enter(Control(u"Image_Self_Face"));
    clock->Advance(200);
    EXPECT_EQ(card->calls.back(), "show:106,143");
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, LostFocusHidesOnlyWhenThePointerLeftTheMainWindow) {
    CIdentoUIManager* ui = StartUI();
    Enter(Control(u"Image_Self_Face"));
    clock->Advance(200);
    FakeCard* card = FakeCard::last;
    ASSERT_NE(card, nullptr);
    // A point inside the main window: losing focus here adds no call to the card.
    lobby.SetCursor(300, 300);
    card->FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelLostFocus);
    EXPECT_EQ(card->calls.size(), 1u);
    // A point outside the main window, at the same height, so only the horizontal position
    // decides.
    lobby.SetCursor(1200, 300);
    card->FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelLostFocus);
    EXPECT_EQ(card->calls.back(), "hide:0");
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, PredefinedFaceIsShownWithItsSizeAndColourKey) {
    CIdentoUIManager* ui = StartUI();
    FakeControl& face = Control(u"Image_Self_Face");
    ASSERT_TRUE(face.image);
    EXPECT_EQ(std::u16string(face.image->GetPath()), u"Face\\3.png");
    EXPECT_EQ(face.imageWidth, 40);
    EXPECT_EQ(face.imageFlag, 1);
    EXPECT_EQ(face.colourKey, 0xFF00FFu);
    EXPECT_FALSE(face.animating);
    EXPECT_EQ(ui->LastFaceId(), 3);
    SelfFaceImage out;
    SelfFaceImage answer = ui->GetSelfFaceImage(&out);
    // Compares addresses: the answer is the very image on the control, not a second load of the
    // same file.
    EXPECT_EQ(answer.image, reinterpret_cast<uintptr_t>(face.image.get()));
    EXPECT_EQ(out.image, answer.image);
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, CustomFaceReplacesThePredefinedOneWhenItsDataArrives) {
    // Type 1 is a custom face. Its data is not there at the start, so the predefined face stands
    // in while the request goes out.
    faceType = 1;
    CIdentoUIManager* ui = StartUI();
    FakeControl& face = Control(u"Image_Self_Face");
    ASSERT_TRUE(face.image);
    EXPECT_EQ(std::u16string(face.image->GetPath()), u"Face\\3.png");
    ASSERT_FALSE(dunvel::Requests().empty());
    EXPECT_EQ(dunvel::Requests().back().uin, kUin);
    EXPECT_EQ(dunvel::Requests().back().ownerUin, kUin);
    EXPECT_EQ(dunvel::Requests().back().kind, 2u);

    // Storing the data alone changes nothing on the control; the manager waits for a ready notice
    // with the right uin and kind.
    dunvel::SetImageData(kUin, 2, {1, 2, 3, 4, 5});
    Deliver([] { dunvel::NotifyImageReady(kUin, 4, 1); });  // the photo: another face type
    EXPECT_EQ(std::u16string(face.image->GetPath()), u"Face\\3.png");
    Deliver([] { dunvel::NotifyImageReady(kUin + 1, 2, 1); });  // another player
    EXPECT_EQ(std::u16string(face.image->GetPath()), u"Face\\3.png");
    Deliver([] { dunvel::NotifyImageReady(kUin, 2, 1); });
    // The path of an image made from memory ends in its number of bytes, here five, which tells
    // the two versions of the face apart.
    EXPECT_EQ(std::u16string(face.image->GetPath()), u"memory:5");
    // A newer face of the same type replaces the cached one.
    dunvel::SetImageData(kUin, 2, {9, 8, 7});
    // Same uin and kind as before, so a cached picture returned without a new read would still say
    // memory:5.
    Deliver([] { dunvel::NotifyImageReady(kUin, 2, 1); });
    EXPECT_EQ(std::u16string(face.image->GetPath()), u"memory:3");
    StopUI(ui);
    // The collector is released together with the manager.
    EXPECT_EQ(dunvel::LiveCollectorCount(), 0u);
}

TEST_F(CIdentoUIManagerTest, MissingCollectorIsLoggedAndThePredefinedFaceShown) {
    EnableLogging(10);
    // Done before StartUI so that creating the collector fails there; type 2 then has no source
    // for its picture.
    dunvel::UnregisterClasses();
    faceType = 2;
    CIdentoUIManager* ui = StartUI();
    EXPECT_TRUE(Logged(u"Create CustomImageProviderCollector Failed!"));
    EXPECT_EQ(std::u16string(Control(u"Image_Self_Face").image->GetPath()), u"Face\\3.png");
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, PhotoSettingChangeShowsTheFaceOfTheTypeItNames) {
    CIdentoUIManager* ui = StartUI();  // the owner still answers face type 0
    // Seven bytes under kind 4, the kind of face type 2, which is the type named in the event
    // below.
    dunvel::SetImageData(kUin, 4, {1, 2, 3, 4, 5, 6, 7});
    const auto changed = [&](uint32_t code) {
        Deliver(
            [&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnPhotoSettingChanged, code, 1, 2); });
        return std::u16string(Control(u"Image_Self_Face").image->GetPath());
    };
    EXPECT_EQ(changed(5), u"Face\\3.png");  // a failed change shows nothing new
    EXPECT_EQ(changed(0), u"memory:7");     // the photo, though the owner's type is still 0
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, FailedPredefinedLoadIsRetriedWhenTheImageIsReady) {
    faceId = 9;
    CIdentoUIManager* ui = StartUI();
    // The failed load leaves 0 here, not the requested 9.
    EXPECT_EQ(ui->LastFaceId(), 0);
    EXPECT_FALSE(Control(u"Image_Self_Face").image);
    // The source now has the image, but the manager does not poll; the control stays empty until a
    // matching ready event comes.
    images.Source(0).PutImage(9, 32, 32, true);
    Deliver([&] { images.Source(0).FireImageReady(9, 0xFFFFFFFFu); });  // no usable image yet
    EXPECT_FALSE(Control(u"Image_Self_Face").image);
    Deliver([&] { images.Source(0).FireImageReady(8); });  // another face
    EXPECT_FALSE(Control(u"Image_Self_Face").image);
    Deliver([&] { images.Source(0).FireImageReady(9); });
    EXPECT_EQ(ui->LastFaceId(), 9);
    ASSERT_TRUE(Control(u"Image_Self_Face").image);
    // The image was stored as animated, so the control is set to animate as well, with a period of
    // 500.
    EXPECT_TRUE(Control(u"Image_Self_Face").animating);
    EXPECT_EQ(Control(u"Image_Self_Face").animationPeriod, 500);
    StopUI(ui);
}

// The hall's face list names the image of a face id; loads and image-ready events use that image id.
TEST_F(CIdentoUIManagerTest, FaceIdIsShownThroughTheImageTheFaceListNames) {
    struct FaceList final : testkit::FakeObject<IFaceImageList, kFaceImageListGlobalId> {
        uint32_t GetRealFaceId(uint32_t faceId) override { return faceId; }
        uint32_t GetFaceImage(uint32_t faceId) override { return faceId + 100; }
    } faces;
    // Registered before StartUI because the first load already has to go through the list, asking
    // for 109 instead of 9.
    Register(kFaceImageListGlobalId, &faces);
    faceId = 9;  // image 109 is not there yet
    CIdentoUIManager* ui = StartUI();
    EXPECT_THAT(images.Source(0).Loads(), ::testing::ElementsAre(109u));
    EXPECT_FALSE(Control(u"Image_Self_Face").image);
    // Both images exist, so a manager that compared the event with the face id would show image 9
    // and fail the next check.
    images.Source(0).PutImage(9, 32, 32);
    images.Source(0).PutImage(109, 32, 32);
    Deliver([&] { images.Source(0).FireImageReady(9); });  // the face id is not the image id
    EXPECT_FALSE(Control(u"Image_Self_Face").image);
    Deliver([&] { images.Source(0).FireImageReady(109); });
    ASSERT_TRUE(Control(u"Image_Self_Face").image);
    EXPECT_EQ(std::u16string(Control(u"Image_Self_Face").image->GetPath()), u"Face\\109.png");
    StopUI(ui);
    // The list is a local object, so its registration must go before the test function ends.
    Hall().Objects().UnregisterGlobalObject(kFaceImageListGlobalId);
}

TEST_F(CIdentoUIManagerTest, HistoryFaceChangeShowsTheFirstId) {
    CIdentoUIManager* ui = StartUI();
    // The new face needs an image in the source, or the load would fail and the path below could
    // not change.
    images.Source(0).PutImage(12, 40, 40);
    const uint32_t ids[2] = {12, 3};
    // Result 1 means the change failed, so the face id stays 3 although the list names 12 first.
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnHistoryFaceChanged, 1u, &ids[0], 2); });
    EXPECT_EQ(ui->BriefFaceId(), 3u);
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnHistoryFaceChanged, 0u, &ids[0], 2); });
    EXPECT_EQ(ui->BriefFaceId(), 12u);
    EXPECT_EQ(std::u16string(Control(u"Image_Self_Face").image->GetPath()), u"Face\\12.png");
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, FaceClickOpensSelfSettingOnlyOnceReady) {
    CIdentoUIManager* ui = StartUI();
    // The face is already wired at this point, but the click is dropped because OnIdentoReady has
    // not come yet.
    Deliver([&] { Control(u"Image_Self_Face").Fire(&KIV::IImageExEvent::OnClick); });
    EXPECT_TRUE(Commands().empty());
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnIdentoReady); });
    EXPECT_TRUE(ui->IsIdentoReady());
    Deliver([&] { Control(u"Image_Self_Face").Fire(&KIV::IImageExEvent::OnClick); });
    ui->OpenSelfSetting(12);
    ASSERT_EQ(Commands().size(), 2u);
    // The click and OpenSelfSetting(12) lead to the same command; page 12 does not appear in it.
    EXPECT_EQ(Commands()[0].command, u"lumora://selfsetting:1");
    EXPECT_EQ(Commands()[1].command, u"lumora://selfsetting:1");
    StopUI(ui);
}

TEST_F(CIdentoUIManagerTest, FriendCountIsGroupOnesOnlineCountOrOneWithoutTheSocialRoot) {
    CIdentoUIManager* ui = StartUI();
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnIdentoReady); });
    // No social service is registered yet, so the count falls back to 1.
    EXPECT_EQ(Control(u"MyFriendCount").text, u"1");

    FakeSNSSystem sns;
    sns.friends.online = 5;
    Register(kSNSSystemGlobalId, &sns);
    // The service was registered after the start; this refresh finds it, and the events fired
    // further down show that it is subscribed too.
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnBaseInfoRefreshed); });
    EXPECT_EQ(Control(u"MyFriendCount").text, u"5");

    struct Case {
        uint16_t from, to;
        int16_t online;
        const char16_t* shown;
    };
    // The rows build on each other. Moving from group 2 to 3 does not touch group 1, so the label
    // keeps the 5 from before although 6 are online; the other two rows involve group 1 and show
    // the new count.
    const Case cases[] = {{2, 3, 6, u"5"}, {1, 2, 7, u"7"}, {3, 1, 8, u"8"}};
    for (const Case& c : cases) {
        sns.friends.online = c.online;
        Deliver([&] { sns.Fire(&ISNSSystemEvent::OnUpdateRelationshipSuccess, 77u, c.from, c.to); });
        EXPECT_EQ(Control(u"MyFriendCount").text, c.shown) << c.from << "->" << c.to;
    }
    sns.friends.online = 9;
    Deliver([&] { sns.crossQuery.Fire(&ISNSCrossQueryEvent::OnStatusUpdateEnd); });
    EXPECT_EQ(Control(u"MyFriendCount").text, u"9");
    // A negative count is shown as 0.
    sns.friends.online = -3;
    Deliver([&] { sns.crossQuery.Fire(&ISNSCrossQueryEvent::OnNotifyStatus, 1u, 0u, 1u); });
    EXPECT_EQ(Control(u"MyFriendCount").text, u"0");
    StopUI(ui);
    // Both producers live on this test's stack, so the manager must have left them before they are
    // destroyed.
    EXPECT_EQ(sns.SinkCount(), 0u);
    EXPECT_EQ(sns.crossQuery.SinkCount(), 0u);
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
}

TEST_F(CIdentoUIManagerTest, ResourceResultRefreshesAndIsPassedToTheHall) {
    CIdentoUIManager* ui = StartUI();
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnResourceResult, 0u); });
    Deliver([&] { Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnResourceResult, 0x10004u); });
    // Both results arrive in order and unchanged; the non-zero one is not filtered out.
    EXPECT_THAT(avatarNotify.Values(), ::testing::ElementsAre(0u, 0x10004u));
    StopUI(ui);
}

// The VIP tips of the hall and the games are the controller's, started on the main view with the
// hall's click source and stopped with the manager.
TEST_F(CIdentoUIManagerTest, TheVipTipControllerStartsOnTheMainViewAndStopsWithTheManager) {
    RegisterModuleClass<FakeVipTipController>(kVipTipControllerClassId);
    // These are static members and outlive a single test, so they are reset before counting.
    FakeVipTipController::lastView = nullptr;
    FakeVipTipController::uninitializes = 0;
    CIdentoUIManager* ui = StartUI();
    EXPECT_EQ(FakeVipTipController::lastView, &view);
    EXPECT_EQ(FakeVipTipController::lastClickSource, 6);
    StopUI(ui);
    // Exactly one call: the regular stop and the later destruction must not both uninitialize the
    // controller.
    EXPECT_EQ(FakeVipTipController::uninitializes, 1);
}

TEST_F(CIdentoUIManagerTest, MissingStripFailsTheFaceAreaButTheRestIsWired) {
    FakeStrip::createAnswer = 0;
    CIdentoUIManager* ui = StartUI();
    EXPECT_FALSE(initializeAnswer);
    // Zero shows that building the face area ended before hover events were switched on for the
    // face.
    EXPECT_EQ(Control(u"Image_Self_Face").hoverNotify, 0);
    EXPECT_EQ(FakeStrip::lastBox, view.Find(u"Box_Idento"));
    // Initialize answered false, yet this object and the colour subscription are alive, so the
    // start went on past the face area.
    EXPECT_EQ(ostrel::LiveCount(), 1u);
    EXPECT_EQ(colours.Producer().SinkCount(), 1u);
    StopUI(ui);
    // The strip is destroyed even though its creation was refused; the manager keeps the object
    // until it stops.
    EXPECT_EQ(FakeStrip::destroys, 1);
    EXPECT_EQ(ostrel::LiveCount(), 0u);
    EXPECT_EQ(colours.Producer().SinkCount(), 0u);
}

TEST_F(CIdentoUIManagerTest, ReleaseWithoutUninitializeLeavesNoSinkBehind) {
    CIdentoUIManager* ui = StartUI();
    // Using the account menu first brings its objects into play, so the release has more than the
    // plain start to clean up.
    Deliver([&] { Control(u"BtnAccountMenu").Fire(&KIV::IKivImageBtnEvent::OnClick); });
    // Uninitialize is left out on purpose; only the destruction of the members can end the
    // subscriptions counted below.
    Release(static_cast<IIdentoUIManager*>(ui));
    for (const char16_t* name : {u"Image_Self_Face", u"BtnAccountMenu", u"BtnMyFriends"})
        EXPECT_EQ(Control(name).producer.SinkCount(), 0u);
    EXPECT_EQ(images.Source(0).Producer().SinkCount(), 0u);
}

TEST_F(CIdentoUIManagerTest, NullOwnerIsRefused) {
    // Created directly, since StartUI would supply an owner.
    IIdentoUIManager* ui = Create<IIdentoUIManager>(kIdentoUIManagerClassId);
    ASSERT_TRUE(ui);
    EXPECT_FALSE(ui->Initialize(nullptr, nullptr));
    // Starts with ones, so the zeros below prove that both fields were written and not left alone.
    SelfFaceImage out{1, 1};
    ui->GetSelfFaceImage(&out);
    EXPECT_EQ(out.image, 0u);
    EXPECT_EQ(out.extra, 0u);
    Release(ui);
}

}  // namespace
}  // namespace halluitest
