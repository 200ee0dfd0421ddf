#include "sysmsg/SysMsgClasses.h"

#include "sysmsg/builder/CNewSystemMessageBuilder.h"
#include "sysmsg/manager/CSystemMessageManager.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SysMsgClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        // The builder the hall makes, and the manager it makes and registers as global 0x70003.
        Row<CNewSystemMessageBuilder>(),
        Row<CSystemMessageManager>(),
    };
    return rows;
}
