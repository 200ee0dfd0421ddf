#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "platform/sdk/Record.h"

namespace {

// A layout over the hall's memory: a word, a 16-bit field at an odd offset, a byte at the end.
struct SampleLayout {
    using Word = RecordField<uint32_t, 0>;
    using Flags = RecordField<uint16_t, 5>;
    using Last = RecordField<uint8_t, 11>;
    static constexpr size_t kSize = 12;
};

TEST(RecordView, ReadsAndWritesNamedFieldsOnlyWithinTheLengthGiven) {
    std::vector<uint8_t> bytes(12, 0);
    bytes[5] = 0xB2;
    bytes[6] = 0xA1;
    RecordView<SampleLayout> whole(bytes.data(), bytes.size());
    EXPECT_TRUE(whole.IsComplete());
    EXPECT_EQ(whole.Get<SampleLayout::Flags>(), 0xA1B2);
    ASSERT_TRUE(whole.Write<SampleLayout::Word>(0x01020304u));
    ASSERT_TRUE(whole.Write<SampleLayout::Last>(9));
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[11], 9);

    // The same memory handed over as 6 bytes: the field ending at 7 is neither read nor written.
    RecordView<SampleLayout> cut(bytes.data(), 6);
    EXPECT_FALSE(cut.IsComplete());
    uint16_t flags = 0x5555;
    EXPECT_FALSE(cut.Read<SampleLayout::Flags>(&flags));
    EXPECT_EQ(flags, 0x5555);
    EXPECT_EQ(cut.Get<SampleLayout::Flags>(7), 7);
    EXPECT_FALSE(cut.Write<SampleLayout::Flags>(0));
    EXPECT_EQ(bytes[5], 0xB2);
    EXPECT_EQ(cut.Get<SampleLayout::Word>(), 0x01020304u);

    const uint8_t* readOnly = bytes.data();
    RecordView<SampleLayout> constant(readOnly, bytes.size());
    EXPECT_EQ(constant.Get<SampleLayout::Last>(), 9);
    EXPECT_FALSE(constant.Write<SampleLayout::Last>(1));
    EXPECT_EQ(bytes[11], 9);

    void* none = nullptr;
    RecordView<SampleLayout> empty(none, 100);
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_FALSE(empty.Has<SampleLayout::Word>());
}

struct Holder : ByteRecord<24> {
    using Ids = RecordArray<uint32_t, 8, 3>;
    using Tail = RecordBlock<20, 4>;
};
struct Tail : ByteRecord<4> {};

TEST(RecordView, ArrayAndBlockFieldsKeepTheirOwnBounds) {
    Holder holder;
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(holder.SetAt<Holder::Ids>(i, 100 + static_cast<uint32_t>(i)));
    // A fourth id would land on the block behind the array: refused, the block untouched.
    EXPECT_FALSE(holder.SetAt<Holder::Ids>(3, 0xFFFFFFFFu));
    EXPECT_EQ(holder.GetAt<Holder::Ids>(2), 102u);
    EXPECT_EQ(holder.GetAt<Holder::Ids>(3), 0u);
    for (size_t i = 20; i < 24; ++i) EXPECT_EQ(holder.bytes[i], 0) << i;

    const uint8_t in[4] = {1, 2, 3, 4};
    holder.SetBlock<Holder::Tail>(in);
    const Tail tail = holder.GetRecord<Holder::Tail, Tail>();
    EXPECT_EQ(std::memcmp(tail.data(), in, 4), 0);
    EXPECT_EQ(holder.BlockData<Holder::Tail>(), holder.data() + 20);
}

}  // namespace
