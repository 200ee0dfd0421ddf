#include "social/relationship/RelationshipWire.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "social/interfaces/RelationshipRecords.h"

namespace {

using namespace relationship;

template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(RelationshipWireTest, MovesWithoutAReportAreTheRecentAndMessengerOnes) {
    struct Case {
        uint16_t from, to;
        bool reported;
    };
    const Case cases[] = {
        {0, kRecentGroupId, false},          {kTelluFriendGroupId, 1, true},           {1, kTelluFriendGroupId, false},
        {kRecentGroupId, kNoGroupId, false}, {kTelluFriendGroupId, kNoGroupId, false}, {2, kNoGroupId, true}};
    for (const Case& c : cases) EXPECT_EQ(ReportOfMove(c.from, c.to, MoveStage::kFail).has_value(), c.reported);
    EXPECT_EQ(ReportOfMove(2, kNoGroupId, MoveStage::kFail)->id, 103005u);
    EXPECT_EQ(ReportOfMove(2, kNoGroupId, MoveStage::kFail)->value, 20u);
}

TEST(RelationshipWireTest, FetchAnswerIsCutToTheRecordsItHolds) {
    EXPECT_FALSE(ReadFetchAnswer(nullptr, 0));
    EXPECT_FALSE(ReadFetchAnswer("\x01", 1));
    std::vector<uint8_t> answer(4 + 1704 + 1000, 0);  // one whole record and a part of another
    Put<int16_t>(answer, 0, 3);
    Put<uint16_t>(answer, 4, 5);
    Put<int16_t>(answer, 6, -7);
    const auto groups = ReadFetchAnswer(answer.data(), answer.size());
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ((*groups)[0].Get<GroupRecord::GroupId>(), 5);
    EXPECT_EQ((*groups)[0].Get<GroupRecord::Count>(), 0) << "a negative count is none";
    Put<int16_t>(answer, 0, -1);
    EXPECT_TRUE(ReadFetchAnswer(answer.data(), answer.size())->empty());
}

TEST(RelationshipWireTest, PushesShorterThanTheirRecordAreRefused) {
    std::vector<uint8_t> bytes(2000, 0);
    EXPECT_FALSE(ReadUpdateSuccessPush(bytes.data(), kUpdateSuccessPushSize - 1));
    EXPECT_TRUE(ReadUpdateSuccessPush(bytes.data(), kUpdateSuccessPushSize));
    EXPECT_FALSE(ReadUpdateFailPush(bytes.data(), kUpdateFailPushSize - 1));
    EXPECT_TRUE(ReadUpdateFailPush(bytes.data(), kUpdateFailPushSize));
    EXPECT_FALSE(ReadAddFriendPush(bytes.data(), kAddFriendPushSize - 1));
    EXPECT_FALSE(ReadAddFriendPush(nullptr, 2000));
    // Nicks that fill their fields end one unit early.
    for (size_t i = 78; i < 238; i += 2) Put<char16_t>(bytes, i, u'a');
    const auto push = ReadAddFriendPush(bytes.data(), kAddFriendPushSize);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->nick1, std::u16string(39, u'a'));
    EXPECT_EQ(push->nick2, std::u16string(39, u'a'));
}

TEST(RelationshipWireTest, MessengerAnswerCountIsCutToTheTableAndTheBytes) {
    std::vector<uint8_t> answer(13216 + 16 * 1100, 0);
    Put<int16_t>(answer, 13214, 2000);
    for (uint32_t j = 0; j < 1100; ++j) Put<uint32_t>(answer, 13216 + 16 * j, j + 1);
    EXPECT_EQ(ReadTelluFriendAnswer(answer.data(), answer.size())->uins.size(), 1024u);
    EXPECT_EQ(ReadTelluFriendAnswer(answer.data(), 13216 + 16 * 3 + 8)->uins.size(), 3u);
    EXPECT_FALSE(ReadTelluFriendAnswer(answer.data(), 13215));
}

TEST(RelationshipWireTest, VipFacesAreCorrectedWithinTheRecord) {
    std::vector<uint8_t> push(kReportFacePairsOffset + 2 * kReportFacePairSize, 0);
    Put<int16_t>(push, 8, 3);
    const uint32_t uins[3] = {101, 102, 103};
    const uint32_t flags[3] = {kVipFaceFlag, kVipFaceFlag, 0};
    for (size_t i = 0; i < 3; ++i) {
        Put<uint32_t>(push, 12 + i * 176, uins[i]);
        Put<uint32_t>(push, 12 + i * 176 + 4, flags[i]);
        Put<uint16_t>(push, 12 + i * 176 + 12, 1);
    }
    Put<int16_t>(push, kReportFaceCountOffset, 9);  // more pairs than the push holds
    Put<uint32_t>(push, kReportFacePairsOffset, 101);
    Put<uint16_t>(push, kReportFacePairsOffset + 4, 3005);
    Put<uint32_t>(push, kReportFacePairsOffset + 8, 103);
    Put<uint16_t>(push, kReportFacePairsOffset + 12, 3006);
    EXPECT_EQ(CorrectVipFaces(push.data(), push.size()), 1u);
    uint16_t faces[3];
    for (size_t i = 0; i < 3; ++i) std::memcpy(&faces[i], push.data() + 12 + i * 176 + 12, 2);
    EXPECT_EQ(faces[0], 3005);
    EXPECT_EQ(faces[1], 1) << "no pair";
    EXPECT_EQ(faces[2], 1) << "not a VIP face";
    Put<int16_t>(push, 8, 30000);  // more entries than the table: nothing past the bytes is touched
    EXPECT_EQ(CorrectVipFaces(push.data(), push.size()), 1u);
    EXPECT_EQ(CorrectVipFaces(push.data(), kReportFaceCountOffset + 1), 0u) << "no pair count";
    EXPECT_EQ(CorrectVipFaces(nullptr, 0), 0u);
}

}  // namespace
