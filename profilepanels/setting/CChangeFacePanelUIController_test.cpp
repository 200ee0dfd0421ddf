#include "profilepanels/setting/CChangeFacePanelUIController.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/figurel/AvatarShowView.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/hallsvc/CFaceImageListStandIn.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivDriver.h"
#include "platform/kiv/KivListControls.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/user32/Windows.h"
#include "platform/vantor/CVipMsgBoxStandIn.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/setting/CFaceViewUIController.h"
#include "profilepanels/testing/ClosedListeners.h"
#include "profilepanels/testing/PanelTest.h"

namespace {

using ::testing::_;
using ::testing::Return;

// GetUin and the own base block both report this number, so the two sources agree on who the
// player is.
constexpr uint32_t kOwnUin = 10001;
// The face of the own base block and of GetFaceId; the face image list shows it as provider id 107.
constexpr uint16_t kCurrentFace = 7;
// The panel's choice state holds provider ids, so tests compare `faceId` with 107 and not with 7.
constexpr int32_t kCurrentImage = 107;

// Reads the layout in binary mode so that its bytes reach the temporary drive unchanged. If the
// sample cannot be opened the result is an empty string, with no failure reported at this point.
std::string SampleLayout() {
    std::ifstream file(std::string(IDENTO_SAMPLE_HALL) + "/UI/changefacepanel.kiv", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Copies the four bytes instead of casting the pointer, so the offset needs no alignment. There is
// no bounds check: the caller must keep offset + 4 within the record.
uint32_t WordAt(const ChangeAvatarInfo& record, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

using ClosedListener = ClosedCounter<IChangeFacePanelUIControllerEvent>;

// Shared world of the panel tests. The helpers and fields below are public because the case tables
// hold functions that take a ChangeFacePanelTest& and call them from outside the class; protected
// access would not compile there.
class ChangeFacePanelTest : public PanelTest<CChangeFacePanelUIController, ClosedListener> {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        // These recorders live outside the fixture, so they are emptied before each test;
        // otherwise a box or call recorded by an earlier test would be counted in this one.
        skenna::ClearBoxes();
        figurel::ClearAvatarShowCalls();
        vantor::ClearVipMsgBoxes();
        ui.Install(Hall().Context(), Hall().Objects());
        figurel::RegisterClasses();
        dunvel::RegisterClasses();
        vantor::InstallVipMsgBox();
        RegisterModuleClass<CChangeFacePanelUIController>(kChangeFacePanelUIControllerClassId);
        RegisterModuleClass<CFaceViewUIController>(kFaceViewUIControllerClassId);
        for (const auto& [id, text] : std::vector<std::pair<uint32_t, std::u16string>>{{36911, u"System"},
                                                                                       {36912, u"Mine"},
                                                                                       {36916, u"VIP"},
                                                                                       {36917, u"Game %d"},
                                                                                       {36895, u"Recommended %d"},
                                                                                       {36896, u"Dynamic %d"},
                                                                                       {36897, u"Classic %d"},
                                                                                       {36914, u"Another change runs"},
                                                                                       {36909, u"Still saving"},
                                                                                       {36927, u"Face not saved"},
                                                                                       {37128, u"VIP faces"},
                                                                                       {37131, u"For members"},
                                                                                       {86, u"Join"},
                                                                                       {510, u"Later"}})
            lmstring::SetString(id, text);
        // The layout and the icon must be on the drive before Open, since the panel is built from
        // them there.
        drive.PutFile("Lumora/UI/changefacepanel.kiv", SampleLayout());
        gdi::PixelImage icon;
        icon.width = icon.height = 16;
        // 256 is 16 x 16: one pixel value for each position of the icon.
        icon.pixels.assign(256, 0xff0000);
        drive.PutFile("Lumora/Res/Common/icon/newquellisvip_16.png", gdi::EncodeBitmap(icon));

        // Ties face 7 to provider id 107. Without this pair the current face would have no
        // picture, and 107 could not be recognised in the system list as the face already in use.
        faceImages.SetFaceImage(kCurrentFace, kCurrentImage);
        for (int32_t id : {kCurrentImage, 11, 12, 3000, 3001, 21, 22, 31}) Faces().PutFace(id);
        // The order of the first list fixes the cells of the system tab: Image_Face_G_0 is 11, G_1
        // is 12, G_2 is 3000, G_3 is 3001 and G_4 is 107, the current face. Many cases below rely
        // on these positions.
        Faces().SetFaceLists({11, 12, 3000, 3001, kCurrentImage}, {}, {21, 22}, {31});

        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        // Answers that tests vary are lambdas reading a field, so one assignment before Open is
        // enough; those given with Return stay fixed for the whole test.
        ON_CALL(manager, GetFaceType()).WillByDefault([this] { return faceType; });
        ON_CALL(manager, GetFaceId()).WillByDefault(Return(static_cast<int16_t>(kCurrentFace)));
        ON_CALL(manager, GetBaseBlock128(_)).WillByDefault([](void* out) {
            IdentoBriefInfo block;
            block.Set<IdentoBriefInfo::Uin>(kOwnUin);
            // Only the low half is the face id; the high half must not be taken for a part of it.
            block.Set<IdentoBriefInfo::FaceId>(0x55550000u | kCurrentFace);
            // The caller supplies the buffer, which must have room for the whole block.
            std::memcpy(out, block.data(), block.size());
        });
        ON_CALL(manager, GetAvatarProfile(_)).WillByDefault([this](const AvatarProfileInfo** out) {
            // The out pointer is written only for the answer 1. For 0 and -1 it keeps what the
            // caller put there, so the panel has to go by the return value.
            if (profileAnswer == 1) *out = &profile;
            return profileAnswer;
        });
        // Despite the method's name, 1 lets a save through and 0 makes the panel refuse it with a
        // message, as the case with `idle` 0 shows.
        ON_CALL(manager, GetBusyCount()).WillByDefault([this] { return idle; });
        ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault([this] { return member; });
        ON_CALL(manager, HasPhoto()).WillByDefault([this] { return hasPhoto; });
        ON_CALL(manager, IsCertified()).WillByDefault([this] { return certified; });
        ON_CALL(manager, GetSex()).WillByDefault(Return(1));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        ON_CALL(manager, GetAvatarHistory(_)).WillByDefault([this](uint32_t* count) {
            *count = static_cast<uint32_t>(history.size());
            // The pointer refers to the fixture's own vector, so `history` must not be resized
            // while a panel may still be using it.
            return history.data();
        });
        ON_CALL(manager, SaveAvatarInfo(_)).WillByDefault([this](ChangeAvatarInfo* change) {
            // Stored as a copy, so the checks do not depend on how long the panel keeps its own
            // record.
            sent.push_back(*change);
        });
        vip.texts["GetNewPayURL"] = u"https://pay.lumora.example/vip";
        // The registry receives addresses of fixture members. TearDown takes the same three ids
        // out again before those members are destroyed.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
        Hall().Objects().RegisterGlobalObject(kFaceImageListGlobalId, &faceImages);
        Hall().Objects().RegisterGlobalObject(kPredefinedImageProviderGlobalId, &images);
    }
    void TearDown() override {
        // The panel goes first, while the objects and classes it works with are still registered.
        // It may have closed already, through OK, Cancel or a test's own Close, so closing must
        // also work without a panel.
        Close();
        for (uint32_t id : {kIdentoManagerGlobalId, kFaceImageListGlobalId, kPredefinedImageProviderGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        vantor::UninstallVipMsgBox();
        dunvel::UnregisterClasses();
        figurel::UnregisterClasses();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        lmstring::ClearStrings();
        HallTest::TearDown();
        // The live counts are read only after the hall is down, because that is when the last
        // references to views and helpers are given up. A count above zero here means that
        // something outlived its panel.
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
        EXPECT_EQ(figurel::LiveAvatarShowCount(), 0u);
        EXPECT_EQ(dunvel::LiveCollectorCount(), 0u);
        EXPECT_EQ(vantor::LiveVipMsgBoxCount(), 0u);
    }

public:
    // As the self-setting panel manager opens it: shared, initialised, shown; its close drops it.
    void Open() {
        OpenPanel(kChangeFacePanelUIControllerClassId, [](CChangeFacePanelUIController& p) { p.ShowPanel(); });
        ASSERT_TRUE(View());
    }
    void Close() { ClosePanel(); }

    lumora::PredefinedImageSourceStandIn& Faces() { return images.Faces(); }
    // Null once the panel has closed. Find does not check for that, so it and the helpers built on
    // it need an open panel.
    KIV::IRootView* View() { return panel ? panel->RootViewForTesting() : nullptr; }
    KIV::IControl* Find(const char16_t* name) { return View()->FindControl(name); }
    bool Click(const char16_t* name) {
        bool clicked = false;
        // The result is written through a reference and read right after Deliver returns. A click
        // on OK or Cancel can close the panel, so `panel` may be empty afterwards.
        Deliver([&] { clicked = kiv::Click(Find(name)); });
        return clicked;
    }
    // The index is the tab's position: 0 for the system faces, 1 for the own face, 2 for the VIP
    // faces.
    bool SelectTab(int32_t index) {
        bool selected = false;
        Deliver([&] { selected = kiv::SelectItem(Find(u"Tab_FaceType"), index); });
        return selected;
    }
    void ListsArrive() {
        // Until this runs the panel has asked for the lists but has none, which is how tests reach
        // the loading page.
        Deliver([&] { Faces().FireFaceLists(); });
    }
    void Result(uint32_t result, uint32_t flags) {
        // Goes through the manager's event producer, the route the panel is subscribed to, and not
        // through a direct call, so the subscription is tested as well.
        Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, result, flags); });
    }
    bool ApplyEnabled() { return Find(u"TextBtn_Apply")->IsEnabled() != 0; }
    // A missing control counts as not shown. EXPECT_FALSE(Shown(...)) therefore passes for a
    // hidden page and for one that was never built; where the difference matters, tests compare
    // with nullptr.
    bool Shown(KIV::IControl* control) { return control && control->IsVisible(); }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    ProducingIdentoManager manager;
    FakeSelfVipInfoHelper vip;
    hallsvc::CFaceImageListStandIn faceImages;
    lumora::PredefinedImageProviderStandIn images;
    AvatarProfileInfo profile;
    // 1 means that the profile is there, 0 that it has not arrived and -1 that the request failed.
    // A face is saved only with 1.
    int32_t profileAnswer = 1;
    int32_t faceType = 0;
    int32_t idle = 1;
    bool member = false;
    bool hasPhoto = false;
    bool certified = false;
    std::vector<uint32_t> history;
    std::vector<ChangeAvatarInfo> sent;
};

TEST(ChangeFacePanelSlots, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    // Pins the position of each operation in the interface's virtual table. Inserting or
    // reordering virtual methods ahead of these would move them for every caller that relies on
    // the slots.
    EXPECT_EQ(SlotOf(&IChangeFacePanelUIController::Initialize), 5);
    EXPECT_EQ(SlotOf(&IChangeFacePanelUIController::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&IChangeFacePanelUIController::ShowPanel), 7);
    EXPECT_EQ(SlotOf(&IChangeFacePanelUIControllerEvent::OnPanelClosed), 1);
}

// --- Building, tabs and pages ---------------------------------------------------------------------------

TEST_F(ChangeFacePanelTest, TheLoadingPageStandsUntilTheListsArriveAndThenTheSelectedTabIsBuilt) {
    // Opening asks for the lists exactly once, and Apply is off because nothing has been chosen
    // yet.
    Open();
    EXPECT_TRUE(View()->IsViewVisible());
    EXPECT_EQ(Faces().ListRequests(), 1);
    EXPECT_FALSE(ApplyEnabled());
    // The three tabs with their ids and captions; only the VIP tab shows the icon.
    const struct {
        int32_t id;
        std::u16string caption;
        int32_t image;
    } tabs[] = {{0, u"System", -1}, {1, u"Mine", -1}, {2, u"VIP", 0}};
    for (int32_t i = 0; i < 3; ++i) {
        // A fresh item for each tab, so a value left from the tab before cannot satisfy the
        // checks. An image of -1 means no icon; 0 is the first entry of the tab's image list.
        kiv::TabItem item;
        ASSERT_TRUE(kiv::TabItemOf(Find(u"Tab_FaceType"), i, item));
        EXPECT_EQ(item.id, tabs[i].id);
        EXPECT_EQ(item.caption, tabs[i].caption);
        EXPECT_EQ(item.image, tabs[i].image);
    }
    EXPECT_TRUE(Find(u"Tab_FaceType")->GetInterface<KIV::IKivTab>()->GetImageList());
    EXPECT_TRUE(panel->IsLoadingPageShownForTesting());
    EXPECT_TRUE(Shown(panel->PageForTesting(CChangeFacePanelUIController::kLoadingPage)));
    // Null and not merely hidden: the cells of the system tab do not exist before the lists
    // arrive.
    EXPECT_EQ(Find(u"Image_Face_G_0"), nullptr);

    ListsArrive();
    EXPECT_FALSE(panel->IsLoadingPageShownForTesting());
    // The loading page is removed from the view altogether, so both the panel's page slot and the
    // lookup by name come back empty.
    EXPECT_EQ(panel->PageForTesting(CChangeFacePanelUIController::kLoadingPage), nullptr);
    EXPECT_EQ(Find(u"Controll_LoadingPage"), nullptr);
    EXPECT_TRUE(Shown(panel->PageForTesting(CChangeFacePanelUIController::kSystemTab)));
    EXPECT_TRUE(Shown(Find(u"Image_Face_G_4")));
    // The number is the length of the first face list: five ids put into "Game %d" give "Game 5".
    EXPECT_EQ(Find(u"Label_GameFace")->GetText(), std::u16string(u"Game 5"));

    // The VIP tab is built on its first choice and only selected afterwards.
    ASSERT_TRUE(SelectTab(2));
    KIV::IControl* vipPage = panel->PageForTesting(CChangeFacePanelUIController::kVipTab);
    EXPECT_TRUE(Shown(vipPage));
    EXPECT_FALSE(Shown(panel->PageForTesting(CChangeFacePanelUIController::kSystemTab)));
    ASSERT_TRUE(SelectTab(0));
    ASSERT_TRUE(SelectTab(2));
    // Comparing the pointers shows that leaving the tab and coming back kept the same page; a
    // rebuilt page would be another control.
    EXPECT_EQ(panel->PageForTesting(CChangeFacePanelUIController::kVipTab), vipPage);

    // The hall hides and shows its floating windows.
    Deliver([&] { Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    EXPECT_FALSE(View()->IsViewVisible());
    Deliver([&] { Hall().Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); });
    EXPECT_TRUE(View()->IsViewVisible());
}

TEST_F(ChangeFacePanelTest, TheOwnFaceTabChosenBeforeTheListsArriveIsBuiltAtOnce) {
    // Both fields are set before Open, so that the panel finds a photo that is already the face in
    // use.
    faceType = 1;
    hasPhoto = true;
    Open();
    ASSERT_TRUE(SelectTab(1));
    KIV::IControl* ownPage = panel->PageForTesting(CChangeFacePanelUIController::kOwnFaceTab);
    EXPECT_TRUE(Shown(ownPage));
    EXPECT_FALSE(Shown(panel->PageForTesting(CChangeFacePanelUIController::kLoadingPage)));
    // The photo is there and is the face; no video certification.
    EXPECT_TRUE(Find(u"RadioBtn_Photo")->IsEnabled());
    EXPECT_EQ(Find(u"RadioBtn_Photo")->GetCheck(), 1);
    EXPECT_FALSE(Find(u"RadioBtn_Video")->IsEnabled());
    EXPECT_TRUE(Shown(Find(u"WndContainer_Photo")));
    EXPECT_FALSE(Shown(Find(u"WndContainer_VideoCertify")));
    // The two halves show opposite states. With a photo, the link offers to change it and the
    // default picture is hidden; without a certified video, the link offers to get one and the
    // default picture stands in.
    EXPECT_TRUE(Shown(Find(u"HyperLink_ChangePhoto")));
    EXPECT_FALSE(Shown(Find(u"HyperLink_HavePhoto")));
    EXPECT_TRUE(Shown(Find(u"HyperLink_HaveVideo")));
    EXPECT_FALSE(Shown(Find(u"Image_DefaultPhotoM")));
    EXPECT_TRUE(Shown(Find(u"Image_DefaultVedio")));
    const auto pictures = figurel::ShowPictureCalls();
    // One picture request, for the photo only: without certification no video picture is asked
    // for.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].kind, kAvatarShowKindPhoto);

    // The lists arriving take the loading page away but leave the own-face tab where it is.
    ListsArrive();
    EXPECT_EQ(panel->PageForTesting(CChangeFacePanelUIController::kLoadingPage), nullptr);
    // The system tab is not built in the background when the lists arrive. It appears once it is
    // selected, as the next lines show.
    EXPECT_EQ(panel->PageForTesting(CChangeFacePanelUIController::kSystemTab), nullptr);
    EXPECT_TRUE(Shown(ownPage));
    ASSERT_TRUE(SelectTab(0));
    EXPECT_TRUE(Shown(Find(u"Image_Face_G_0")));

    // Back to the photo after a system face: while the photo's bytes are not there, the preview
    // shows the current face, not the one chosen before.
    ASSERT_TRUE(Click(u"Image_Face_G_0"));
    ASSERT_TRUE(SelectTab(1));
    ASSERT_TRUE(Click(u"RadioBtn_Photo"));
    // Image_Face_G_0 had set the choice to 11. Going back to the photo must return it to 107,
    // otherwise the preview would go on showing a face that is no longer chosen.
    EXPECT_EQ(panel->ChoiceForTesting().faceId, kCurrentImage);
    EXPECT_TRUE(Shown(Find(u"Box_MidFacePreview")));
    const kiv::ImageExRecorder* mid = kiv::ImageRecordOf(Find(u"ImageEx_MidFace"));
    // The last draw is the one on screen; earlier entries may belong to faces shown before.
    ASSERT_TRUE(mid && !mid->Draws().empty() && mid->Draws().back().picture);
    EXPECT_EQ(std::u16string(mid->Draws().back().picture->GetPath()), u"Face\\107.png");
}

// --- The choice -------------------------------------------------------------------------------------------

TEST_F(ChangeFacePanelTest, ChoicesAndButtonsSaveOnlyWhatChangedAndKeepVipFacesForMembers) {
    // One row is one panel session: set the manager's state, open, choose, press one button.
    // `changes` is expected both of the choice state and of Apply; `sent`, `closed`, `vipBoxes`
    // and `message` describe what the button caused.
    struct Case {
        const char* what;
        int32_t faceType;
        bool member;
        int32_t idle;
        std::function<void(ChangeFacePanelTest&)> choose;
        bool changes;
        const char16_t* button;
        size_t sent;
        bool closed;
        size_t vipBoxes;
        const char16_t* message;  // null: none
    };
    // Builds a chooser for a face cell. It fires the lists first, because the cells exist only
    // after that, and skips the tab selection for tab 0, which is selected from the start. The
    // choosers return nothing, as ASSERT_TRUE requires.
    const auto listFace = [](int tab, const char16_t* cell) {
        return [tab, cell](ChangeFacePanelTest& t) {
            t.ListsArrive();
            if (tab != 0) {
                ASSERT_TRUE(t.SelectTab(tab));
            }
            ASSERT_TRUE(t.Click(cell));
        };
    };
    // Fires no lists: the own-face tab can be built without them.
    const auto ownPhoto = [](ChangeFacePanelTest& t) {
        ASSERT_TRUE(t.SelectTab(1));
        ASSERT_TRUE(t.Click(u"RadioBtn_Photo"));
    };
    const auto nothing = [](ChangeFacePanelTest&) {};
    // The first row separates choosing from saving: clicking the photo radio marks a change and
    // enables Apply, but since the photo already is the face, no record is sent. The OK rows show
    // that a save closes the panel, as does OK with no change, while the VIP prompt keeps it open.
    const Case cases[] = {
        {"the own photo while it is already the face", 1, false, 1, ownPhoto, true, u"TextBtn_Apply", 0, false, 0,
         nullptr},
        {"a system face with a new id", 0, false, 1, listFace(0, u"Image_Face_G_1"), true, u"TextBtn_Apply", 1, false,
         0, nullptr},
        {"a system face while a profile operation runs", 0, false, 0, listFace(0, u"Image_Face_G_1"), true,
         u"TextBtn_Apply", 0, false, 0, u"Another change runs"},
        {"a VIP face by a non-member, OK", 0, false, 1, listFace(2, u"Image_Face_D_0"), true, u"TextBtn_OK", 0, false,
         1, nullptr},
        {"a VIP face by a member, OK", 0, true, 1, listFace(2, u"Image_Face_D_0"), true, u"TextBtn_OK", 1, true, 0,
         nullptr},
        {"a recent face", 0, false, 1, listFace(0, u"ImageEx_History_1"), true, u"TextBtn_OK", 1, true, 0, nullptr},
        {"OK without a change", 0, false, 1, nothing, false, u"TextBtn_OK", 0, true, 0, nullptr},
    };
    // Two recent entries. ImageEx_History_1 is the second, 11, which differs from the current face
    // and therefore leads to a save.
    history = {kCurrentFace, 11};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faceType = c.faceType;
        member = c.member;
        idle = c.idle;
        hasPhoto = true;
        // The rows share one fixture, so records, counters and boxes are reset before each Open;
        // otherwise the exact counts below would include earlier rows.
        sent.clear();
        listener.closed = 0;
        skenna::ClearBoxes();
        vantor::ClearVipMsgBoxes();
        Open();
        c.choose(*this);
        EXPECT_EQ(panel->ChoiceForTesting().changed, c.changes);
        EXPECT_EQ(ApplyEnabled(), c.changes);
        // Copied before the click, because the button may close the panel and take its state
        // along.
        const FaceChoiceState before = panel->ChoiceForTesting();
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(sent.size(), c.sent);
        EXPECT_EQ(listener.closed, c.closed ? 1 : 0);
        EXPECT_EQ(vantor::VipMsgBoxes().size(), c.vipBoxes);
        const skenna::BoxRecord* box = skenna::LastBox();
        // Both sides fall back to "(none)", so a single comparison covers a wrong text, a missing
        // box and an unexpected one.
        EXPECT_EQ(box ? box->text : u"(none)", c.message ? c.message : u"(none)");
        if (panel && c.vipBoxes) {
            // The prompt leaves the panel open with the choice as it was.
            EXPECT_EQ(panel->ChoiceForTesting().faceId, before.faceId);
            EXPECT_EQ(panel->ChoiceForTesting().kind, 2);
            EXPECT_TRUE(panel->ChoiceForTesting().changed);
        }
        Close();
    }
}

TEST_F(ChangeFacePanelTest, RealFaceIdsUpTo3000AreTripled) {
    const struct {
        uint32_t id;
        // 3000 is the last id that is tripled, to 9000, and 3001 stays as it is. 0xFFFFFFFF goes
        // in as -1 and must come back unchanged; a plain signed comparison with 3000 would triple
        // it to 0xFFFFFFFD.
        uint32_t real;
    } cases[] = {{0, 0}, {1, 3}, {3000, 9000}, {3001, 3001}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(CChangeFacePanelUIController::GetRealFaceId(static_cast<int32_t>(c.id)), c.real) << c.id;
}

TEST_F(ChangeFacePanelTest, TheSavedRecordCarriesTheMaskTheFaceWordAndTheRealId) {
    struct Case {
        const char* what;
        int32_t currentType;
        int32_t profileAnswer;
        const char16_t* choose;  // a control to click, after the lists (cells) or on tab 1 (radios)
        bool sent;
        // The three words expected in the saved record, left at zero in rows that send nothing.
        uint32_t mask, faceWord, realId;
    };
    // A new system face gives the mask 0x3000 and its real id, so 3000 is saved as 9000 and 3001
    // as 3001. A change of kind alone gives 0x1000 and a real id of 0. Choosing the face already
    // in use sends nothing, and neither does a choice made without a profile.
    const Case cases[] = {
        {"face 3000 instead of the current one", 0, 1, u"Image_Face_G_2", true, 0x3000, 0, 9000},
        {"face 3001", 0, 1, u"Image_Face_G_3", true, 0x3000, 0, 3001},
        {"the current face again, leaving the photo", 1, 1, u"Image_Face_G_4", true, 0x1000, 0, 0},
        {"the video picture instead of a system face", 0, 1, u"RadioBtn_Video", true, 0x1000, 0x20000000, 0},
        {"the current face again", 0, 1, u"Image_Face_G_4", false, 0, 0, 0},
        {"before the profile has arrived", 0, 0, u"Image_Face_G_2", false, 0, 0, 0},
        {"after the profile request failed", 0, -1, u"Image_Face_G_2", false, 0, 0, 0},
    };
    // The video radio is enabled only for a certified player, so the row that clicks it needs
    // this.
    certified = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faceType = c.currentType;
        profileAnswer = c.profileAnswer;
        sent.clear();
        Open();
        ListsArrive();
        // A search anchored at position 0 is a test for the prefix. The radio buttons sit on tab
        // 1, the face cells on the tab that is already selected.
        if (std::u16string(c.choose).rfind(u"Radio", 0) == 0) {
            ASSERT_TRUE(SelectTab(1));
        }
        ASSERT_TRUE(Click(c.choose));
        ASSERT_TRUE(Click(u"TextBtn_Apply"));
        // Fatal on purpose, since `sent[0]` is read next. The words sit at fixed byte offsets: the
        // mask at 1040, the face word at 1976 and the real id at 1980.
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(WordAt(sent[0], 1040), c.mask);
            EXPECT_EQ(WordAt(sent[0], 1976), c.faceWord);
            EXPECT_EQ(WordAt(sent[0], 1980), c.realId);
            EXPECT_FALSE(ApplyEnabled());
        }
        Close();
    }
}

// --- The save's result -----------------------------------------------------------------------------------

TEST_F(ChangeFacePanelTest, EachSaveResultShowsItsMessageAndAFailureEnablesApplyAgain) {
    const struct {
        uint32_t result, flags;
        const char16_t* message;  // null: none
        uint32_t kind;
        bool applyEnabled;
    } cases[] = {
        {0, 0x3000, nullptr, 0, false},
        {0x10010, 0x1000, u"Still saving", 5, true},
        {0x10010, 0x4, nullptr, 0, true},
        {101, 0x3000, u"Face not saved", 2, true},
    };
    Open();
    ListsArrive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The manager goes on reporting face 7 even after the successful round, so cell 0 with id
        // 11 is a new face in every round and Apply always has something to send.
        ASSERT_TRUE(Click(u"Image_Face_G_0"));
        ASSERT_TRUE(Click(u"TextBtn_Apply"));
        // Apply must be off at this point, or the check at the end could not tell that the result
        // switched it on.
        ASSERT_FALSE(ApplyEnabled());
        skenna::ClearBoxes();
        Result(c.result, c.flags);
        const skenna::BoxRecord* box = skenna::LastBox();
        EXPECT_EQ(box ? box->text : u"(none)", c.message ? c.message : u"(none)");
        if (box) {
            EXPECT_EQ(box->buttons, c.kind);
        }
        EXPECT_EQ(ApplyEnabled(), c.applyEnabled);
    }
}

