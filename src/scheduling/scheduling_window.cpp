/*
 * Shows a case's scheduling record in a tabbed window and manages the record's life cycle.
 * SchedulingHost owns the SchedulingRecord and at most one SchedulingWindow. ensureLoaded loads
 * the record once, show builds the window over that record when needed, and save commits pending
 * edits and stores them. saveAndClose closes the window, whose closeEvent unloads and stores, then
 * unloads anything still loaded. The window wires buttons to availability checks, letters, the
 * calendar and the register hook, and filters key presses and focus changes on the date and Text1
 * boxes.
 */
#include "scheduling/scheduling_window.h"

#include "document/document_viewer.h"
#include "forms/dialogs.h"
#include "forms/form_view.h"
#include "forms/placed_window.h"
#include "scheduling/availability.h"
#include "scheduling/calendar_window.h"
#include "scheduling/field_checks.h"
#include "scheduling/letter_output.h"
#include "scheduling/scheduling_screen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace scheduling {

namespace {
forms::Dialogs& dialogs() {
    return forms::Dialogs::instance();
}

// Tab texts are set by index, so this list must follow the order of schedulingPages().
const QStringList tabCaptions{"Identificação", "Perícia Médica",
                              "Advogados",     "Assistentes técnicos",
                              "Honorários",    "Vistoria do local de trabalho",
                              "Cartas",        "Status"};

// The boxes whose checks run whenever any box of the family loses the focus.
const QStringList familyChecks{"Text1(28)", "Text1(29)", "Text1(22)"};

// It returns false so a caller can report the error and fail in one statement.
bool storeFailed(const QString& error) {
    dialogs().message(QStringLiteral("Não foi possível gravar o agendamento: %1").arg(error));
    return false;
}
} // namespace

