#include "social/SocialClasses.h"

#include "social/link/CFrontSvrConnectHelper.h"
#include "social/link/CQuilletCommonProtocolManager.h"
#include "social/link/CQuilletConnIPSelector.h"
#include "social/link/CQuilletConnectHelper.h"
#include "social/link/CQuilletProtocolHandlerHost.h"
#include "social/link/CQuilletSession.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        Row<CFrontSvrConnectHelper>(),      Row<CQuilletConnectHelper>(), Row<CQuilletConnIPSelector>(),
        Row<CQuilletProtocolHandlerHost>(), Row<CQuilletSession>(),       Row<CQuilletCommonProtocolManager>(),
    };
    return rows;
}
