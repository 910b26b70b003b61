#include "app/main_record_columns.h"

#include "app/principal_screen.h"

namespace app {

// The main record's columns follow from the main window's tables.
std::vector<store::ColumnDef> mainRecordColumns() {
    return principalScreen().columns();
}

} // namespace app
