#include "profilepanels/setting/FacePreview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/kiv/KivDriver.h"
#include "profilepanels/setting/testing/FaceListsTestPanel.h"

namespace facelists_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr uint32_t kOtherUin = 20002;

using FacePreviewTest = FaceListsTest;

std::vector<int32_t> Words(const KIV::ImageAnimationSettings& settings) {
    return std::vector<int32_t>(std::begin(settings.words), std::end(settings.words));
}

std::vector<uint8_t> Bitmap(int32_t width, int32_t height) {
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0x00ff00);
    return gdi::EncodeBitmap(image);
}

// --- History strip ----------------------------------------------------------------------------------

TEST_F(FacePreviewTest, HistoryShowsAtMostSixSlotsAndHidesTheRest) {
    struct Case {
        uint32_t faces;
        int32_t shown;
    };
    for (const Case& c : {Case{8, 6}, Case{2, 2}}) {
        SCOPED_TRACE(c.faces);
        Rebuild();
        history.clear();
        for (uint32_t i = 0; i < c.faces; ++i) {
            history.push_back(101 + i);
            faceImages.SetFaceImage(101 + i, 201 + i);
            // Even slots animate (frames 2..5), odd ones are still.
            if (i % 2 == 0)
                provider().PutFace(static_cast<int32_t>(201 + i), 2, 5);
            else
                provider().PutFace(static_cast<int32_t>(201 + i), 1, 1);
        }
        panel->preview.RefreshHistory();

        std::vector<int32_t> expectedIds;
        std::vector<std::u16string> expectedLog;
        for (uint32_t i = 0; i < c.faces; ++i) {
            expectedIds.push_back(static_cast<int32_t>(201 + i));
            expectedLog.push_back(crt::Format(u"History Faceid:%d", 101 + i));
        }
        EXPECT_THAT(panel->preview.History(), ElementsAreArray(expectedIds));
        EXPECT_THAT(panel->traces, ElementsAreArray(expectedLog));
        for (int32_t slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(slot);
            const std::u16string box = crt::Format(u"Box_History_%d", slot);
            const std::u16string name = crt::Format(u"ImageEx_History_%d", slot);
            EXPECT_EQ(Find(box.c_str())->IsVisible() != 0, slot < c.shown);
            if (slot >= c.shown) continue;
            const kiv::ImageExRecorder* image = Image(name.c_str());
            ASSERT_TRUE(image);
            boost::shared_ptr<PredefinedFaceInfo> face;
            provider().GetFaceInfo(face, 201 + slot);
            ASSERT_TRUE(face);
            EXPECT_EQ(Find(name.c_str())->GetImage(), face->strip);
            EXPECT_EQ(image->SelectedFrame(), face->word7);
            if (slot % 2 == 0) {
                ASSERT_EQ(image->Animations().size(), 1u);
                const auto& animation = image->Animations()[0];
                EXPECT_THAT(Words(animation.settings), ElementsAre(1, 2, 2, 500, 500, 0, 0));
                ASSERT_TRUE(animation.withFrames);
                EXPECT_EQ(animation.frames.frameCount, 4);
                EXPECT_EQ(animation.frames.frameWidth, 32);
                EXPECT_EQ(animation.frames.frameHeight, 32);
                EXPECT_EQ(animation.frames.firstWord, face->word7);
                EXPECT_EQ(animation.frames.secondWord, face->word8);
                EXPECT_EQ(animation.frames.rateWord, face->word4);
                EXPECT_EQ(animation.frames.strip, face->strip);
            } else {
                EXPECT_THAT(image->Animations(), IsEmpty());
                EXPECT_EQ(image->StopCount(), 1);
            }
        }
    }
}

TEST_F(FacePreviewTest, AHistoryChoiceTakesTheKindOfTheFirstListHoldingTheFace) {
    provider().SetFaceLists({7}, {}, {7, 9}, {});
    provider().FireFaceLists();
    history = {7, 9, 500};
    panel->state.kind = 1;
    panel->preview.RefreshHistory();

    struct Case {
        int32_t slot;
        int32_t kind;
        int32_t faceId;
    };
    // 7 is a game face before it is a dynamic one; 500 is in no list and keeps the kind.
    for (const Case& c : {Case{0, 0, 7}, Case{1, 2, 9}, Case{2, 1, 500}}) {
        SCOPED_TRACE(c.slot);
        panel->historyChoices.clear();
        ASSERT_TRUE(kiv::Click(Find(crt::Format(u"ImageEx_History_%d", c.slot).c_str())));
        ASSERT_EQ(panel->historyChoices.size(), 1u);
        ASSERT_TRUE(panel->historyChoices[0]);
        EXPECT_EQ(panel->historyChoices[0]->kind, c.kind);
        EXPECT_EQ(panel->historyChoices[0]->faceId, c.faceId);
    }
    // An empty slot and other controls give nothing.
    EXPECT_FALSE(panel->preview.OnHistoryClick(Find(u"ImageEx_History_3")));
    EXPECT_FALSE(panel->preview.OnHistoryClick(Find(u"ImageEx_SmallFace")));
    EXPECT_FALSE(panel->preview.OnHistoryClick(nullptr));
}

