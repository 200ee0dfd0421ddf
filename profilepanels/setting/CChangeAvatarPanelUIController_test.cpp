/*
 * Runs the picture-choice panel inside a test hall, with a mock own-player manager and recorders
 * for avatar-show calls, message boxes and commands. A fixture test sets plain fields that the
 * mock answers from, opens the panel, clicks controls by their layout names and then checks the
 * window, the saved records and the count of close events. Manager and hall events are fired by
 * hand through the producers the panel subscribes to. TearDown closes the panel, takes the
 * surroundings down in reverse and counts live views, so a leaked view fails the test that leaked
 * it.
 */
#include "profilepanels/setting/CChangeAvatarPanelUIController.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/figurel/AvatarShowView.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/testing/ClosedListeners.h"
#include "profilepanels/testing/PanelTest.h"

namespace {

using ::testing::_;

// Read in binary so that the layout's bytes reach the temporary drive unchanged. A file that
// cannot be opened gives an empty string and no error at this point.
std::string SampleLayout() {
    std::ifstream file(std::string(IDENTO_SAMPLE_HALL) + "/UI/changeavatarpanel.kiv", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Copied rather than cast, so neither the offset's alignment nor the record's real type matters.
// The caller must keep offset + 4 within the record; nothing checks it.
uint32_t WordAt(const ChangeAvatarInfo& record, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// Bytes of the record other than the modify mask and the photo word that are not zero.
size_t StrayBytes(const ChangeAvatarInfo& record) {
    // The two known ranges are the words the tests read with WordAt: the mask in bytes 1040 to
    // 1043 and the photo word in 1236 to 1239. A save that also filled some third field shows up
    // here as a count above 0.
    size_t stray = 0;
    for (size_t i = 0; i < record.size(); ++i) {
        const bool known = (i >= 1040 && i < 1044) || (i >= 1236 && i < 1240);
        if (!known && record.data()[i] != 0) ++stray;
    }
    return stray;
}

// Gives 0 also for a null control or one that is not a kiv::ControlBase, so a 0 proves a removed
// sink only when the same control gave 1 before.
size_t ControlSinks(KIV::IControl* control) {
    auto* base = dynamic_cast<kiv::ControlBase*>(control);
    return base ? base->Producer().SinkCount() : 0;
}

using ClosedListener = ClosedCounter<IChangeAvatarPanelUIControllerEvent>;

// The names must match the layout letter for letter, the spelling "Vedio" included. They are
// looked up whether or not the control is visible, so a missing control and a hidden one are told
// apart.
const char16_t* const kAllControls[] = {u"WndContainer_Avatar",
                                        u"WndContainer_Photo",
                                        u"WndContainer_VideoCertify",
                                        u"RadioBtn_Avatar",
                                        u"RadioBtn_Photo",
                                        u"RadioBtn_Video",
                                        u"HyperLink_ChangeAvatar",
                                        u"HyperLink_ChangePhoto",
                                        u"HyperLink_HavePhoto",
                                        u"HyperLink_HaveVideo",
                                        u"Image_DefaultPhotoM",
                                        u"Image_DefaultPhotoF",
                                        u"Image_DefaultVedio",
                                        u"TextBtn_Apply",
                                        u"TextBtn_Cancel",
                                        u"TextBtn_OK"};

// Surroundings for one panel at a time; a test may open several in turn. The sent records, the
// message boxes and listener.closed pile up across those panels, so a loop clears what it checks
// before each round.
class ChangeAvatarPanelTest : public PanelTest<CChangeAvatarPanelUIController, ClosedListener> {
protected:
    // The hall comes first because all later steps register something with it. Layout, classes and
    // manager must all be in place before Open, since the panel looks them up while it is created,
    // initialised and shown.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        skenna::ClearBoxes();
        figurel::ClearAvatarShowCalls();
        ui.Install(Hall().Context(), Hall().Objects());
        figurel::RegisterClasses();
        RegisterModuleClass<CChangeAvatarPanelUIController>(kChangeAvatarPanelUIControllerClassId);
        // Three different texts, so that a box raised with the wrong string id fails the
        // comparison of its text.
        lmstring::SetString(36914, u"Another change runs");
        lmstring::SetString(36909, u"Still saving");
        lmstring::SetString(36927, u"Picture not saved");
        // The place where the panel looks for its layout; the missing-layout test removes this
        // very file.
        drive.PutFile("Lumora/UI/changeavatarpanel.kiv", SampleLayout());

        // The lambdas read the fields at each call, so a test can change an answer while the panel
        // is open. ON_CALL sets defaults only: how often the panel asks is left open.
        ON_CALL(manager, GetPhotoVisible()).WillByDefault([this] { return photoVisible; });
        ON_CALL(manager, HasPhoto()).WillByDefault([this] { return hasPhoto; });
        ON_CALL(manager, IsCertified()).WillByDefault([this] { return certified; });
        ON_CALL(manager, GetSex()).WillByDefault([this] { return gender; });
        // 1 means that no profile operation runs and a save may start; 0 makes the panel refuse.
        ON_CALL(manager, GetBusyCount()).WillByDefault([this] { return idle; });
        ON_CALL(manager, GetAvatarProfile(_)).WillByDefault([this](const AvatarProfileInfo** out) {
            // The out pointer is written only for an arrived profile. With 0 or -1 the caller
            // keeps the value it started with and has to go by the answer.
            if (profileAnswer == 1) *out = &profile;
            return profileAnswer;
        });
        // Stored as a copy, because the tests read the record after the save call has returned and
        // the panel's own record may be gone by then.
        ON_CALL(manager, SaveAvatarInfo(_)).WillByDefault([this](ChangeAvatarInfo* change) {
            sent.push_back(*change);
        });
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
    }
    // The panel closes first, while the manager, the avatar-show classes and the UI services it
    // uses are still there. This also runs after tests that have closed their panel themselves, so
    // ClosePanel must cope with having none open. The live counts come last, when nothing should
    // hold a view any more.
    void TearDown() override {
        Close();
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        figurel::UnregisterClasses();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        lmstring::ClearStrings();
        HallTest::TearDown();
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
        EXPECT_EQ(figurel::LiveAvatarShowCount(), 0u);
    }

    // As the self-setting panel manager opens it: shared, initialised, shown; its close drops it.
    void Open() {
        // The ASSERT leaves only Open, not the test that called it. View() is null after such a
        // failure.
        OpenPanel(kChangeAvatarPanelUIControllerClassId, [](CChangeAvatarPanelUIController& p) { p.ShowPanel(); });
        ASSERT_TRUE(View());
    }
    void Close() { ClosePanel(); }

    // Null once the panel has been dropped or when its window was never made. Find goes straight
    // through this pointer, so it is only for an open window.
    KIV::IRootView* View() { return panel ? panel->RootViewForTesting() : nullptr; }
    KIV::IControl* Find(const char16_t* name) { return View()->FindControl(name); }
    // The click may close the window and drop the panel before this returns, as OK and Cancel do.
    // Callers look at panel or listener.closed afterwards instead of using an earlier View().
    bool Click(const char16_t* name) {
        bool clicked = false;
        Deliver([&] { clicked = kiv::Click(Find(name)); });
        return clicked;
    }
    // Flags say which parts of the record the save concerned; 0x100 is the bit of this panel's own
    // saves.
    void Result(uint32_t result, uint32_t flags) {
        Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, result, flags); });
    }
    // The last event argument is 0 because the panel's sink ignores it.
    void SettingChanged(uint32_t code, int32_t photoType) {
        Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnPhotoSettingChanged, code, photoType, 0); });
    }
    void HallVisible(bool shown) {
        Deliver([&] {
            if (shown)
                Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow);
            else
                Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide);
        });
    }
    bool ApplyEnabled() { return Find(u"TextBtn_Apply")->IsEnabled() != 0; }
    // The check marks of Avatar, Photo and Video as "100", "010" ...
    std::string Checks() {
        std::string marks;
        for (const char16_t* name : {u"RadioBtn_Avatar", u"RadioBtn_Photo", u"RadioBtn_Video"})
            marks += Find(name)->GetCheck() ? '1' : '0';
        return marks;
    }
    // The message box shown last, or "(none)".
    std::u16string LastMessage() {
        // Boxes outlive the panel that raised them, so a test that expects "(none)" after an
        // earlier message has to call ClearBoxes first.
        const skenna::BoxRecord* box = skenna::LastBox();
        return box ? box->text : u"(none)";
    }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    // Has a real event producer beside the mocked calls, which lets tests fire manager events and
    // count the panel's subscription.
    ProducingIdentoManager manager;
    AvatarProfileInfo profile;
    int32_t photoVisible = 0;
    bool hasPhoto = false;
    bool certified = false;
    // 1 is male and 2 is female; with another value the panel shows no photo placeholder.
    int32_t gender = 1;
    int32_t idle = 1;
    // 1 for a profile that has arrived, 0 for one still pending, -1 for a failed request.
    int32_t profileAnswer = 1;
    std::vector<ChangeAvatarInfo> sent;
};

