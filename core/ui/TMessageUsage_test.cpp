/*
 * Checks TMessageUsage through a probe object living in a test hall: texts by string id first,
 * then message boxes from showing to release. The cases set strings or the helper's state, call
 * the probe, and read back what the helper recorded in its box list. Answers and link clicks are
 * sent inside Deliver, and the probe is released at the end of each case. Cases that take a
 * service away from the hall put it back before they end.
 */
#include "core/ui/TMessageUsage.h"

#include "core/ui/testing/UiTestHall.h"

namespace {

class TMessageUsageTest : public UiTestHall {};

TEST_F(TMessageUsageTest, TextsByStringIdAreCutAndTerminated) {
    lmstring::SetString(100, u"Hello world");
    lmstring::SetString(101, u"%d friends of %s");
    CUiProbe* probe = MakeProbe();
    char16_t buffer[6];
    // Filled with a visible character so that a missing terminator would show in the comparisons
    // below.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    // Capacity 6 leaves 5 characters for the text: the 11 of "Hello world" are cut to "Hello" and
    // buffer[5] takes the terminator.
    EXPECT_EQ(probe->LoadResString(buffer, 100, 6), 5);
    EXPECT_EQ(std::u16string(buffer), u"Hello");
    // An id without a string gives length 0, and the terminator at index 0 wipes the "Hello" of
    // the previous call.
    EXPECT_EQ(probe->LoadResString(buffer, 999, 6), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(probe->LoadResString(nullptr, 100, 6), 0);
    EXPECT_EQ(probe->LoadResString(buffer, 100, 0), 0);

    char16_t formatted[64] = {};
    // The 1 is the resource manager's own answer passed through, not a length. Note the argument
    // order: buffer before id here, id before buffer in FormatResString.
    EXPECT_EQ(probe->FormatOwnerResString(formatted, 101, 64, 3, u"Ann"), 1);
    EXPECT_EQ(std::u16string(formatted), u"3 friends of Ann");
    EXPECT_EQ(probe->FormatResString(101, formatted, 64, 7, u"Bo"), 1);
    EXPECT_EQ(std::u16string(formatted), u"7 friends of Bo");
    Release(probe);
}

TEST_F(TMessageUsageTest, TextsAnswerZeroWithoutResourceManager) {
    lmstring::SetString(100, u"Hello");
    CUiProbe* probe = MakeProbe();
    // The manager is asked for on each call, so removing it also affects a probe that already
    // exists.
    Hall().Context().SetGDIResourceManager(nullptr);
    char16_t buffer[16] = {u'k'};
    EXPECT_EQ(probe->LoadResString(buffer, 100, 16), 0);
    EXPECT_EQ(probe->FormatOwnerResString(buffer, 100, 16), 0);
    Hall().Context().SetGDIResourceManager(&m_resources);
    Release(probe);
}

TEST_F(TMessageUsageTest, BoxWithNullCaptionShowsDefaultCaptionAndReportsResult) {
    lmstring::SetString(kMessageBoxCaptionId, u"Lumora");
    CUiProbe* probe = MakeProbe();
    // Icon comes before buttons in this signature, while Show takes the buttons first; the checks
    // on both fields would catch a swap.
    const int32_t id = probe->ShowMessageBox(u"Really?", nullptr, MB_ICONQUESTION, MB_OKCANCEL, 1, nullptr, 42);
    ASSERT_GT(id, 0);
    const skenna::BoxRecord* box = skenna::LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, u"Lumora");
    EXPECT_EQ(box->text, u"Really?");
    EXPECT_EQ(box->buttons, MB_OKCANCEL);
    EXPECT_EQ(box->icon, MB_ICONQUESTION);
    EXPECT_EQ(box->reportBack, 1u);
    EXPECT_EQ(box->userValue, 42u);
    EXPECT_EQ(probe->OpenMessageBoxCount(), 1u);
    // The helper style object is released right after the call; only the box lives on.
    EXPECT_EQ(skenna::LiveBoxCount(), 1u);

    // The close event carries result 1 and the non-zero user value 42, so the probe hears (1, 42).
    // The box is released with flag 1, because it is still inside its own event at that moment.
    Deliver([&] { EXPECT_TRUE(skenna::AnswerBox(static_cast<uint32_t>(id), 1)); });
    ASSERT_EQ(probe->results.size(), 1u);
    EXPECT_EQ(probe->results[0], std::make_pair(1, 42u));
    EXPECT_EQ(probe->OpenMessageBoxCount(), 0u);
    EXPECT_EQ(skenna::LiveBoxCount(), 0u);
    Release(probe);
}

TEST_F(TMessageUsageTest, BoxWithUserValueZeroCallsNoHookButIsStillReleased) {
    CUiProbe* probe = MakeProbe();
    const int32_t id = probe->ShowMessageBox(u"Note", nullptr, 0, MB_OK, 0, u"Caption", 0);
    // A user value of 0 skips only OnMessageBoxResult; taking the box off the list and releasing
    // it still happen.
    Deliver([&] { skenna::AnswerBox(static_cast<uint32_t>(id), 1); });
    EXPECT_TRUE(probe->results.empty());
    EXPECT_EQ(probe->OpenMessageBoxCount(), 0u);
    EXPECT_EQ(skenna::LiveBoxCount(), 0u);
    Release(probe);
}

TEST_F(TMessageUsageTest, ExtendedBoxPassesDataWordOnlyWithFlagAndOwnerGoesWithOpenBoxes) {
    CUiProbe* probe = MakeProbe();
    // Data flag 0 with data word 77: the user value sent is 0. The later call with flag 1 sends
    // 77.
    probe->ShowMessageBoxEx(4, u"Join?", u"Invite", u"more", u"http://x/", nullptr, 0, 0, 77, 0, 0, 0, 0);
    EXPECT_EQ(skenna::LastBox()->userValue, 0u);
    EXPECT_EQ(skenna::LastBox()->linkAddress, u"http://x/");
    Deliver([&] { EXPECT_TRUE(skenna::ClickBoxLink(skenna::LastBox()->id)); });
    // A link click is reported without closing the box, which is why two boxes are open after the
    // next call.
    EXPECT_EQ(probe->links, std::vector<std::u16string>{u"http://x/"});
    probe->ShowMessageBoxEx(4, u"Join?", u"Invite", nullptr, nullptr, nullptr, 0, 1, 77, 0, 0, 0, 0);
    EXPECT_EQ(skenna::LastBox()->userValue, 77u);
    EXPECT_EQ(probe->OpenMessageBoxCount(), 2u);
    // Boxes still open when the owner goes are released with it (teardown checks the context).
    Release(probe);
    EXPECT_EQ(skenna::LiveBoxCount(), 0u);
}

TEST_F(TMessageUsageTest, ConfirmBoxUsesConfirmCaptionAndTheAnswer) {
    lmstring::SetString(kConfirmBoxCaptionId, u"Confirm");
    CUiProbe* probe = MakeProbe();
    EXPECT_TRUE(probe->ShowConfirmBox(u"Delete?", nullptr));
    EXPECT_EQ(skenna::LastBox()->caption, u"Confirm");
    EXPECT_TRUE(skenna::LastBox()->confirm);
    // Only an answer of 1 counts as yes, so 0 turns the same question into false.
    skenna::SetConfirmAnswer(0);
    EXPECT_FALSE(probe->ShowConfirmBox(u"Delete?", nullptr));
    Release(probe);
}

TEST_F(TMessageUsageTest, WithoutHelperNothingIsShown) {
    // Without the helper, Show and ShowConfirmBox return before any box is made or listed.
    skenna::Uninstall();
    CUiProbe* probe = MakeProbe();
    EXPECT_EQ(probe->ShowMessageBox(u"x", nullptr, 0, 0, 0, nullptr, 1), 0);
    EXPECT_FALSE(probe->ShowConfirmBox(u"x", nullptr));
    EXPECT_TRUE(skenna::Boxes().empty());
    Release(probe);
    skenna::Install();
}

}  // namespace
