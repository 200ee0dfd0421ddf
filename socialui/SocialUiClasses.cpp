#include "socialui/SocialUiClasses.h"

#include "socialui/game/CSNSGameProxy.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialUiClassRows() {
    static const std::vector<classes::ClassRow> rows = {
        classes::Row<CSNSGameProxy>(),
    };
    return rows;
}
