#pragma once

#include "document/document_writer.h"
#include "document/photo_source.h"
#include "report/case_forms.h"
#include "report/report_progress.h"

#include <QDate>
#include <QString>

#include <vector>

namespace report {

// A document that could not be copied into the report. `field` is 1..6 for
// the six documents of chapter 11, 7 for the one of "OUTRAS DOENÇAS".
struct ImportProblem {
    int field = 0;
    QString path;
    QString message; // what the user is told, after the report is shown
};

// The report font: the body's name and size.
struct ReportFontChoice {
    QString name = QStringLiteral("Times New Roman");
    double size = 12;
};

// Everything one generation writes with and reads from.
struct ReportRun {
    document::DocumentWriter& writer;
    CaseForms& forms;
    Progress& progress;
    ReportFontChoice font;
    QDate today = QDate::currentDate();
    QString programFolder; // where the figures of the examination sections stand
    std::vector<ImportProblem> imports;
    document::PhotoSource* photos = nullptr; // the case's stored photos; null: paths only
};

} // namespace report