TEST_F(FacePreviewTest, ADownloadedFaceRefreshesTheHistoryAndTheChosenPreview) {
    history = {30};
    panel->preview.RefreshHistory();
    EXPECT_FALSE(Find(u"ImageEx_History_0")->GetImage());  // no record yet

    provider().PutFace(30);
    panel->traces.clear();
    provider().FireFaceDownloaded(30);
    EXPECT_THAT(panel->traces, ElementsAre(u"Download 32 Face(30) Succ, Update history face", u"History Faceid:30"));
    EXPECT_TRUE(Find(u"ImageEx_History_0")->GetImage());

    panel->traces.clear();
    provider().PutFace(31);
    panel->state.faceId = 31;
    provider().FireFaceDownloaded(31, 2);  // a failed download changes nothing
    EXPECT_FALSE(Find(u"ImageEx_SmallFace")->GetImage());
    provider().FireFaceDownloaded(31);
    EXPECT_TRUE(Find(u"ImageEx_SmallFace")->GetImage());
    EXPECT_THAT(panel->traces, IsEmpty());
}

// --- Preview ----------------------------------------------------------------------------------------

TEST_F(FacePreviewTest, ASystemFaceShowsItsFramesSmallAndItsLargePictureBig) {
    provider().PutFace(5, 3, 6);  // animated: four frames
    panel->state.faceId = 5;
    panel->preview.Update();

    const kiv::ImageExRecorder* small = Image(u"ImageEx_SmallFace");
    const kiv::ImageExRecorder* big = Image(u"ImageEx_BigFace");
    ASSERT_TRUE(small && big);
    boost::shared_ptr<PredefinedFaceInfo> face;
    provider().GetFaceInfo(face, 5);
    ASSERT_TRUE(face);
    ASSERT_EQ(small->Animations().size(), 1u);
    EXPECT_THAT(Words(small->Animations()[0].settings), ElementsAre(0, 0, 0, 500, 500, 0, 0));
    EXPECT_EQ(small->Animations()[0].frames.frameCount, 4);
    EXPECT_EQ(Find(u"ImageEx_SmallFace")->GetImage(), face->strip);
    EXPECT_EQ(small->SelectedFrame(), 3);

    EXPECT_TRUE(Find(u"Box_BigFacePreview")->IsVisible());
    EXPECT_FALSE(Find(u"Box_MidFacePreview")->IsVisible());
    ASSERT_EQ(big->Draws().size(), 1u);
    EXPECT_EQ(big->Draws()[0].picture, provider().Face(5)->large);
    EXPECT_EQ(big->Draws()[0].width, 100);
    EXPECT_EQ(big->Draws()[0].height, 100);
    EXPECT_EQ(big->Draws()[0].drawMode, 1);
    ASSERT_EQ(big->Animations().size(), 1u);  // the large picture animates too
    EXPECT_THAT(Words(big->Animations()[0].settings), ElementsAre(0, 0, 0, 500, 500, 0, 0));
    EXPECT_FALSE(big->Animations()[0].withFrames);
}

