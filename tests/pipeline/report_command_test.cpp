// "GERAR LAUDO" as the user goes through it: the dialogs, the refusals, the
// progress window's bar, the report shown, and the messages after it.
#include "pipeline_fixture.h"

#include "document/office.h"
#include "report/progress_window.h"
#include "support/file_faults.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>

using namespace pipeline_tests;
using Answer = forms::Dialogs::Answer;

namespace {

// SetUp fills the full case into a fresh temporary folder before each test. Tests then script
// dialogs in advance: files are the save dialog's results in order, with std::nullopt for a
// cancel, and answers and choices are consumed the same way. shown records every dialog in order,
// including the entries the command callbacks below push.
class ReportCommand : public ::testing::Test {
protected:
    void SetUp() override { fillFullCase(c, dir.path()); }

    // Runs the command; the events are the report shown and chapter 11 shown.
    QString run(bool caseOpen = true, const QString& officeProgram = {}) {
        // The callbacks record what the user would see: showScientificBasis adds a "capítulo 11"
        // entry, and open adds an "open document" entry plus an event. open also checks that the
        // file already holds the closing chapter when it is opened. The return value is the saved
        // report's path, or "" when nothing was written.
        report::ReportCommand command;
        command.caseOpen = [caseOpen] { return caseOpen; };
        command.showScientificBasis = [this] {
            dialogs.shown.push_back({"chapter", "capítulo 11", {}});
        };
        command.dialogs = &dialogs;
        command.open = [this](const QString& path) {
            events << "aberto " + path;
            dialogs.shown.push_back({"open document", "aberto " + path, {}});
            // What the user sees is already the whole report.
            EXPECT_TRUE(testing_support::readDocx(path).find("19 - ENCERRAMENTO") > 0);
            return true;
        };
        report::ReportSources sources{c, {}, QString(), officeProgram, reportDay};
        return report::runReportCommand(command, sources, progress);
    }
    // Gives an empty array when the file cannot be opened, so a missing file compares unequal to
    // any content.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes recognisable earlier content, so a test can tell whether the command replaced the
    // file or left it alone.
    QString existing(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("conteúdo anterior");
        return path;
    }

    QTemporaryDir dir;
    CaseOnScreens c;
    testing_support::ScriptedDialogs dialogs;
    RecordedProgress progress;
    QStringList events;
};

} // namespace

// Without an open case, only the warning shows: no save dialog, and the progress window never
// starts.
TEST_F(ReportCommand, NoCaseOpenShowsOnlyItsMessage) {
    EXPECT_EQ(run(false), "");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].text, "Para gerar um laudo, por favor, abra uma perícia.");
    EXPECT_EQ(dialogs.shown[0].title, "Atenção");
    EXPECT_EQ(progress.starts, 0);
}

// Choice 0 opens the document, which adds the third shown entry. The last progress value is 20,
// the bar's maximum checked in the ProgressWindow test.
TEST_F(ReportCommand, WritesShowsAndClosesTheProgressWindow) {
    const QString path = dir.filePath("laudo.docx");
    dialogs.files = {path};
    dialogs.choices = {0}; // "Abrir documento"
    EXPECT_EQ(run(), path);
    // The save dialog, where the report is with its buttons, the report shown.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].kind, "save");
    EXPECT_EQ(dialogs.shown[0].text, "Microsoft Word (*.DOC *.doc *.DOCX *.docx)");
    EXPECT_EQ(dialogs.shown[1].kind, "choice");
    EXPECT_EQ(dialogs.shown[1].text, "O laudo foi gravado em:\n" + QDir::toNativeSeparators(path));
    EXPECT_EQ(dialogs.shown[1].title, "Informação"); // a success, not a warning
    EXPECT_EQ(dialogs.shown[1].initial,
              "Abrir documento|Abrir pasta|Gerar também PDF para o processo eletrônico");
    EXPECT_EQ(dialogs.shown[2].kind, "open document");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(events, QStringList{"aberto " + path});
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
    EXPECT_EQ(progress.values.back(), 20);
}

