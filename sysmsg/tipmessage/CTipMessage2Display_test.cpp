#include "sysmsg/tipmessage/CTipMessage2Display.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "platform/winfile/FileSystem.h"
#include "sysmsg/tipmessage/testing/TipMessageTestHall.h"

namespace {

using tipmessagetesting::Item;
using tipmessagetesting::kNow;

class TipMessage2DisplayTest : public tipmessagetesting::TipMessageTestHall {};

// A picture tip waits for its download while a later text tip shows; a finished download without
// its file, a failed one and a refused task each drop only their tip.
TEST_F(TipMessage2DisplayTest, TheFirstReadyTipShowsAndEachDownloadEndsItsOwnTip) {
    SendPicture(u"http://cdn.example/tips/spring.bmp");
    ASSERT_EQ(centre.Tasks().size(), 1u);
    EXPECT_EQ(centre.Tasks()[0].kind, 1);
    EXPECT_EQ(centre.Tasks()[0].localPath, u"C:\\Lumora\\download\\spring.bmp");
    EXPECT_EQ(centre.Tasks()[0].address, u"http://cdn.example/tips/spring.bmp");
    EXPECT_EQ(centre.Tasks()[0].flags, 2);
    EXPECT_EQ(Tip(), nullptr);
    SendText(u"Text first");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Text(kSkinStaticClassId, 0), u"Text first");
    // The picture arrives meanwhile; it shows once the text tip has closed.
    PutPicture("spring.bmp");
    Deliver([&] { centre.Report(centre.Tasks()[0].id, IDownloadCenter::kTaskFinished); });
    EXPECT_EQ(Text(kSkinStaticClassId, 0), u"Text first");
    Click(kSkinCloseButtonClassId, CADTip2UIProvider::kCloseId);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_NE(Find(kSkinGifPlayerClassId, CADTip2UIProvider::kPictureId), nullptr);
    EXPECT_EQ(display->PendingForTesting(), 0u);
    Click(kSkinCloseButtonClassId, CADTip2UIProvider::kCloseId);
    EXPECT_EQ(Tip(), nullptr);

    // Status 5 without the file, status 4, and a task the centre refuses (id 0).
    SendPicture(u"http://cdn.example/missing.bmp");
    SendPicture(u"http://cdn.example/failing.bmp");
    ASSERT_EQ(centre.Tasks().size(), 3u);
    EXPECT_EQ(display->PendingForTesting(), 2u);
    Deliver([&] { centre.Report(centre.Tasks()[1].id, IDownloadCenter::kTaskFinished); });
    EXPECT_TRUE(Logged(u"return success, but the file not exist"));
    Deliver([&] { centre.Report(centre.Tasks()[2].id, IDownloadCenter::kTaskFailed); });
    EXPECT_TRUE(Logged(u"[TipMessageDownload] [Error] "));
    EXPECT_EQ(display->PendingForTesting(), 0u);
    centre.SetAcceptLimit(3);
    SendPicture(u"http://cdn.example/refused.bmp");
    EXPECT_EQ(display->PendingForTesting(), 0u);
    EXPECT_TRUE(Logged(u"Invable Picture download URL"));
    EXPECT_EQ(Tip(), nullptr);
}

// A picture already in the download folder is not fetched again; a tip of an unknown type has no
// picture address and leaves at once.
TEST_F(TipMessage2DisplayTest, APictureOnDiskShowsAtOnceAndAnUnknownTypeIsDropped) {
    PutPicture("here.bmp");
    SendPicture(u"http://cdn.example/here.bmp", 0);
    EXPECT_TRUE(centre.Tasks().empty());
    ASSERT_NE(Tip(), nullptr);
    Click(kSkinButtonClassId, CADTip2UIProvider::kWatchId);
    Send(7, u"Caption", u"Body", {{0, u"Go", u"lumora://watch"}, {2, u"http://cdn.example/here.bmp", u""}});
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_TRUE(Logged(u"Invable Picture download URL"));
    EXPECT_EQ(display->PendingForTesting(), 0u);
}

