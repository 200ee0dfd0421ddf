#pragma once
// The member forms of the string helpers: the same as the free forms, with failures logged through
// the owner's logger, and texts by string id from the hall's string library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/framework/LogHelpImpl.h"
#include "core/text/StringManipulate.h"
#include "platform/sdk/IHostContext.h"

namespace framework_detail {
StringManipulate::FailureReporter LoggerReporter(LogHelper* logger);
std::u16string ResourceText(uint32_t stringId);
}  // namespace framework_detail

// C is the owner, built on ILogicObjectImpl (for its logger and host context).
template <class C>
class TStringManipulate : public StringManipulate {
public:
    // Copies only a source shorter than size; else logs "StringCheck Fail: ..." and leaves the
    // destination as it was.
    int SafeCopy(char16_t* destination, size_t size, const char16_t* source) {
        return StringManipulate::SafeCopy(Reporter(), destination, size, source);
    }
    // Formats into the buffer; a cut result answers 1 when allowCut is non-zero, else it is logged
    // "SmartStringFormat Overflow! Result:%s" and answers 0.
    template <class... Args>
    int SmartStringFormat(char16_t* buffer, size_t size, int allowCut, const char16_t* format, const Args&... args) {
        const std::array<crt::FormatArg, sizeof...(Args)> packed{{crt::MakeFormatArg(args)...}};
        return StringManipulate::SmartStringFormatArgs(Reporter(), buffer, size, allowCut, format, packed.data(),
                                                       packed.size());
    }
    template <class... Args>
    int SmartStringFormat(char16_t* buffer, size_t size, const char16_t* format, const Args&... args) {
        return SmartStringFormat(buffer, size, 0, format, args...);
    }
    // A path into at most 260 units; one that does not fit is logged and answers 0.
    template <class... Args>
    int FormatMaxPath(char16_t* buffer, size_t count, const char16_t* format, const Args&... args) {
        return SmartStringFormat(buffer, count < kMaxPath ? count : kMaxPath, 0, format, args...);
    }
    // The text of a string id, at most capacity - 1 units and terminated; answers the length.
    // 0 for a null buffer, a capacity below 1, no resource manager or an unknown id.
    int32_t LoadString(uint32_t stringId, char16_t* buffer, size_t capacity) {
        if (!buffer || capacity < 1) return 0;
        buffer[0] = 0;
        IHostContext* context = static_cast<C*>(this)->HostContext();
        if (!context || !context->GetGDIResourceManager()) return 0;
        const std::u16string text = framework_detail::ResourceText(stringId);
        const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
        text.copy(buffer, n);
        buffer[n] = 0;
        return static_cast<int32_t>(n);
    }

protected:
    ~TStringManipulate() = default;

private:
    StringManipulate::FailureReporter Reporter() {
        return framework_detail::LoggerReporter(&static_cast<C*>(this)->GetLogHelper());
    }
};
