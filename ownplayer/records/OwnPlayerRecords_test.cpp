/*
 * Checks the fixed-size records by placing bytes or fields at known offsets and reading them back
 * through the accessors, so that a moved offset or a changed limit fails an expectation. Most
 * cases are tables of input and expected answer that sit on either side of a limit. The tests
 * share no state, since each builds its own records, and several count on a new record reading as
 * zero wherever nothing was set.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/BaseIdentoInfo.h"
#include "ownplayer/records/IdentoItemSummary.h"
#include "ownplayer/records/LoginInfo.h"
#include "ownplayer/records/SizedCopy.h"
#include "ownplayer/records/UserItemList.h"

namespace {

// Writes one item straight into the record's bytes: id at 0, short value at 28, value at 44 of the
// item's place. The index is not checked and ItemCount is not touched, so a test has to stay
// within the item room and set the count itself.
void PutItem(BaseIdentoInfo& detail, int index, uint16_t id, int16_t shortValue, uint32_t value) {
    uint8_t* p = detail.data() + BaseIdentoInfo::kItemsOffset + index * BaseIdentoInfo::kItemSize;
    std::memcpy(p, &id, 2);
    std::memcpy(p + 28, &shortValue, 2);
    std::memcpy(p + 44, &value, 4);
}

// Flag n lives in byte 32 + n / 8 under mask 0x80 >> (n % 8). Flag 13 gives byte 33 and 0x80 >> 5
// = 0x04.
TEST(LoginInfoTest, FlagsCountFromTheMostSignificantBitOfEachByte) {
    struct Case {
        uint32_t flag;
        size_t byte;
        uint8_t mask;
    };
    const Case cases[] = {{0, 32, 0x80}, {7, 32, 0x01}, {8, 33, 0x80}, {13, 33, 0x04}, {15, 33, 0x01}, {31, 35, 0x01}};
    for (const Case& c : cases) {
        LoginInfo login;
        login.bytes[c.byte] = c.mask;
        EXPECT_TRUE(login.IsFlagSet(c.flag)) << c.flag;
        // The other 31 flags must read clear, which catches a mask that covers more than one bit.
        for (uint32_t other = 0; other < 32; ++other)
            if (other != c.flag) {
                EXPECT_FALSE(login.IsFlagSet(other)) << c.flag << " " << other;
            }
        LoginInfo set;
        set.SetFlag(c.flag, true);
        EXPECT_EQ(set.bytes[c.byte], c.mask);
    }
    EXPECT_FALSE(LoginInfo().IsFlagSet(32));
}

TEST(LoginInfoTest, KeyLengthNeverReachesPastTheRecord) {
    LoginInfo login;
    EXPECT_EQ(login.Get<LoginInfo::SizeWord>(), 300u);
    login.Set<LoginInfo::KeyLength>(16);
    EXPECT_EQ(login.KeyLengthInRecord(), 16u);
    EXPECT_TRUE(login.KeyLengthIsValid());
    // The field itself accepts 200; it is KeyLengthInRecord that cuts the length to 300 - 170 =
    // 130, and KeyLengthIsValid that tells a cut length from an honest one.
    login.Set<LoginInfo::KeyLength>(200);  // claims more than the 130 bytes after offset 170
    EXPECT_EQ(login.KeyLengthInRecord(), 130u);
    EXPECT_FALSE(login.KeyLengthIsValid());
}

TEST(LoginInfoTest, SessionKeyAndSignatureSitWhereTheHallWritesThem) {
    LoginInfo login;
    // Each byte holds its own offset modulo 256, so a value read back names the place it came
    // from: the key's byte 0 reads 8 and its byte 15 reads 23.
    for (size_t i = 0; i < login.size(); ++i) login.bytes[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(login.SessionKeyData(), login.data() + 8);
    EXPECT_EQ(login.GetAt<LoginInfo::SessionKey>(0), 8);
    EXPECT_EQ(login.GetAt<LoginInfo::SessionKey>(15), 23);
    EXPECT_EQ(login.GetAt<LoginInfo::SessionKey>(16), 0);  // past the key: not read
    EXPECT_EQ(login.Get<LoginInfo::SignatureLength>(), 40);
    EXPECT_EQ(login.SignatureData(), login.data() + 41);
    // Index 257 is the last signature byte, at offset 298, where the fill wrapped to 42.
    EXPECT_EQ(login.GetAt<LoginInfo::Signature>(257), static_cast<uint8_t>(41 + 257));
    EXPECT_EQ(LoginInfo::Signature::kEnd, 299u);  // the whole room lies inside the 300 bytes
    login.Set<LoginInfo::SignatureLength>(255);   // the most a length byte can claim is read in full
    EXPECT_EQ(login.SignatureLengthInRecord(), 255u);
}

// Only the first separator splits, so later ones stay part of the nickname. A nickname is taken at
// 1 to 39 units; none at all or 40 gives no value.
TEST(BaseIdentoInfoTest, NickNameIsTheTextAfterTheFirstSeparator) {
    struct Case {
        std::u16string text;
        bool taken;
        std::u16string nick;
    };
    // The literals with b and c are split because a hex escape takes every hex digit that follows
    // it: \x1eb would be read as one character.
    const Case cases[] = {
        {u"", false, u""},
        {u"messenger", false, u""},
        {u"messenger\x1e", false, u""},
        {u"messenger\x1enick", true, u"nick"},
        {u"a\x1e"
         u"b\x1e"
         u"c",
         true,
         u"b\x1e"
         u"c"},
        {u"m\x1e" + std::u16string(39, u'x'), true, std::u16string(39, u'x')},
        {u"m\x1e" + std::u16string(40, u'x'), false, u""},
    };
    for (const Case& c : cases) {
        BaseIdentoInfo detail;
        detail.SetText<BaseIdentoInfo::NameText>(c.text);
        auto nick = detail.NickNameFromText();
        EXPECT_EQ(nick.has_value(), c.taken);
        if (nick) {
            EXPECT_EQ(*nick, c.nick);
        }
    }
}

TEST(BaseIdentoInfoTest, NameTextFillingItsFieldStopsAtTheField) {
    BaseIdentoInfo detail;
    std::vector<char16_t> units(134, u'y');
    units[2] = u'\x1e';
    // Copied as raw bytes so that no terminator is written: 204 + 134 * 2 = 472, exactly where the
    // flag word starts. Only the field's size can end the text here.
    std::memcpy(detail.data() + 204, units.data(), units.size() * 2);
    std::memset(detail.data() + 472, 0xFF, 4);            // the flag word right after, no terminator between
    EXPECT_FALSE(detail.NickNameFromText().has_value());  // 131 units after the separator
    EXPECT_EQ(detail.GetText<BaseIdentoInfo::NameText>().size(), 134u);
}

// The birth year counts from 1900, so 90 means 1990 and gives 30 in 2020, while 0 stands for no
// birth year.
TEST(BaseIdentoInfoTest, AgeNeedsABirthYear) {
    BaseIdentoInfo detail;
    EXPECT_FALSE(detail.AgeInYear(2020).has_value());
    detail.Set<BaseIdentoInfo::BirthYear>(90);
    EXPECT_EQ(detail.AgeInYear(2020).value(), 30);
}

TEST(BaseIdentoInfoTest, HostileCountsAreClamped) {
    BaseIdentoInfo detail;
    struct Case {
        int32_t items;
        int32_t expectItems;
        int32_t history;
        int32_t expectHistory;
    };
    // Each limit is tested at its edge: 256 items and 7 history entries pass unchanged, 257 and 8
    // are cut back, and negative counts become 0.
    const Case cases[] = {
        {-1, 0, -5, 0}, {0, 0, 0, 0}, {256, 256, 7, 7}, {257, 256, 8, 7}, {0x7fffffff, 256, 0x7fffffff, 7}};
    for (const Case& c : cases) {
        detail.Set<BaseIdentoInfo::ItemCount>(c.items);
        detail.Set<BaseIdentoInfo::HistoryCount>(c.history);
        EXPECT_EQ(detail.ItemCountInRecord(), c.expectItems);
        EXPECT_EQ(detail.HistoryCountInRecord(), c.expectHistory);
    }
    AvatarChangeAnswer answer;
    answer.Set<AvatarChangeAnswer::HistoryCount>(9);
    EXPECT_EQ(answer.HistoryCountInRecord(), 7);
    UserItemList list;
    list.Set<UserItemList::EntryCount>(-3);
    EXPECT_EQ(list.EntryCountInRecord(), 0);
    list.Set<UserItemList::EntryCount>(300);
    EXPECT_EQ(list.EntryCountInRecord(), 256);
}

// Id 7 is stored twice and the earlier one, with value 20, wins. Id 9 is present in the bytes but
// sits at index 3, outside a count of 3.
TEST(BaseIdentoInfoTest, FindEntryTakesTheFirstMatchWithinTheCount) {
    BaseIdentoInfo detail;
    PutItem(detail, 0, 5, 1, 10);
    PutItem(detail, 1, 7, 2, 20);
    PutItem(detail, 2, 7, 3, 30);
    PutItem(detail, 3, 9, 4, 40);
    detail.Set<BaseIdentoInfo::ItemCount>(3);
    EXPECT_FALSE(detail.FindEntry(0).has_value());
    EXPECT_FALSE(detail.FindEntry(9).has_value());  // beyond the count
    auto found = detail.FindEntry(7);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Get<BaseIdentoItem::Value>(), 20u);
}

// Every third value is 0, which leaves 20 of the 30 items. The first kept is i = 1 (id 101, value
// 1001) and the twentieth is i = 29 (id 129).
TEST(IdentoItemSummaryTest, KeepsAtMostTwentyNonZeroItemsInOrder) {
    BaseIdentoInfo detail;
    for (int i = 0; i < 30; ++i)
        PutItem(detail, i, static_cast<uint16_t>(100 + i), -int16_t(i), i % 3 == 0 ? 0 : 1000 + i);
    detail.Set<BaseIdentoInfo::ItemCount>(30);
    IdentoItemSummary summary;
    summary.Rebuild(detail);
    EXPECT_EQ(summary.Get<IdentoItemSummary::Count>(), 20u);  // 20 of the 20 non-zero in 30
    EXPECT_EQ(summary.EntryId(0), 101);
    EXPECT_EQ(summary.EntryValue(0), 1001u);
    EXPECT_EQ(summary.EntryShortValue(0), -1);  // sign-extended
    EXPECT_EQ(summary.EntryId(19), 129);
    EXPECT_EQ(summary.Get<IdentoItemSummary::SizeWord>(), 248);

    // Now all 40 items are non-zero, so the limit of 20 ends the run at id 20. Rebuilding a filled
    // summary replaces its entries instead of adding to them.
    for (int i = 0; i < 40; ++i) PutItem(detail, i, static_cast<uint16_t>(i + 1), 0, 1);
    detail.Set<BaseIdentoInfo::ItemCount>(40);
    summary.Rebuild(detail);
    EXPECT_EQ(summary.Get<IdentoItemSummary::Count>(), 20u);
    EXPECT_EQ(summary.EntryId(19), 20);
}

TEST(SizedCopyTest, CopyOutRules) {
    BaseIdentoInfo kept;
    kept.Set<BaseIdentoInfo::SizeWord>(17088);
    kept.Set<BaseIdentoInfo::CoinCount>(77);
    struct Case {
        uint32_t callerSize;
        bool arrived;
        int expect;
    };
    // The size test comes before arrival, and a buffer larger than the record is accepted: 17087
    // fails by one byte, 20000 passes.
    const Case cases[] = {{17087, true, -1}, {0, true, -1}, {17088, false, 0}, {17088, true, 1}, {20000, true, 1}};
    for (const Case& c : cases) {
        BaseIdentoInfo out;
        out.Set<BaseIdentoInfo::SizeWord>(static_cast<uint16_t>(c.callerSize));
        EXPECT_EQ(CopySizedRecord(out.data(), kept.data(), kept.size(), c.arrived, SizeWord::Bits16), c.expect);
        // Unless the answer is 1, the caller's buffer must be left as it was.
        EXPECT_EQ(out.Get<BaseIdentoInfo::CoinCount>(), c.expect == 1 ? 77u : 0u);
    }
    EXPECT_EQ(CopySizedRecord(nullptr, kept.data(), kept.size(), true, SizeWord::Bits16), -1);
    LoginInfo login;
    LoginInfo out;
    out.Set<LoginInfo::SizeWord>(299);
    EXPECT_EQ(CopySizedRecord(out.data(), login.data(), login.size(), true, SizeWord::Bits32), -1);
    out.Set<LoginInfo::SizeWord>(300);
    EXPECT_EQ(CopySizedRecord(out.data(), login.data(), login.size(), true, SizeWord::Bits32), 1);
}

}  // namespace
