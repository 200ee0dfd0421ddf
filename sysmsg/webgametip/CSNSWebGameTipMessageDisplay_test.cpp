#include "sysmsg/webgametip/CSNSWebGameTipMessageDisplay.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "platform/sdk/StatReportInfo.h"
#include "platform/winfile/FileSystem.h"
#include "sysmsg/tipmessage/testing/TipMessageTestHall.h"
#include "sysmsg/webgametip/CSNSWebGameTipMessageControl.h"
#include "sysmsg/webgametip/CSNSWebGameUIProvider.h"

namespace {

using tipmessagetesting::kUin;

class WebGameTipDisplayTest : public tipmessagetesting::TipMessageTestHall {
protected:
    void SetUp() override {
        TipMessageTestHall::SetUp();
        lmstring::SetString(37397, u"No more notices of this game");
        RegisterModuleClass<CSNSWebGameTipMessageControl>(kSNSWebGameTipMessageControlClassId);
        RegisterModuleClass<CSNSWebGameTipMessageDisplay>(kSNSWebGameTipMessageDisplayClassId);
        RegisterModuleClass<CSNSWebGameUIProvider>(kSNSWebGameUIProviderClassId);
        webControl = Create<CSNSWebGameTipMessageControl>(kSNSWebGameTipMessageControlClassId);
        webDisplay = Create<CSNSWebGameTipMessageDisplay>(kSNSWebGameTipMessageDisplayClassId);
        ASSERT_TRUE(webControl && webDisplay);
        ASSERT_TRUE(webDisplay->Initialize(nullptr, webControl));
    }
    void TearDown() override {
        webDisplay->Finalize();
        Release(webDisplay);
        Release(webControl);
        TipMessageTestHall::TearDown();
    }
    // A notice as the social notice handler builds it.
    void Notice(int16_t game, const std::u16string& picture, const std::u16string& text = u"New season") {
        SystemMessageInfo message;
        message.nType = 19;
        message.nSubType = 0;
        message.shParam1 = game;
        SystemMessageInfo::CopyText(message.szTitle, u"Star Farm");
        SystemMessageInfo::CopyText(message.szContent, text);
        message.shItemCount = 3;
        message.items[0] = {1, u"", u"http://games.example/news"};
        message.items[1] = {0, u"Watch", u"lumora://watch?game=1001"};
        message.items[2] = {2, picture, u""};
        Deliver([&] { webControl->OnSystemMessage(&message); });
    }
    void CloseShown(bool optOut) {
        if (optOut) Click(kSkinButtonClassId, CSNSWebGameUIProvider::kCheckBoxId);
        Click(kSkinCloseButtonClassId, CSNSWebGameUIProvider::kCloseId);
    }
    int64_t Key(int game) {
        return files::ReadProfileInt64(UserConfig().c_str(), u"SNSNotice",
                                       (u"SNSGame" + std::u16string(Widen(std::to_string(game)))).c_str(), -1);
    }
    static std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

