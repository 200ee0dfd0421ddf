#include "sysmsg/common/TipQueue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/LogHelpImpl.h"
#include "platform/testkit/HallTest.h"

namespace {

struct Tip {
    int id = 0;
    std::u16string strPictureUrl, strPicturePath;
};

class TipQueueTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        log.Initialize(u"DefaultSwitch");
    }
    void Add(int id) {
        auto tip = std::make_unique<Tip>();
        tip->id = id;
        queue.Add(std::move(tip));
    }
    LogHelper log;
    TipQueue<Tip> queue{log, u"[TestDownload]"};
};

// A kept tip stays in its place and the walk goes on; a dropped one goes; the shown one ends it.
TEST_F(TipQueueTest, TheWalkKeepsDropsAndStopsAtTheShownTip) {
    for (int id = 1; id <= 4; ++id) Add(id);
    std::vector<int> offered;
    queue.ShowFirstReady([&](const Tip& tip) {
        offered.push_back(tip.id);
        return tip.id == 1 ? TipWalk::kKept : tip.id == 2 ? TipWalk::kDropped : TipWalk::kShown;
    });
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3}));
    offered.clear();
    queue.ShowFirstReady([&](const Tip& tip) {
        offered.push_back(tip.id);
        return TipWalk::kKept;
    });
    EXPECT_EQ(offered, (std::vector<int>{1, 4}));
}

// Showing may end in the queue being dropped (an opt-out) or grown: the walk is not thrown off.
TEST_F(TipQueueTest, ATipThatEmptiesOrGrowsTheQueueWhileShownLeavesItSound) {
    Add(1);
    Add(2);
    queue.ShowFirstReady([&](const Tip&) {
        queue.Clear();
        return TipWalk::kShown;
    });
    EXPECT_TRUE(queue.empty());
    Add(1);
    queue.ShowFirstReady([&](const Tip& tip) {
        if (tip.id == 1) Add(9);
        return tip.id == 1 ? TipWalk::kDropped : TipWalk::kKept;
    });
    ASSERT_EQ(queue.size(), 1u);
    std::vector<int> left;
    queue.ShowFirstReady([&](const Tip& tip) {
        left.push_back(tip.id);
        return TipWalk::kKept;
    });
    EXPECT_EQ(left, std::vector<int>{9});
}

}  // namespace
