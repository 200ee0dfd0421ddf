#include "platform/shell32/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { shell32::ClearUrls(); }
    void TearDown() override {
        shell32::ClearUrls();
        shell32::SetShellAnswers(true);
    }
};

TEST_F(UrlOpenerTest, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        std::u16string address;
        bool opens;
    } cases[] = {
        {u"http://example.com", true},
        {u"HTTPS://example.com/a?b=c&d=%22e", true},
        {u"https://example.com/download.html#top", true},
        {u"", false},
        {u"example.com", false},
        {u"http://", false},
        {u"https:///path", false},
        {u"file:///C:/Windows/System32/calc.exe", false},
        {u"javascript:alert(1)", false},
        {u"ftp://example.com", false},
        {u"httpx://example.com", false},
        {u"http://example.com \"C:\\evil.exe\"", false},  // no second argument smuggled in
        {u"http://example.com/\"", false},
        {u"http://example.com/\tx", false},
        {u"http://example.com/\nx", false},
        {u"http://exa\u007fmple.com", false},
        {u"http://example.com/" + std::u16string(shell32::kMaxUrlUnits, u'a'), false},
    };
    for (const Case& c : cases) {
        shell32::ClearUrls();
        SCOPED_TRACE(std::string(c.address.begin(), c.address.begin() + std::min<size_t>(c.address.size(), 60)));
        EXPECT_EQ(shell32::OpenUrl(c.address, shell32::kShowNormal), c.opens);
        EXPECT_EQ(shell32::OpenedUrls().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(shell32::RefusedUrls().size(), c.opens ? 0u : 1u);
    }
}

TEST_F(UrlOpenerTest, OpenedPageKeepsTheAddressWholeWithItsShowCommandAndAShellFailureIsReported) {
    ASSERT_TRUE(shell32::OpenUrl(u"https://example.com/a b", 5) == false);
    ASSERT_TRUE(shell32::OpenUrl(u"https://example.com/a%20b", 5));
    ASSERT_EQ(shell32::OpenedUrls().size(), 1u);
    EXPECT_EQ(shell32::OpenedUrls()[0].address, u"https://example.com/a%20b");
    EXPECT_EQ(shell32::OpenedUrls()[0].showCommand, 5);

    shell32::SetShellAnswers(false);
    EXPECT_FALSE(shell32::OpenUrl(u"https://example.com", 5));
    EXPECT_EQ(shell32::OpenedUrls().size(), 1u);
}

}  // namespace
