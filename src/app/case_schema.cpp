#include "app/case_schema.h"

#include "app/main_record_columns.h"
#include "exams/exam_registry.h"
#include "scheduling/agenda_columns.h"
#include "store/case_tables.h"

namespace app {

store::Schema caseSchema() {
    store::Schema schema = store::baseSchema();
    schema.addColumns(store::mainTable, mainRecordColumns());
    schema.addColumns("Agenda", scheduling::agendaColumns());
    for (const auto& [table, columns] : exams::examColumns())
        schema.addColumns(table, columns);
    return schema;
}

} // namespace app
