#pragma once

#include <QDate>
#include <QString>

namespace forms {
class Form;
}

namespace scheduling {

// The report's due date and delivery date on the scheduling screen.
inline const QString deadlineBox = QStringLiteral("Text157");  // `prazolaudo`
inline const QString deliveredBox = QStringLiteral("Text158"); // `dataentrega`
inline const QString deadlineButton = QStringLiteral("PRAZOLAUDO30");

// "+30 dias": the exam date plus the days of the setting "Prazo padrão do
// laudo (dias)". Without a valid exam date the user is told and nothing changes.
void fillReportDeadline(forms::Form& form, int days);

inline const QString deadlineNeedsExamDateMessage = QStringLiteral(
    "Para calcular o prazo do laudo, preencha antes a data da perícia (aba Perícia Médica).");

} // namespace scheduling
