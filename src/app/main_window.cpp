/*
 * Runs the main window of one case. It builds a form from the principal screen, a view that lays
 * out its pages under a row of top buttons, and menus for saving, the database's safety actions
 * and the open case. Opening a case loads its main record into the form under a loading guard.
 * Later edits are reported to an Autosave, which stores the main record and each registered
 * dependent screen, and keeps an edit journal when the database is writable and has a password.
 * Actions the hub serves run through hooks that show a not-available message when unset. Leaving a
 * case or closing the window writes the journal, commits pending edits, closes dependent screens
 * and then stores the main record.
 */
#include "app/main_window.h"

#include "app/autosave.h"
#include "app/case_name.h"
#include "app/case_record.h"
#include "app/case_status_widget.h"
#include "app/chapters/chapters.h"
#include "app/chapters/question_pages_view.h"
#include "app/database_actions.h"
#include "app/edit_journal.h"
#include "app/principal_screen.h"
#include "app/read_only_view.h"
#include "app/recent_cases_view.h"
#include "app/rename_case_dialogs.h"
#include "document/document_viewer.h"
#include "forms/dialogs.h"
#include "forms/form_view.h"
#include "forms/placed_window.h"
#include "forms/record.h"
#include "store/case_tables.h"
#include "store/expert_profile.h"
#include "utilities/exam_script_window.h"
#include "utilities/free_text_editor_window.h"
#include "utilities/help_window.h"
#include "utilities/register_window.h"
#include "utilities/settings_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

const QString MainWindow::notAvailableMessage =
    QStringLiteral("Esta função ainda não está disponível nesta versão do programa.");

namespace {

// The %1 is filled with the cleaned case name that collided with an existing key.
const QString duplicateNameMessage = QStringLiteral(
    "Já existe um laudo para o(a) reclamante %1.\nFavor escolher um nome diferente.");
const QString noDatabaseMessage = QStringLiteral(
    "Nenhum banco de dados está aberto. Feche o programa e abra-o novamente para localizar o "
    "arquivo revadiru.mdb.");

// The first placeholder takes the case key, the second the store's own reason.
QString mainRecordFailure(const QString& key, const QString& reason) {
    return QStringLiteral("Não foi possível gravar a perícia de %1.\n%2").arg(key, reason);
}

// The top buttons, in the order they stand.
struct TopButton {
    const char* name;
    const char* caption;
};
// connectButtons finds each button by these object names, so a name changed here must change there
// as well.
const TopButton topButtons[] = {{"Command3", "NOVA PERÍCIA"},  {"Command1", "LISTA DE PERÍCIAS"},
                                {"Command222", "GERAR LAUDO"}, {"cmdRevisar", "REVISAR"},
                                {"Command25", "ROTEIRO"},      {"Command24", "AJUDA"},
                                {"Command54", "CONFIGURAÇÕES"}};

// Chapter 11's viewers and the fields whose document they open.
const std::pair<const char*, const char*> viewers[] = {
    {"Command13", "campo(41)"}, {"Command14", "campo(42)"}, {"Command15", "campo(43)"},
    {"Command16", "campo(44)"}, {"Command18", "campo(45)"}, {"Command20", "campo(46)"}};

} // namespace

// The free-text editor as a dependent screen: loaded once it was opened for
// the case, stored and closed with the case.
class MainWindow::FreeTextScreen : public forms::CaseScreen {
public:
    // This name identifies the screen in Autosave's edited and stored calls made by the editor's
    // callbacks.
    QString name() const override { return QStringLiteral("MEMOLIVRE"); }
    bool isLoaded() const override { return editor != nullptr; }
    // After reset, isLoaded is false, and the next open builds a fresh editor for the case then
    // open.
    void saveAndClose() override {
        if (!editor)
            return;
        editor->close(); // stores both texts
        editor.reset();
    }
    bool isModified() const override { return editor && editor->isModified(); }
    // Like pendingRows below, this dereferences the editor, so it is called only while the screen
    // is loaded.
    store::Status store() override { return editor->store(); }
    std::vector<forms::PendingRow> pendingRows() const override {
        // A single row of the main table, keyed by the case, carries both free texts.
        return {{store::mainTable, editor->caseKey(), utilities::freeTextsRow(editor->texts())}};
    }
    QString caption() const override { return QStringLiteral("TEXTO LIVRE"); }
    QString failureMessage(const QString& reason) const override {
        return QStringLiteral("Não foi possível gravar o texto da perícia.\n%1").arg(reason);
    }
    std::unique_ptr<utilities::FreeTextEditorWindow> editor;
};

