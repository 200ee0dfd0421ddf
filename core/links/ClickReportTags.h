#pragma once
// The click-report tags: tracking values put into web addresses, indexed by tag number.
#include <cstddef>
#include <cstdint>

namespace ClickReportTags {

constexpr size_t kCount = 79;
// "Leave the address untagged".
constexpr uint32_t kNoTag = 0xffffffffu;

// The text of a tag number, or null for a number outside the table (number 0 is the empty text).
const char16_t* GetTag(uint32_t number);

}  // namespace ClickReportTags

// Names that the offline-message web tips' pages call, with the number under which they call them.
struct ScriptCallableName {
    const char16_t* name;
    int32_t id;
};

namespace OfflineTipScript {
constexpr ScriptCallableName kNames[] = {
    {u"ShowWnd", 1}, {u"CloseWnd", 2}, {u"SetMissionNum", 3}, {u"TraceLog", 4}};
}  // namespace OfflineTipScript
