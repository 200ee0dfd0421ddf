#include "social/playmates/CSNSPlaymateCollection.h"

#include <gtest/gtest.h>

#include "platform/testkit/HallTest.h"
#include "social/playmates/CSNSPlaymate.h"

namespace {

class PlaymateCollectionTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CSNSPlaymate>(CSNSPlaymate::kClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(CSNSPlaymateCollection::kClassId);
        collection = Create<CSNSPlaymateCollection>(CSNSPlaymateCollection::kClassId);
        ASSERT_NE(collection, nullptr);
    }
    void TearDown() override {
        Release(collection);  // releases what it still holds; the fixture checks nothing is left
        HallTest::TearDown();
    }
    CSNSPlaymateCollection* collection = nullptr;
};

TEST_F(PlaymateCollectionTest, CreateMakesANewObjectEveryTimeAndOnlyTheAddedOneIsFound) {
    EXPECT_EQ(collection->CreatePlaymate(0), nullptr);
    ISNSPlaymate* first = collection->CreatePlaymate(555);
    ISNSPlaymate* second = collection->CreatePlaymate(555);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetUin(), 555u);
    EXPECT_EQ(collection->FindPlaymate(555), nullptr);  // creating stores nothing

    EXPECT_TRUE(collection->AddPlaymate(first));
    EXPECT_FALSE(collection->AddPlaymate(second));  // the UIN is taken
    EXPECT_FALSE(collection->AddPlaymate(nullptr));
    EXPECT_EQ(collection->FindPlaymate(555), first);
    EXPECT_EQ(collection->FindPlaymate(0), nullptr);
    EXPECT_EQ(collection->FindPlaymate(556), nullptr);
    collection->ReleasePlaymate(second);
    collection->ReleasePlaymate(nullptr);
}

TEST_F(PlaymateCollectionTest, RemoveHandsTheObjectBackAndReleaseOfAStoredOneForgetsIt) {
    ISNSPlaymate* a = collection->CreatePlaymate(1);
    ISNSPlaymate* b = collection->CreatePlaymate(2);
    ASSERT_TRUE(collection->AddPlaymate(a));
    ASSERT_TRUE(collection->AddPlaymate(b));
    EXPECT_EQ(collection->RemovePlaymate(1), a);
    EXPECT_EQ(collection->RemovePlaymate(1), nullptr);
    EXPECT_EQ(collection->FindPlaymate(1), nullptr);
    EXPECT_EQ(a->GetUin(), 1u);  // not released by the removal
    collection->ReleasePlaymate(a);

    // Releasing a stored one takes it out, so the collection does not release it again.
    collection->ReleasePlaymate(b);
    EXPECT_EQ(collection->FindPlaymate(2), nullptr);
    EXPECT_EQ(collection->CountForTesting(), 0u);
}

TEST_F(PlaymateCollectionTest, DestroyingTheCollectionReleasesWhatItHolds) {
    for (uint32_t uin = 10; uin < 15; ++uin) ASSERT_TRUE(collection->AddPlaymate(collection->CreatePlaymate(uin)));
    EXPECT_EQ(collection->CountForTesting(), 5u);
    // TearDown releases the collection; HallTest fails the test if a playmate is left.
}

}  // namespace
