// Every editing window of the case is stored as the user works, through a
// real encrypted file read back by a second connection; edits not yet stored
// are journalled, and after a crash the next start offers them back.
#include "hub_fixture.h"

#include "app/autosave.h"
#include "app/case_schema.h"
#include "app/case_status_widget.h"
#include "app/edit_journal.h"
#include "app/edit_recovery.h"
#include "app/termination_signals.h"
#include "exams/exam_registry.h"
#include "exams/exam_window.h"
#include "forms/form_view.h"
#include "forms/qt_dialogs.h"
#include "scheduling/scheduling_window.h"
#include "utilities/free_text_editor_window.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

const QString ana = QStringLiteral("Ana Lima");
const QString password = testing_support::testPassword;
constexpr int patience = 60000; // a loaded machine; the wait ends as soon as it holds
constexpr int oneHour = 3600 * 1000;

bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, patience);
}

// The main window and its hub over a real encrypted file with one case open,
// and a second connection to the same file to read back what reached it.
struct SavingFixture : ::testing::Test {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    app::Session session;
    std::unique_ptr<app::MainWindow> window;
    std::unique_ptr<app::Hub> hub;
    std::unique_ptr<store::Database> reader;

    void SetUp() override {
        ASSERT_TRUE(tmp.db);
        ASSERT_TRUE(store::createCase(*tmp.db, ana));
        session.databaseFolder = tmp.folder();
        session.databasePassword = password;
        session.database = std::move(tmp.db);
        start();
        openReader();
    }
    void openReader() {
        auto opened = store::Database::open(tmp.path(), password, app::caseSchema(),
                                            store::Database::OpenMode::ReadOnly);
        ASSERT_TRUE(opened);
        reader = std::move(*opened);
    }
    void TearDown() override {
        hub.reset();
        window.reset();
    }
    void start() {
        window = std::make_unique<app::MainWindow>(session);
        hub = std::make_unique<app::Hub>(*window, session);
        window->show();
        ASSERT_TRUE(window->openCase(ana));
    }
    QString journal() const { return app::EditJournal::pathFor(tmp.path()); }

    // What the second connection reads; "<sem linha>" when the row is missing.
    QString read(const char* table, const char* column) {
        auto row = reader->seek(table, ana);
        if (!row || !row->has_value())
            return QStringLiteral("<sem linha>");
        return (**row).value(column).text();
    }

    // The windows the user edits, up.
    exams::ExamWindow* shoulders() {
        window->form().setChecked("Check4(1)", true);
        window->form().click("Command42");
        return hub->examWindows().window("OMBROS");
    }
    scheduling::SchedulingWindow* scheduling() {
        window->hooks().scheduling();
        return hub->scheduling().window();
    }
    void typeInto(QWidget* field, const QString& text) {
        ASSERT_TRUE(field);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    void typeMain(const QString& text) {
        typeInto(window->view().widget<QLineEdit>("campo(8)"), text);
    }
    void typeShoulders(exams::ExamWindow* w, const QString& text) {
        ASSERT_TRUE(w);
        typeInto(w->view().widget<QPlainTextEdit>("Text1(1)"), text);
    }
    void typeScheduling(scheduling::SchedulingWindow* w, const QString& text) {
        ASSERT_TRUE(w);
        typeInto(w->view().widget<QLineEdit>("Text1(0)"), text);
    }
};

const QString shouldersCaption() {
    return exams::moduleNamed("OMBROS")->windowCaption;
}

} // namespace

// Each window's edits reach the file on their own, shortly after the typing
// stops, while the window stays up.
TEST_F(SavingFixture, EachWindowIsStoredShortlyAfterItsLastEdit) {
    exams::ExamWindow* exam = shoulders();
    scheduling::SchedulingWindow* agenda = scheduling();
    const struct {
        const char* screen;
        std::function<void()> type;
        const char* table;
        const char* column;
        QString typed;
    } edits[] = {
        {"main", [&] { typeMain("Dr. Perito"); }, "Trabalhadores", "perito", "Dr. Perito"},
        {"shoulders", [&] { typeShoulders(exam, "ombro tenso"); }, "cap8", "lesaoombro",
         "ombro tenso"},
        {"scheduling", [&] { typeScheduling(agenda, "0001234-56"); }, "Agenda", "processo",
         "0001234-56"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.screen);
        e.type();
        // Not at the keystroke: the store waits for the typing to stop.
        EXPECT_NE(read(e.table, e.column), e.typed);
        EXPECT_TRUE(eventually([&] { return read(e.table, e.column) == e.typed; }))
            << qPrintable(read(e.table, e.column));
    }
    EXPECT_TRUE(exam->isVisible());
    EXPECT_TRUE(agenda->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join('|'));
}

