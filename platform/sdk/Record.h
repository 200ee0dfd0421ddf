#pragma once
// Byte-exact records: fixed sizes and offsets, read and written through memcpy so that no field
// is ever reached by pointer arithmetic past the record's end.
//
//   struct PhotoFlagsRecord {                    // a layout: named fields and the extent they need
//       using FlagWord = RecordField<uint32_t, 92>;
//       static constexpr size_t kSize = 208;
//   };
//   RecordView<PhotoFlagsRecord> view(bytes, length);   // memory the hall hands over
//   uint32_t word = 0;
//   if (view.Read<PhotoFlagsRecord::FlagWord>(&word)) view.Write<PhotoFlagsRecord::FlagWord>(word | 4u);
//
//   struct Detail : ByteRecord<64> {             // a record the module keeps
//       using History = RecordArray<uint32_t, 32, 7>;
//       using Block = RecordBlock<8, 12>;
//   };
//   detail.SetAt<Detail::History>(i, id);        // false, and nothing written, for i >= 7
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// A numeric field of type T at byte offset Offset.
template <class T, size_t Offset>
struct RecordField {
    static_assert(std::is_trivially_copyable<T>::value, "record fields are plain values");
    using Type = T;
    static constexpr size_t kOffset = Offset;
    static constexpr size_t kEnd = Offset + sizeof(T);
};

// A UTF-16 text field of Units units (terminator included) at byte offset Offset.
template <size_t Offset, size_t Units>
struct RecordText {
    static constexpr size_t kOffset = Offset;
    static constexpr size_t kUnits = Units;
    static constexpr size_t kEnd = Offset + Units * 2;
};

// Count elements of type T, one after the other from byte offset Offset.
template <class T, size_t Offset, size_t Count>
struct RecordArray {
    static_assert(std::is_trivially_copyable<T>::value, "record fields are plain values");
    using Type = T;
    static constexpr size_t kOffset = Offset;
    static constexpr size_t kCount = Count;
    static constexpr size_t kEnd = Offset + Count * sizeof(T);
};

// Size bytes carried as they are (a sub-record, a block another record copies) from byte offset Offset.
template <size_t Offset, size_t Size>
struct RecordBlock {
    static constexpr size_t kOffset = Offset;
    static constexpr size_t kSize = Size;
    static constexpr size_t kEnd = Offset + Size;
};

// Base of a record of exactly Size bytes. Derived records add only field descriptors (types), so
// sizeof(Derived) == Size, which each record checks with static_assert.
template <size_t Size>
struct ByteRecord {
    static constexpr size_t kSize = Size;
    std::array<uint8_t, Size> bytes{};

    template <class F>
    typename F::Type Get() const {
        static_assert(F::kEnd <= Size, "field lies outside the record");
        typename F::Type value;
        std::memcpy(&value, bytes.data() + F::kOffset, sizeof value);
        return value;
    }

    template <class F>
    void Set(typename F::Type value) {
        static_assert(F::kEnd <= Size, "field lies outside the record");
        std::memcpy(bytes.data() + F::kOffset, &value, sizeof value);
    }

    // The text up to its terminator, or the whole field when it has none.
    template <class F>
    std::u16string GetText() const {
        static_assert(F::kEnd <= Size, "field lies outside the record");
        std::u16string text;
        for (size_t i = 0; i < F::kUnits; ++i) {
            char16_t unit;
            std::memcpy(&unit, bytes.data() + F::kOffset + i * 2, 2);
            if (unit == 0) break;
            text.push_back(unit);
        }
        return text;
    }

    // Writes the text cut to Units - 1 units and terminated; the rest of the field is cleared.
    template <class F>
    void SetText(const std::u16string& text) {
        static_assert(F::kEnd <= Size, "field lies outside the record");
        std::memset(bytes.data() + F::kOffset, 0, F::kUnits * 2);
        const size_t n = text.size() < F::kUnits - 1 ? text.size() : F::kUnits - 1;
        if (n) std::memcpy(bytes.data() + F::kOffset, text.data(), n * 2);
    }

    // Element index of an array field; 0 (and false from SetAt) for an index past its count.
    template <class A>
    typename A::Type GetAt(size_t index) const {
        static_assert(A::kEnd <= Size, "array lies outside the record");
        typename A::Type value{};
        if (index < A::kCount) std::memcpy(&value, bytes.data() + A::kOffset + index * sizeof value, sizeof value);
        return value;
    }
    template <class A>
    bool SetAt(size_t index, typename A::Type value) {
        static_assert(A::kEnd <= Size, "array lies outside the record");
        if (index >= A::kCount) return false;
        std::memcpy(bytes.data() + A::kOffset + index * sizeof value, &value, sizeof value);
        return true;
    }

