#pragma once

#include "forms/claimant_sex.h"
#include "forms/form.h"

namespace report {

// A fixed sentence of the report in the form that agrees with the claimant's
// sex, as chapter 2 of the main window `principal` gives it (Combo19(0)).
inline QString agreeing(const forms::Form& principal, const QString& fixedText) {
    return forms::agreeing(fixedText, forms::sexOf(principal.text(QStringLiteral("Combo19(0)"))));
}

// A list choice of `control` the same way when it is one of the program's
// items ("Brasileiro(a)", "orientado"); a typed text stays as typed.
inline QString agreeingChoice(const forms::Form& principal, const forms::Form& form,
                              const QString& control) {
    const QString text = form.text(control);
    const forms::Control* c = form.screen().find(control);
    return c && c->items.contains(text) ? agreeing(principal, text) : text;
}

} // namespace report