// The open case's main record, saved as the other screens are.
class MainWindow::MainRecordScreen : public forms::CaseScreen {
public:
    explicit MainRecordScreen(MainWindow& window)
        : window_(window) {}
    // The window's object name, "PRINCIPAL", is the same name the form observer passes to
    // Autosave's edited.
    QString name() const override { return window_.objectName(); }
    // A case counts as loaded while Frame1 is shown; see isCaseOpen.
    bool isLoaded() const override { return window_.isCaseOpen(); }
    // Nothing to close: the main record lives in the window's own form.
    void saveAndClose() override {}
    // Checking isLoaded first keeps a form with no case open from ever counting as modified.
    bool isModified() const override { return isLoaded() && window_.form_->isModified(); }
    store::Status store() override { return window_.storeMainRecord(); }
    std::vector<forms::PendingRow> pendingRows() const override {
        return {{store::mainTable, window_.caseKey(), forms::saveRecord(*window_.form_)}};
    }
    QString caption() const override { return QStringLiteral("TELA PRINCIPAL"); }
    QString failureMessage(const QString& reason) const override {
        return mainRecordFailure(window_.caseKey(), reason);
    }

private:
    MainWindow& window_;
};

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , form_(std::make_unique<forms::Form>(principalScreen()))
    , freeText_(std::make_unique<FreeTextScreen>())
    , mainRecord_(std::make_unique<MainRecordScreen>(*this)) {
    // Set first, because objectName() is used as this screen's name by Autosave, keepPlace and the
    // main record screen.
    setObjectName("PRINCIPAL");
    // With endOnClose true, closeEvent accepts the close; a false value makes it ignore the close.
    session_.endOnClose = true;
    session_.schedulingOpen = false;
    // The main record screen is not registered here; the Autosave list below puts it in front of
    // the registered screens.
    caseScreens_.add(freeText_.get());

    view_ = new forms::FormView(*form_, this);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildTopButtons());
    auto* body = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    // The case selector and the scheduling frame share a fixed 330-pixel column, and the chapter
    // stack takes the remaining width.
    QWidget* selector = view_->buildPage("Frame1", central);
    selector->setFixedWidth(330);
    side->addWidget(selector, 1);
    QWidget* scheduling = view_->buildPage("Frame55", central);
    scheduling->setFixedWidth(330);
    scheduling->setFixedHeight(110);
    side->addWidget(scheduling);
    body->addLayout(side);
    body->addWidget(view_->buildStack(chapterFrames(), central), 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    // Styled only when the view built the button; without it the form still reaches it through its
    // "Command5" handler.
    if (auto* b = view_->widget<QPushButton>("Command5")) {
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setIconSize(QSize(32, 32));
        b->setMinimumHeight(48);
        b->setToolTip(QStringLiteral("Abrir o agendamento da perícia"));
    }
    questionPages_ = std::make_unique<QuestionPages>(*this);
    connectButtons();
    buildDatabaseMenu();

    // Only the program that may write the file keeps a journal beside it,
    // encrypted as the file is.
    if (session_.database && !session_.database->isReadOnly() &&
        !session_.databasePassword.isEmpty())
        journal_ = std::make_unique<EditJournal>(session_.database->path(),
                                                 session_.databasePassword);
    // The list is rebuilt on every call, so screens registered after construction are included,
    // always after the main record.
    saving_ = new Autosave(
        [this] {
            std::vector<forms::CaseScreen*> screens{mainRecord_.get()};
            for (forms::CaseScreen* s : caseScreens_.screens())
                screens.push_back(s);
            return screens;
        },
        session_.database.get(), journal_.get(), this);
    caseStatus_ = new CaseStatusWidget(
        *this, *form_,
        {[this] { return isCaseOpen(); }, [this] { return caseKey(); },
         [this] { return processNumber(); }, [this] { return saving_->anyModified(); }});
    // A false argument means only some screens could be stored, and the status shows a partial
    // save.
    saving_->onStored = [this](bool all) {
        if (all)
            caseStatus_->saved();
        else
            caseStatus_->savedInPart();
    };
    saving_->onChanged = [this] { caseStatus_->refreshMarker(); };
    // Only value changes count, and not while a load runs under the Loading guard or when no case
    // is open, so opening a case never marks it edited.
    form_->observe([this](const QString&, forms::Form::Change change) {
        if (change == forms::Form::Change::Value && saving_ && !form_->isLoading() &&
            form_->isModified() && isCaseOpen())
            saving_->edited(objectName());
    });
    // Its natural size; a smaller screen opens it maximised.
    resize(1280, 860);
    // The window's place is kept under "PRINCIPAL".
    forms::keepPlace(this, objectName());
    if (session_.heldBy)
        applyReadOnly(*this, *session_.heldBy);
}