    CSNSWebGameTipMessageControl* webControl = nullptr;
    CSNSWebGameTipMessageDisplay* webDisplay = nullptr;
};

// Initialize needs a control and the quit watch (subscribed with 7000).
TEST_F(WebGameTipDisplayTest, InitializeNeedsAControlAndTheQuitWatch) {
    const auto quitWatch = Hall().Events().Subscriptions(kProcessQuitEventId);
    ASSERT_EQ(quitWatch.size(), 1u);
    EXPECT_EQ(quitWatch[0].parameter, 7000u);
    auto* other = Create<CSNSWebGameTipMessageDisplay>(kSNSWebGameTipMessageDisplayClassId);
    EXPECT_FALSE(other->Initialize(nullptr, nullptr));
    Hall().Context().SetGlobalEventCenter(nullptr);
    EXPECT_FALSE(other->Initialize(nullptr, webControl));
    Hall().Context().SetGlobalEventCenter(&Hall().Events());
    Release(other);
}

// A picture on disk shows at once; a missing one waits for status 5; no "/" drops the notice.
// The two show one after the other, the second once the first has reported its close.
TEST_F(WebGameTipDisplayTest, PicturesAndTwoNoticesInTurn) {
    PutPicture("farm.bmp");
    Notice(1001, u"http://cdn.example/farm.bmp");
    EXPECT_TRUE(centre.Tasks().empty());
    ASSERT_NE(Tip(), nullptr);
    Notice(1002, u"http://cdn.example/fish.bmp");
    ASSERT_EQ(centre.Tasks().size(), 1u);
    EXPECT_EQ(centre.Tasks()[0].localPath, u"C:\\Lumora\\download\\fish.bmp");
    PutPicture("fish.bmp");
    Deliver([&] { centre.Report(centre.Tasks()[0].id, IDownloadCenter::kTaskFinished); });
    EXPECT_EQ(webDisplay->PendingForTesting(), 1u);  // waits for the first to close
    Notice(1003, u"abc");
    EXPECT_TRUE(Logged(u"下载url错误，无'/'"));
    EXPECT_EQ(webDisplay->PendingForTesting(), 1u);
    CloseShown(false);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(webDisplay->PendingForTesting(), 0u);
    CloseShown(false);
    EXPECT_EQ(Tip(), nullptr);
    // Closing without the box writes and counts nothing.
    EXPECT_FALSE(win::FileExists(UserConfig().c_str()));
    EXPECT_TRUE(webDisplay->OptOutsForTesting().empty());
}

// Ticking the box and closing writes 0 for the game (file made with its BOM), drops the other
// games' pending notices and counts; the quit reports each game once, in id order, with its count.
TEST_F(WebGameTipDisplayTest, OptOutWritesDropsAndIsReportedAtQuit) {
    PutPicture("p.bmp");
    Notice(1002, u"http://cdn.example/p.bmp");
    Notice(1001, u"http://cdn.example/p.bmp");
    Notice(1003, u"http://cdn.example/p.bmp");
    EXPECT_EQ(webDisplay->PendingForTesting(), 2u);
    CloseShown(true);
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(webDisplay->PendingForTesting(), 0u);
    EXPECT_EQ(Key(1002), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(win::ReadFileBytes(UserConfig(), bytes));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), (std::vector<uint8_t>{0xEF, 0xBB, 0xBF}));
    // A second opt-out of 1002 and one of 1001.
    Notice(1002, u"http://cdn.example/p.bmp");
    CloseShown(true);
    Notice(1001, u"http://cdn.example/p.bmp");
    CloseShown(true);
    EXPECT_EQ(Key(1001), 0);
    EXPECT_EQ(Key(1003), -1);
    EXPECT_TRUE(Hall().AskMayQuit());
    Hall().Quit();
    ASSERT_EQ(stats.DataReports().size(), 2u);
    auto bytesOf = [](const StatReportInfo& r) { return std::vector<uint8_t>(r.data(), r.data() + r.kSize); };
    StatReportInfo first, second;
    first.Start(62, 62);
    first.SetValues({static_cast<int32_t>(kUin), 1001, 0, 1});
    second.Start(62, 62);
    second.SetValues({static_cast<int32_t>(kUin), 1002, 0, 2});
    EXPECT_EQ(stats.DataReports()[0], bytesOf(first));
    EXPECT_EQ(stats.DataReports()[1], bytesOf(second));
}

// The window and provider go with flag 1 from inside the close event; a game id of -1 is neither
// written nor counted.
TEST_F(WebGameTipDisplayTest, ReleasedFromItsOwnEventAndNoGameIsNotCounted) {
    PutPicture("p.bmp");
    Notice(-1, u"http://cdn.example/p.bmp");
    ASSERT_NE(Tip(), nullptr);
    Click(kSkinButtonClassId, CSNSWebGameUIProvider::kCheckBoxId);
    Deliver([&] {
        Click(kSkinCloseButtonClassId, CSNSWebGameUIProvider::kCloseId);
        EXPECT_EQ(Count(kSkinADTipClassId), 1u) << "released before its own event returned";
    });
    EXPECT_EQ(Count(kSkinADTipClassId), 0u);
    EXPECT_TRUE(webDisplay->OptOutsForTesting().empty());
    EXPECT_FALSE(win::FileExists(UserConfig().c_str()));
}

}  // namespace
