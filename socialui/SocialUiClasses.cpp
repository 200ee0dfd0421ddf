#include "socialui/SocialUiClasses.h"

#include "socialui/dialogs/CPlaymateInfoPaneDisplay.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialUiClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        // The playmate info pane: a playmate's brief card beside the social panel.
        Row<CPlaymateInfoPaneDisplay>(),
    };
    return rows;
}
