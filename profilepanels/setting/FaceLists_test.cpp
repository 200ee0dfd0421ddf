/*
 * Drives FaceLists through the fixture's provider, panel and recording grids, then checks the ids
 * it keeps, the labels and arrows it sets and the calls it makes on the grids. SetFaceLists only
 * stages ids; the lists change when the provider's event delivers them, and a list has a grid once
 * BuildListPage has run for its page. Three numberings meet in the expectations: the face id, its
 * position in the list, and the cell index, which restarts at 0 on each page of 24. Grids and
 * provider accumulate their records, so several tests clear them before the step they measure.
 */
#include "profilepanels/setting/FaceLists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/kiv/KivDriver.h"
#include "profilepanels/setting/testing/FaceListsTestPanel.h"

namespace facelists_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The run of n consecutive numbers from first: Range(0, 24) gives 0 to 23, and n = 0 gives an
// empty vector, which the case without faces relies on.
std::vector<int32_t> Range(int32_t first, int32_t n) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id < first + n; ++id) ids.push_back(id);
    return ids;
}

// Keeps the order of the records and any repeats, so a cell handed over twice or out of turn fails
// the comparison.
std::vector<int32_t> Indices(const RecordingGrid& grid) {
    std::vector<int32_t> out;
    for (const auto& cell : grid.cells) out.push_back(cell.index);
    return out;
}

// --- Filling the lists -------------------------------------------------------------------------

TEST_F(FaceListsTest, CountsAreTrustedOnlyAsFarAsTheArraysGo) {
    provider().SetFaceLists({1, 2, 3}, {11, 12}, {4}, {5, 6});
    // The counts go with the arrays in the order game, recommended, dynamic, classic. 100 is cut
    // to the three ids present, -1 counts as none although two ids are there, 1 matches its array,
    // and 0 leaves the list empty in spite of 5 and 6.
    provider().FireFaceListsWithCounts({100, -1, 1, 0});
    EXPECT_THAT(panel->lists.Ids(FaceLists::kGame), ElementsAre(1, 2, 3));
    EXPECT_THAT(panel->lists.Ids(FaceLists::kRecommended), IsEmpty());
    EXPECT_THAT(panel->lists.Ids(FaceLists::kDynamic), ElementsAre(4));
    EXPECT_THAT(panel->lists.Ids(FaceLists::kClassic), IsEmpty());
}

TEST_F(FaceListsTest, OnlyTheRecommendedIdsAreConvertedThroughTheFaceImageList) {
    // Id 11 stands in all four lists but may turn into 111 in the recommended one only. Id 12 has
    // no mapping here and must come through unchanged.
    faceImages.SetFaceImage(11, 111);
    provider().SetFaceLists({11}, {11, 12}, {11}, {11});
    provider().FireFaceLists();
    EXPECT_THAT(panel->lists.Ids(FaceLists::kGame), ElementsAre(11));
    EXPECT_THAT(panel->lists.Ids(FaceLists::kRecommended), ElementsAre(111, 12));
    EXPECT_THAT(panel->lists.Ids(FaceLists::kDynamic), ElementsAre(11));
    EXPECT_THAT(panel->lists.Ids(FaceLists::kClassic), ElementsAre(11));
}

TEST_F(FaceListsTest, AnErrorOrAMissingFaceImageListLeavesTheListsAlone) {
    provider().SetFaceLists({1}, {}, {}, {});
    provider().FireFaceLists();
    provider().SetFaceLists({7, 8}, {}, {}, {});
    // Delivered with error 5, so 7 and 8 must not replace the 1 from the successful delivery
    // before.
    provider().FireFaceLists(5);
    EXPECT_THAT(panel->lists.Ids(FaceLists::kGame), ElementsAre(1));

    Hall().Objects().UnregisterGlobalObject(kFaceImageListGlobalId);
    // Empty arrays make the check sharp: if Fill cleared or replaced the lists before noticing
    // that the face image list is gone, the game list would end up empty instead of still holding
    // 1.
    const PredefinedFaceIdArray ids{nullptr, 0};
    EXPECT_FALSE(panel->lists.Fill(ids, 0, ids, 0, ids, 0, ids, 0, 0));
    EXPECT_THAT(panel->lists.Ids(FaceLists::kGame), ElementsAre(1));
}