SchedulingWindow::SchedulingWindow(SchedulingRecord& record, store::Database* db,
                                   SchedulingHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , record_(record)
    , db_(db)
    , hooks_(std::move(hooks))
    , view_(std::make_unique<forms::FormView>(record.form())) {
    setObjectName("AGENDA1");
    setWindowTitle(QStringLiteral("AGENDAMENTO"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = view_->buildTabs(schedulingPages(), this);
    tabs_->setObjectName("DADOS DO AGENDAMENTO");
    for (int i = 0; i < tabCaptions.size(); ++i)
        tabs_->setTabText(i, tabCaptions[i]);
    layout->addWidget(tabs_);
    connectButtons();

    // The two date boxes are filtered for key presses, and every Text1( box for the focus-out
    // checks.
    for (const QString& box : {QStringLiteral("Text155"), QStringLiteral("Text156")})
        if (QWidget* w = view_->widget(box))
            w->installEventFilter(this);
    for (const forms::Control& c : schedulingScreen().controls())
        if (c.name.startsWith("Text1("))
            if (QWidget* w = view_->widget(c.name))
                w->installEventFilter(this);
    resize(900, 700);
    forms::setUpSecondaryWindow(this, parent, forms::Escape::Stays);
    selectTab("FrameIdentificacao");
}

SchedulingWindow::~SchedulingWindow() = default;

void SchedulingWindow::selectTab(const QString& page) {
    const int index = schedulingPages().indexOf(page);
    if (index < 0)
        return;
    tabs_->setCurrentIndex(index);
    if (page == "FrameIdentificacao")
        if (QWidget* w = view_->widget("Text1(0)"))
            w->setFocus();
}

void SchedulingWindow::connectButtons() {
    // A button missing from the view is skipped without notice.
    auto onClick = [this](const QString& name, std::function<void()> action) {
        if (auto* b = view_->widget<QPushButton>(name))
            connect(b, &QPushButton::clicked, this, std::move(action));
    };
    connectLetters();
    onClick("CHECADISPONIBILIDADE", [this] { checkAvailability("Text155"); });
    onClick("CHECADISPONIBILIDADE2", [this] { checkAvailability("Text156"); });
    for (const char* calendar : {"calenda(0)", "calenda(1)"})
        onClick(calendar, [this] {
            // The calendar runs modally, and the click handler returns only after it is closed.
            CalendarWindow window(this);
            window.exec();
        });
    for (const char* reg : {"Command53(0)", "Command53(1)"})
        onClick(reg, [this] {
            if (hooks_.showRegister)
                hooks_.showRegister();
        });
    // Choosing a defendant from a list (not typing) completes its row.
    int row = 0;
    for (const DefendantRow& d : defendantRows()) {
        const int n = ++row;
        if (auto* combo = view_->widget<QComboBox>(d.name))
            connect(combo, &QComboBox::activated, this, [this, n, combo] {
                // The chosen text is written into the Form first, so completeDefendant looks up
                // the name just chosen.
                record_.form().setText(defendantRows()[size_t(n - 1)].name, combo->currentText());
                record_.completeDefendant(db_, n);
            });
    }
}

// Each letter is written from the fields as they stand when its button is
// pressed; the user's own letters open from the path beside their button.
void SchedulingWindow::connectLetters() {
    // A hook-supplied opener, when given, takes the place of the word processor for every letter.
    const document::DocumentOpener open =
        hooks_.openDocument ? hooks_.openDocument : document::openInWordProcessor;
    for (const Letter& letter : letters())
        if (auto* b = view_->widget<QPushButton>(letter.button))
            connect(b, &QPushButton::clicked, this, [this, &letter, open] {
                showLetter(letter, letterValues(record_.form(), record_.loadedKey()), dialogs(),
                           open, QDate::currentDate());
            });
    const std::pair<const char*, const char*> ownLetters[] = {{"IMPRIMECARTA11(0)", "Text1(25)"},
                                                              {"IMPRIMECARTA12(2)", "Text1(26)"},
                                                              {"IMPRIMECARTA13(3)", "Text1(27)"}};
    for (const auto& [button, path] : ownLetters)
        if (auto* b = view_->widget<QPushButton>(QString::fromLatin1(button)))
            connect(b, &QPushButton::clicked, this, [this, open, path = QString::fromLatin1(path)] {
                document::viewDocument(
                    record_.form().text(path), dialogs(),
                    QStringLiteral(
                        "Antes de imprimir a carta, primeiro defina-a na caixa de texto ao lado."),
                    open);
            });
}

void SchedulingWindow::checkAvailability(const QString& dateBox) {
    if (!view_->leaveField(dateBox)) // a refused date goes back to the last one; nothing to check
        return;
    const QDate date = store::parseBrazilianDate(record_.form().text(dateBox));
    // Without a valid date or a database the rows stay empty. availabilityNotices still runs, so
    // its notices for that case are shown.
    std::vector<store::Row> rows;
    if (date.isValid() && db_)
        if (auto scanned =
                db_->scan("Agenda", {"reclamante", "data", "hora", "datavistoria", "horavistoria"}))
            rows = std::move(*scanned);
    const auto notices =
        availabilityNotices(rows, record_.loadedKey(), date,
                            dateBox == "Text155" ? DateBox::Exam : DateBox::Inspection);
    for (const Notice& n : notices)
        dialogs().message(n.text, n.title);
    // An unreadable date sends the focus back to its box after the messages.
    if (!date.isValid())
        if (QWidget* w = view_->widget(dateBox))
            w->setFocus();
}

bool SchedulingWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QWidget*>(watched);
    const QString name = box ? box->objectName() : QString();
    if (event->type() == QEvent::KeyPress && (name == "Text155" || name == "Text156")) {
        // Dates take digits and "/" only; editing and moving keys still work.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Returning true drops the key. Backspace, arrows and other non-printing keys have empty
        // or non-printable text and pass through.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !isDateBoxCharacter(typed.at(0)))
            return true;
    }
    if (event->type() == QEvent::FocusOut && name.startsWith("Text1(")) {
        // The checks stop at the first box that is refused, so later boxes are not checked on that
        // focus change.
        for (const QString& checked : familyChecks)
            if (!view_->leaveField(checked))
                break;
    }
    return QWidget::eventFilter(watched, event);
}

void SchedulingWindow::closeEvent(QCloseEvent* event) {
    view_->commitPendingEdits(); // its message comes while the window is still up
    QString error;
    // The window closes even when storing fails. The user is only told why.
    if (record_.isLoaded() && !record_.unload(db_, &error))
        storeFailed(error);
    event->accept();
}

SchedulingHost::SchedulingHost(store::Database* db, SchedulingHooks hooks, QWidget* parent)
    : db_(db)
    , hooks_(std::move(hooks))
    , parent_(parent) {}

// Destroying the host stores the record one last time.
SchedulingHost::~SchedulingHost() {
    saveAndClose();
}

forms::Form& SchedulingHost::ensureLoaded(const QString& key) {
    if (!record_.isLoaded()) {
        window_.reset();
        record_.load(db_, key);
        forms::Form& form = record_.form();
        // The observer is attached after load, so loading itself never calls edited. Later value
        // changes call it only while the Form is marked modified.
        form.observe([this, &form](const QString&, forms::Form::Change change) {
            if (change == forms::Form::Change::Value && form.isModified() && hooks_.edited)
                hooks_.edited();
        });
    }
    return record_.form();
}

SchedulingWindow* SchedulingHost::show(const QString& key) {
    // When a record is already loaded, key is ignored and the loaded case is shown.
    ensureLoaded(key);
    if (!window_)
        window_ = std::make_unique<SchedulingWindow>(record_, db_, hooks_, parent_);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_.get();
}

bool SchedulingHost::save() {
    // Pending edits in the window are committed first, so the typed text reaches the Form before
    // it is stored.
    if (window_)
        window_->view().commitPendingEdits();
    QString error;
    if (record_.isLoaded() && !record_.save(db_, &error))
        return storeFailed(error);
    return true;
}

void SchedulingHost::saveAndClose() {
    if (window_) {
        window_->close(); // unloads and stores
        window_.reset();
    }
    QString error;
    // This covers a record loaded without a window. After the close above, isLoaded is already
    // false and nothing is stored twice.
    if (record_.isLoaded() && !record_.unload(db_, &error))
        storeFailed(error);
}

} // namespace scheduling
