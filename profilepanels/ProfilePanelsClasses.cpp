#include "profilepanels/ProfilePanelsClasses.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& ProfilePanelsClassRows() {
    static const std::vector<classes::ClassRow> rows = {};
    return rows;
}
