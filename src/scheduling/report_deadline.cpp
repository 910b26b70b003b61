/*
 * Fills the report due-date box with the exam date plus a number of days, or warns and changes
 * nothing when the exam date box does not parse.
 */
#include "scheduling/report_deadline.h"

#include "forms/dialogs.h"
#include "forms/form.h"
#include "store/value.h"

namespace scheduling {

void fillReportDeadline(forms::Form& form, int days) {
    const QDate exam = store::parseBrazilianDate(form.text(QStringLiteral("Text155")));
    if (!exam.isValid()) {
        forms::Dialogs::instance().message(deadlineNeedsExamDateMessage,
                                           QStringLiteral("Atenção"));
        return;
    }
    form.setText(deadlineBox, store::formatBrazilianDate(exam.addDays(days)));
}

} // namespace scheduling
