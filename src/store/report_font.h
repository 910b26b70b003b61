#pragma once

#include "store/database.h"

namespace store {

// The report body's font, kept in the settings row (the last) of `Geral`.
struct ReportFont {
    QString name = QStringLiteral("Times New Roman");
    int size = 12;
};

// The font the report uses; the default while `Geral` has fewer than two rows.
ReportFont readReportFont(Database& db);

// Stores the font as the settings window does when it closes: an empty table
// first gets the general row (script "aa"), then the settings row; with one
// row the settings row is added; otherwise the last row is edited.
Status saveReportFont(Database& db, const ReportFont& font);

} // namespace store
