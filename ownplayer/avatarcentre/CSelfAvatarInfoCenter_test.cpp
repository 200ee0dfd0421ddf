#include "ownplayer/avatarcentre/CSelfAvatarInfoCenter.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"

namespace {

using ::testing::Return;

class RecordingAvatarSink : public IEventImpl<ISelfAvatarInfoCenterEvent> {
public:
    void OnAvatarInfoChanged(const void* record) override { heard.push_back(record); }
    std::vector<const void*> heard;
};

uint32_t WordAt(const void* record, size_t offset) {
    uint32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, 4);
    return value;
}

std::vector<uint8_t> AvatarOf(uint32_t uin, uint32_t sex) {
    std::vector<uint8_t> record(CSelfAvatarInfoCenter::kRecordSize);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 7);
    std::memcpy(record.data(), &uin, 4);
    std::memcpy(record.data() + CSelfAvatarInfoCenter::kSexOffset, &sex, 4);
    return record;
}

class SelfAvatarInfoCenterTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CSelfAvatarInfoCenter>(kSelfAvatarInfoCenterClassId);
        centre = Create<ISelfAvatarInfoCenter>(kSelfAvatarInfoCenterClassId);
        ASSERT_NE(centre, nullptr);
        producer = dynamic_cast<IEventProducer*>(centre);
        ASSERT_NE(producer, nullptr);
        producer->AddEventSink(&sink, 0);
    }
    void TearDown() override {
        producer->RemoveEventSink(&sink);
        Release(centre);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }
    ISelfAvatarInfoCenter* centre = nullptr;
    IEventProducer* producer = nullptr;
    RecordingAvatarSink sink;
};

TEST_F(SelfAvatarInfoCenterTest, BeforeAnyRecordHandsOutTheEmptyRecordAndAnswersZero) {
    EXPECT_EQ(centre->GetClassID(), 0x9018u);
    EXPECT_EQ(centre->Initialize(), 1);
    const void* record = nullptr;
    EXPECT_EQ(centre->GetAvatarInfo(&record), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(WordAt(record, 0), 0u);
    EXPECT_EQ(centre->GetAvatarInfo(nullptr), 0);
    centre->SetAvatarInfo(nullptr);
    EXPECT_TRUE(sink.heard.empty());
}

TEST_F(SelfAvatarInfoCenterTest, AnotherPlayersRecordComesBackWithTheOwnUinAndSex) {
    MockIdentoManager manager;
    EXPECT_CALL(manager, GetUin()).WillRepeatedly(Return(10001u));
    EXPECT_CALL(manager, GetSex()).WillRepeatedly(Return(2));
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);

    const std::vector<uint8_t> pushed = AvatarOf(77777, 1);
    centre->SetAvatarInfo(pushed.data());

    const void* record = nullptr;
    ASSERT_EQ(centre->GetAvatarInfo(&record), 1);
    EXPECT_EQ(WordAt(record, 0), 10001u);
    EXPECT_EQ(WordAt(record, CSelfAvatarInfoCenter::kSexOffset), 2u);
    // Everything between the two stamped words is the pushed record.
    EXPECT_EQ(
        std::memcmp(static_cast<const uint8_t*>(record) + 4, pushed.data() + 4, CSelfAvatarInfoCenter::kSexOffset - 4),
        0);
    ASSERT_EQ(sink.heard.size(), 1u);
    EXPECT_EQ(sink.heard[0], record);
}

TEST_F(SelfAvatarInfoCenterTest, WithoutTheManagerTheRecordIsKeptAsPushedAndTheManagerIsFoundLater) {
    const std::vector<uint8_t> first = AvatarOf(555, 1);
    centre->SetAvatarInfo(first.data());
    const void* record = nullptr;
    ASSERT_EQ(centre->GetAvatarInfo(&record), 1);
    EXPECT_EQ(WordAt(record, 0), 555u);

    MockIdentoManager manager;
    EXPECT_CALL(manager, GetUin()).WillRepeatedly(Return(42u));
    EXPECT_CALL(manager, GetSex()).WillRepeatedly(Return(1));
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
    const std::vector<uint8_t> second = AvatarOf(556, 2);
    centre->SetAvatarInfo(second.data());
    EXPECT_EQ(WordAt(record, 0), 42u);
    EXPECT_EQ(WordAt(record, CSelfAvatarInfoCenter::kSexOffset), 1u);
    EXPECT_EQ(sink.heard.size(), 2u);
}

TEST_F(SelfAvatarInfoCenterTest, AManagerMadeAgainAfterTheFirstWasReleasedStampsTheRecord) {
    auto first = std::make_unique<MockIdentoManager>();
    EXPECT_CALL(*first, GetUin()).WillRepeatedly(Return(42u));
    EXPECT_CALL(*first, GetSex()).WillRepeatedly(Return(1));
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, first.get());
    const std::vector<uint8_t> pushed = AvatarOf(556, 2);
    centre->SetAvatarInfo(pushed.data());
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    first.reset();

    MockIdentoManager second;
    EXPECT_CALL(second, GetUin()).WillRepeatedly(Return(43u));
    EXPECT_CALL(second, GetSex()).WillRepeatedly(Return(2));
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &second);
    centre->SetAvatarInfo(pushed.data());
    const void* record = nullptr;
    ASSERT_EQ(centre->GetAvatarInfo(&record), 1);
    EXPECT_EQ(WordAt(record, 0), 43u);
    EXPECT_EQ(WordAt(record, CSelfAvatarInfoCenter::kSexOffset), 2u);
}

}  // namespace
