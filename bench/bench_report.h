#pragma once

// The `report` command's work without LibreOffice: opens the file as the
// command does, loads every screen of the stored case and writes the report.
#include "app/case_record.h"
#include "app/case_schema.h"
#include "app/principal_screen.h"
#include "report/report_generation.h"
#include "report/stored_case_forms.h"
#include "scheduling/scheduling_record.h"
#include "store/case_tables.h"
#include "utilities/free_texts.h"

#include <QCoreApplication>

#include <memory>

namespace bench {

inline bool reportWithoutOffice(const QString& path, const QString& password, const QString& key,
                                const QString& output) {
    auto opened = store::Database::open(path, password, app::caseSchema(),
                                        store::Database::OpenMode::Existing);
    if (!opened)
        return false;
    store::Database& db = **opened;
    auto row = db.seek(store::mainTable, key);
    if (!row || !row->has_value())
        return false;
    // As the command builds its screens.
    auto agenda = std::make_shared<scheduling::SchedulingRecord>();
    report::StoredCaseForms forms(
        db, key,
        {app::principalScreen(),
         [](store::Database& d, forms::Form& f, const QString& k) { app::loadMainRecord(d, f, k); },
         [agenda, &db, key]() -> const forms::Form& {
             if (!agenda->isLoaded())
                 agenda->load(&db, key, scheduling::SchedulingRecord::Lists::Skip);
             return agenda->form();
         },
         [](store::Database& d, const QString& k, const QString& name) {
             const utilities::FreeTexts texts = utilities::loadFreeTexts(d, k);
             return name == "ATIVIDADES" ? texts.activities : texts.complaints;
         }});
    report::ReportSources sources{forms, report::reportFontOf(&db),
                                  QCoreApplication::applicationDirPath(), QString()};
    report::NoProgress progress;
    return bool(report::generateReportFile(output, sources, progress).saved);
}

} // namespace bench
