#pragma once

#include "document/document_viewer.h"
#include "forms/dialogs.h"
#include "report/report_run.h"
#include "store/database.h"

#include <functional>

namespace report {

// Where a report's content comes from and how it is written.
struct ReportSources {
    CaseForms& forms;
    ReportFontChoice font;
    QString programFolder; // the figures of the examination sections
    QString officeProgram; // LibreOffice for .doc files and the page count; empty: none
    QDate today = QDate::currentDate();
};

// The report font kept in `Geral`; Times New Roman 12 without a database.
ReportFontChoice reportFontOf(store::Database* db);

struct GeneratedReport {
    document::Outcome saved;            // how saving under the path ended
    std::vector<ImportProblem> imports; // documents that could not be copied in
};

// Writes the report of the case into `path`: the five writing passes over
// one document kept in memory, then one save that replaces the file only
// with a complete new one.
GeneratedReport generateReportFile(const QString& path, ReportSources& sources, Progress& progress);

// The "GERAR LAUDO" command of the main window.
struct ReportCommand {
    std::function<bool()> caseOpen;            // the chapter selector is shown
    std::function<void()> showScientificBasis; // the main window shows chapter 11
    forms::Dialogs* dialogs = nullptr;         // null: the process-wide instance
    document::DocumentOpener open = document::openInWordProcessor;
};

// Asks for the file (filter "Microsoft Word|*.DOC;*.DOCX"), confirms
// replacing an existing one (No asks again), refuses a file open in
// another program before anything is written, writes the report with the
// progress window, shows it to the user and then tells which documents
// could not be copied in, showing chapter 11 for those of that chapter.
// Returns the path written, or "" when nothing was.
QString runReportCommand(const ReportCommand& command, ReportSources& sources, Progress& progress);

// The messages of the command, as shown.
inline const QString noCaseOpenMessage =
    QStringLiteral("Para gerar um laudo, por favor, abra uma perícia.");
inline const QString replaceQuestion =
    QStringLiteral("Já existe um arquivo com este nome.\nDeseja substituí-lo?");

} // namespace report