TEST_F(TipMessage2DisplayTest, TipsMissingWhatTheirTypeNeedsAreDropped) {
    struct Case {
        uint32_t type;
        std::vector<Item> items;
        const char16_t* content;
        const char16_t* logged;
    };
    const Case cases[] = {
        {1, {{1, u"Title", u""}}, u"Body", u"watch button's click URL is NULL"},
        {1, {{0, u"", u"lumora://w"}}, u"Body", u"Tips has text, but Text or TextTitle is NULL"},
        {0, {{0, u"", u"lumora://w"}, {1, u"Title", u""}}, u"", u"Tips has text, but Text or TextTitle is NULL"},
        {2, {{0, u"", u"lumora://w"}}, u"", u"Tips has picture, but PictureDownloadURL is NULL"},
    };
    for (const Case& c : cases) {
        fennow2::ClearLines();
        Send(c.type, u"Caption", c.content, c.items);
        EXPECT_TRUE(Logged(c.logged)) << Narrow(c.logged);
        EXPECT_EQ(Tip(), nullptr);
        EXPECT_EQ(display->PendingForTesting(), 0u);
    }
}

// The local name is taken only when it is a plain file name under the download folder.
TEST_F(TipMessage2DisplayTest, HostilePictureAddressesDropTheTip) {
    const char16_t* addresses[] = {u"abc",
                                   u"http://cdn.example/",
                                   u"http://cdn.example/..",
                                   u"http://cdn.example/..\\..\\Lumora.exe",
                                   u"http://cdn.example/C:evil.bmp",
                                   u"http://cdn.example/con",
                                   u"http://cdn.example/a\\b.bmp"};
    for (const char16_t* address : addresses) {
        fennow2::ClearLines();
        SendPicture(address);
        EXPECT_TRUE(Logged(u"Invable Picture download URL")) << Narrow(address);
    }
    EXPECT_TRUE(centre.Tasks().empty());
    EXPECT_EQ(display->PendingForTesting(), 0u);
}

