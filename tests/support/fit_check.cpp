#include "support/fit_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace testing_support {

namespace {

bool isControl(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()); // a combo's own editor
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() || label->pixmap().isNull() == false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

QString describe(const QWidget* w, const char* why) {
    QString name = w->objectName();
    if (name.isEmpty())
        if (auto* label = qobject_cast<const QLabel*>(w))
            name = label->text().left(40);
    return QStringLiteral("%1 (%2): %3 %4x%5 in %6x%7")
        .arg(name, w->metaObject()->className(), why)
        .arg(w->width())
        .arg(w->height())
        .arg(w->parentWidget()->width())
        .arg(w->parentWidget()->height());
}

} // namespace

QStringList cutOffControls(QScrollArea* scroll) {
    QStringList cut;
    QWidget* content = scroll->widget();
    if (!content)
        return cut;
    // Whatever the content needs beyond the viewport must be reachable by scrolling.
    const QSize viewport = scroll->viewport()->size();
    if (content->height() - viewport.height() > scroll->verticalScrollBar()->maximum() + 1 ||
        content->width() - viewport.width() > scroll->horizontalScrollBar()->maximum() + 1)
        cut << QStringLiteral("%1: content beyond the scroll range").arg(scroll->objectName());
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(content))
            continue;
        const QSize least = w->minimumSizeHint();
        const auto* label = qobject_cast<const QLabel*>(w);
        const bool wraps = label && label->wordWrap();
        // As a layout reads it: a minimum the program set wins over the hint.
        const int needWidth =
            w->minimumWidth() > 0 ? w->minimumWidth() : (wraps ? 0 : least.width());
        const int needHeight = w->minimumHeight() > 0
                                   ? w->minimumHeight()
                                   : (wraps ? label->heightForWidth(w->width()) : least.height());
        // A size the program fixed on purpose ("..." buttons, short lists) is its own.
        const bool fixedWidth = w->minimumWidth() == w->maximumWidth();
        const bool fixedHeight = w->minimumHeight() == w->maximumHeight();
        if (!fixedWidth && w->width() + 1 < needWidth)
            cut << describe(w, "narrower than its text");
        else if (!fixedHeight && w->height() + 1 < needHeight)
            cut << describe(w, "lower than its lines");
        // Inside every widget that holds it, up to the scroll area's content.
        for (const QWidget* child = w; child != content && child->parentWidget();
             child = child->parentWidget()) {
            const QRect inParent = child->geometry();
            if (!child->parentWidget()->rect().adjusted(-1, -1, 1, 1).contains(inParent)) {
                cut << describe(w, "outside the widget that holds it");
                break;
            }
        }
    }
    return cut;
}

QStringList cutOffControlsIn(QWidget* window) {
    QStringList cut;
    for (QScrollArea* scroll : window->findChildren<QScrollArea*>())
        if (scroll->isVisible())
            for (const QString& c : cutOffControls(scroll))
                cut << scroll->objectName() + ": " + c;
    return cut;
}

} // namespace testing_support