// The editor's callbacks are cleared first, so that an editor closing during destruction cannot
// call into the Autosave deleted below.
MainWindow::~MainWindow() {
    if (freeText_->editor)
        freeText_->editor->stored = freeText_->editor->edited = nullptr;
    // The question pages, the status widget, the Autosave and the view all go before form_, which
    // the members' own destruction removes after this body.
    questionPages_.reset();
    caseScreens_.remove(freeText_.get());
    // It observes the form too.
    delete caseStatus_;
    caseStatus_ = nullptr;
    // It watches every window and reads the screens that go below.
    delete saving_;
    saving_ = nullptr;
    // The view observes the form: let it go first.
    delete view_;
    view_ = nullptr;
}

QWidget* MainWindow::buildTopButtons() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button gets its object name here; topButton and connectButtons depend on it.
    for (const TopButton& t : topButtons) {
        auto* b = new QPushButton(QString::fromUtf8(t.caption), bar);
        b->setObjectName(t.name);
        b->setMinimumHeight(34);
        row->addWidget(b);
    }
    row->addStretch(1);
    return bar;
}

// The database's safety actions, in a menu of their own.
void MainWindow::buildDatabaseMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    menu->setObjectName("menuArquivo");
    const auto add = [&](const char* name, const QString& text, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, std::move(run));
    };
    add("actionSave", QStringLiteral("&Salvar"), [this] { saveNow(); });
    // The lookup finds the action just added, which gets the platform's standard Save shortcut.
    menu->findChild<QAction*>("actionSave")->setShortcut(QKeySequence::Save);
    menu->addSeparator();
    add("actionBackup", QStringLiteral("Cópia de segurança…"),
        [this] { backupOnDemand(session_, forms::Dialogs::instance()); });
    add("actionRestore", QStringLiteral("Restaurar cópia…"),
        [this] { restoreFromCopy(session_, forms::Dialogs::instance(), [this] { leaveCase(); }); });
    add("actionRecover", QStringLiteral("Recuperar dados…"),
        [this] { recoverData(session_, forms::Dialogs::instance()); });
    addRecentCasesMenu(menu, *this);
    // The open case's own action, in a menu of its own.
    QMenu* caseMenu = menuBar()->addMenu(QStringLiteral("&Perícia"));
    caseMenu->setObjectName("menuPericia");
    QAction* rename = caseMenu->addAction(QStringLiteral("Renomear perícia…"));
    rename->setObjectName("actionRename");
    connect(rename, &QAction::triggered, this, [this] { renameOpenCase(*this); });
    QAction* embedPhotos = caseMenu->addAction(QStringLiteral("Incorporar fotos ao caso"));
    embedPhotos->setObjectName("actionEmbedPhotos");
    connect(embedPhotos, &QAction::triggered, this, [this] { runHook(hooks_.embedPhotos); });
}

