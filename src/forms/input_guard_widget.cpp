/*
 * Keeps combo boxes and spin boxes from changing value under a passing mouse wheel, through one
 * event filter on the whole application. When such a field is polished, its focus policy drops
 * from wheel focus to strong focus. On each wheel event the filter checks whether the field, or a
 * widget inside it, holds keyboard focus. If neither does, it hands the event to the scroll areas
 * around the field and swallows it. installInputGuard creates the filter once, as a child of the
 * application.
 */
#include "forms/input_guard_widget.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>

namespace forms {

namespace {

// The fields whose value the wheel turns.
bool turnsWithWheel(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// A focused child counts too, such as an editor inside the field, so typing in it still lets the
// wheel turn the value.
bool hasKeyboardFocus(const QWidget* field) {
    const QWidget* focused = QApplication::focusWidget();
    return field->hasFocus() || (focused && field->isAncestorOf(focused));
}

// Gives the wheel event to the pages around `field`, innermost first, until
// one scrolls.
void scrollAround(QWidget* field, const QWheelEvent& wheel) {
    // The walk stops at the field's window, so the wheel never scrolls another window; areas that
    // don't take the event pass it further out.
    for (QWidget* w = field->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area)
            continue;
        QWidget* viewport = area->viewport();
        // The position is remapped because the original event's local position is relative to the
        // field, not to this viewport.
        const QPointF at = viewport->mapFromGlobal(wheel.globalPosition());
        QWheelEvent forwarded(at, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                              wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted());
        // The event starts unaccepted, so an accepted event afterwards means this viewport really
        // used it.
        forwarded.setAccepted(false);
        QApplication::sendEvent(viewport, &forwarded);
        if (forwarded.isAccepted())
            return;
    }
}

class InputGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            // Focus from a click or Tab only; Qt's default also takes it from the wheel.
            if (turnsWithWheel(watched)) {
                auto* w = static_cast<QWidget*>(watched);
                // Only Qt's wheel-focus default is lowered; any other policy set on the field
                // stays as it was.
                if (w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        case QEvent::Wheel:
            if (turnsWithWheel(watched)) {
                auto* field = static_cast<QWidget*>(watched);
                if (!hasKeyboardFocus(field)) {
                    scrollAround(field, *static_cast<QWheelEvent*>(event));
                    // Returning true keeps the field from seeing the event even when no area
                    // scrolled.
                    event->accept(); // handled here: the field's value stays
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installInputGuard() {
    // The QPointer clears when the application deletes the guard, so a later application gets a
    // new one; before any application exists, nothing is installed.
    static QPointer<InputGuard> guard;
    if (guard || !qApp)
        return;
    guard = new InputGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace forms