TEST_F(FaceListsTest, APageBuiltBeforeTheListsArrivedIsFilledWhenTheyCome) {
    panel->lists.BuildListPage(0, Page(0));
    RecordingGrid* grid = panel->Grid(FaceLists::kGame);
    ASSERT_TRUE(grid);
    EXPECT_THAT(grid->inits, ElementsAre(0));
    EXPECT_EQ(Text(u"Label_GameFace"), u"36917(0)");

    provider().SetFaceLists(Faces(1, 30), {}, {}, {});
    provider().FireFaceLists();
    // A grid cannot just grow: it is uninitialised once and initialised again with the new cell
    // count. That count is 24 and not 30, because one page holds 24 cells; the other six faces
    // make the second page of "1/2".
    EXPECT_EQ(grid->uninits, 1);
    EXPECT_THAT(grid->inits, ElementsAre(0, 24));
    EXPECT_EQ(Text(u"Label_GameFace"), u"36917(30)");
    EXPECT_EQ(Text(u"Label_GameFaceArrowText"), u"1/2");
    EXPECT_TRUE(Find(u"Button_RightArrowGameFace")->IsVisible());
    EXPECT_THAT(Indices(*grid), ElementsAreArray(Range(0, 24)));
}

// --- Building a page and paging ------------------------------------------------------------------

TEST_F(FaceListsTest, PageBuildFollowsTheNumberOfFaces) {
    struct Case {
        int32_t faces;
        int32_t cells;
        const char16_t* pageLabel;  // null: the arrows and the page label are hidden
    };
    // The cases sit on the page boundaries: 24 faces still fit one page and need no arrows, 25 are
    // the first to need a second page, and 49 are 24 + 24 + 1, hence three pages.
    const Case cases[] = {{0, 0, nullptr}, {24, 24, nullptr}, {25, 24, u"1/2"}, {49, 24, u"1/3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faces);
        // Each case needs a fresh grid, since inits is expected to hold this case's cell count and
        // nothing from the case before.
        Rebuild();
        provider().ClearAsks();
        provider().SetFaceLists(Faces(1, c.faces), {}, {}, {});
        provider().FireFaceLists();
        panel->lists.BuildListPage(0, Page(0));

        RecordingGrid* grid = panel->Grid(FaceLists::kGame);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->tag, u"_G");
        EXPECT_THAT(grid->inits, ElementsAre(c.cells));
        EXPECT_EQ(Text(u"Label_GameFace"), crt::Format(u"36917(%d)", c.faces));
        // The recommended list shares page 0 with the game list, so its label is written with a
        // count of 0 even though it has no faces.
        EXPECT_EQ(Text(u"Label_RecommendFace"), u"36895(0)");
        // The pictures at hand go straight into the cells of page 0.
        EXPECT_THAT(provider().FaceImageAsks(), ElementsAreArray(Range(1, c.cells)));
        // Ids start at 1 and cell indices at 0: with 25 faces, ids 1 to 24 are asked for and land
        // in cells 0 to 23. Id 25 belongs to the next page and is not asked for yet.
        EXPECT_THAT(Indices(*grid), ElementsAreArray(Range(0, c.cells)));

        KIV::IControl* left = Find(u"Button_LeftArrowGameFace");
        KIV::IControl* right = Find(u"Button_RightArrowGameFace");
        KIV::IControl* label = Find(u"Label_GameFaceArrowText");
        EXPECT_EQ(left->IsVisible() != 0, c.pageLabel != nullptr);
        EXPECT_EQ(right->IsVisible() != 0, c.pageLabel != nullptr);
        EXPECT_EQ(label->IsVisible() != 0, c.pageLabel != nullptr);
        if (!c.pageLabel) continue;
        EXPECT_EQ(Text(u"Label_GameFaceArrowText"), c.pageLabel);
        EXPECT_FALSE(left->IsEnabled());
        EXPECT_TRUE(right->IsEnabled());
    }
}

