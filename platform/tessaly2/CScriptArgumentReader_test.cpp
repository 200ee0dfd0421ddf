/*
 * Exercises the script argument reader through its interface, on an object made by class id.
 * Helpers build integer and text values, and a small holder releases the reader when a test ends.
 * The cases cover number conversion, text cutting and refused attachments.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/ole32/OleAuto.h"
#include "platform/sdk/IScriptArgumentReader.h"
#include "platform/tessaly2/Tessaly2.h"

namespace {

VARIANT Number(int32_t n) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// The value only borrows the literal. It has no length prefix as an allocated BSTR has, so it must
// not be given to SysFreeString or SysStringLen.
VARIANT Text(const char16_t* text) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = const_cast<char16_t*>(text);
    return v;
}

// The reader deletes itself in Release, so the holder calls that on scope exit and never uses
// delete.
struct Reader {
    IScriptArgumentReader* reader =
        dynamic_cast<IScriptArgumentReader*>(tessaly2::CreateObject(kScriptArgumentReaderClassId));
    ~Reader() { reader->Release(); }
    IScriptArgumentReader* operator->() { return reader; }
};

// Numbers come from integers, booleans and plain decimal texts; anything else, or an entry
// outside the call, is refused and leaves the destination alone.
TEST(CScriptArgumentReaderTest, ReadsNumbersOnlyFromValuesThatAreNumbers) {
    Reader r;
    VARIANT flag;
    flag.vt = VT_BOOL;
    flag.boolVal = -1;
    VARIANT empty;
    // Index 2 has nine digits, the longest accepted; index 4 has ten and is refused, although
    // 1234567890 would fit in 32 bits.
    const std::vector<VARIANT> values = {Number(-7),   flag,      Text(u"123456789"), Text(u"-42"), Text(u"1234567890"),
                                         Text(u"12a"), Text(u""), Text(u"-"),         empty};
    ASSERT_TRUE(r->Attach(values.data(), static_cast<int32_t>(values.size())));
    EXPECT_EQ(r->GetCount(), 9);
    struct Case {
        int32_t index;
        bool ok;
        int32_t value;
    };
    for (const Case& c : {Case{0, true, -7}, Case{1, true, -1}, Case{2, true, 123456789}, Case{3, true, -42},
                          Case{4, false, 0}, Case{5, false, 0}, Case{6, false, 0}, Case{7, false, 0}, Case{8, false, 0},
                          Case{9, false, 0}, Case{-1, false, 0}}) {
        SCOPED_TRACE(c.index);
        // 99 is no case's value, so it shows that a refusal left the destination untouched.
        int32_t out = 99;
        EXPECT_EQ(r->GetNumber(c.index, &out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 99);
    }
}

TEST(CScriptArgumentReaderTest, TextsAreCutToTheBufferAndOtherValuesAreNoText) {
    Reader r;
    const std::vector<VARIANT> values = {Text(u"hello"), Number(3)};
    ASSERT_TRUE(r->Attach(values.data(), 2));
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(r->GetText(0, buffer, 4));
    EXPECT_EQ(std::u16string(buffer), u"hel");
    EXPECT_FALSE(r->GetText(1, buffer, 4));
    EXPECT_FALSE(r->GetText(0, buffer, 0));
    // The refused call also drops the earlier values, hence the count of 0.
    EXPECT_FALSE(r->Attach(nullptr, 1));
    EXPECT_EQ(r->GetCount(), 0);
    EXPECT_FALSE(r->Attach(values.data(), -1));
    // Null with count 0 is a valid empty attachment, in which index 0 is already out of range.
    EXPECT_TRUE(r->Attach(nullptr, 0));
    EXPECT_FALSE(r->GetText(0, buffer, 4));
}

}  // namespace
