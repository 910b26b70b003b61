/*
 * Places secondary windows and gives them a common foot. keepPlace attaches a PlaceKeeper: at the
 * window's first showing it restores the geometry saved in user settings, or centres the window
 * over its owner or screen through placeWithin. It saves the geometry at every hide or close.
 * setUpSecondaryWindow also reparents the window to its owner, adds Escape for non-dialogs, and
 * adds a status line with a close button. showNotice writes to that status line or a main window's
 * status bar, else shows a tooltip below the field.
 */
#include "forms/placed_window.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolTip>

namespace forms {

namespace {

constexpr int noticeMilliseconds = 10000;
const QString statusLineName = QStringLiteral("statusBar");

QSettings userSettings() {
    return QSettings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
}
QString settingsKey(const QString& key) {
    return QStringLiteral("janelas/") + key;
}

QRect availableFor(const QWidget* window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : window->screen();
    // With no screen the area is invalid, and placeWithin then keeps the natural size at the
    // origin.
    return screen ? screen->availableGeometry() : QRect();
}

// Restores or places a window at its first showing and remembers its place
// whenever it goes away.
class PlaceKeeper : public QObject {
public:
    // The keeper is a child of the window, so it is deleted with it; the owner is held through a
    // QPointer because it may go away first.
    PlaceKeeper(QWidget* window, QString key, QWidget* owner)
        : QObject(window)
        , window_(window)
        , key_(std::move(key))
        , owner_(owner) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        // Placement happens only at the first showing; later showings keep wherever the user left
        // the window.
        if (event->type() == QEvent::Show && !placed_) {
            placed_ = true;
            restore();
        } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && placed_) {
            userSettings().setValue(settingsKey(key_), window_->saveGeometry());
        }
        // The filter returns false, so the window still handles its own show, hide and close
        // events.
        return false;
    }

private:
    void restore() {
        const QByteArray stored = userSettings().value(settingsKey(key_)).toByteArray();
        // A stored geometry that restoreGeometry rejects falls through to fresh placement.
        if (!stored.isEmpty() && window_->restoreGeometry(stored))
            return;
        // A size set explicitly on the window is used instead of its size hint.
        const QSize natural =
            window_->testAttribute(Qt::WA_Resized) ? window_->size() : window_->sizeHint();
        const QWidget* owner = owner_;
        const Placement p = placeWithin(natural, availableFor(window_, owner),
                                        owner ? owner->frameGeometry() : QRect());
        if (p.geometry.isValid())
            window_->setGeometry(p.geometry);
        if (p.maximised)
            window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    }

    QWidget* window_;
    QString key_;
    QPointer<QWidget> owner_;
    bool placed_ = false;
};

// The window's own button box, when it has one.
QDialogButtonBox* buttonBoxOf(QWidget* window) {
    // Only direct children count, so a button box nested inside a page of the window is not taken
    // for the window's own.
    return window->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
}

void addFoot(QWidget* window) {
    auto* layout = qobject_cast<QBoxLayout*>(window->layout());
    // A window without a box layout gets no foot, and showNotice then falls back to a tooltip.
    if (!layout)
        return;
    auto* status = new QStatusBar(window);
    status->setObjectName(statusLineName);
    status->setSizeGripEnabled(false);
    QDialogButtonBox* box = buttonBoxOf(window);
    if (box) {
        // Beside the window's own buttons; a window that has a closing
        // button already keeps it alone.
        if (!box->button(QDialogButtonBox::Close) && !box->button(QDialogButtonBox::Cancel)) {
            QPushButton* close = box->addButton(QDialogButtonBox::Close);
            close->setText(QStringLiteral("&Fechar"));
            close->setObjectName(QStringLiteral("Fechar"));
            QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
        }
        // The status line goes below the button box, as the layout's last item.
        layout->addWidget(status);
        return;
    }
    auto* row = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("&Fechar"), window);
    close->setObjectName(QStringLiteral("Fechar"));
    // Without auto-default, pressing Enter in a dialog's field does not press this button.
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    row->addWidget(status, 1);
    row->addWidget(close);
    layout->addLayout(row);
}

} // namespace

Placement placeWithin(QSize natural, const QRect& available, const QRect& over) {
    if (!available.isValid())
        return {QRect(QPoint(0, 0), natural), false};
    Placement p;
    p.maximised = natural.width() > available.width() || natural.height() > available.height();
    const QSize size = natural.boundedTo(available.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.isValid() ? over.center() : available.center());
    // Kept wholly inside the available area.
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - size.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - size.height() + 1));
    p.geometry = r;
    return p;
}

void keepPlace(QWidget* window, const QString& key, QWidget* owner) {
    // The keeper is not kept here; its parent, the window, owns it.
    new PlaceKeeper(window, key, owner);
}

void setUpSecondaryWindow(QWidget* window, QWidget* owner, Escape escape) {
    if (owner && window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags() | Qt::Window);
    // The object name is the settings key, so windows with the same name share one saved place.
    keepPlace(window, window->objectName(), owner);
    // A dialog's Esc is its own rejection, which stores as any closing does.
    if (escape == Escape::Closes && !qobject_cast<QDialog*>(window)) {
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        // The shortcut fires only while this window is the active one.
        esc->setContext(Qt::WindowShortcut);
        QObject::connect(esc, &QShortcut::activated, window, &QWidget::close);
    }
    addFoot(window);
}

void showNotice(QWidget* field, const QString& text) {
    QWidget* window = field ? field->window() : nullptr;
    if (!window)
        return;
    QStatusBar* status = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(window))
        status = main->statusBar();
    else
        status = window->findChild<QStatusBar*>(statusLineName, Qt::FindDirectChildrenOnly);
    if (status)
        status->showMessage(text, noticeMilliseconds);
    else
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field);
}

void forgetPlaces() {
    // Removes the whole group, so every window's saved place is forgotten at once.
    userSettings().remove(QStringLiteral("janelas"));
}

} // namespace forms
