/*
 * Draws or clears a red frame on a field, storing the refused flag as a widget property.
 */
#include "forms/field_mark_view.h"

#include <QVariant>
#include <QWidget>

namespace forms {

void markRefused(QWidget* field, bool refused) {
    // An unchanged flag returns early, so the style sheet is only rewritten on a real change.
    if (!field || field->property("recusado").toBool() == refused)
        return;
    field->setProperty("recusado", refused);
    field->setStyleSheet(refused ? QStringLiteral("QLineEdit { border: 2px solid #c0392b; }")
                                 : QString());
}

} // namespace forms
