#include <gtest/gtest.h>
#include <vector>

#include "platform/sdk/IDecodeHelper.h"
#include "platform/sdk/IEncodeHelper.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/SlotOf.h"

namespace {

struct Helpers {
    IEncodeHelper* encoder = dynamic_cast<IEncodeHelper*>(tessaly2::CreateObject(tessaly2::kEncodeHelperClassId));
    IDecodeHelper* decoder = dynamic_cast<IDecodeHelper*>(tessaly2::CreateObject(tessaly2::kDecodeHelperClassId));
    ~Helpers() {
        encoder->Release();
        decoder->Release();
    }
};

TEST(CDecodeHelperTest, ReadsBackWhatTheEncoderWroteInNetworkOrder) {
    Helpers h;
    std::vector<uint8_t> buffer(64);
    ASSERT_TRUE(h.encoder->Attach(buffer.data(), 64));
    EXPECT_TRUE(h.encoder->WriteU16(1001));
    EXPECT_TRUE(h.encoder->WriteU32(0x01020304));
    EXPECT_TRUE(h.encoder->WriteU8(7));
    EXPECT_TRUE(h.encoder->WriteU64(540010003ull << 8));
    EXPECT_TRUE(h.encoder->WriteText(u"家族A"));
    const uint32_t written = h.encoder->GetWritten();
    EXPECT_EQ(written, 2u + 4 + 1 + 8 + 2 + 6);
    EXPECT_EQ(buffer[2], 0x01);  // most significant byte first

    ASSERT_TRUE(h.decoder->Attach(buffer.data(), written));
    uint16_t type = 0;
    uint32_t word = 0;
    uint8_t byte = 0;
    uint64_t wide = 0;
    char16_t name[8] = {};
    EXPECT_TRUE(h.decoder->ReadU16(&type));
    EXPECT_TRUE(h.decoder->ReadU32(&word));
    EXPECT_TRUE(h.decoder->ReadU8(&byte));
    EXPECT_TRUE(h.decoder->ReadU64(&wide));
    EXPECT_TRUE(h.decoder->ReadText(name, 8));
    EXPECT_EQ(type, 1001);
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(wide, 540010003ull << 8);
    EXPECT_EQ(std::u16string(name), u"家族A");
    EXPECT_EQ(h.decoder->GetConsumed(), written);
}

TEST(CDecodeHelperTest, ReadsPastTheLimitFailAndLeaveDefaultsAndPosition) {
    Helpers h;
    const uint8_t bytes[] = {0x00, 0x00, 0x00, 0x05, 0xAA, 0xBB, 0x00, 0x09, 0x00, 0x41};
    ASSERT_TRUE(h.decoder->Attach(bytes, 5));
    uint32_t word = 0;
    EXPECT_TRUE(h.decoder->ReadU32(&word));
    uint32_t flag = 0xFFFFFFFFu;
    EXPECT_FALSE(h.decoder->ReadU32(&flag));  // one byte left
    EXPECT_EQ(flag, 0xFFFFFFFFu);
    EXPECT_EQ(h.decoder->GetConsumed(), 4u);
    uint8_t last = 0;
    EXPECT_TRUE(h.decoder->ReadU8(&last));
    EXPECT_EQ(last, 0xAA);
    EXPECT_FALSE(h.decoder->ReadU8(&last));

    // A text whose count claims more units than the payload holds is refused whole.
    ASSERT_TRUE(h.decoder->Attach(bytes + 6, 4));
    char16_t text[4] = {u'x', 0, 0, 0};
    EXPECT_FALSE(h.decoder->ReadText(text, 4));
    EXPECT_EQ(text[0], u'x');
    EXPECT_EQ(h.decoder->GetConsumed(), 0u);

    // Nothing attached, null outputs and a null payload with a length are all refused.
    h.decoder->Detach();
    EXPECT_FALSE(h.decoder->ReadU8(&last));
    EXPECT_FALSE(h.decoder->Attach(nullptr, 10));
    EXPECT_FALSE(h.decoder->ReadU32(nullptr));
}

TEST(CDecodeHelperTest, LongTextIsCutToTheCapacityButConsumedWhole) {
    Helpers h;
    std::vector<uint8_t> buffer(32);
    h.encoder->Attach(buffer.data(), 32);
    h.encoder->WriteText(u"abcdef");
    h.encoder->WriteU8(9);
    EXPECT_FALSE(h.encoder->WriteText(u"this text does not fit")) << "a write that does not fit writes nothing";
    const uint32_t written = h.encoder->GetWritten();

    h.decoder->Attach(buffer.data(), written);
    char16_t text[4];
    EXPECT_TRUE(h.decoder->ReadText(text, 4));
    EXPECT_EQ(std::u16string(text), u"abc");
    uint8_t after = 0;
    EXPECT_TRUE(h.decoder->ReadU8(&after));
    EXPECT_EQ(after, 9);
}

TEST(CDecodeHelperTest, BytesAndSkipsAreBoundedByTheLimitLikeEveryRead) {
    Helpers h;
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(h.decoder->Attach(bytes, 5));  // the sixth byte lies past the limit
    uint8_t out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(h.decoder->ReadBytes(out, 2));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_TRUE(h.decoder->Skip(1));
    EXPECT_FALSE(h.decoder->ReadBytes(out, 3)) << "two bytes left";
    EXPECT_FALSE(h.decoder->Skip(3));
    EXPECT_EQ(out[2], 9) << "a refused read copies nothing";
    EXPECT_EQ(h.decoder->GetConsumed(), 3u) << "and consumes nothing";
    EXPECT_FALSE(h.decoder->ReadBytes(nullptr, 1));
    EXPECT_TRUE(h.decoder->ReadBytes(nullptr, 0));
    EXPECT_TRUE(h.decoder->ReadBytes(out, 2));
    EXPECT_EQ(out[1], 5);
    EXPECT_TRUE(h.decoder->Skip(0));
    EXPECT_FALSE(h.decoder->Skip(1));
    EXPECT_FALSE(h.decoder->Skip(0xFFFFFFFFu)) << "no wrap-around of the position";
    h.decoder->Detach();
    EXPECT_FALSE(h.decoder->Skip(1));
}

TEST(DecodeHelperSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IDecodeHelper::Attach), 4);
    EXPECT_EQ(SlotOf(&IDecodeHelper::Detach), 5);
    EXPECT_EQ(SlotOf(&IDecodeHelper::ReadU8), 6);
    EXPECT_EQ(SlotOf(&IDecodeHelper::ReadU32), 7);
    EXPECT_EQ(SlotOf(&IDecodeHelper::ReadU16), 8);
    EXPECT_EQ(SlotOf(&IDecodeHelper::GetConsumed), 10);
    EXPECT_EQ(SlotOf(&IDecodeHelper::ReadText), 15);
    EXPECT_EQ(SlotOf(&IDecodeHelper::ReadBytes), 16);
    EXPECT_EQ(SlotOf(&IDecodeHelper::Skip), 17);
}

}  // namespace
