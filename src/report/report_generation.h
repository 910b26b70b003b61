#pragma once

#include "document/document_viewer.h"
#include "document/save_location.h"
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
    // The case's stored photos (storedPhotoSource); null: photo rows use their paths.
    document::PhotoSource* photos = nullptr;
};

// The report font kept in `Geral`; Times New Roman 12 without a database.
ReportFontChoice reportFontOf(store::Database* db);

struct GeneratedReport {
    document::Outcome saved;            // how saving under the path ended
    std::vector<ImportProblem> imports; // documents that could not be copied in
    std::vector<document::MissingPhoto> missingPhotos; // photo rows left out: nothing to read
};

// Writes the report of the case into `path`: the five writing passes over
// one document kept in memory, then one save that replaces the file only
// with a complete new one.
GeneratedReport generateReportFile(const QString& path, ReportSources& sources, Progress& progress);

// The photo rows the report would leave out because their picture is
// neither stored with the case nor at their path: a run that writes nothing.
std::vector<document::MissingPhoto> missingPhotos(ReportSources& sources);

// The "GERAR LAUDO" command of the main window.
struct ReportCommand {
    std::function<bool()> caseOpen;            // the chapter selector is shown
    std::function<void()> showScientificBasis; // the main window shows chapter 11
    // Runs before the save dialog (the unanswered questions offered for
    // review); false ends the command there.
    std::function<bool()> review;
    forms::Dialogs* dialogs = nullptr; // null: the process-wide instance
    document::DocumentOpener open = document::openInWordProcessor;
    document::DocumentOpener openFolder = document::openContainingFolder;
};

// Asks for the file (filter "Microsoft Word|*.DOC;*.DOCX"; starting in the
// remembered folder with "Laudo - <claimant> - <dd-mm-aaaa>.docx"), confirms
// replacing an existing one (No asks again), refuses a file open in
// another program before anything is written, writes the report with the
// progress window (after asking, for each photo that cannot be found,
// whether to go on without it: "Não" by default ends the command), tells where it is (with "Abrir documento" and "Abrir
// pasta") and then tells which documents could not be copied in, showing
// chapter 11 for those of that chapter.
// Returns the path written, or "" when nothing was.
QString runReportCommand(const ReportCommand& command, ReportSources& sources, Progress& progress);

// The messages of the command, as shown.
inline const QString noCaseOpenMessage =
    QStringLiteral("Para gerar um laudo, por favor, abra uma perícia.");
inline const QString& replaceQuestion = document::replaceFileQuestion;
inline const QString eFilingPdfButton =
    QStringLiteral("Gerar também PDF para o processo eletrônico");

// The name the save dialog suggests: "Laudo - <claimant> - <dd-mm-aaaa>.docx".
QString suggestedReportName(const QString& claimant, QDate day);

} // namespace report
