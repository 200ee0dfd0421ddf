#pragma once
// Byte-exact records: fixed sizes and offsets, read and written through memcpy so that no field
// is ever reached by pointer arithmetic past the record's end.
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

    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    static constexpr size_t size() { return Size; }
};

// Reads outside bytes (server answers, pushes, files) by offset and refuses to read past the end.
class ByteReader {
public:
    ByteReader(const void* data, size_t length)
        : m_data(static_cast<const uint8_t*>(data)), m_length(data ? length : 0) {}

    size_t Length() const { return m_length; }
    bool Has(size_t offset, size_t count) const {
        return offset <= m_length && count <= m_length - offset;
    }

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
