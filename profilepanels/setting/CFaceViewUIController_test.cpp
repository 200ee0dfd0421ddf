/*
 * Runs the face grid against a list view loaded from a small layout on a temporary drive, then
 * checks the controls, the log and a recording event sink. The fixture loads the view, takes the
 * list from it and creates the grid; a test attaches the grid with a cell count, calls it or fires
 * control events, and looks cells up by name. Names tie the parts together: template name, list
 * tag and index, as in Image_Face_R_2. Recorded calls pile up during a test, so loops over cases
 * clear them or compare counts from before and after.
 */
#include "profilepanels/setting/CFaceViewUIController.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/kiv/KivListControls.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/StandInImage.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

// SetUp stores the layout as Lumora/UI/faces.kiv on the temporary drive, and the loader finds it
// under this shorter path; the two must change together.
constexpr char16_t kLayout[] = u"UI\\faces.kiv";
constexpr char16_t kFailedTip[] = u"Load failed, click to retry";

// The grid's list and its cell template, as the picker's layout holds them.
constexpr char kFacesLayout[] = R"(<kiv>
  <view name="Main" width="400" height="300">
    <listview name="ListView_RecommendFace"/>
  </view>
  <view name="Controll_FaceView" visible="0">
    <box name="Panel_FaceBkH" visible="0"/>
    <image name="Image_Face" hover="1"/>
    <image name="Image_FaceFailed" hover="1" visible="0"/>
    <animate name="Animate_Loading"/>
  </view>
</kiv>)";

// Keeps the clicks in the order they arrive, so a test can check their number as well as their
// content: a picture subscribed twice would show up as two entries.
class ClickRecorder : public IFaceViewUIControllerEvent {
public:
    struct Click {
        IFaceViewUIController* view;
        // 1 for a click on the failure image, 0 for one on the face picture.
        int32_t failed;
        int32_t index;
    };
    virtual ~ClickRecorder() = default;
    int32_t IsValid() override { return 1; }
    void OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index) override {
        clicks.push_back({view, failed, index});
    }
    std::vector<Click> clicks;
};

// The picture is 64 by 64 on purpose: the grid draws faces at 40 by 40, so a size taken from the
// picture instead of kFaceSize would show in the draw record.
boost::shared_ptr<KIV::IImage> Picture(bool animated = false) {
    return boost::make_shared<lumora::StandInImage>(u"face.bmp", 64, 64, animated);
}