// The provider's frame words are not trusted: a run of frames an int cannot count (backwards, or
// more than 2^31 - 1 frames, whose count once overflowed) shows the face still, in the preview and
// in the history strip; the longest run that fits still animates.
TEST_F(FacePreviewTest, FramesThatRunBackwardsOrPastAnIntShowTheFaceStill) {
    const struct {
        int32_t first, last;
        int32_t frames;  // 0: shown still
    } cases[] = {{-1005862133, 1162424369, 0},
                 {INT32_MIN, INT32_MAX, 0},
                 {0, INT32_MAX, 0},
                 {5, 2, 0},
                 {1, INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        Rebuild();
        provider().PutFace(40);
        provider().Face(40)->info->firstFrame = c.first;
        provider().Face(40)->info->lastFrame = c.last;
        history = {40};
        panel->preview.RefreshHistory();
        panel->state.faceId = 40;
        panel->preview.Update();
        for (const char16_t* name : {u"ImageEx_History_0", u"ImageEx_SmallFace"}) {
            const kiv::ImageExRecorder* image = Image(name);
            ASSERT_TRUE(image);
            if (c.frames == 0) {
                EXPECT_THAT(image->Animations(), IsEmpty()) << Narrow(name);
            } else {
                ASSERT_EQ(image->Animations().size(), 1u) << Narrow(name);
                EXPECT_EQ(image->Animations()[0].frames.frameCount, c.frames) << Narrow(name);
            }
        }
    }
}

TEST_F(FacePreviewTest, AStillFaceIsResetAndALateLargePictureRedrawsTheBigPreview) {
    provider().PutFace(6, 0, 0, false);
    panel->state.faceId = 6;
    panel->preview.Update();
    const kiv::ImageExRecorder* small = Image(u"ImageEx_SmallFace");
    const kiv::ImageExRecorder* big = Image(u"ImageEx_BigFace");
    ASSERT_TRUE(small && big);
    EXPECT_THAT(small->Animations(), IsEmpty());
    EXPECT_EQ(small->ResetCount(), 1);
    ASSERT_EQ(big->Draws().size(), 1u);
    EXPECT_FALSE(big->Draws()[0].picture);  // still on its way

    provider().FireLargePicture(7);  // not the chosen face
    EXPECT_EQ(big->Draws().size(), 1u);
    provider().FireLargePicture(6);
    ASSERT_EQ(big->Draws().size(), 2u);
    EXPECT_EQ(big->Draws()[1].picture, provider().Face(6)->large);
}

TEST_F(FacePreviewTest, TheOwnPhotoArrivingLateReplacesThePredefinedPreview) {
    provider().PutFace(5);
    panel->state.faceId = 5;
    panel->state.faceType = 1;
    panel->preview.Update();

    const kiv::ImageExRecorder* small = Image(u"ImageEx_SmallFace");
    const kiv::ImageExRecorder* mid = Image(u"ImageEx_MidFace");
    ASSERT_TRUE(small && mid);
    ASSERT_EQ(dunvel::Requests().size(), 1u);
    EXPECT_EQ(dunvel::Requests()[0].uin, kOwnUin);
    EXPECT_EQ(dunvel::Requests()[0].kind, 2u);
    // No bytes yet: the current face's predefined pictures.
    EXPECT_EQ(Find(u"ImageEx_SmallFace")->GetImage(), provider().Face(5)->info->strip);
    EXPECT_THAT(small->Draws(), IsEmpty());
    ASSERT_EQ(mid->Draws().size(), 1u);
    EXPECT_EQ(mid->Draws()[0].picture, provider().Face(5)->picture);
    EXPECT_EQ(mid->Draws()[0].width, 40);
    EXPECT_TRUE(Find(u"Box_MidFacePreview")->IsVisible());
    EXPECT_FALSE(Find(u"Box_BigFacePreview")->IsVisible());

    dunvel::SetImageData(kOwnUin, 2, Bitmap(60, 50));
    dunvel::NotifyImageReady(kOwnUin, 4, 1);    // the video picture: not this face type
    dunvel::NotifyImageReady(kOtherUin, 2, 1);  // someone else's
    dunvel::NotifyImageReady(kOwnUin, 2, 0);    // not ok
    EXPECT_EQ(mid->Draws().size(), 1u);

    dunvel::NotifyImageReady(kOwnUin, 2, 1);
    ASSERT_EQ(small->Draws().size(), 1u);
    EXPECT_EQ(small->Draws()[0].width, 60);
    EXPECT_EQ(small->Draws()[0].height, 50);
    EXPECT_EQ(small->Draws()[0].drawMode, 1);
    EXPECT_FALSE(Find(u"ImageEx_SmallFace")->GetImage() == provider().Face(5)->info->strip);
    ASSERT_EQ(mid->Draws().size(), 2u);
    EXPECT_EQ(mid->Draws()[1].picture, small->Draws()[0].picture);
    EXPECT_EQ(mid->Draws()[1].width, 60);

    // Cached: a later update asks the collector no more.
    dunvel::ClearRequests();
    panel->preview.Update();
    EXPECT_THAT(dunvel::Requests(), IsEmpty());
}

TEST_F(FacePreviewTest, ACollectorThatCannotBeCreatedIsLoggedAndGivesNoPicture) {
    dunvel::UnregisterClasses();
    EXPECT_FALSE(panel->preview.OwnPicture(2));
    EXPECT_THAT(panel->errors, ElementsAre(u"Create CustomImageProviderCollector Failed!"));
    EXPECT_FALSE(panel->preview.OwnPicture(0));
    dunvel::RegisterClasses();
}

TEST_F(FacePreviewTest, ClearingThePreviewResetsTheSmallAndBigPictures) {
    panel->preview.ClearPictures();
    EXPECT_EQ(Image(u"ImageEx_SmallFace")->ResetCount(), 1);
    EXPECT_EQ(Image(u"ImageEx_BigFace")->ResetCount(), 1);
    EXPECT_EQ(Image(u"ImageEx_MidFace")->ResetCount(), 0);
}

}  // namespace
}  // namespace facelists_test