TEST_F(FaceListsTest, TurningMovesOnePageAndStopsAtBothEnds) {
    struct Step {
        bool forward;
        const char16_t* label;
        bool leftEnabled;
        bool rightEnabled;
        int32_t loading;     // cells put into the loading look
        int32_t firstAsked;  // the first id asked for
    };
    struct Case {
        int32_t faces;
        std::vector<Step> steps;
    };
    // With 49 faces, page 2 shows ids 25 to 48 and page 3 only id 49, which gives the loading
    // counts 24 and 1. A step that runs past an end repeats the expectations of the step before
    // it, because the page stays where it is.
    const Case cases[] = {
        {25,
         {{true, u"2/2", true, false, 1, 25},
          {true, u"2/2", true, false, 1, 25},
          {false, u"1/2", false, true, 24, 1},
          {false, u"1/2", false, true, 24, 1}}},
        {49,
         {{true, u"2/3", true, true, 24, 25},
          {true, u"3/3", true, false, 1, 49},
          {true, u"3/3", true, false, 1, 49},
          {false, u"2/3", true, true, 24, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faces);
        Rebuild();
        provider().SetFaceLists(Faces(1, c.faces), {}, {}, {});
        provider().FireFaceLists();
        panel->lists.BuildListPage(0, Page(0));
        RecordingGrid* grid = panel->Grid(FaceLists::kGame);
        ASSERT_TRUE(grid);

        // The first turn is the player's click; a disabled arrow cannot be clicked, so the
        // turns past the ends are handed over as the hall would deliver them.
        ASSERT_TRUE(kiv::Click(Find(u"Button_RightArrowGameFace")));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            // Step 0 was already carried out by the click above; calling OnArrowClick for it too
            // would turn two pages at once.
            if (i > 0)
                panel->lists.OnArrowClick(
                    Find(step.forward ? u"Button_RightArrowGameFace" : u"Button_LeftArrowGameFace"));
            EXPECT_EQ(Text(u"Label_GameFaceArrowText"), step.label);
            EXPECT_EQ(Find(u"Button_LeftArrowGameFace")->IsEnabled() != 0, step.leftEnabled);
            EXPECT_EQ(Find(u"Button_RightArrowGameFace")->IsEnabled() != 0, step.rightEnabled);
            ASSERT_FALSE(grid->loading.empty());
            EXPECT_EQ(grid->loading.back(), step.loading);
            const std::vector<int32_t>& asks = provider().FaceImageAsks();
            // Must stay ahead of the subtraction below, which would wrap round in size_t if fewer
            // ids had been asked for than cells were loaded.
            ASSERT_GE(asks.size(), static_cast<size_t>(step.loading));
            // Counts back from the end, so asks made for earlier pages do not matter. On the first
            // turn with 49 faces the last 24 asks are ids 25 to 48, and the entry 24 from the end
            // is 25.
            EXPECT_EQ(asks[asks.size() - static_cast<size_t>(step.loading)], step.firstAsked);
        }
    }
}

TEST_F(FaceListsTest, ArrowsOfAnotherListOrAPageNotBuiltTurnNothing) {
    // Both lists get 30 faces, so each has a second page to turn to; an arrow that is wrongly
    // obeyed would show up as page 1.
    provider().SetFaceLists(Faces(1, 30), {}, Faces(100, 30), {});
    provider().FireFaceLists();
    panel->lists.BuildListPage(0, Page(0));
    panel->lists.OnArrowClick(Find(u"Button_RightArrowDynamicFace"));  // the VIP page is not built
    panel->lists.OnArrowClick(Find(u"Label_GameFace"));
    EXPECT_EQ(panel->lists.CurrentPage(FaceLists::kGame), 0);
    EXPECT_EQ(panel->lists.CurrentPage(FaceLists::kDynamic), 0);
    EXPECT_THAT(panel->Grid(FaceLists::kGame)->loading, IsEmpty());
}

TEST_F(FaceListsTest, TheVipPageBuildsItsListsAndListensToItsLink) {
    provider().SetFaceLists({}, {}, Faces(1, 2), Faces(50, 3));
    provider().FireFaceLists();
    panel->lists.BuildListPage(2, Page(2));
    ASSERT_TRUE(panel->Grid(FaceLists::kDynamic));
    ASSERT_TRUE(panel->Grid(FaceLists::kClassic));
    EXPECT_EQ(panel->Grid(FaceLists::kDynamic)->tag, u"_D");
    EXPECT_EQ(panel->Grid(FaceLists::kClassic)->tag, u"_C");
    EXPECT_EQ(Text(u"Label_DynamicFace"), u"36896(2)");
    EXPECT_EQ(Text(u"Label_ClassicFace"), u"36897(3)");
    EXPECT_FALSE(panel->Grid(FaceLists::kGame));
    // The click reaches the panel's counter only if building the page put the panel's link sink on
    // this control.
    EXPECT_TRUE(kiv::Click(Find(u"HyperLink_VipAD")));
    EXPECT_EQ(panel->linkClicks, 1);
}

TEST_F(FaceListsTest, AGridThatCannotBeCreatedStopsThePageWithALogLine) {
    provider().SetFaceLists(Faces(1, 2), Faces(10, 2), {}, {});
    provider().FireFaceLists();
    panel->failGridCreation = true;
    panel->lists.BuildListPage(0, Page(0));
    // Page 0 has two lists, yet only one line is expected: the first failure ends the build, so
    // the second grid is not tried and neither label is written, although both lists hold ids.
    EXPECT_THAT(panel->traces, ElementsAre(u"InitTablesUIController: Creat TablesUIController failed!"));
    EXPECT_EQ(Text(u"Label_GameFace"), u"");
    EXPECT_EQ(Text(u"Label_RecommendFace"), u"");
}

// --- Pictures, retries and choices ---------------------------------------------------------------

TEST_F(FaceListsTest, ALatePictureGoesToTheFirstListHoldingTheId) {
    struct Case {
        int32_t error;
        bool failed;
        bool withPicture;
    };
    // Three outcomes: error 0 brings the picture, -1 marks the cell failed, and another error,
    // here 3, still reaches the cell but with neither a picture nor the failed mark.
    const Case cases[] = {{0, false, true}, {-1, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Rebuild();
        provider().PutFace(7, 0, 0, false);
        // Id 7 is at position 1 of the game list and position 0 of the dynamic list. Both pages
        // are built, so only the search order decides which grid hears of the picture.
        OpenBothPages({8, 7}, {}, {7, 9}, {});
        RecordingGrid* game = panel->Grid(FaceLists::kGame);
        RecordingGrid* dynamic = panel->Grid(FaceLists::kDynamic);
        ASSERT_TRUE(game && dynamic);
        // Drops what building the pages recorded, so that only the picture event counts below.
        game->cells.clear();
        dynamic->cells.clear();

        provider().FireFacePicture(7, c.error);
        ASSERT_EQ(game->cells.size(), 1u);
        EXPECT_EQ(game->cells[0].index, 1);
        EXPECT_EQ(game->cells[0].failed, c.failed);
        EXPECT_EQ(game->cells[0].picture != nullptr, c.withPicture);
        EXPECT_THAT(dynamic->cells, IsEmpty());
    }
}

TEST_F(FaceListsTest, APictureOffTheShownPageIsNotHandedToTheGrid) {
    provider().SetFaceLists(Faces(1, 30, false), {}, {}, {});
    provider().FireFaceLists();
    panel->lists.BuildListPage(0, Page(0));
    RecordingGrid* grid = panel->Grid(FaceLists::kGame);
    ASSERT_TRUE(grid);
    provider().FireFacePicture(27);  // position 26, on page 1
    provider().FireFacePicture(99);  // in no list
    EXPECT_THAT(grid->cells, IsEmpty());

    // Turning shows the picture that came meanwhile; later ones follow on the new page.
    ASSERT_TRUE(kiv::Click(Find(u"Button_RightArrowGameFace")));
    // Position 26 on page 1 is cell 26 - 24 = 2.
    EXPECT_THAT(Indices(*grid), ElementsAre(2));
    provider().FireFacePicture(28);
    provider().FireFacePicture(3);  // page 0 is no longer shown
    // Id 28 is at position 27 and so in cell 3; id 3 adds nothing.
    EXPECT_THAT(Indices(*grid), ElementsAre(2, 3));
}

TEST_F(FaceListsTest, AFailedCellIsAskedForAgainAndAFaceClickGivesTheChoice) {
    OpenBothPages(Faces(1, 3, false), {}, Faces(40, 26), {});
    RecordingGrid* game = panel->Grid(FaceLists::kGame);
    RecordingGrid* dynamic = panel->Grid(FaceLists::kDynamic);
    ASSERT_TRUE(game && dynamic);
    provider().FireFacePicture(2, -1);
    provider().ClearAsks();
    game->cells.clear();

    // The middle argument is the cell's failed mark. With 1 the click only repeats the request for
    // id 2 and gives no choice; with 0, as further down, the same cell yields the face.
    EXPECT_FALSE(panel->lists.OnFaceClicked(game, 1, 1));
    EXPECT_THAT(provider().FaceImageAsks(), ElementsAre(2));
    ASSERT_EQ(game->cells.size(), 1u);  // back to loading; the answer comes as an event
    EXPECT_FALSE(game->cells[0].failed);
    EXPECT_FALSE(game->cells[0].picture);
    provider().FireFacePicture(2);
    EXPECT_EQ(game->cells.back().index, 1);
    EXPECT_TRUE(game->cells.back().picture);

    const std::optional<FaceChoice> game2 = panel->lists.OnFaceClicked(game, 0, 1);
    ASSERT_TRUE(game2);
    EXPECT_EQ(game2->kind, 0);
    EXPECT_EQ(game2->faceId, 2);

    // The index counts from the shown page.
    ASSERT_TRUE(kiv::Click(Find(u"Button_RightArrowDynamicFace")));
    // The dynamic list runs from 40 to 65. Its second page starts at position 24, id 64, so cell 1
    // is id 65; leaving out the page offset would give 41.
    const std::optional<FaceChoice> dynamicFace = panel->lists.OnFaceClicked(dynamic, 0, 1);
    ASSERT_TRUE(dynamicFace);
    EXPECT_EQ(dynamicFace->kind, 2);
    EXPECT_EQ(dynamicFace->faceId, 65);

    // A grid that belongs to none of the lists must give no choice, even for an index that would
    // be valid elsewhere.
    RecordingGrid stranger;
    EXPECT_FALSE(panel->lists.OnFaceClicked(&stranger, 0, 0));
    EXPECT_FALSE(panel->lists.OnFaceClicked(game, 0, 3));     // past the list's end
    EXPECT_FALSE(panel->lists.OnFaceClicked(dynamic, 0, 2));  // past the last page's end
    EXPECT_FALSE(panel->lists.OnFaceClicked(game, 0, -1));
}

TEST_F(FaceListsTest, TeardownDetachesTheGridsAndTakesTheSinksOffTheControls) {
    provider().SetFaceLists(Faces(1, 30), {}, {}, {});
    provider().FireFaceLists();
    panel->lists.BuildListPage(0, Page(0));
    // The shared pointer keeps the grid alive past Teardown, so its counters can still be read
    // afterwards.
    boost::shared_ptr<RecordingGrid> grid = panel->grids.at(0);
    EXPECT_EQ(grid->producer.SinkCount(), 1u);
    panel->lists.Teardown();
    EXPECT_EQ(grid->uninits, 1);
    EXPECT_EQ(grid->producer.SinkCount(), 0u);
    EXPECT_FALSE(panel->lists.FaceView(FaceLists::kGame));
    // The control itself is still there and takes the click, but with the arrow sink removed the
    // click no longer reaches the lists, and the page stays 0.
    EXPECT_TRUE(kiv::Click(Find(u"Button_RightArrowGameFace")));
    EXPECT_EQ(panel->lists.CurrentPage(FaceLists::kGame), 0);
}

}  // namespace
}  // namespace facelists_test