// The saved report's message offers the e-filing PDF, made beside the report
// under the same name; the report itself is not touched.
TEST_F(ReportCommand, OffersTheEFilingPdfBesideTheReport) {
    // The PDF is made with LibreOffice, so the test is skipped where no office program is found.
    // starts and finishes count 2: one progress run for the report and one for the PDF.
    if (document::office::program().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString path = dir.filePath("laudo.docx");
    dialogs.files = {path};
    dialogs.choices = {2}; // "Gerar também PDF para o processo eletrônico"
    EXPECT_EQ(run(true, document::office::program()), path);
    const QByteArray report = bytes(path);
    const QString pdf = dir.filePath("laudo.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("PDF para o processo eletrônico salvo em " +
                                                 QDir::toNativeSeparators(pdf)))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(bytes(path), report);
    EXPECT_EQ(progress.starts, 2);
    EXPECT_EQ(progress.finishes, 2);

    // Again: an existing PDF is replaced only when the user says so.
    const QByteArray first = bytes(pdf);
    dialogs.files = {path};
    // The answers go in question order: Yes to replacing the existing report, then No to replacing
    // the existing PDF, which therefore keeps its bytes.
    dialogs.answers = {Answer::Yes, Answer::No}; // replace the report, keep the PDF
    dialogs.choices = {2};
    EXPECT_EQ(run(true, document::office::program()), path);
    EXPECT_EQ(bytes(pdf), first);
}

// A chosen name without an extension gets ".docx", and the report is written under that name.
TEST_F(ReportCommand, ANameWithoutExtensionIsSavedAsDocx) {
    dialogs.files = {dir.filePath("laudo")};
    EXPECT_EQ(run(), dir.filePath("laudo.docx"));
    EXPECT_TRUE(testing_support::readDocx(dir.filePath("laudo.docx")).ok);
}

// No to replacing brings the save dialog back, and the scripted cancel ends the command. The
// existing file keeps its content and progress never starts.
TEST_F(ReportCommand, AnsweringNoAsksForAnotherNameAndCancelWritesNothing) {
    const QString path = existing("laudo.docx");
    dialogs.files = {path, std::nullopt};
    dialogs.answers = {Answer::No};
    EXPECT_EQ(run(), "");
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].kind, "save");
    EXPECT_EQ(dialogs.shown[1].kind, "question");
    EXPECT_EQ(dialogs.shown[1].text, "Já existe um arquivo com este nome.\nDeseja substituí-lo?");
    EXPECT_EQ(dialogs.shown[1].title, "Atenção");
    EXPECT_EQ(dialogs.shown[2].kind, "save");
    EXPECT_EQ(bytes(path), QByteArray("conteúdo anterior"));
    EXPECT_EQ(progress.starts, 0);
}

TEST_F(ReportCommand, AnsweringYesReplacesTheFile) {
    const QString path = existing("laudo.docx");
    dialogs.files = {path};
    dialogs.answers = {Answer::Yes};
    EXPECT_EQ(run(), path);
    EXPECT_GT(testing_support::readDocx(path).find("LAUDO MÉDICO PERICIAL"), -1);
}