// The free-text editor, a modal window over the main one, stores its text too.
TEST_F(SavingFixture, TheFreeTextEditorIsStoredWhileItIsUp) {
    bool stored = false;
    QTimer::singleShot(0, [&] {
        utilities::FreeTextEditorWindow* editor = window->freeTextEditor();
        ASSERT_TRUE(editor);
        typeInto(editor->field(utilities::FreeText::Complaints), "dor lombar");
        stored = eventually([&] { return read("Trabalhadores", "queixas").contains("dor lombar"); });
        editor->close();
    });
    window->form().click("Command51");
    EXPECT_TRUE(stored) << qPrintable(read("Trabalhadores", "queixas"));
}

// The status bar speaks for every window: the marker stays while the
// examination window holds edits, though the main record has none.
TEST_F(SavingFixture, TheMarkerShowsWhileAnExaminationWindowHoldsEdits) {
    app::CaseStatusWidget& status = window->caseStatus();
    exams::ExamWindow* exam = shoulders(); // ticking the region is an edit of its own
    window->autosave();
    ASSERT_FALSE(window->form().isModified());
    EXPECT_FALSE(status.markerShown());
    typeShoulders(exam, "ombro tenso");
    EXPECT_TRUE(status.markerShown());
    EXPECT_TRUE(eventually([&] { return !status.markerShown(); }));
    EXPECT_EQ(read("cap8", "lesaoombro"), "ombro tenso");
    EXPECT_TRUE(QRegularExpression("^Salvo às \\d\\d:\\d\\d$").match(status.savedText()).hasMatch())
        << qPrintable(status.savedText());
}

// A window that loses the focus is stored at once, without waiting.
TEST_F(SavingFixture, AWindowLosingTheFocusIsStoredAtOnce) {
    window->saving().setStoreDelay(oneHour);
    exams::ExamWindow* exam = shoulders();
    typeShoulders(exam, "ombro tenso");
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(exam, &deactivate);
    EXPECT_TRUE(eventually([&] { return read("cap8", "lesaoombro") == "ombro tenso"; }));
    EXPECT_FALSE(exam->form().isModified());
}

// A failed store names its screen, once; the edits stay on the screen and
// the status bar does not claim that all was stored.
TEST_F(SavingFixture, AFailedStoreNamesTheScreenOnce) {
    ASSERT_TRUE(session.database->remove("cap8", ana));
    exams::ExamWindow* exam = shoulders();
    typeShoulders(exam, "ombro tenso");
    ASSERT_TRUE(eventually([&] { return !dialogs.messages().isEmpty(); }));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Não foi possível gravar os dados da tela %1.\n"
                                         "A perícia \"Ana Lima\" não foi encontrada.")
                              .arg(shouldersCaption())});
    EXPECT_TRUE(QRegularExpression("^Falha ao salvar às \\d\\d:\\d\\d$")
                    .match(window->caseStatus().savedText())
                    .hasMatch())
        << qPrintable(window->caseStatus().savedText());
    EXPECT_TRUE(window->caseStatus().markerShown());
    // Tried again quietly.
    EXPECT_FALSE(window->saving().store("OMBROS"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(exam->form().text("Text1(1)"), "ombro tenso");
}

// The journal holds what is not stored yet, encrypted, and goes with a clean close.
TEST_F(SavingFixture, TheJournalIsEncryptedAndGoesWithACleanClose) {
    window->saving().setStoreDelay(oneHour);
    typeMain("Dr. Sigiloso");
    ASSERT_TRUE(eventually([&] {
        return !app::EditJournal::read(tmp.path(), password).entries.empty();
    }));
    QFile file(journal());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("Sigiloso"));
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    file.close();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(read("Trabalhadores", "perito"), "Dr. Sigiloso");
}

