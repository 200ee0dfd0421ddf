#include "social/SocialClasses.h"

#include "social/link/CFrontSvrConnectHelper.h"
#include "social/link/CQuilletConnIPSelector.h"
#include "social/link/CQuilletConnectHelper.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        Row<CFrontSvrConnectHelper>(),
        Row<CQuilletConnectHelper>(),
        Row<CQuilletConnIPSelector>(),
    };
    return rows;
}
