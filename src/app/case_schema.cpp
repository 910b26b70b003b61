/*
 * Builds the whole stored schema. It starts from the base schema and adds the main record's
 * columns, the agenda's columns and each examination table's columns. It then adds the indexes
 * that lists reading every case rely on, and finally retires one old case-list index.
 */
#include "app/case_schema.h"

#include "app/main_record_columns.h"
#include "app/principal_screen.h"
#include "caselist/filters.h"
#include "exams/exam_registry.h"
#include "scheduling/agenda_columns.h"
#include "scheduling/practice_panel.h"
#include "store/case_tables.h"

namespace app {

store::Schema caseSchema() {
    store::Schema schema = store::baseSchema();
    schema.addColumns(store::mainTable, mainRecordColumns());
    schema.addColumns("Agenda", scheduling::agendaColumns());
    for (const auto& [table, columns] : exams::examColumns())
        schema.addColumns(table, columns);
    // Lists read from every case use indexes, not whole rows: the main
    // window's autocomplete lists and the case list's lines and filters.
    for (const AutocompleteList& l : autocompleteLists)
        schema.addIndex(store::mainTable,
                        QStringLiteral("%1_%2").arg(QString::fromLatin1(store::mainTable),
                                                    QString::fromLatin1(l.column)),
                        {QString::fromLatin1(l.column)});
    for (const auto& [name, columns] : caselist::caseListIndexes())
        schema.addIndex("Agenda", name, columns);
    for (const auto& [name, columns] : scheduling::panelIndexes())
        schema.addIndex("Agenda", name, columns);
    schema.retireIndex(caselist::retiredCaseListIndex);
    return schema;
}

} // namespace app