namespace {

// The files as a killed program leaves them.
struct Snapshot {
    QMap<QString, QByteArray> files;
    static Snapshot of(const QStringList& paths) {
        Snapshot s;
        for (const QString& p : paths) {
            QFile f(p);
            if (f.open(QIODevice::ReadOnly))
                s.files[p] = f.readAll();
        }
        return s;
    }
    void putBack() const {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(it.key());
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(it.value());
        }
    }
};

// Keeps windows from learning that they lost the focus, as when the program
// dies before the store a focus change asks for has run.
struct NoDeactivation : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowDeactivate;
    }
};

struct CrashFixture : SavingFixture {
    // Edits in the main, an examination and the scheduling window, none
    // stored yet; the program is killed once the journal holds them all.
    void editEverywhereAndCrash() {
        window->saving().setStoreDelay(oneHour);
        NoDeactivation noDeactivation;
        qApp->installEventFilter(&noDeactivation);
        exams::ExamWindow* exam = shoulders();
        scheduling::SchedulingWindow* agenda = scheduling();
        typeMain("Dr. Perito");
        typeShoulders(exam, "ombro tenso");
        typeScheduling(agenda, "0001234-56");
        ASSERT_TRUE(eventually([&] {
            QStringList screens;
            for (const app::JournalEntry& e :
                 app::EditJournal::read(tmp.path(), password).entries)
                screens << e.screen;
            screens.sort();
            return screens == QStringList{"AGENDA1", "OMBROS", "PRINCIPAL"};
        }));
        const Snapshot killed = Snapshot::of({tmp.path(), journal()});
        reader.reset();
        hub.reset();
        window.reset();
        session.database.reset();
        QFile::remove(tmp.path() + "-journal");
        killed.putBack();
        auto opened = store::Database::open(tmp.path(), password, app::caseSchema());
        ASSERT_TRUE(opened);
        session.database = std::move(*opened);
        openReader();
        // The file itself never got the edits.
        ASSERT_EQ(read("Trabalhadores", "perito"), "");
        ASSERT_EQ(read("cap8", "lesaoombro"), "");
        ASSERT_EQ(read("Agenda", "processo"), "");
    }
    QString question() const {
        return QStringLiteral("Foram recuperadas alterações não salvas de Ana Lima: "
                              "TELA PRINCIPAL, AGENDAMENTO, %1.")
            .arg(shouldersCaption());
    }
};

} // namespace

TEST_F(CrashFixture, KeepingRecoveredEditsRestoresEveryOne) {
    editEverywhereAndCrash();
    dialogs.choices = {0};
    EXPECT_EQ(app::recoverEdits(*session.database, password, dialogs), ana);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "choice");
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(question())) << qPrintable(dialogs.shown[0].text);
    EXPECT_EQ(dialogs.shown[0].initial, "Manter|Descartar");
    EXPECT_EQ(read("Trabalhadores", "perito"), "Dr. Perito");
    EXPECT_EQ(read("cap8", "lesaoombro"), "ombro tenso");
    EXPECT_EQ(read("Agenda", "processo"), "0001234-56");
    EXPECT_FALSE(QFile::exists(journal()));
    // The case opens as usual, with what was kept.
    start();
    EXPECT_EQ(window->form().text("campo(8)"), "Dr. Perito");
    EXPECT_FALSE(window->caseStatus().markerShown());
}