// Owns the view, the grid and the recorder for one test. The grid starts detached, so a test can
// check refusals first or call Attach to get live cells.
class FaceViewTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CFaceViewUIController>(kFaceViewUIControllerClassId);
        Hall().Context().SetGDIResourceManager(&resources);  // the way to the string texts
        EnableLogging();
        drive.PutFile("Lumora/UI/faces.kiv", kFacesLayout);
        lmstring::SetString(CFaceViewUIController::kFailedTipStringId, kFailedTip);
        view = loader.LoadRootView(kLayout, nullptr, 0, 1);
        ASSERT_TRUE(view);
        list = view->FindControl(u"ListView_RecommendFace")->GetInterface<KIV::IOptimizedListView>();
        ASSERT_NE(list, nullptr);
        grid = Create<CFaceViewUIController>(kFaceViewUIControllerClassId);
        ASSERT_NE(grid, nullptr);
        // The sink is a plain pointer to a fixture member, so TearDown takes it off before it
        // releases the grid.
        grid->AddEventSink(&recorder, 0);
    }
    void TearDown() override {
        // An assertion that fails in SetUp skips the test body but not TearDown, so the grid may
        // still be null here.
        if (grid) {
            grid->RemoveEventSink(&recorder);
            grid->Uninitialize();
            Release(grid);
        }
        // Already empty when a test dropped the view itself; resetting it again does nothing.
        view.reset();
        // The context holds a pointer to the fixture's own manager, which must be gone from it
        // before the fixture is destroyed.
        Hall().Context().SetGDIResourceManager(nullptr);
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    // Loading with a tag appends it to the template's control names, and the list's copies add
    // their index: Image_Face becomes Image_Face_R, then Image_Face_R_2 in cell 2.
    boost::shared_ptr<KIV::IControl> Template(const char16_t* tag = u"_R") {
        boost::shared_ptr<KIV::IControl> cell;
        EXPECT_EQ(loader.LoadSubView(kLayout, nullptr, cell, 1, u"Controll_FaceView", tag), 1);
        return cell;
    }
    // As the picker does: the grid takes the list, then the list is laid out.
    void Attach(int32_t cells, const char16_t* tag = u"_R") {
        // Template and grid get the same tag, because the grid builds the names it searches for
        // from its own tag; with different tags its lookups would miss the cells.
        ASSERT_TRUE(grid->Initialize(list, Template(tag), tag, cells));
        list->Relayout();
    }

    KIV::IControl* Find(const std::u16string& name) { return view->FindControl(name.c_str()); }
    // This helper and the three below it have the tag _R built in. A test that attaches with
    // another tag must call Find with the whole name.
    KIV::IControl* Cell(int32_t i) { return Find(u"Controll_FaceView_R_" + Number(i)); }
    KIV::IControl* Face(int32_t i) { return Find(u"Image_Face_R_" + Number(i)); }
    KIV::IControl* Failed(int32_t i) { return Find(u"Image_FaceFailed_R_" + Number(i)); }
    KIV::IControl* Loading(int32_t i) { return Find(u"Animate_Loading_R_" + Number(i)); }
    // Null when the cell does not exist or the control is no animation, so use it for live cells.
    kiv::AnimationControl* Spinner(int32_t i) { return dynamic_cast<kiv::AnimationControl*>(Loading(i)); }
    // Decimal digits are plain ASCII, so widening them one by one gives the right UTF-16 text.
    static std::u16string Number(int32_t i) {
        const std::string s = std::to_string(i);
        return std::u16string(s.begin(), s.end());
    }
    // Tool tips are recorded at the root view's tip host, so this needs a view that is still
    // loaded.
    kiv::CItemPropertyService& Properties() {
        return dynamic_cast<kiv::CRootView*>(view.get())->TipHost().Properties();
    }

    win::ScopedTempDrive drive;
    gdi::CGDIResourceManager resources;
    kiv::CRootViewLoader loader;
    boost::shared_ptr<KIV::IRootView> view;
    // Points into the view's control tree and does not keep it alive; a test that drops the view
    // sets this to null as well.
    KIV::IOptimizedListView* list = nullptr;
    CFaceViewUIController* grid = nullptr;
    ClickRecorder recorder;
};

