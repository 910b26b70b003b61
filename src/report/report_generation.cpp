/*
 * Turns the case's forms into a saved Word report and runs the "GERAR LAUDO" command around it.
 * Dry runs of writeReport into an InsertionSurvey find the photos that cannot be read. When an
 * office program is set, they also find the documents to convert in advance. The real run writes
 * into a DocxWriter that is saved once. runReportCommand orders the steps: open case, review,
 * missing photos, file choice, target check, generation with progress, then the saved notice and
 * the import problems.
 */
#include "report/report_generation.h"

#include "document/court_pdf.h"

#include "document/docx_writer.h"
#include "document/insertion_survey.h"
#include "document/save_file.h"
#include "forms/control.h"
#include "report/report_passes.h"
#include "store/report_font.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace report {

namespace {

// Whether the file can be written at all, told before any work is done.
document::Outcome checkTarget(const QString& path) {
    const QFileInfo info(path);
    // A path held by another program, or one that exists but is not a regular file (a folder,
    // say), is reported as open elsewhere.
    if (document::openInAnotherProgram(path) || (info.exists() && !info.isFile()))
        return document::openElsewhereOutcome(path);
    if (info.exists() && !info.isWritable())
        return document::readOnlyOutcome(path);
    // The containing folder must exist and be writable even when the file itself does not exist
    // yet, since the save creates it there.
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return document::Outcome::failure(
            document::Outcome::Code::Failed,
            QStringLiteral("Não foi possível salvar o arquivo %1.\nA pasta "
                           "não existe ou não permite gravação.")
                .arg(QDir::toNativeSeparators(path)));
    return document::Outcome::success();
}

// The documents the report will copy in, learnt from a run of the passes
// that writes nothing, so that those LibreOffice must convert are converted
// in one run instead of one run each.
QStringList documentsToInsert(ReportSources& sources) {
    document::InsertionSurvey survey;
    NoProgress none;
    // The survey takes the writer's place, so the passes run in full but only record which
    // documents they would copy in.
    ReportRun dryRun{survey,        sources.forms,         none, sources.font,
                     sources.today, sources.programFolder, {}};
    writeReport(dryRun);
    return survey.documents();
}

} // namespace

std::vector<document::MissingPhoto> missingPhotos(ReportSources& sources) {
    document::PhotoSource pathsOnly;
    document::InsertionSurvey survey;
    NoProgress none;
    ReportRun dryRun{survey,        sources.forms,         none, sources.font,
                     sources.today, sources.programFolder, {}};
    // Without stored photos, a local PhotoSource is used that only looks at each row's path.
    document::PhotoSource& photos = sources.photos ? *sources.photos : pathsOnly;
    // The first takeMissing empties the source's list, so the list taken after the run holds only
    // what this run found.
    photos.takeMissing();
    dryRun.photos = &photos;
    writeReport(dryRun);
    return photos.takeMissing();
}

QString suggestedReportName(const QString& claimant, QDate day) {
    // The claimant is trimmed and the day is written as dd-MM-yyyy. fileNameSafe is then applied
    // to the whole name, extension included.
    return document::fileNameSafe(
        QStringLiteral("Laudo - %1 - %2.docx").arg(claimant.trimmed(), day.toString("dd-MM-yyyy")));
}

ReportFontChoice reportFontOf(store::Database* db) {
    ReportFontChoice choice;
    // The defaults of ReportFontChoice stay when there is no database, and also for an empty
    // stored name or a size of zero or less.
    if (!db)
        return choice;
    const store::ReportFont font = store::readReportFont(*db);
    if (!font.name.isEmpty())
        choice.name = font.name;
    if (font.size > 0)
        choice.size = font.size;
    return choice;
}