// Every way a tip ends is reported as the statistics service's record, byte for byte.
TEST_F(TipMessage2DisplayTest, EachEndingIsReportedWithItsType) {
    LoadConfig(u"[tipmessage]\npicturecanclick=1\n");
    PutPicture("p.bmp");
    struct Case {
        const char* what;
        std::function<void()> end;
        int32_t type;
    };
    const Case cases[] = {
        {"close", [&] { Click(kSkinCloseButtonClassId, CADTip2UIProvider::kCloseId); }, 0},
        {"watch", [&] { Click(kSkinButtonClassId, CADTip2UIProvider::kWatchId); }, 1},
        {"title link", [&] { Click(kSkinHyperLinkClassId, CADTip2UIProvider::kTitleLinkId); }, 2},
        {"picture", [&] { Click(kSkinGifPlayerClassId, CADTip2UIProvider::kPictureId); }, 2},
        {"end request", [&] { Deliver([&] { EXPECT_TRUE(bantry::AskToCloseTip(Tip())); }); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stats.Clear();
        Send(
            0, u"Caption", u"Body",
            {{0, u"Go", u"lumora://watch"}, {1, u"Title", u"http://t"}, {2, u"http://cdn.example/p.bmp", u"http://c"}});
        ASSERT_NE(Tip(), nullptr);
        c.end();
        EXPECT_EQ(Tip(), nullptr);
        ASSERT_EQ(stats.DataReports().size(), 1u);
        const std::vector<uint8_t>& bytes = stats.DataReports()[0];
        ASSERT_EQ(bytes.size(), 3752u);
        std::vector<uint8_t> expected(3752, 0);
        const uint32_t words[][2] = {{0, 3752}, {4, 13}, {8, 13}, {20, 2}, {24, static_cast<uint32_t>(c.type)},
                                     {28, kNow}};
        for (const auto& [offset, value] : words)
            for (size_t b = 0; b < 4; ++b) expected[offset + b] = static_cast<uint8_t>(value >> (8 * b));
        EXPECT_EQ(bytes, expected);
    }
}

// A game VIP who ticks the box and closes the tip drops the queue and sees no tips again; a
// player who is no VIP gets no box and nothing is written.
TEST_F(TipMessage2DisplayTest, AGameVipOptsOutWithTheBox) {
    SendText(u"Plain");
    EXPECT_EQ(Find(kSkinButtonClassId, CADTip2UIProvider::kCheckBoxId), nullptr);
    Click(kSkinButtonClassId, CADTip2UIProvider::kWatchId);
    std::vector<uint8_t> none;
    EXPECT_FALSE(win::ReadFileBytes(UserConfig(), none));

    vip = true;
    SendText(u"First");
    SendPicture(u"http://cdn.example/later.bmp");
    EXPECT_EQ(display->PendingForTesting(), 1u);
    EXPECT_EQ(Text(kSkinButtonClassId, CADTip2UIProvider::kCheckBoxId), u"No more tips");
    Click(kSkinButtonClassId, CADTip2UIProvider::kCheckBoxId);
    Click(kSkinButtonClassId, CADTip2UIProvider::kWatchId);
    EXPECT_EQ(display->PendingForTesting(), 0u);
    EXPECT_EQ(files::ReadProfileInt64(UserConfig().c_str(), u"tipmessage", u"vipignore", -1), 1);
    SendText(u"Never");
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_TRUE(Logged(u"VIP user ignored the tips message"));
    // The opt-out is the VIP's: the same player without the VIP sees tips again.
    vip = false;
    SendText(u"Again");
    EXPECT_NE(Tip(), nullptr);
}

// Lower right of the maximised-window area, 256 x 171; the display time closes the tip on the
// clock; the window is released only after its own closed event.
TEST_F(TipMessage2DisplayTest, PlacementAndDisplayTime) {
    SendText(u"Ten seconds", 10);
    ISkinADTip* tip = Tip();
    ASSERT_NE(tip, nullptr);
    bantry::SkinState* state = bantry::StateOf(tip);
    const std::vector<std::u16string> start(state->journal.begin(), state->journal.begin() + 3);
    EXPECT_EQ(start, (std::vector<std::u16string>{u"CreateTip 256 171", u"SetUpTip", u"SetTipValue 1000"}));
    EXPECT_EQ(state->rect.left, 1280 - 266);
    EXPECT_EQ(state->rect.top, 760 - 176);
    EXPECT_EQ(RectWidth(state->rect), 256);
    EXPECT_EQ(RectHeight(state->rect), 171);
    EXPECT_EQ(state->options[bantry::kDisplayTimeOption], 10000);
    EXPECT_EQ(display->StateForTesting(), CTipMessage2Display::kShowing);
    clock->Advance(9999);
    EXPECT_NE(Tip(), nullptr);
    clock->Advance(1);
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(Count(kSkinADTipClassId), 0u);
    EXPECT_EQ(display->StateForTesting(), CTipMessage2Display::kNoTip);
    EXPECT_TRUE(stats.DataReports().empty()) << "a tip that timed out is no ending of the player's";

    SendText(u"Stays");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(bantry::StateOf(Tip())->options.count(bantry::kDisplayTimeOption), 0u);
    EXPECT_FALSE(bantry::TipTimerRunning(Tip()));
    Click(kSkinCloseButtonClassId, CADTip2UIProvider::kCloseId);

    EXPECT_EQ(CTipMessage2Display::DisplayTimeOf(0), 0u);
    EXPECT_EQ(CTipMessage2Display::DisplayTimeOf(-5), 0u);
    EXPECT_EQ(CTipMessage2Display::DisplayTimeOf(std::numeric_limits<int32_t>::max()),
              static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
}

// A window that cannot be made keeps the tip waiting; the next walk shows it.
TEST_F(TipMessage2DisplayTest, AWindowThatCannotBeMadeKeepsTheTipForTheNextWalk) {
    bantry::SetTipCreateFails(true);
    SendText(u"Waiting");
    EXPECT_TRUE(Logged(u"UI create error:CreateSkinADTip or CreateADTipUIProvider"));
    EXPECT_EQ(Count(kSkinADTipClassId), 0u);
    EXPECT_EQ(display->PendingForTesting(), 1u);
    bantry::SetTipCreateFails(false);
    SendText(u"Second");
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Text(kSkinStaticClassId, 0), u"Waiting");
    // The window's fifth event reaches the picture through the provider only when there is one.
    Deliver([&] { EXPECT_TRUE(bantry::StepTip(Tip())); });
    Click(kSkinCloseButtonClassId, CADTip2UIProvider::kCloseId);
    EXPECT_EQ(Text(kSkinStaticClassId, 0), u"Second");
    Click(kSkinCloseButtonClassId, CADTip2UIProvider::kCloseId);
}

}  // namespace
