#include "platform/sdk/Record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A small record laid out like the hall's: a size word, a 16-bit field at an odd offset and a text.
struct SampleRecord : ByteRecord<24> {
    using Size = RecordField<uint32_t, 0>;
    using Flags = RecordField<uint16_t, 5>;
    using Name = RecordText<8, 8>;
};
static_assert(sizeof(SampleRecord) == 24, "a record is exactly its bytes");

TEST(Record, FieldsLandAtTheirByteOffsetsLittleEndian) {
    SampleRecord r;
    r.Set<SampleRecord::Size>(24);
    r.Set<SampleRecord::Flags>(0xA1B2);
    EXPECT_EQ(r.bytes[0], 24);
    EXPECT_EQ(r.bytes[5], 0xB2);
    EXPECT_EQ(r.bytes[6], 0xA1);
    EXPECT_EQ(r.Get<SampleRecord::Size>(), 24u);
    EXPECT_EQ(r.Get<SampleRecord::Flags>(), 0xA1B2);
}

TEST(Record, TextsAreCutTerminatedAndClearedBehind) {
    SampleRecord r;
    r.SetText<SampleRecord::Name>(u"a much longer name");
    EXPECT_EQ(r.GetText<SampleRecord::Name>(), u"a much ");  // 8 units with the terminator
    EXPECT_EQ(r.bytes[8 + 7 * 2], 0);
    r.SetText<SampleRecord::Name>(u"ab");
    EXPECT_EQ(r.GetText<SampleRecord::Name>(), u"ab");
    for (size_t i = 8 + 2 * 2; i < 24; ++i) EXPECT_EQ(r.bytes[i], 0) << i;

    // A field filled by the other side without a terminator stops at its end, not the record's.
    for (size_t i = 8; i < 24; i += 2) r.bytes[i] = 'x';
    EXPECT_EQ(r.GetText<SampleRecord::Name>(), u"xxxxxxxx");
}

TEST(ByteReader, RefusesEveryReadPastTheEnd) {
    const std::vector<uint8_t> data = {1, 0, 0, 0, 'h', 0, 'i', 0, 0, 0};
    ByteReader reader(data.data(), data.size());
    uint32_t word = 0;
    EXPECT_TRUE(reader.Read(0, &word));
    EXPECT_EQ(word, 1u);
    EXPECT_TRUE(reader.Read(6, &word));
    EXPECT_FALSE(reader.Read(7, &word));
    EXPECT_FALSE(reader.Read(SIZE_MAX - 1, &word));  // offset + size would wrap
    EXPECT_FALSE(reader.Has(SIZE_MAX, 2));
    EXPECT_TRUE(reader.Has(10, 0));
    EXPECT_FALSE(reader.Has(11, 0));

    std::u16string text;
    EXPECT_TRUE(reader.ReadText(4, 3, &text));
    EXPECT_EQ(text, u"hi");
    EXPECT_FALSE(reader.ReadText(4, 4, &text));  // the field would end beyond the data
    EXPECT_FALSE(reader.ReadText(0, SIZE_MAX / 2 + 1, &text));  // twice the count wraps to 0
    uint8_t bytes[4];
    EXPECT_FALSE(reader.ReadBytes(8, bytes, 4));
    EXPECT_TRUE(reader.ReadBytes(10, nullptr, 0));

    ByteReader none(nullptr, 100);
    EXPECT_EQ(none.Length(), 0u);
    EXPECT_FALSE(none.Read(0, &word));
}

}  // namespace