// Pins the binary layout of the interfaces. Slots count from 0, so Initialize at 5 has five
// virtual functions before it; adding, dropping or reordering one in an interface or its bases
// moves the numbers and fails here.
TEST(ChangeAvatarPanelSlots, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IChangeAvatarPanelUIController::Initialize), 5);
    EXPECT_EQ(SlotOf(&IChangeAvatarPanelUIController::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&IChangeAvatarPanelUIController::ShowPanel), 7);
    EXPECT_EQ(SlotOf(&IChangeAvatarPanelUIControllerEvent::OnPanelClosed), 1);
}

// --- Building the window ---------------------------------------------------------------------------------

TEST_F(ChangeAvatarPanelTest, WhatThePanelShowsFollowsThePicturesThePlayerHas) {
    // One row gives what the player has and what the window must look like. The strings hold one
    // digit per control in the order of the name lists further down, so a control added to a list
    // needs a digit in each row.
    struct Case {
        const char* what;
        bool hasPhoto, certified;
        int32_t gender, photoVisible;
        std::vector<int32_t> pictures;  // kinds shown, in order
        std::string checks;             // Avatar, Photo, Video
        std::string usable;
        // Shown: the photo and video containers, ChangePhoto, HavePhoto, HaveVideo, the male and
        // female placeholders and the certification placeholder.
        std::string shown;
    };
    // For "certified only", 01010010 reads: video container shown, the HavePhoto link shown, the
    // female placeholder shown, everything else hidden. There is no certification placeholder and
    // no HaveVideo link because the certificate exists. The Avatar radio is usable in every row,
    // as the avatar needs no upload.
    const Case cases[] = {
        {"neither photo nor certification, male", false, false, 1, 0, {0}, "100", "100", "00011101"},
        {"neither photo nor certification, female", false, false, 2, 0, {0}, "100", "100", "00011011"},
        {"neither, gender unknown", false, false, 0, 0, {0}, "100", "100", "00011001"},
        {"a photo shown to others", true, false, 1, 1, {0, 1}, "010", "110", "10101001"},
        {"certified only, the certified photo shown", false, true, 2, 2, {0, 2}, "001", "101", "01010010"},
        {"both", true, true, 1, 2, {0, 1, 2}, "001", "111", "11100000"},
    };
    // Each row gets a panel of its own, since a window is built once, from the answers given at
    // that time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hasPhoto = c.hasPhoto;
        certified = c.certified;
        gender = c.gender;
        photoVisible = c.photoVisible;
        figurel::ClearAvatarShowCalls();
        Open();
        EXPECT_TRUE(View()->IsViewVisible());
        for (const char16_t* name : kAllControls) EXPECT_TRUE(Find(name)) << Narrow(name);

        std::vector<int32_t> kinds;
        for (const auto& call : figurel::ShowPictureCalls()) {
            kinds.push_back(call.kind);
            EXPECT_EQ(call.uin, 0u);
            EXPECT_EQ(call.option, 0);
        }
        EXPECT_EQ(kinds, c.pictures);
        // As many placements as pictures means that no view is made for a picture the player lacks
        // and that none is left outside the window.
        size_t placed = 0;
        for (const auto& call : figurel::AvatarShowCalls())
            if (call.operation == "SetParentWindow") {
                ++placed;
                EXPECT_EQ(call.parent, View()->GetHWND());
            }
        EXPECT_EQ(placed, c.pictures.size());

        std::string usable;
        for (const char16_t* name : {u"RadioBtn_Avatar", u"RadioBtn_Photo", u"RadioBtn_Video"})
            usable += Find(name)->IsEnabled() ? '1' : '0';
        EXPECT_EQ(Checks(), c.checks);
        EXPECT_EQ(usable, c.usable);
        std::string shown;
        for (const char16_t* name :
             {u"WndContainer_Photo", u"WndContainer_VideoCertify", u"HyperLink_ChangePhoto", u"HyperLink_HavePhoto",
              u"HyperLink_HaveVideo", u"Image_DefaultPhotoM", u"Image_DefaultPhotoF", u"Image_DefaultVedio"})
            shown += Find(name)->IsVisible() ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(Find(u"HyperLink_ChangeAvatar")->IsVisible());
        // Nothing has been chosen yet, so there is nothing to apply; OK is usable from the start
        // because it also serves to close the panel unchanged.
        EXPECT_FALSE(ApplyEnabled());
        EXPECT_TRUE(Find(u"TextBtn_OK")->IsEnabled());
        Close();
    }
}

