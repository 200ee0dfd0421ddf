/*
 * Drives the download centre through a temporary drive and a hand-moved clock, and checks which
 * statuses reach an event sink, in which order. A test adds tasks, sees that nothing has fired
 * yet, then advances the clock so that due work runs. Held tasks stay silent until the test
 * reports a status or their time-out passes. The last test checks the interface's slot positions
 * instead and needs no fixture.
 */
#include "platform/dlcentre/CDownloadCenter.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/SlotOf.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace dlcentre {
namespace {

using Status = std::pair<int32_t, int32_t>;

// Keeps each status as an {id, status} pair in order of arrival, so one comparison covers ids,
// statuses, order and stray extra events.
class Statuses : public IDownloadCenterEvent {
public:
    virtual ~Statuses() = default;
    int32_t IsValid() override { return 1; }
    void OnTaskStatusChanged(int32_t id, int32_t status) override { seen.push_back({id, status}); }
    std::vector<Status> seen;
};

// Members are destroyed in reverse order, so the centre goes before the clock and the drive it was
// used with.
class DownloadCenterTest : public ::testing::Test {
protected:
    void SetUp() override { centre.AddEventSink(&sink, 0); }
    void TearDown() override { centre.RemoveEventSink(&sink); }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    CDownloadCenter centre{u"C:\\Download"};
    Statuses sink;
};

TEST_F(DownloadCenterTest, WritesTheFileOfTheAddressToTheLocalPathAtTheNextPump) {
    drive.PutFile("Download/tip.kiv", "<kiv/>");
    drive.PutFile("Lumora/UI/hallVipTip.kiv", "<kiv/>");  // the UI folder
    const int32_t slash = centre.AddTask(1, u"C:\\Lumora\\UI\\a.kiv", u"http://dl.example/ui/tip.kiv", 2);
    // The last separator here is the backslash: cutting at the last "/" alone would leave
    // "ui\tip.kiv" instead of "tip.kiv".
    const int32_t backslash = centre.AddTask(1, u"C:\\Lumora\\UI\\b.kiv", u"http://dl.example/ui\\tip.kiv", 2);
    ASSERT_GT(slash, 0);
    ASSERT_GT(backslash, slash);
    // AddTask must not fire from inside the call, so the caller holds the id before any status for
    // it arrives.
    EXPECT_TRUE(sink.seen.empty());
    // Advancing by 0 runs what is already due without moving the time.
    clock->Advance(0);
    EXPECT_EQ(sink.seen, (std::vector<Status>{{slash, 5}, {backslash, 5}}));
    EXPECT_EQ(drive.FileBytes("Lumora/UI/a.kiv"), "<kiv/>");
    EXPECT_EQ(drive.FileBytes("Lumora/UI/b.kiv"), "<kiv/>");
    EXPECT_EQ(std::u16string(centre.GetTaskFilePath(slash)), u"C:\\Lumora\\UI\\a.kiv");
    EXPECT_EQ(centre.GetTaskFilePath(99), nullptr);
    EXPECT_EQ(centre.Tasks().front().kind, 1);
    EXPECT_EQ(centre.Tasks().front().flags, 2);
}

TEST_F(DownloadCenterTest, MissingFilesAndAddressesWithoutANameFail) {
    const int32_t missing = centre.AddTask(1, u"C:\\Lumora\\UI\\a.kiv", u"http://dl.example/none.kiv", 2);
    // The last part is "..", which is not empty but names no file; the next address ends in "/"
    // and leaves an empty part.
    const int32_t noName = centre.AddTask(1, u"C:\\Lumora\\UI\\b.kiv", u"http://dl.example/ui/..", 2);
    const int32_t trailing = centre.AddTask(1, u"C:\\Lumora\\UI\\c.kiv", u"http://dl.example/ui/", 2);
    clock->Advance(0);
    EXPECT_EQ(sink.seen, (std::vector<Status>{{missing, 4}, {noName, 4}, {trailing, 4}}));
    EXPECT_EQ(centre.GetTaskError(missing), kNoFile);
    EXPECT_EQ(centre.GetTaskError(noName), kBadAddress);
    EXPECT_EQ(centre.GetTaskError(trailing), kBadAddress);
    EXPECT_FALSE(win::FileExists(u"C:\\Lumora\\UI\\a.kiv"));
}

TEST_F(DownloadCenterTest, RefusesPastTheLimitAndHeldTasksWaitForTheirReport) {
    centre.SetAcceptLimit(1);
    centre.SetHoldTasks(true);
    const int32_t first = centre.AddTask(1, u"C:\\x.kiv", u"http://x/a.kiv", 2);
    EXPECT_GT(first, 0);
    EXPECT_EQ(centre.AddTask(1, u"C:\\y.kiv", u"http://x/b.kiv", 2), 0);
    // The refused task is recorded too, although its answer was 0.
    EXPECT_EQ(centre.Tasks().size(), 2u);
    clock->Advance(1000);
    EXPECT_TRUE(sink.seen.empty());
    // Overrides the local path given to AddTask, so a known id can answer null as well.
    centre.SetTaskFilePath(first, std::nullopt);
    EXPECT_EQ(centre.GetTaskFilePath(first), nullptr);
    centre.Report(first, 3);
    EXPECT_EQ(sink.seen, (std::vector<Status>{{first, 3}}));
    EXPECT_EQ(centre.Tasks().front().status, 3);
}

TEST_F(DownloadCenterTest, ATaskStillRunningWhenItsTimeOutPassesFails) {
    drive.PutFile("Download/a.kiv", "<kiv/>");
    centre.SetHoldTasks(true);
    const int32_t held = centre.AddTask(1, u"C:\\x.kiv", u"http://x/a.kiv", 0);
    EXPECT_EQ(centre.SetTaskTimeOut(held, 30000), 1);
    EXPECT_EQ(centre.SetTaskTimeOut(99, 30000), 0);
    // One millisecond short of the 30000 given; the next step of 1 lands exactly on the limit,
    // which already counts as passed.
    clock->Advance(29999);
    EXPECT_TRUE(sink.seen.empty());
    clock->Advance(1);
    EXPECT_EQ(sink.seen, (std::vector<Status>{{held, 4}}));
    EXPECT_EQ(centre.GetTaskError(held), kTimedOut);
    EXPECT_EQ(centre.Tasks().front().timeOut, 30000u);

    // A task that ended in time is left alone.
    centre.SetHoldTasks(false);
    const int32_t quick = centre.AddTask(1, u"C:\\y.kiv", u"http://x/a.kiv", 0);
    (void)centre.SetTaskTimeOut(quick, 100);
    // Passes both the pump that finishes the task and its time-out at 100, so a leftover time-out
    // would show as a second status for it.
    clock->Advance(1000);
    EXPECT_EQ(sink.seen, (std::vector<Status>{{held, 4}, {quick, 5}}));
}

// Pins the methods' positions in the virtual table: inserting or reordering methods in the
// interface shifts them for callers that go by slot.
TEST(DownloadCenterSlots, TheTimeOutSitsAtSlotEleven) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    EXPECT_EQ(testkit::SlotOf(&IDownloadCenter::AddTask), 4);
    EXPECT_EQ(testkit::SlotOf(&IDownloadCenter::GetTaskError), 7);
    EXPECT_EQ(testkit::SlotOf(&IDownloadCenter::SetTaskTimeOut), 11);
}

}  // namespace
}  // namespace dlcentre