// --- The VIP prompt and the links ------------------------------------------------------------------------

TEST_F(ChangeFacePanelTest, TheVipPromptCarriesItsTextsAndLinksAndGivesTheWindowBack) {
    // The order matters: the unconfigured round has to come first, because the loaded setting
    // stays in force for the rest of the test.
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured);
        if (configured) LoadConfig(u"[FaceSystem]\nFaceVipURL=https://faces.lumora.example/vip\n");
        vantor::ClearVipMsgBoxes();
        vip.calls.clear();
        Open();
        ListsArrive();
        ASSERT_TRUE(SelectTab(2));
        ASSERT_TRUE(Click(u"Image_Face_C_0"));
        ASSERT_TRUE(Click(u"TextBtn_Apply"));
        ASSERT_EQ(vantor::VipMsgBoxes().size(), 1u);
        const VipMsgBoxSetup& setup = vantor::VipMsgBoxes()[0].setup;
        EXPECT_EQ(setup.title, u"VIP faces");
        EXPECT_EQ(setup.message, u"For members");
        EXPECT_EQ(setup.firstButton, u"Join");
        EXPECT_EQ(setup.secondButton, u"Later");
        // A configured address replaces the built-in one; the pay link below comes from the VIP
        // helper in both rounds.
        EXPECT_EQ(setup.linkAddress, configured
                                         ? u"https://faces.lumora.example/vip"
                                         : u"https://vip.lumora.example/portal/v1/freedom/freedom_touxiang.shtml?ADTAG="
                                           u"OXA.HALL.TOUXIANGSET");
        EXPECT_EQ(setup.payLink, u"https://pay.lumora.example/vip");
        EXPECT_EQ(setup.kind, 2);
        EXPECT_THAT(setup.settings, ::testing::ElementsAre(0, 1, 0));
        EXPECT_EQ(setup.parent, View()->GetHWND());
        EXPECT_NE(setup.layoutPath.find(u"UI\\VipMsgBox.kiv"), std::u16string::npos);
        EXPECT_EQ(vantor::VipMsgBoxes()[0].modal, 1);
        ASSERT_FALSE(vip.calls.empty());
        EXPECT_EQ(vip.calls.back().operation, "GetNewPayURL");
        // The prompt asks for the pay address with 76, while the advertising link on the VIP tab
        // uses 75, so the two entry points stay distinguishable.
        EXPECT_THAT(vip.calls.back().numbers, ::testing::ElementsAre(76));
        // The box has closed: the window takes input again and the box is gone.
        EXPECT_TRUE(win::IsWindowEnabled(View()->GetHWND()));
        EXPECT_EQ(vantor::LiveVipMsgBoxCount(), 0u);
        // The prompt takes the place of the save: a non-member's VIP choice never reaches the
        // manager.
        EXPECT_TRUE(sent.empty());
        Close();
    }
}