TEST_F(ChangeAvatarPanelTest, ASecondShowReusesTheWindowAndAMissingLayoutShowsNothing) {
    Open();
    KIV::IRootView* first = View();
    // The player has neither photo nor certificate, so one build makes exactly one picture call. A
    // count still at 1 after the second show proves that nothing was loaded again.
    Deliver([&] { panel->ShowPanel(); });
    EXPECT_EQ(View(), first);
    EXPECT_EQ(figurel::ShowPictureCalls().size(), 1u);
    Close();

    std::filesystem::remove(drive.Host("Lumora/UI/changeavatarpanel.kiv"));
    // Opened without the Open helper, because that one insists on a view.
    OpenPanel(kChangeAvatarPanelUIControllerClassId, [](CChangeAvatarPanelUIController& p) { p.ShowPanel(); });
    EXPECT_FALSE(View());
    EXPECT_TRUE(Logged(u"Load RootView Failed!"));
    // No window: hall events and save results find nothing to act on.
    HallVisible(false);
    // With a window this result would raise the "Still saving" box, as the save-result test shows;
    // without one it must pass in silence.
    Result(0x10010, 0x100);
    EXPECT_EQ(LastMessage(), u"(none)");
}

// --- The choice and the save -------------------------------------------------------------------------------

TEST_F(ChangeAvatarPanelTest, ApplyAndOkSendTheChosenTypeOnlyWhenItDiffersFromTheSavedOne) {
    struct Case {
        const char* what;
        int32_t photoVisible;
        int32_t profileAnswer;
        std::vector<const char16_t*> clicks;
        const char16_t* button;
        int32_t visibleAtSave;  // what the manager answers by the time of the save
        // Tells whether a click moved the choice, not whether it ends up different from the saved
        // type: photo and then the saved avatar again still counts as changed, and only the save
        // itself finds nothing to send.
        bool changed;
        bool sent;
        uint32_t photoWord;
        bool closed;
    };
    // The photo word is the type shifted left by 27: photo gives 1 << 27 = 0x08000000, the
    // certified photo 2 << 27 = 0x10000000. The avatar gives 0, so that save is recognised by its
    // mask and by having been sent at all.
    const Case cases[] = {
        {"avatar to photo, Apply", 0, 1, {u"RadioBtn_Photo"}, u"TextBtn_Apply", 0, true, true, 0x08000000, false},
        {"avatar to certified photo, OK", 0, 1, {u"RadioBtn_Video"}, u"TextBtn_OK", 0, true, true, 0x10000000, true},
        {"certified photo to avatar, Apply", 2, 1, {u"RadioBtn_Avatar"}, u"TextBtn_Apply", 2, true, true, 0, false},
        {"photo, then the saved avatar again, Apply",
         0,
         1,
         {u"RadioBtn_Photo", u"RadioBtn_Avatar"},
         u"TextBtn_Apply",
         0,
         true,
         false,
         0,
         false},
        {"photo, then the saved avatar again, OK",
         0,
         1,
         {u"RadioBtn_Photo", u"RadioBtn_Avatar"},
         u"TextBtn_OK",
         0,
         true,
         false,
         0,
         true},
        {"the saved choice clicked again, OK", 1, 1, {u"RadioBtn_Photo"}, u"TextBtn_OK", 1, false, false, 0, true},
        {"saved elsewhere meanwhile as the same type",
         0,
         1,
         {u"RadioBtn_Photo"},
         u"TextBtn_Apply",
         1,
         true,
         false,
         0,
         false},
        {"the profile has not arrived", 0, 0, {u"RadioBtn_Photo"}, u"TextBtn_OK", 0, true, false, 0, true},
        {"the profile request failed", 0, -1, {u"RadioBtn_Photo"}, u"TextBtn_Apply", 0, true, false, 0, false},
    };
    // With both pictures present all three radios can be clicked in every row.
    hasPhoto = certified = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        photoVisible = c.photoVisible;
        profileAnswer = c.profileAnswer;
        sent.clear();
        skenna::ClearBoxes();
        listener.closed = 0;
        Open();
        for (const char16_t* radio : c.clicks) ASSERT_TRUE(Click(radio));
        EXPECT_EQ(panel->ChangedForTesting(), c.changed);
        EXPECT_EQ(ApplyEnabled(), c.changed);
        // Changed between the choice and the button, to show that the save compares with the
        // manager's answer at that moment and not with the type read when the panel opened.
        photoVisible = c.visibleAtSave;
        ASSERT_TRUE(Click(c.button));
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The mask must hold the photo-type bit and nothing else, and the stray count must be
            // 0, so that a save of this panel cannot touch other parts of the profile.
            EXPECT_EQ(WordAt(sent[0], 1040), 0x100u);
            EXPECT_EQ(WordAt(sent[0], 1236), c.photoWord);
            EXPECT_EQ(StrayBytes(sent[0]), 0u);
        }
        EXPECT_EQ(listener.closed, c.closed ? 1 : 0);
        // After OK the owner has already dropped the panel, so there is no button left to ask.
        if (panel) {
            EXPECT_FALSE(ApplyEnabled());  // Apply gives itself up until the next result
        }
        // A choice that cannot be sent because the profile is missing is dropped without a
        // message.
        EXPECT_EQ(LastMessage(), u"(none)");
        Close();
    }
}