GeneratedReport generateReportFile(const QString& path, ReportSources& sources,
                                   Progress& progress) {
    document::DocxWriter writer(sources.officeProgram);
    // The survey run and the advance conversion happen only when an office program is set; without
    // one, writing starts at once.
    if (!sources.officeProgram.isEmpty())
        writer.prepareInsertions(documentsToInsert(sources));
    document::PhotoSource pathsOnly;
    document::PhotoSource& photos = sources.photos ? *sources.photos : pathsOnly;
    // The list is emptied before the real run, so result.missingPhotos holds this run's rows only.
    photos.takeMissing();
    ReportRun run{writer,        sources.forms,         progress, sources.font,
                  sources.today, sources.programFolder, {},       &photos};
    writeReport(run);
    // Told in field order: chapter 11's six documents, then "OUTRAS DOENÇAS".
    std::stable_sort(
        run.imports.begin(), run.imports.end(),
        [](const ImportProblem& a, const ImportProblem& b) { return a.field < b.field; });
    GeneratedReport result{writer.saveAs(path), std::move(run.imports), {}};
    result.missingPhotos = photos.takeMissing();
    // Only a successful save fills the bar to Progress::maximum.
    if (result.saved)
        progress.setValue(Progress::maximum);
    return result;
}

QString runReportCommand(const ReportCommand& command, ReportSources& sources, Progress& progress) {
    forms::Dialogs& dialogs = command.dialogs ? *command.dialogs : forms::Dialogs::instance();
    // An unset caseOpen or review hook is skipped, not treated as a refusal.
    if (command.caseOpen && !command.caseOpen()) {
        dialogs.message(noCaseOpenMessage);
        return {};
    }
    if (command.review && !command.review())
        return {};
    // Each missing photo gets its own question. Any answer other than Yes ends the command before
    // the save dialog, with nothing written.
    for (const document::MissingPhoto& photo : missingPhotos(sources))
        if (dialogs.question(document::missingPhotoQuestion(photo), QStringLiteral("Atenção"), false,
                             forms::Dialogs::Answer::No) != forms::Dialogs::Answer::Yes)
            return {};
    const auto chosen = document::chooseWordDocumentPath(
        dialogs, QStringLiteral("Salvar laudo"), forms::dialogFilter(forms::wordFilter),
        suggestedReportName(sources.forms.principal().text(QStringLiteral("campo(1)")),
                            sources.today));
    if (!chosen)
        return {};
    const QString path = *chosen;
    // The target is checked before the progress window starts, so a file open elsewhere is refused
    // before any pass runs.
    if (const document::Outcome target = checkTarget(path); !target) {
        dialogs.message(target.message());
        return {};
    }

    progress.start();
    GeneratedReport report = generateReportFile(path, sources, progress);
    // The window is hidden before any message in both branches.
    if (!report.saved) {
        progress.finish();
        dialogs.message(report.saved.message());
        return {};
    }
    progress.finish();
    // The e-filing PDF goes beside the report, under the same name.
    const document::FurtherAction courtPdf{
        eFilingPdfButton, [&] {
            // The PDF takes the report's folder and complete base name: "dir/Laudo.docx" gives
            // "dir/Laudo.pdf".
            const QString pdf =
                QFileInfo(path).path() + "/" + QFileInfo(path).completeBaseName() + ".pdf";
            // An existing PDF is replaced only after an explicit Yes. Any other answer leaves it
            // and makes nothing.
            if (QFileInfo::exists(pdf) &&
                dialogs.question(document::replaceFileQuestion, QStringLiteral("Atenção"), false,
                                 forms::Dialogs::Answer::No) != forms::Dialogs::Answer::Yes)
                return;
            progress.start();
            const document::CourtPdf made =
                document::saveCourtPdf(sources.officeProgram, path, pdf,
                                       qint64(document::courtPdfLimitMegabytes() * 1024 * 1024));
            progress.finish();
            dialogs.message(made.message);
        }};
    document::tellDocumentSaved(dialogs,
                                "O laudo foi gravado em:\n" + QDir::toNativeSeparators(path), path,
                                command.open, command.openFolder, courtPdf);
    for (const ImportProblem& problem : report.imports) {
        // Problems of fields up to 6 also bring up chapter 11 before their message. Every
        // problem's message is shown in the field order sorted above.
        if (problem.field <= 6 && command.showScientificBasis)
            command.showScientificBasis();
        dialogs.message(problem.message);
    }
    return path;
}

} // namespace report