TEST_F(ChangeFacePanelTest, TheLinksOpenTheirPages) {
    Open();
    ListsArrive();
    // Without photo and certification both "have" links are visible and can be clicked.
    ASSERT_TRUE(SelectTab(1));  // no photo, not certified
    ASSERT_TRUE(Click(u"HyperLink_HavePhoto"));
    ASSERT_TRUE(Click(u"HyperLink_HaveVideo"));
    ASSERT_TRUE(SelectTab(2));
    ASSERT_TRUE(Click(u"HyperLink_VipAD"));
    const auto& commands = Hall().Commands().Commands();
    // Still two after three clicks: the photo and video links run hall commands, while the VIP
    // link goes through the VIP helper and is recorded in `vip.commands`.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].command, u"lumora://selfsetting:2");
    EXPECT_EQ(commands[1].command, u"lumora://selfsetting:3");
    EXPECT_EQ(vip.calls.back().operation, "GetNewPayURL");
    EXPECT_THAT(vip.calls.back().numbers, ::testing::ElementsAre(75));
    EXPECT_THAT(vip.commands, ::testing::ElementsAre(u"https://pay.lumora.example/vip"));
}

// --- Teardown ----------------------------------------------------------------------------------------------

TEST_F(ChangeFacePanelTest, CancelClosesAndTheTeardownLeavesNothingBehind) {
    // Photo and video both exist, so the panel creates everything it can own before it is
    // cancelled.
    hasPhoto = certified = true;
    history = {kCurrentFace, 11};
    Open();
    ListsArrive();
    ASSERT_TRUE(SelectTab(1));
    ASSERT_TRUE(Click(u"RadioBtn_Video"));  // the collector is asked for the picture
    ASSERT_TRUE(SelectTab(2));
    // These counts show that there is something to release; without them the zero checks after the
    // close could pass on a panel that had created nothing.
    EXPECT_EQ(figurel::LiveAvatarShowCount(), 2u);
    EXPECT_EQ(dunvel::LiveCollectorCount(), 1u);
    ASSERT_TRUE(Click(u"TextBtn_Cancel"));
    EXPECT_EQ(listener.closed, 1);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(sent.empty());
    // Each subscription has to be gone together with the panel, since a later event would
    // otherwise call into a destroyed object.
    EXPECT_EQ(manager.producer.SinkCount(), 0u);
    EXPECT_EQ(Faces().SinkCount(), 0u);
    EXPECT_EQ(Hall().Producer(kVisibleControllerEventId).SinkCount(), 0u);
    // The rest (views, avatar shows, collector, grids) is checked when the hall goes.
}

}  // namespace