TEST_F(ChangeAvatarPanelTest, WhileAProfileOperationRunsApplyAndOkRefuseAndCancelStillCloses) {
    hasPhoto = true;
    idle = 0;
    Open();
    // A changed choice is needed here: without it OK has nothing to save.
    ASSERT_TRUE(Click(u"RadioBtn_Photo"));
    for (const char16_t* button : {u"TextBtn_Apply", u"TextBtn_OK"}) {
        SCOPED_TRACE(Narrow(button));
        skenna::ClearBoxes();
        ASSERT_TRUE(Click(button));
        const skenna::BoxRecord* box = skenna::LastBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, u"Another change runs");
        EXPECT_EQ(box->buttons, 2u);
        EXPECT_EQ(box->owner, View()->GetHWND());
        // A refusal leaves the button enabled and the window open, so the user can try again once
        // the running operation has ended.
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(listener.closed, 0);
    }
    EXPECT_TRUE(View()->IsViewVisible());
    ASSERT_TRUE(Click(u"TextBtn_Cancel"));
    EXPECT_EQ(listener.closed, 1);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ChangeAvatarPanelTest, EverySaveResultGivesApplyBackAndOnlyPhotoFailuresShowAMessage) {
    // Messages depend on bit 0x100 in the flags. 0x1100 contains it and so reports a failure,
    // while 0x1000 and 0x3000 do not and stay silent. Apply comes back in every row, after success
    // and after another panel's save too.
    const struct {
        const char* what;
        uint32_t result, flags;
        const char16_t* message;
        uint32_t kind;
    } cases[] = {
        {"saved", 0, 0x100, u"(none)", 0},
        {"a save already running", 0x10010, 0x100, u"Still saving", 5},
        {"refused", 0x10011, 0x1100, u"Picture not saved", 2},
        {"another panel's save, busy", 0x10010, 0x1000, u"(none)", 0},
        {"another panel's save, failed", 101, 0x3000, u"(none)", 0},
    };
    hasPhoto = true;
    Open();
    // One panel serves all rows. The manager keeps answering 0 for the saved type, so the photo
    // differs from it each time, and the Apply given back by one row is what the next row clicks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Click(u"RadioBtn_Photo"));
        ASSERT_TRUE(Click(u"TextBtn_Apply"));
        ASSERT_FALSE(ApplyEnabled());
        skenna::ClearBoxes();
        Result(c.result, c.flags);
        EXPECT_EQ(LastMessage(), c.message);
        // Rows without a message leave no box, and their kind of 0 is never compared.
        if (const skenna::BoxRecord* box = skenna::LastBox()) {
            EXPECT_EQ(box->buttons, c.kind);
        }
        EXPECT_TRUE(ApplyEnabled());
    }
    // The log prints both numbers in decimal, 0x3000 as 12288; the blank at the end belongs to the
    // format.
    EXPECT_TRUE(Logged(u"ChangeAvatar Result = 101, Flag = 12288 "));
}

