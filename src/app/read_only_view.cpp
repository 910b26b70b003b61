#include "app/read_only_view.h"

#include "app/case_status_widget.h"
#include "app/main_window.h"
#include "exams/exam_registry.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace app {

namespace {

// Windows where a case's data or the settings are typed.
bool isDataEntryWindow(const QString& name) {
    static const QStringList fixed{"PRINCIPAL", "AGENDA1",    "MEMOLIVRE",
                                   "CADASTRO",  "FormConfig", "ROTEIRO"};
    if (fixed.contains(name))
        return true;
    for (const exams::Module& m : exams::modules())
        if (m.screen == name)
            return true;
    return false;
}

// Pages that choose what is shown rather than hold answers.
bool isNavigation(const QWidget* w) {
    static const QStringList pages{"Frame1.scroll", "Frame55.scroll", "Seletor.scroll"};
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (pages.contains(p->objectName()))
            return true;
    return false;
}

// A read-only text field drawn on the window's colour, not a writable white.
void greyed(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}

void showFieldsReadOnly(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (isNavigation(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(true);
            greyed(e);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            t->setReadOnly(true);
            greyed(t);
        } else if (auto* r = qobject_cast<QTextEdit*>(w)) {
            r->setReadOnly(true);
            greyed(r);
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            s->setReadOnly(true);
            greyed(s);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                 qobject_cast<QRadioButton*>(w))
            w->setEnabled(false); // no read-only state of their own
        else if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == QLatin1String("..."))
            b->setEnabled(false); // a photo or document picker
    }
}

void disable(QWidget* w, const QString& reason) {
    if (!w)
        return;
    w->setEnabled(false);
    w->setToolTip(reason);
}

void disable(QAction* a, const QString& reason) {
    if (!a)
        return;
    a->setEnabled(false);
    a->setToolTip(reason);
}

// Follows the windows as they open: each data-entry window is made
// read-only when shown, and the case list loses its delete button.
class ReadOnlyLook : public QObject {
public:
    ReadOnlyLook(MainWindow& window, QString reason)
        : QObject(&window)
        , window_(window)
        , reason_(std::move(reason)) {
        qApp->installEventFilter(this);
        // Opening a case runs its show/hide rules, which enable fields again.
        connect(&window_, &MainWindow::caseChanged, this, [this] { showFieldsReadOnly(&window_); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && isDataEntryWindow(w->objectName()))
                showFieldsReadOnly(w);
            else if (w->isWindow() && w->objectName() == QLatin1String("LISTA"))
                disable(w->findChild<QPushButton*>("EXCLUIR"), reason_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window_;
    QString reason_;
};

} // namespace

QString heldElsewhereReason(const store::LockHolder& holder) {
    QString who;
    if (!holder.user.isEmpty())
        who += QStringLiteral(" de %1").arg(holder.user);
    if (!holder.host.isEmpty())
        who += QStringLiteral(" em %1").arg(holder.host);
    return QStringLiteral("Somente leitura: o banco de dados está aberto no programa ZENTRAVICO%1. "
                          "Feche-o e abra este programa novamente para gravar.")
        .arg(who);
}

void applyReadOnly(MainWindow& window, const store::LockHolder& holder) {
    const QString reason = heldElsewhereReason(holder);
    // Closing or leaving a case has nothing to store, and must not try.
    window.session().skipSaveOnClose = true;
    window.caseStatus().setReadOnly(reason);
    showFieldsReadOnly(&window);
    for (const char* name : {"actionSave", "actionRestore", "actionRename"})
        disable(window.findChild<QAction*>(name), reason);
    for (QMenu* menu : window.findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
    disable(window.topButton("Command3"), reason);
    new ReadOnlyLook(window, reason);
}

} // namespace app