TEST_F(CrashFixture, DiscardingRecoveredEditsLeavesTheStoredState) {
    editEverywhereAndCrash();
    dialogs.choices = {1};
    EXPECT_EQ(app::recoverEdits(*session.database, password, dialogs), "");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(read("Trabalhadores", "perito"), "");
    EXPECT_EQ(read("cap8", "lesaoombro"), "");
    EXPECT_EQ(read("Agenda", "processo"), "");
    EXPECT_FALSE(QFile::exists(journal()));
    // Nothing is asked at the next start.
    EXPECT_EQ(app::recoverEdits(*session.database, password, dialogs), "");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Closing the question without an answer applies nothing and destroys nothing.
TEST_F(CrashFixture, NoAnswerAppliesNothingAndKeepsTheJournalAside) {
    editEverywhereAndCrash();
    EXPECT_EQ(app::recoverEdits(*session.database, password, dialogs), "");
    EXPECT_EQ(read("Trabalhadores", "perito"), "");
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(QDir(tmp.folder()).entryList({"revadiru.mdb.pending-posto-de-lado-*"}).size(), 1);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().back().contains("posto de lado"));
}

// The recovery question as the user sees it.
TEST_F(CrashFixture, TheRecoveryQuestionOnScreen) {
    editEverywhereAndCrash();
    forms::QtDialogs real;
    QString buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons())
            buttons += b->text() + '|';
        const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
        QDir().mkpath(folder);
        box->grab().save(QDir(folder).filePath("recovery_question.png"));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Manter")
                b->click();
    });
    EXPECT_EQ(app::recoverEdits(*session.database, password, real), ana);
    EXPECT_EQ(buttons, "Manter|Descartar|Fechar|");
    EXPECT_EQ(read("Agenda", "processo"), "0001234-56");
}

// A journal that is not this database's, or cannot be read, is set aside,
// told, and never applied.
TEST_F(SavingFixture, AForeignOrDamagedJournalIsSetAside) {
    testing_support::TempDatabase other;
    ASSERT_TRUE(other.db);
    ASSERT_TRUE(store::createCase(*other.db, ana));
    const app::JournalEntry entry{
        "PRINCIPAL", "TELA PRINCIPAL", ana, "Trabalhadores", {{"perito", "Dr. Estranho"}}};
    const auto journalOf = [&](const QString& databasePath, const QString& key) {
        app::EditJournal j(databasePath, key);
        EXPECT_TRUE(j.write({entry}));
        QFile f(app::EditJournal::pathFor(databasePath));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const struct {
        const char* label;
        QByteArray bytes;
        const char* told;
    } journals[] = {
        {"another database's", journalOf(other.path(), password), "não pertence a este banco"},
        {"another password", journalOf(tmp.path() + ".outro", "outra-senha"), "danificado"},
        {"damaged", QByteArray("isto não é um banco de dados").repeated(100), "danificado"},
    };
    window.reset(); // the next start
    hub.reset();
    for (const auto& j : journals) {
        SCOPED_TRACE(j.label);
        {
            QFile f(journal());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(j.bytes);
        }
        dialogs.shown.clear();
        EXPECT_EQ(app::recoverEdits(*session.database, password, dialogs), "");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(j.told)) << qPrintable(dialogs.messages()[0]);
        EXPECT_TRUE(dialogs.messages()[0].contains("posto de lado"));
        EXPECT_FALSE(QFile::exists(journal()));
        const QStringList aside =
            QDir(tmp.folder()).entryList({"revadiru.mdb.pending-posto-de-lado-*"});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(QDir(tmp.folder()).filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), j.bytes); // untouched
        kept.close();
        kept.remove();
        EXPECT_EQ(read("Trabalhadores", "perito"), "");
    }
}

// SIGTERM (a logout, a shutdown) stores every open window as closing does.
TEST_F(SavingFixture, SigtermStoresEveryWindow) {
    window->saving().setStoreDelay(oneHour);
    app::TerminationSignals termination;
    bool ended = false;
    QObject::connect(&termination, &app::TerminationSignals::terminationRequested, [&] {
        window->storeForExit();
        ended = true;
    });
    exams::ExamWindow* exam = shoulders();
    scheduling::SchedulingWindow* agenda = scheduling();
    typeMain("Dr. Perito");
    typeShoulders(exam, "ombro tenso");
    typeScheduling(agenda, "0001234-56");
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(eventually([&] { return ended; }));
    EXPECT_EQ(read("Trabalhadores", "perito"), "Dr. Perito");
    EXPECT_EQ(read("cap8", "lesaoombro"), "ombro tenso");
    EXPECT_EQ(read("Agenda", "processo"), "0001234-56");
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