// A lock file named ".~lock.<name>#" beside the report marks it as open in another program. The
// command refuses it even after Yes, before any progress, writing or opening.
TEST_F(ReportCommand, AFileOpenInAnotherProgramIsRefusedBeforeAnythingIsWritten) {
    const QString path = existing("laudo.docx");
    QFile lock(dir.filePath(".~lock.laudo.docx#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    dialogs.files = {path};
    dialogs.answers = {Answer::Yes};
    EXPECT_EQ(run(), "");
    EXPECT_EQ(dialogs.messages(), QStringList{"O arquivo " + path +
                                              " encontra-se aberto.\nNão é possível "
                                              "substituí-lo."});
    EXPECT_EQ(bytes(path), QByteArray("conteúdo anterior"));
    EXPECT_EQ(progress.starts, 0);
    EXPECT_TRUE(events.isEmpty());
}

// ReadOnlyFile makes the file unwritable for this process; where that cannot be done, the test is
// skipped instead of failing.
TEST_F(ReportCommand, AReadOnlyFileIsToldAsReadOnlyNotAsOpenElsewhere) {
    const QString path = existing("laudo.docx");
    testing_support::ReadOnlyFile readOnly(path);
    if (!readOnly.ok)
        GTEST_SKIP() << "this machine cannot make a file read-only for this process";
    dialogs.files = {path};
    dialogs.answers = {Answer::Yes};
    EXPECT_EQ(run(), "");
    EXPECT_EQ(dialogs.messages(), QStringList{"O arquivo " + path +
                                              " está protegido contra gravação. Escolha outro "
                                              "nome ou retire a proteção."});
    EXPECT_EQ(bytes(path), QByteArray("conteúdo anterior"));
    EXPECT_EQ(progress.starts, 0);
}

// The first basis document is replaced and a sixth is added, both pointing at files that do not
// exist. The expected order is the report opened first, then for each missing file chapter 11
// shown followed by its not-found message.
TEST_F(ReportCommand, MissingDocumentsAreToldAfterTheReportIsShownWithChapterEleven) {
    set(c.main(), "campo(41)", dir.filePath("um.docx"));
    set(c.main(), "campo(46)", dir.filePath("seis.docx"));
    const QString path = dir.filePath("laudo.docx");
    dialogs.files = {path};
    dialogs.choices = {0};
    EXPECT_EQ(run(), path);
    QStringList shown;
    for (const auto& s : dialogs.shown)
        if (s.kind != "save" && s.kind != "choice")
            shown << s.text;
    EXPECT_EQ(shown, (QStringList{"aberto " + path, "capítulo 11",
                                  "O arquivo " + dir.filePath("um.docx") +
                                      " não foi encontrado. Verifique o local do arquivo.",
                                  "capítulo 11",
                                  "O arquivo " + dir.filePath("seis.docx") +
                                      " não foi encontrado. Verifique o local do arquivo."}));
}

// A path inside a folder that does not exist fails before generation, with exactly one message and
// no progress.
TEST_F(ReportCommand, AFolderThatCannotBeWrittenIsToldAndNothingRuns) {
    dialogs.files = {dir.filePath("nao-existe/laudo.docx")};
    EXPECT_EQ(run(), "");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Não foi possível salvar o arquivo"));
    EXPECT_EQ(progress.starts, 0);
}

// Removing the remembered output folder makes the first suggestion start from Documents, or from
// the home folder when Documents is not a directory. The name is built as "Laudo - <field> -
// <day>.docx". Characters that cannot be in a file name are replaced with '-', so "Joana D'Arc:
// Souza/Lima?" becomes "Joana D'Arc- Souza-Lima-". The second run suggests the folder the first
// report went into.
TEST_F(ReportCommand, TheSaveDialogSuggestsTheNameInTheRememberedFolder) {
    QSettings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO")).remove("output/folder");
    set(c.main(), "campo(1)", "Joana D'Arc: Souza/Lima?");
    dialogs.files = {dir.filePath("primeiro.docx"), std::nullopt};
    EXPECT_EQ(run(), dir.filePath("primeiro.docx"));
    EXPECT_EQ(run(), ""); // the second run is cancelled in its dialog
    std::vector<QString> suggested;
    for (const auto& s : dialogs.shown)
        if (s.kind == "save")
            suggested.push_back(s.initial);
    ASSERT_EQ(suggested.size(), 2u);
    // First the user's Documents folder; characters no file name holds are replaced.
    const QString name = "Laudo - Joana D'Arc- Souza-Lima- - 05-03-2026.docx";
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    EXPECT_EQ(suggested[0], QDir(documents).filePath(name));
    // Then the folder the report went into.
    EXPECT_EQ(suggested[1], QDir(dir.path()).filePath(name));
}

// open always fails here. On the first run, "Abrir pasta" passes the report's own path to
// openFolder and shows no message. The second run replaces the file after the scripted Yes,
// chooses "Abrir documento", and then tells the user that no program could open it, with the path
// in native separators.
TEST_F(ReportCommand, OpenFolderAndAWordProcessorMissingAreToldPlainly) {
    const QString path = dir.filePath("laudo.docx");
    QStringList folders;
    report::ReportCommand command;
    command.dialogs = &dialogs;
    command.open = [](const QString&) { return false; }; // no program for .docx
    command.openFolder = [&](const QString& p) {
        folders << p;
        return true;
    };
    report::ReportSources sources{c, {}, QString(), QString(), reportDay};
    dialogs.files = {path, path};
    dialogs.answers = {Answer::Yes};
    dialogs.choices = {1, 0}; // "Abrir pasta", then "Abrir documento" on the second run
    EXPECT_EQ(report::runReportCommand(command, sources, progress), path);
    EXPECT_EQ(folders, QStringList{path});
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(report::runReportCommand(command, sources, progress), path);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"O arquivo " + QDir::toNativeSeparators(path) +
                          " foi gravado, mas nenhum programa deste computador abre documentos "
                          "do Word. Instale um editor de textos (por exemplo, o LibreOffice "
                          "Writer) para abri-lo."});
}

