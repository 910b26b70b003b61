#pragma once

#include <QString>

namespace scheduling {

// Amounts written the Brazilian way: decimal comma, optional thousands points
// ("1.234,56", "1234,5", "800").
bool isBrazilianNumber(const QString& text);

// A time of day as typed: hh:mm (or hh:mm:ss) with the usual ranges.
bool isValidTime(const QString& text);

// What the date boxes let through while typing: digits, "/".
bool isDateBoxCharacter(QChar c);

inline const QString invalidDateMessage =
    QStringLiteral("Data inválida. Por favor, corrija este dado.");
inline const QString invalidTimeMessage =
    QStringLiteral("Hora inválida. Por favor, corrija este dado.");
inline const QString notNumericMessage =
    QStringLiteral("Este valor deve ser numérico. Por favor, corrija este dado.");

} // namespace scheduling
