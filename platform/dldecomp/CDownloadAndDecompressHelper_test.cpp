/*
 * Runs the helper against real package bytes on a temporary drive, with a hand-moved clock
 * deciding when posted tasks execute. Packages are put in the download folder, tasks are added,
 * and advancing the clock makes the helper unpack them and call the sink. The tests then compare
 * the recorded ends and the files left on the drive.
 */
#include "platform/dldecomp/CDownloadAndDecompressHelper.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/dldecomp/testing/PackageWriter.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace dldecomp {
namespace {

// Success is stored as code 0, so both callbacks share one list and their relative order can be
// compared.
class Ends : public IDownloadAndDecompressHelperEvent {
public:
    virtual ~Ends() = default;
    int32_t IsValid() override { return 1; }
    void OnTaskSucceeded(int32_t id) override { ends.push_back({id, 0}); }
    void OnTaskFailed(int32_t id, int32_t code) override { ends.push_back({id, code}); }
    std::vector<std::pair<int32_t, int32_t>> ends;
};

// The helper is declared after the clock and so destroyed before it; its destructor still has
// posted tasks to cancel.
class DownloadHelperTest : public ::testing::Test {
protected:
    void SetUp() override { helper.AddEventSink(&sink, 0); }
    // "Download/" on the temporary drive is the C:\Download folder handed to the helper.
    void Put(const std::string& name, const std::string& bytes) { drive.PutFile("Download/" + name, bytes); }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    CDownloadAndDecompressHelper helper{u"C:\\Download"};
    Ends sink;
};

TEST_F(DownloadHelperTest, UnpacksIntoTheExpandedFolderAtTheNextPump) {
    // The names carry their own "a1" folder, so the files land in vipicon\a1, not directly in
    // vipicon.
    Put("a1.7z", PackageWriter().File("a1/ExpandVip.png", "n").File("a1/ExpandVip_gray.png", "g").Finish());
    const int32_t id =
        helper.AddTask(u"http://dl.example/pokkofile/vipicon/a1.7z", u"%AppData%\\Zorvane\\Lumora\\Res\\vipicon\\");
    ASSERT_GT(id, 0);
    EXPECT_TRUE(sink.ends.empty());
    clock->Advance(0);
    ASSERT_EQ(sink.ends, (std::vector<std::pair<int32_t, int32_t>>{{id, 0}}));
    EXPECT_EQ(drive.FileBytes("Users/Player/AppData/Roaming/Zorvane/Lumora/Res/vipicon/a1/ExpandVip_gray.png"), "g");
    // The record keeps the folder unexpanded; only the unpacking sees the expanded path.
    EXPECT_EQ(helper.Tasks().front().folder, u"%AppData%\\Zorvane\\Lumora\\Res\\vipicon\\");
}

TEST_F(DownloadHelperTest, MissingRefusedAndBadPackagesFail) {
    // Followed literally from C:\Res, this name would write C:\bad.png, which the last check looks
    // for.
    Put("bad.7z", PackageWriter().File("../bad.png", "x").Finish());
    const int32_t missing = helper.AddTask(u"http://dl.example/vipicon/none.7z", u"C:\\Res");
    const int32_t refused = helper.AddTask(u"http://dl.example/vipicon/bad.7z", u"C:\\Res");
    const int32_t noName = helper.AddTask(u"http://dl.example/vipicon/..", u"C:\\Res");
    // One pump ends all three tasks, in the order they were added.
    clock->Advance(0);
    EXPECT_EQ(sink.ends, (std::vector<std::pair<int32_t, int32_t>>{
                             {missing, kNoPackage}, {refused, kRefusedPackage}, {noName, kBadAddress}}));
    EXPECT_FALSE(win::FileExists(u"C:\\bad.png"));
}

TEST_F(DownloadHelperTest, RefusesTasksPastTheLimitAndHeldTasksWait) {
    helper.SetAcceptLimit(1);
    helper.SetHoldTasks(true);
    const int32_t first = helper.AddTask(u"http://x/a.7z", u"C:\\Res");
    EXPECT_GT(first, 0);
    EXPECT_EQ(helper.AddTask(u"http://x/b.7z", u"C:\\Res"), 0);
    clock->Advance(1000);
    EXPECT_TRUE(sink.ends.empty());
    // The code reaches the sink unchanged; 7 is outside the TaskFailure values 1 to 3.
    helper.Fail(first, 7);
    EXPECT_EQ(sink.ends, (std::vector<std::pair<int32_t, int32_t>>{{first, 7}}));
}

}  // namespace
}  // namespace dldecomp