TEST_F(ChangeAvatarPanelTest, ASettingChangeMovesOnlyTheCheckMarks) {
    hasPhoto = certified = true;
    Open();
    ASSERT_TRUE(Click(u"RadioBtn_Photo"));
    EXPECT_EQ(Checks(), "010");

    // The setting was changed somewhere else. The marks follow it to Video, yet the pending choice
    // stays at 1 and still counts as changed.
    SettingChanged(0, 2);
    EXPECT_EQ(Checks(), "001");
    EXPECT_EQ(panel->PhotoTypeForTesting(), 1);
    EXPECT_TRUE(panel->ChangedForTesting());
    // With a code other than 0 the event is ignored; otherwise its type 0 would have moved the
    // mark to Avatar.
    SettingChanged(5, 0);  // not a change of the setting
    EXPECT_EQ(Checks(), "001");

    // What is saved is still the choice made here.
    photoVisible = 2;
    // The manager now answers 2 and the choice is 1, so they differ and the save goes out with 1
    // << 27, whatever the check marks show.
    ASSERT_TRUE(Click(u"TextBtn_Apply"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(WordAt(sent[0], 1236), 0x08000000u);
}

// --- Links, the hall's hide and show -------------------------------------------------------------------------

TEST_F(ChangeAvatarPanelTest, TheLinksRunTheirCommands) {
    // Whether the player has a photo decides which of the two photo links is visible: ChangePhoto
    // with one, HavePhoto without.
    const struct {
        bool hasPhoto;
        const char16_t* link;
        const char16_t* command;
    } cases[] = {
        {false, u"HyperLink_ChangeAvatar", u"lumora://openitemshop"},
        {true, u"HyperLink_ChangePhoto", u"lumora://selfsetting:2"},
        {false, u"HyperLink_HavePhoto", u"lumora://selfsetting:2"},
        {false, u"HyperLink_HaveVideo", u"lumora://selfsetting:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.link));
        hasPhoto = c.hasPhoto;
        Hall().Commands().ClearCommands();
        Open();
        ASSERT_TRUE(Click(c.link));
        ASSERT_EQ(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0].command, c.command);
        EXPECT_EQ(Commands()[0].a, 1u);
        EXPECT_EQ(Commands()[0].b, 0u);
        EXPECT_EQ(Commands()[0].c, 0u);
        EXPECT_EQ(listener.closed, 0);
        Close();
    }

    // Without the command executor a click does nothing.
    IObject* executor = Hall().Objects().GetGlobalObject(kCommandExecutorGlobalId);
    // Only taken out of the registry; the pointer is kept and registered again at the end, so that
    // the hall is torn down as it was set up.
    Hall().Objects().UnregisterGlobalObject(kCommandExecutorGlobalId);
    Hall().Commands().ClearCommands();
    Open();
    EXPECT_TRUE(Click(u"HyperLink_ChangeAvatar"));
    EXPECT_TRUE(Commands().empty());
    Close();
    Hall().Objects().RegisterGlobalObject(kCommandExecutorGlobalId, executor);
}

TEST_F(ChangeAvatarPanelTest, TheWindowFollowsTheHallsHideAndShow) {
    Open();
    // Hiding keeps the window and its root view, which is why View() can still be asked here and
    // why the show event needs no new build.
    HallVisible(false);
    EXPECT_FALSE(View()->IsViewVisible());
    HallVisible(true);
    EXPECT_TRUE(View()->IsViewVisible());
}

// --- Without the own-player manager ----------------------------------------------------------------------------

TEST_F(ChangeAvatarPanelTest, WithoutTheManagerOnlyTheAvatarIsOfferedAndOkClosesWithoutSaving) {
    hasPhoto = certified = true;  // not asked: there is no manager
    // Removed before the panel exists, because Initialize is where the panel looks for the
    // manager.
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    // Starts as true so that a false can only come from Initialize.
    bool initialized = true;
    Deliver([&] {
        boost::shared_ptr<IObject> object;
        // A failed ASSERT in here leaves just the lambda. The panel is made by hand to keep the
        // answer of Initialize and to show the window in spite of it.
        ASSERT_TRUE(Context()->CreateSharedObject(object, nullptr, kModuleName, kChangeAvatarPanelUIControllerClassId));
        panel = boost::dynamic_pointer_cast<CChangeAvatarPanelUIController>(object);
        initialized = panel->Initialize();
        panel->AddEventSink(&listener, 0);
        panel->ShowPanel();
    });
    // Plays the owner for this hand-made panel: inside the close event it takes its listener off,
    // uninitialises the panel and drops the last reference.
    listener.onClosed = [this] {
        panel->RemoveEventSink(&listener);
        panel->Uninitialize();
        panel.reset();
    };
    EXPECT_FALSE(initialized);
    ASSERT_TRUE(View());
    EXPECT_EQ(Checks(), "100");
    EXPECT_TRUE(Find(u"RadioBtn_Avatar")->IsEnabled());
    EXPECT_FALSE(Find(u"RadioBtn_Photo")->IsEnabled());
    EXPECT_FALSE(Find(u"RadioBtn_Video")->IsEnabled());
    EXPECT_FALSE(Find(u"WndContainer_Photo")->IsVisible());
    // Without the manager the gender is unknown as well, so neither photo placeholder appears; the
    // certification placeholder does not depend on it.
    EXPECT_FALSE(Find(u"Image_DefaultPhotoM")->IsVisible());
    EXPECT_FALSE(Find(u"Image_DefaultPhotoF")->IsVisible());
    EXPECT_TRUE(Find(u"Image_DefaultVedio")->IsVisible());
    // Still follows the hall.
    HallVisible(false);
    EXPECT_FALSE(View()->IsViewVisible());
    HallVisible(true);
    // Avatar is already the choice, so this click changes nothing and OK only has to close.
    ASSERT_TRUE(Click(u"RadioBtn_Avatar"));
    ASSERT_TRUE(Click(u"TextBtn_OK"));
    EXPECT_EQ(listener.closed, 1);
    EXPECT_FALSE(panel);
    EXPECT_EQ(LastMessage(), u"(none)");
    // TearDown unregisters the manager and expects to find it.
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
}

// --- Teardown ------------------------------------------------------------------------------------------------

TEST_F(ChangeAvatarPanelTest, UninitializeOrDestructionLeavesNothingRegisteredElsewhere) {
    // Both pictures exist, so all three avatar-show views are made and each has to be released.
    hasPhoto = certified = true;
    for (const bool uninitialized : {true, false}) {
        SCOPED_TRACE(uninitialized ? "Uninitialize" : "destroyed without Uninitialize");
        figurel::ClearAvatarShowCalls();
        Open();
        // Held past the panel, to look at afterwards.
        boost::shared_ptr<KIV::IControl> ok = View()->FindControlRef(u"TextBtn_OK");
        boost::shared_ptr<KIV::IControl> radio = View()->FindControlRef(u"RadioBtn_Photo");
        auto* root = dynamic_cast<kiv::CRootView*>(View());
        ASSERT_TRUE(root);
        // The counts before the teardown matter as much as those after it: a sink that was never
        // attached would also count 0 later.
        EXPECT_EQ(manager.producer.SinkCount(), 1u);
        EXPECT_EQ(Hall().Producer(kVisibleControllerEventId).SinkCount(), 1u);
        EXPECT_EQ(figurel::LiveAvatarShowCount(), 3u);
        EXPECT_EQ(root->Producer().SinkCount(), 1u);
        EXPECT_EQ(ControlSinks(ok.get()), 1u);
        EXPECT_EQ(ControlSinks(radio.get()), 1u);
        if (uninitialized) {
            // Uninitialize alone has to undo everything while the panel object still lives; the
            // second round leaves the same work to the members' destructors.
            Deliver([&] { panel->Uninitialize(); });
            EXPECT_EQ(ControlSinks(ok.get()), 0u);
            EXPECT_EQ(ControlSinks(radio.get()), 0u);
            EXPECT_FALSE(panel->RootViewForTesting());
            EXPECT_FALSE(root->IsWindowCreated());
            EXPECT_EQ(root->Producer().SinkCount(), 0u);
            EXPECT_EQ(Hall().Producer(kVisibleControllerEventId).SinkCount(), 0u);
            EXPECT_EQ(manager.producer.SinkCount(), 0u);
        }
        // Here the test itself drops the panel, so a close event must not make the listener drop
        // it first.
        listener.onClosed = nullptr;
        panel->RemoveEventSink(&listener);
        Deliver([&] { panel.reset(); });
        EXPECT_EQ(manager.producer.SinkCount(), 0u);
        EXPECT_EQ(Hall().Producer(kVisibleControllerEventId).SinkCount(), 0u);
        EXPECT_EQ(figurel::LiveAvatarShowCount(), 0u);
        size_t stops = 0;
        // Each match adds 1. Three views were made, so exactly three stops are expected on either
        // way out: none may go unstopped or be stopped twice.
        for (const auto& call : figurel::AvatarShowCalls()) stops += call.operation == "Stop";
        EXPECT_EQ(stops, 3u);
        // The view lives on through the test's own references: nothing of the panel is left on it.
        EXPECT_EQ(root->Producer().SinkCount(), 0u);
        EXPECT_EQ(ControlSinks(ok.get()), 0u);
        // These two references are the last hold on the view; with them gone the count of live
        // views must reach 0.
        ok.reset();
        radio.reset();
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
    }
}

}  // namespace