// A review that returns false ends the command before any dialog is shown.
TEST_F(ReportCommand, DecliningTheReviewStopsBeforeTheSaveDialog) {
    report::ReportCommand command;
    command.dialogs = &dialogs;
    int reviews = 0;
    command.review = [&] {
        ++reviews;
        return false;
    };
    report::ReportSources sources{c, {}, QString(), QString(), reportDay};
    EXPECT_EQ(report::runReportCommand(command, sources, progress), "");
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

// setValue(5) after 8 leaves the bar at 8, since it never goes back. A screenshot is saved only
// when ZV_SCREENSHOTS names a folder.
TEST(ProgressWindow, IsTheFixedGeneratingWindowWithABarToTwenty) {
    report::ProgressWindow w;
    EXPECT_EQ(w.objectName(), "PROGRESSO");
    EXPECT_EQ(w.windowTitle(), "GERANDO LAUDO");
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.bar()->objectName(), "PROBAR");
    EXPECT_EQ(w.bar()->minimum(), 0);
    EXPECT_EQ(w.bar()->maximum(), 20);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    w.start();
    EXPECT_TRUE(w.isVisible());
    w.setValue(8);
    w.setValue(5); // never back
    EXPECT_EQ(w.bar()->value(), 8);
    if (const QString out = qEnvironmentVariable("ZV_SCREENSHOTS"); !out.isEmpty())
        w.grab().save(out + "/progresso.png");
    w.finish();
    EXPECT_FALSE(w.isVisible());
}

// The entry point the main window calls: its own Forms through functions, the
// progress window over it.
TEST(ReportFromWindow, WritesThroughTheWindowsFormsWithTheProgressWindow) {
    // CaseFormsFrom reads each form through a function. schedulingReads proves the scheduling form
    // is actually read that way. After the call returns, no visible window named "PROGRESSO" may
    // remain. The final check expects the company typed into the agenda's Combo8, upper-cased, on
    // the report's line for the defendant company.
    QTemporaryDir dir;
    CaseOnScreens c;
    fillFullCase(c, dir.path());
    int schedulingReads = 0;
    report::CaseFormsFrom forms{[&]() -> const forms::Form& { return c.main(); },
                                [&]() -> const forms::Form& {
                                    ++schedulingReads;
                                    return c.agenda();
                                },
                                [&](const QString& name) { return c.freeTexts.value(name); },
                                c.examinations()};
    testing_support::ScriptedDialogs dialogs;
    dialogs.files = {dir.filePath("laudo.docx")};
    report::ReportCommand command;
    command.caseOpen = [] { return true; };
    QString opened;
    dialogs.choices = {0};
    command.open = [&](const QString& path) {
        opened = path;
        // Still up while the report is being shown.
        EXPECT_FALSE(QApplication::topLevelWidgets().isEmpty());
        return true;
    };
    report::ReportSources sources{forms, {}, QString(), QString(), reportDay};
    QWidget owner;
    EXPECT_EQ(report::generateReportWithProgress(command, sources, &owner),
              dir.filePath("laudo.docx"));
    EXPECT_EQ(opened, dir.filePath("laudo.docx"));
    EXPECT_GT(schedulingReads, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "PROGRESSO" && w->isVisible());
    EXPECT_GT(testing_support::readDocx(opened).find("Reclamada:      METALÚRGICA ALFA LTDA."), -1);
}
