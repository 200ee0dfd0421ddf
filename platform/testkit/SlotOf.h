#pragma once
// The slot of a virtual operation, for tests that pin operations the hall calls by slot number.
// On the Itanium C++ ABI (g++ and clang here) a pointer to a virtual member function holds
// 1 + the byte offset of its slot; elsewhere the layout differs and the tests skip.
#include <cstddef>
#include <cstring>

namespace testkit {

#if defined(__GXX_ABI_VERSION) && !defined(__arm__)
constexpr bool kSlotsReadable = true;
#else
constexpr bool kSlotsReadable = false;
#endif

template <class M>
std::ptrdiff_t SlotOf(M member) {
    static_assert(sizeof(M) == 2 * sizeof(std::ptrdiff_t), "a pointer to member of two words");
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

}  // namespace testkit