    // The bytes of a block, for handing on (valid as long as the record).
    template <class B>
    const uint8_t* BlockData() const {
        static_assert(B::kEnd <= Size, "block lies outside the record");
        return bytes.data() + B::kOffset;
    }
    // Copies a block out or in; the other side holds at least the block's size.
    template <class B>
    void GetBlock(void* out) const {
        static_assert(B::kEnd <= Size, "block lies outside the record");
        if (out) std::memcpy(out, bytes.data() + B::kOffset, B::kSize);
    }
    template <class B>
    void SetBlock(const void* in) {
        static_assert(B::kEnd <= Size, "block lies outside the record");
        if (in) std::memcpy(bytes.data() + B::kOffset, in, B::kSize);
    }
    // A block as a record of its own; the record must be exactly the block's size.
    template <class B, class R>
    R GetRecord() const {
        static_assert(R::kSize == B::kSize, "the record is not the block's size");
        R record;
        GetBlock<B>(record.data());
        return record;
    }
    template <class B, class R>
    void SetRecord(const R& record) {
        static_assert(R::kSize == B::kSize, "the record is not the block's size");
        SetBlock<B>(record.data());
    }

    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    static constexpr size_t size() { return Size; }
};

// Named fields over memory the caller owns (a record the hall hands over). Layout is a struct of
// RecordField types and kSize, the extent they need; every read and write checks the field against
// the length given and is refused past it, so a short record is never read or written beyond.
template <class Layout>
class RecordView {
public:
    RecordView(void* data, size_t length)
        : m_read(static_cast<const uint8_t*>(data)),
          m_write(static_cast<uint8_t*>(data)),
          m_length(data ? length : 0) {}
    // A read-only view: every Write is refused.
    RecordView(const void* data, size_t length)
        : m_read(static_cast<const uint8_t*>(data)), m_length(data ? length : 0) {}

    size_t Length() const { return m_length; }
    // The whole layout fits into the memory given.
    bool IsComplete() const { return m_length >= Layout::kSize; }

    template <class F>
    bool Has() const {
        static_assert(F::kEnd <= Layout::kSize, "field lies outside the layout");
        return F::kEnd <= m_length;
    }
    template <class F>
    bool Read(typename F::Type* out) const {
        if (!out || !Has<F>()) return false;
        std::memcpy(out, m_read + F::kOffset, sizeof(typename F::Type));
        return true;
    }
    // The field's value, or fallback when the memory ends before it.
    template <class F>
    typename F::Type Get(typename F::Type fallback = {}) const {
        typename F::Type value = fallback;
        Read<F>(&value);
        return value;
    }
    template <class F>
    bool Write(typename F::Type value) {
        if (!m_write || !Has<F>()) return false;
        std::memcpy(m_write + F::kOffset, &value, sizeof value);
        return true;
    }

private:
    const uint8_t* m_read;
    uint8_t* m_write = nullptr;
    size_t m_length;
};

// Reads outside bytes (server answers, pushes, files) by offset and refuses to read past the end.
class ByteReader {
public:
    ByteReader(const void* data, size_t length)
        : m_data(static_cast<const uint8_t*>(data)), m_length(data ? length : 0) {}

    size_t Length() const { return m_length; }
    bool Has(size_t offset, size_t count) const { return offset <= m_length && count <= m_length - offset; }

    template <class T>
    bool Read(size_t offset, T* out) const {
        static_assert(std::is_trivially_copyable<T>::value, "plain values only");
        if (!out || !Has(offset, sizeof(T))) return false;
        std::memcpy(out, m_data + offset, sizeof(T));
        return true;
    }

    bool ReadBytes(size_t offset, void* out, size_t count) const {
        if (!Has(offset, count) || (count && !out)) return false;
        if (count) std::memcpy(out, m_data + offset, count);
        return true;
    }

    // UTF-16 text of at most maxUnits units from offset, stopping at a terminator.
    bool ReadText(size_t offset, size_t maxUnits, std::u16string* out) const {
        // maxUnits is checked before doubling so that a huge count cannot wrap around.
        if (!out || maxUnits > m_length / 2 || !Has(offset, maxUnits * 2)) return false;
        out->clear();
        for (size_t i = 0; i < maxUnits; ++i) {
            char16_t unit;
            std::memcpy(&unit, m_data + offset + i * 2, 2);
            if (unit == 0) break;
            out->push_back(unit);
        }
        return true;
    }

    const uint8_t* Data() const { return m_data; }

private:
    const uint8_t* m_data;
    size_t m_length;
};