TEST_F(FaceViewTest, InitializeRefusesBadArgumentsAndStaysDetached) {
    struct Case {
        const char* what;
        bool withList;
        bool withTemplate;
        int32_t count;
    };
    // Each case spoils one argument and keeps the others good, so a refusal can be traced to that
    // argument. All cases share one grid, which must stay detached from one refusal to the next.
    const Case cases[] = {
        {"no list", false, true, 5},
        {"no template", true, false, 5},
        {"count 0", true, true, 0},
        {"negative count", true, true, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(
            grid->Initialize(c.withList ? list : nullptr, c.withTemplate ? Template() : nullptr, u"_R", c.count));
        EXPECT_EQ(list->GetRowCount(), 0);
        // A successful Initialize sets this option to 0, so a value of 1 shows that the refusal
        // came before any change to the list.
        EXPECT_EQ(kiv::AsListView(list)->Option(), 1);  // untouched
    }
    // Detached, the later operations change nothing.
    ASSERT_EQ(list->SetRowCount(0), 0);  // the layout's list has no row template of its own
    grid->ShowLoading(5);
    grid->SetCellImage(0, false, Picture());
    grid->Uninitialize();
    EXPECT_EQ(list->GetRowCount(), 0);
}

TEST_F(FaceViewTest, InitializeBuildsTheCellsAndSubscribesTheirPictures) {
    Attach(3);
    EXPECT_EQ(kiv::AsListView(list)->Option(), 0);
    EXPECT_EQ(list->GetRowCount(), 3);
    ASSERT_NE(Cell(2), nullptr);
    EXPECT_TRUE(Cell(2)->IsVisible());  // copies show although the template is hidden
    // Three cells have the indices 0 to 2, so 3 is the first one that must not exist.
    EXPECT_EQ(Cell(3), nullptr);
    EXPECT_TRUE(Logged(u"Updata View, Num:3"));

    // The list's own update subscribed every face picture: a click reports cell 2.
    ASSERT_TRUE(kiv::Click(Face(2)));
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_EQ(recorder.clicks[0].view, static_cast<IFaceViewUIController*>(grid));
    EXPECT_EQ(recorder.clicks[0].failed, 0);
    EXPECT_EQ(recorder.clicks[0].index, 2);
}

TEST_F(FaceViewTest, ShowLoadingShowsTheFirstCellsAndHidesTheRest) {
    struct Case {
        int32_t count;
        int32_t shown;
    };
    // The last case asks for more than the 24 live cells: the request for 30 must stop at cell 23.
    const Case cases[] = {{0, 0}, {5, 5}, {24, 24}, {30, 24}};
    Attach(24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Puts the pictures in the opposite state first, so ShowLoading has to change both. The
        // cells themselves are not reset: after the case with 0 they are all hidden, and the case
        // with 5 must show cells 0 to 4 again.
        for (int32_t i = 0; i < 24; ++i) {
            Face(i)->Show(0);
            Loading(i)->Hide(0);
        }
        grid->ShowLoading(c.count);
        for (int32_t i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            const bool shown = i < c.shown;
            EXPECT_EQ(Cell(i)->IsVisible() != 0, shown);
            if (shown) {
                EXPECT_FALSE(Face(i)->IsVisible());
                EXPECT_TRUE(Loading(i)->IsVisible());
            }
        }
    }
}

TEST_F(FaceViewTest, SetCellImageShowsOneOfTheThreeLooks) {
    struct Case {
        const char* what;
        bool failed;
        bool picture;
        bool animated;
        bool faceShown, failedShown, loadingShown, playing;
    };
    // The cases run in order on the same cell, so each also tests the change from the look before
    // it: the failure must stop the animation that the awaited case started, and the still picture
    // must hide the failure image.
    const Case cases[] = {
        {"awaited", false, false, false, false, false, true, true},
        {"failed", true, false, false, false, true, false, false},
        {"failed with a picture", true, true, false, false, true, false, false},
        {"still picture", false, true, false, true, false, false, false},
        {"animated picture", false, true, true, true, false, false, false},
    };
    Attach(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders still hold the entries of earlier cases, so only the growth during this
        // call counts.
        const size_t drawsBefore = kiv::ImageRecordOf(Face(3))->Draws().size();
        const size_t animationsBefore = kiv::ImageRecordOf(Face(3))->Animations().size();
        const size_t tipsBefore = Properties().Calls().size();
        boost::shared_ptr<KIV::IImage> picture = c.picture ? Picture(c.animated) : nullptr;
        grid->SetCellImage(3, c.failed, picture);

        EXPECT_EQ(Face(3)->IsVisible() != 0, c.faceShown);
        EXPECT_EQ(Failed(3)->IsVisible() != 0, c.failedShown);
        EXPECT_EQ(Loading(3)->IsVisible() != 0, c.loadingShown);
        EXPECT_EQ(Spinner(3)->IsPlaying() != 0, c.playing);

        const kiv::ImageExRecorder* face = kiv::ImageRecordOf(Face(3));
        if (c.faceShown) {
            ASSERT_EQ(face->Draws().size(), drawsBefore + 1);
            const KIV::ImageDrawParam& drawn = face->Draws().back();
            EXPECT_EQ(drawn.picture, picture);
            EXPECT_EQ(drawn.width, 40);
            EXPECT_EQ(drawn.height, 40);
            EXPECT_EQ(drawn.drawMode, 1);
            EXPECT_EQ(Face(3)->GetImage(), picture);
        } else {
            // This branch also covers a failure that comes with a picture: the failure wins and
            // the picture is not drawn.
            EXPECT_EQ(face->Draws().size(), drawsBefore);
        }
        // An animated picture is drawn once like a still one and, on top of that, starts one
        // animation with exactly these settings.
        if (c.animated) {
            ASSERT_EQ(face->Animations().size(), animationsBefore + 1);
            const int32_t expected[7] = {1, 2, 2, 500, 500, 1, 0};
            for (int w = 0; w < 7; ++w) EXPECT_EQ(face->Animations().back().settings.words[w], expected[w]) << w;
            EXPECT_FALSE(face->Animations().back().withFrames);
        } else {
            EXPECT_EQ(face->Animations().size(), animationsBefore);
        }
        if (c.failed) {
            ASSERT_EQ(Properties().Calls().size(), tipsBefore + 1);
            const auto& tip = Properties().Calls().back();
            // The tip belongs to the failure image, not to the face picture hidden beside it.
            EXPECT_EQ(tip.control, Failed(3));
            EXPECT_EQ(tip.property.Get<KIV::UIItemProperty::Kind>(), KIV::UIItemProperty::kToolTipKind);
            EXPECT_EQ(std::u16string(Failed(3)->GetToolTipText()), kFailedTip);
        } else {
            EXPECT_EQ(Properties().Calls().size(), tipsBefore);
        }
    }
}

TEST_F(FaceViewTest, SetCellImageOutsideTheCellsChangesNothing) {
    Attach(3);
    const std::u16string before = kiv::Dump(view.get());
    // One index below the range, the first past the three cells, the page limit itself and a very
    // large one. Index 24 matters because a check against kMaxLiveCells alone would not stop index
    // 3.
    for (int32_t index : {-1, 3, 24, 1 << 30}) {
        SCOPED_TRACE(index);
        grid->SetCellImage(index, true, Picture());
        grid->SetCellImage(index, false, Picture());
        EXPECT_EQ(kiv::Dump(view.get()), before);
    }
    EXPECT_TRUE(Properties().Calls().empty());
}

TEST_F(FaceViewTest, FailedImageReportsItsClicksOnceSubscribed) {
    Attach(8);
    grid->SetCellImage(7, true, nullptr);
    grid->SetCellImage(7, true, nullptr);  // a second failure does not subscribe twice
    ASSERT_TRUE(kiv::Click(Failed(7)));
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_EQ(recorder.clicks[0].failed, 1);
    EXPECT_EQ(recorder.clicks[0].index, 7);
}

// The hall names the control it reports; only a whole cell name may choose a face, where a plain
// number conversion would make face 0 of any stray name.
TEST_F(FaceViewTest, ClickAndHoverTakeOnlyWholeCellNames) {
    struct Case {
        const char* name;
        bool reported;
        int32_t failed;
        int32_t index;
    };
    // A good name splits from its end: Image_Face_R_7 gives index 7, tag _R and base Image_Face.
    // Label_Name_R_7 splits just as well but has the wrong base, and _R_0 leaves no base at all.
    // 2147483647 is the largest index that fits in 32 bits, so the next number must be refused,
    // not wrapped.
    const Case cases[] = {
        {"Image_Face_R_7", true, 0, 7},
        {"Image_FaceFailed_R_7", true, 1, 7},
        {"Image_Face_R_0", true, 0, 0},
        {"Image_Face_R_2147483647", true, 0, 2147483647},
        {"Label_Name_R_7", false, 0, 0},  // not a face image
        {"Image_Face", false, 0, 0},      // no index
        {"Image_Face_", false, 0, 0},     // nothing after the last "_"
        {"Image_Face_R_x", false, 0, 0},  // not a number
        {"Image_Face_R_-1", false, 0, 0},
        {"Image_Face_R_+0", false, 0, 0},
        {"Image_Face_R_0x", false, 0, 0},
        {"_R_0", false, 0, 0},  // no face base
        {"Image_Face_R_2147483648", false, 0, 0},
        {"Image_Face_R_99999999999999999999", false, 0, 0},
    };
    // The names sit on labels in a view of their own, so one control per name can be reported
    // without changing the grid's cells.
    std::string names = "<kiv><view name=\"Names\">";
    for (const Case& c : cases) names += std::string("<label name=\"") + c.name + "\"/>";
    drive.PutFile("Lumora/UI/names.kiv", names + "</view></kiv>");
    boost::shared_ptr<KIV::IRootView> named = loader.LoadRootView(u"UI\\names.kiv", nullptr, 0, 1);
    ASSERT_TRUE(named);

    Attach(1);
    KIV::IControl* panel = Find(u"Panel_FaceBkH_R_0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = c.name;
        KIV::IControl* reported = named->FindControl(std::u16string(n.begin(), n.end()).c_str());
        ASSERT_NE(reported, nullptr);
        recorder.clicks.clear();
        // The event goes through the sink on cell 0's picture but names another control, so the
        // result depends on the reported name and not on where the sink sits.
        ASSERT_TRUE(kiv::FireImageEvent(Face(0), &KIV::IImageExEvent::OnClick, reported));
        ASSERT_EQ(recorder.clicks.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(recorder.clicks[0].failed, c.failed);
            EXPECT_EQ(recorder.clicks[0].index, c.index);
        }
        ASSERT_TRUE(kiv::FireImageEvent(Face(0), &KIV::IImageExEvent::OnMouseEnter, reported));
        // Image_Face_R_7 is a valid name too, but the list has just cell 0, so the search for its
        // background finds nothing to light.
        EXPECT_EQ(panel->IsVisible() != 0, n == "Image_Face_R_0") << "only cell 0's own name lights it";
        // No leave event is fired here, so the background is hidden by hand to start the next case
        // dark.
        panel->Hide(0);
    }
}

TEST_F(FaceViewTest, HoverLightsTheCellsBackgroundAndLeavingRedrawsItsParent) {
    // Thirteen cells give an index with two digits, and the tag _C shows that the grid works with
    // the tag it was given.
    Attach(13, u"_C");
    KIV::IControl* face = Find(u"Image_Face_C_12");
    KIV::IControl* panel = Find(u"Panel_FaceBkH_C_12");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(kiv::Hover(face, true));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(Find(u"Panel_FaceBkH_C_11")->IsVisible());
    auto* parent = dynamic_cast<kiv::ControlBase*>(panel->GetParent());
    // Read after the pointer has entered, so a repaint caused by entering cannot pass for the one
    // that leaving must cause.
    const int32_t repaints = parent->RepaintCount();
    ASSERT_TRUE(kiv::Hover(face, false));
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_GT(parent->RepaintCount(), repaints);
}

TEST_F(FaceViewTest, ViewUpdatesSubscribeTheFacesOfTheReportedCellsOnly) {
    Attach(4);
    // Cells the list rebuilt behind the grid's back: none of their faces reaches it yet.
    for (int32_t i = 0; i < 4; ++i) dynamic_cast<kiv::ControlBase*>(Face(i))->Producer().Clear();

    // Four entries, of which 2 and 0 are real cells; -1 and 9 lie outside and must be skipped
    // without ending the loop, since 0 comes after 9. The log line still gives the reported count
    // of 4.
    const int32_t reported[] = {-1, 2, 9, 0};
    ASSERT_TRUE(kiv::FireViewUpdated(list, reported, 4));
    EXPECT_TRUE(Logged(u"Updata View, Num:4"));
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        recorder.clicks.clear();
        ASSERT_TRUE(kiv::Click(Face(i)));
        EXPECT_EQ(recorder.clicks.size(), i == 0 || i == 2 ? 1u : 0u);
    }
    // A null array or no count subscribes nothing.
    dynamic_cast<kiv::ControlBase*>(Face(1))->Producer().Clear();
    ASSERT_TRUE(kiv::FireViewUpdated(list, nullptr, 4));
    // The index is valid and the count is 0, so subscribing cell 1 here would mean that the count
    // was ignored.
    const int32_t one[] = {1};
    ASSERT_TRUE(kiv::FireViewUpdated(list, one, 0));
    recorder.clicks.clear();
    ASSERT_TRUE(kiv::Click(Face(1)));
    EXPECT_TRUE(recorder.clicks.empty());
}

