#pragma once
// Where the file helpers report a failure: the owner's logger for the member forms of the
// mix-ins, the debugger output for the free forms.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace files {

struct FailureLog {
    void* owner = nullptr;
    void (*write)(void* owner, int32_t level, const char16_t* text) = nullptr;

    // Level 40 is the error level of the module's loggers.
    void Error(const std::u16string& text) const { Write(40, text); }
    void Write(int32_t level, const std::u16string& text) const;
};

namespace detail {
template <class C, class = void>
struct HasLogError : std::false_type {};
template <class C>
struct HasLogError<C, std::void_t<decltype(std::declval<C&>().LogError(
                          std::declval<const char16_t*>(), std::declval<const char16_t*>()))>> : std::true_type {};
}  // namespace detail

// The owner's logger when the owner has one (LogError(format, ...)), else the debugger output.
template <class C>
FailureLog OwnerLog(C* owner) {
    if constexpr (detail::HasLogError<C>::value) {
        FailureLog log;
        log.owner = owner;
        log.write = [](void* o, int32_t, const char16_t* text) { static_cast<C*>(o)->LogError(u"%s", text); };
        return log;
    } else {
        (void)owner;
        return FailureLog{};
    }
}

}  // namespace files
