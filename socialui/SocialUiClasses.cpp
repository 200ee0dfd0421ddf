#include "socialui/SocialUiClasses.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialUiClassRows() {
    static const std::vector<classes::ClassRow> rows = {};
    return rows;
}
