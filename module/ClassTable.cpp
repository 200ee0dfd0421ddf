/*
 * Joins the class rows of the subsystems into one table sorted by class id and creates objects
 * from it by binary search. The module's table is built on first use and doesn't change
 * afterwards, so the row pointer and the count stay valid together. Ids claimed twice are written
 * to the debug output during that one build.
 */
#include "module/ClassTable.h"

#include <algorithm>
#include <cstdio>

#include "ownplayer/OwnPlayerClasses.h"
#include "platform/kernel32/DebugOutput.h"
#include "profilepanels/ProfilePanelsClasses.h"
#include "social/SocialClasses.h"
#include "socialui/SocialUiClasses.h"
#include "sysmsg/SysMsgClasses.h"

namespace module {

// The order matters to MergeRows: for an id that two subsystems claim, the one listed earlier
// keeps it.
const std::vector<classes::SubsystemRows>& Subsystems() {
    static const std::vector<classes::SubsystemRows> subsystems = {
        {"ownplayer", &OwnPlayerClassRows}, {"social", &SocialClassRows}, {"profilepanels", &ProfilePanelsClassRows},
        {"socialui", &SocialUiClassRows},   {"sysmsg", &SysMsgClassRows},
    };
    return subsystems;
}

// Each row is collected with its subsystem's name, so that a clash can name both sides after
// sorting. Pass null for duplicates to drop the descriptions; the later rows are left out either
// way.
std::vector<ClassRow> MergeRows(const std::vector<classes::SubsystemRows>& subsystems,
                                std::vector<std::string>* duplicates) {
    struct Owned {
        ClassRow row;
        const char* subsystem;
    };
    std::vector<Owned> all;
    for (const auto& s : subsystems)
        for (const ClassRow& row : s.rows()) all.push_back({row, s.subsystem});
    // Stable, so that of two rows with one id the earlier subsystem's is kept.
    std::stable_sort(all.begin(), all.end(),
                     [](const Owned& a, const Owned& b) { return a.row.classId < b.row.classId; });
    std::vector<ClassRow> rows;
    rows.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (i && all[i].row.classId == all[i - 1].row.classId) {
            // Goes back to the row that was kept, so each further claim is reported against it:
            // three claims by a, b and c give "a and b" and "a and c".
            size_t first = i - 1;
            while (first && all[first - 1].row.classId == all[i].row.classId) --first;
            char line[128];
            std::snprintf(line, sizeof line, "0x%x in %s and %s", static_cast<unsigned>(all[i].row.classId),
                          all[first].subsystem, all[i].subsystem);
            if (duplicates) duplicates->push_back(line);
            continue;
        }
        rows.push_back(all[i].row);
    }
    return rows;
}

namespace {
// A function's static is initialised once, on the first call, even when several threads arrive
// together.
const std::vector<ClassRow>& Merged() {
    static const std::vector<ClassRow> rows = [] {
        std::vector<std::string> duplicates;
        std::vector<ClassRow> merged = MergeRows(Subsystems(), &duplicates);
        for (const std::string& d : duplicates)
            win::OutputDebugStringW(
                (u"Idento: class id claimed twice: " + std::u16string(d.begin(), d.end()) + u"\n").c_str());
        return merged;
    }();
    return rows;
}
}  // namespace

const ClassRow* ClassRows() { return Merged().data(); }
size_t ClassRowCount() { return Merged().size(); }

// The rows must be sorted by ascending class id, or the binary search may miss one.
IObject* CreateFromTable(const ClassRow* rows, size_t count, uint32_t classId) {
    if (!rows) return nullptr;
    const ClassRow* end = rows + count;
    const ClassRow* row =
        std::lower_bound(rows, end, classId, [](const ClassRow& r, uint32_t id) { return r.classId < id; });
    // The search stops at the first id that isn't smaller, which may be another class's, so the id
    // has to be compared again.
    if (row == end || row->classId != classId || !row->create) return nullptr;
    try {
        return row->create();
    } catch (...) {
        return nullptr;
    }
}

IObject* CreateClassObject(uint32_t classId) { return CreateFromTable(ClassRows(), ClassRowCount(), classId); }

}  // namespace module