QPushButton* MainWindow::topButton(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// An unset hook, as in a window with no hub, answers with notAvailableMessage instead of doing
// nothing.
void MainWindow::runHook(const std::function<void()>& hook) {
    if (hook)
        hook();
    else
        forms::Dialogs::instance().message(notAvailableMessage);
}

void MainWindow::connectButtons() {
    connect(topButton("Command3"), &QPushButton::clicked, this, &MainWindow::newCase);
    connect(topButton("Command1"), &QPushButton::clicked, this,
            [this] { runHook(hooks_.caseList); });
    connect(topButton("Command222"), &QPushButton::clicked, this,
            [this] { runHook(hooks_.generateReport); });
    connect(topButton("cmdRevisar"), &QPushButton::clicked, this,
            [this] { runHook(hooks_.review); });
    // The exam script and settings windows are modal dialogs on the stack, destroyed when exec
    // returns.
    connect(topButton("Command25"), &QPushButton::clicked, this, [this] {
        utilities::ExamScriptWindow window(session_, this);
        window.exec();
    });
    connect(topButton("Command24"), &QPushButton::clicked, this,
            [this] { utilities::showHelpWindow(session_, this); });
    connect(topButton("Command54"), &QPushButton::clicked, this, [this] {
        utilities::SettingsWindow window(session_, this);
        window.exec();
    });

    forms::Form& f = *form_;
    // Buttons on the form's pages are handled through the form's on() rather than through widget
    // signals.
    f.on("Command5", [this](forms::Form&) { runHook(hooks_.scheduling); });
    // Both elements of the Command53 array open the same register window.
    f.on(QStringList{"Command53(0)", "Command53(1)"},
         [this](forms::Form&) { utilities::showRegisterWindow(session_, this); });
    f.on("Command50",
         [this](forms::Form&) { openFreeTextEditor(utilities::FreeText::Activities); });
    f.on("Command51",
         [this](forms::Form&) { openFreeTextEditor(utilities::FreeText::Complaints); });
    for (const chapters::Region& r : chapters::regions) {
        const QString screen = QString::fromLatin1(r.screen);
        // Every region has its screen; only a window without its hub (in the
        // tests) has nobody to open it.
        f.on(r.button, [this, screen](forms::Form&) {
            if (hooks_.examine)
                hooks_.examine(screen);
        });
    }
    // Each viewer reads its field's text when clicked, so it always opens the document currently
    // named in that field.
    for (const auto& [button, field] : viewers) {
        const QString name = QString::fromLatin1(field);
        f.on(button, [name](forms::Form& f) {
            document::viewDocument(f.text(name), forms::Dialogs::instance());
        });
    }
    // Leaving a chapter stores what was typed in it.
    f.on("grpCapitulo", [this](forms::Form& f) {
        // A chapter change with no case open, or no unsaved edit, stores nothing.
        if (isCaseOpen() && f.isModified())
            saveCase();
    });
}

QString MainWindow::caseKey() const {
    // The key is the text of campo(1), which showCase sets when a case is shown.
    return form_->text("campo(1)");
}

bool MainWindow::isCaseOpen() const {
    return form_->isVisible("Frame1");
}

utilities::FreeTextEditorWindow* MainWindow::freeTextEditor() const {
    return freeText_->editor.get();
}

void MainWindow::openFreeTextEditor(utilities::FreeText which) {
    // One editor is built per case and then reused, and the argument only picks which of its two
    // texts is shown.
    if (!freeText_->editor) {
        freeText_->editor =
            std::make_unique<utilities::FreeTextEditorWindow>(session_, caseKey(), which, this);
        const QString name = freeText_->name();
        // Both callbacks report under the MEMOLIVRE name, so Autosave tracks the editor as its own
        // screen.
        freeText_->editor->edited = [this, name] { saving_->edited(name); };
        freeText_->editor->stored = [this, name] { saving_->stored(name); };
    }
    freeText_->editor->showText(which);
    freeText_->editor->exec();
}

void MainWindow::newCase() {
    using Check = forms::Dialogs::InputCheck;
    using Verdict = Check::Verdict;
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    // The rows are made while the name box is up, so that a refused name
    // keeps the box, and what was typed in it, for the next try.
    QString created;
    // Runs for each name typed: AskAgain keeps the box and its text, with any message shown; Stop
    // ends the input; Accept ends it with the case created.
    const auto check = [&](const QString& typed) -> Check {
        const auto key = cleanCaseName(typed);
        if (!key)
            return {Verdict::AskAgain, key.error().message};
        if (!session_.database)
            return {Verdict::Stop, noDatabaseMessage};
        // When the existing names cannot be read, the lookalike check is skipped. Otherwise any
        // answer but Yes, No being the default, asks for the name again.
        if (const auto names = store::caseNames(*session_.database))
            if (const auto similar = lookalikeCaseName(*key, *names))
                if (dialogs.question(lookalikeQuestion(*similar), QStringLiteral("Atenção"), false,
                                     forms::Dialogs::Answer::No) != forms::Dialogs::Answer::Yes)
                    return {Verdict::AskAgain};
        // A new case starts with the expert's name and CRM from "Perfil do perito".
        const store::Status made = store::createCase(
            *session_.database, *key,
            store::newCaseRows(store::readExpertProfile(*session_.database)));
        if (made) {
            created = *key;
            return {Verdict::Accept};
        }
        // Only a duplicate key lets the user retype; any other store error stops with its reason.
        if (made.error().code == store::Error::Code::DuplicateKey)
            return {Verdict::AskAgain, duplicateNameMessage.arg(*key)};
        return {Verdict::Stop, QStringLiteral("Não foi possível criar a perícia de %1.\n%2")
                                   .arg(*key, made.error().message)};
    };
    // A cancelled box or a Stop verdict leaves created empty, and no case is left or shown.
    if (!dialogs.checkedInput(QStringLiteral("Digite o nome completo do(a) reclamante."),
                              QStringLiteral("NOME"), check) ||
        created.isEmpty())
        return;
    // The previous case is stored and closed before the new one replaces it in the form.
    leaveCase();
    // Loaded, for the profile's name and CRM; every other column is Null and
    // leaves its field at the default.
    showCase(created, true);
}

bool MainWindow::openCase(const QString& key) {
    if (key.isEmpty()) {
        forms::Dialogs::instance().message(
            QStringLiteral("Primeiro selecione o(a) reclamante cuja perícia deseja abrir."));
        return false;
    }
    // Reopening the case already shown does nothing and reports false.
    if (isCaseOpen() && key == caseKey())
        return false;
    // The scheduling screen is closed even when no case is open.
    caseScreens_.close(QStringLiteral("AGENDA1"));
    if (isCaseOpen())
        leaveCase();
    showCase(key, true);
    return true;
}

void MainWindow::showCase(const QString& key, bool load) {
    {
        // Inside this scope the form reports loading, so the observer does not take the loaded
        // values as edits; the modified flag is cleared only after the scope ends.
        forms::Form::Loading loading(*form_);
        form_->show({"Frame1", "Frame55"});
        form_->setText("campo(1)", key);
        form_->choose("Option1");
        // Without a database only the key and the default fields are shown.
        if (load && session_.database)
            loadMainRecord(*session_.database, *form_, key);
        if (session_.database)
            autocompleteLists_.fill(*session_.database, *form_);
    }
    form_->setModified(false);
    caseStatus_->caseShown();
    if (journal_)
        journal_->prepare(); // its key is derived now, not at the first keystroke
    emit caseChanged();
}

// Without a database the result is a Missing error. The modified flag is cleared only when the
// store succeeds.
store::Status MainWindow::storeMainRecord() {
    store::Status saved =
        session_.database
            ? saveMainRecord(*session_.database, *form_)
            : store::Status(store::Error{store::Error::Code::Missing, noDatabaseMessage});
    if (saved)
        form_->setModified(false);
    return saved;
}

// With no case open there is nothing to store, and true lets leaving or closing go on.
bool MainWindow::saveCase() {
    if (!isCaseOpen())
        return true;
    const store::Status saved = storeMainRecord();
    if (!saved) {
        forms::Dialogs::instance().message(mainRecordFailure(caseKey(), saved.error().message));
        return false;
    }
    // Tells the Autosave that PRINCIPAL is stored, so its pending state clears.
    saving_->stored(objectName());
    caseStatus_->saved();
    return true;
}

void MainWindow::saveNow() {
    if (!isCaseOpen())
        return;
    // Committing first moves a value still in an editor into the form before anything is stored.
    view_->commitPendingEdits();
    // The main record is stored even when another screen could not be.
    const bool screensStored = !hooks_.saveScreens || hooks_.saveScreens();
    // The partial marker is set only when the main record was stored and some other screen was
    // not; a main record failure has already shown its message.
    if (saveCase() && !screensStored)
        caseStatus_->savedInPart();
}

void MainWindow::refreshTitle() {
    caseStatus_->refreshTitle();
}

QString MainWindow::processNumber() const {
    if (!isCaseOpen())
        return {};
    // A number supplied by the hook comes first; otherwise it is read from the case's Agenda row.
    if (hooks_.processNumber)
        if (const auto shown = hooks_.processNumber())
            return *shown;
    if (!session_.database)
        return {};
    const auto row = session_.database->seek(QStringLiteral("Agenda"), caseKey());
    // Both the seek and its row must be present; an absent case row gives an empty number.
    return row && row->has_value() ? (**row).value(QStringLiteral("processo")).text() : QString();
}

void MainWindow::autosave() {
    saving_->store(objectName());
}

void MainWindow::storeForExit() {
    // Every screen is stored without messages, and then the Autosave finishes.
    saving_->storeAllQuietly();
    saving_->finish();
}

void MainWindow::leaveCase() {
    // Journaling first keeps the latest keystrokes even if the stores below fail.
    saving_->writeJournal(); // the latest keystrokes too, whatever the stores below do
    if (!session_.skipSaveOnClose)
        view_->commitPendingEdits(); // a typo is answered before anything is stored
    // Dependent screens are closed, which stores them, before the main record is saved.
    caseScreens_.closeAll();
    if (!session_.skipSaveOnClose)
        saveCase();
    form_->reset();
    // endOnClose is set back to true after each case, so the next close is accepted.
    session_.endOnClose = true;
    caseStatus_->refreshTitle();
    emit caseChanged();
}

void MainWindow::caseRenamed() {
    caseStatus_->refreshTitle();
    emit caseChanged();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saving_->writeJournal();
    if (!session_.skipSaveOnClose)
        view_->commitPendingEdits(); // its message comes while the window is still up
    caseScreens_.closeAll();
    // A failed store asks whether to close anyway. Any answer but Yes, No being the default, keeps
    // the window open.
    if (!session_.skipSaveOnClose && !saveCase()) {
        const auto answer = forms::Dialogs::instance().question(
            QStringLiteral("Os dados da perícia não foram gravados. Deseja fechar o programa "
                           "mesmo assim?"),
            QStringLiteral("Atenção"), false, forms::Dialogs::Answer::No);
        if (answer != forms::Dialogs::Answer::Yes) {
            event->ignore();
            return;
        }
    }
    // With endOnClose false, the close is ignored even though the case was just stored and its
    // screens closed.
    if (!session_.endOnClose) {
        event->ignore();
        return;
    }
    saving_->finish(); // a clean close leaves no journal unless something is not stored
    event->accept();
}

} // namespace app