TEST_F(FaceViewTest, UninitializeDetachesFromTheListAndItsCells) {
    Attach(3);
    // Gives the failure image of cell 1 a sink too, so the detach is checked on more than the face
    // pictures.
    grid->SetCellImage(1, true, nullptr);
    KIV::IControl* failed = Failed(1);
    auto* listControl = kiv::AsListView(list);
    ASSERT_GT(listControl->Producer().SinkCount(), 0u);
    grid->Uninitialize();
    EXPECT_EQ(listControl->Producer().SinkCount(), 0u);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(Cell(0), nullptr);
    // The cells taken out no longer reach the grid.
    EXPECT_EQ(dynamic_cast<kiv::ControlBase*>(failed)->Producer().SinkCount(), 0u);
    // Detached, a list update and the operations do nothing; a second Uninitialize is harmless.
    const int32_t cells[] = {0};
    ASSERT_TRUE(kiv::FireViewUpdated(list, cells, 1));
    // Must not bring rows back into the list that the grid has let go.
    grid->ShowLoading(3);
    grid->Uninitialize();
    EXPECT_EQ(list->GetRowCount(), 0);
}

// The picker may drop its window before it detaches its grids.
TEST_F(FaceViewTest, GridOutlivesTheWindowItWasGiven) {
    Attach(2);
    view.reset();
    list = nullptr;
    EXPECT_EQ(kiv::LiveRootViewCount(), 1u);  // the grid still holds its list
    // The cell can still be drawn to, because the grid's reference keeps the whole view loaded;
    // Uninitialize then gives up that last reference and the live count falls to 0.
    grid->SetCellImage(0, false, Picture());
    grid->Uninitialize();
    EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
}

}  // namespace
