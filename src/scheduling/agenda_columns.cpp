/*
 * Takes the Agenda table's column list from the scheduling screen.
 */
#include "scheduling/agenda_columns.h"

#include "scheduling/scheduling_screen.h"

namespace scheduling {

std::vector<store::ColumnDef> agendaColumns() {
    return schedulingScreen().columns();
}

} // namespace scheduling
