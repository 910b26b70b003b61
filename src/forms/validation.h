#pragma once

#include "forms/control.h"

namespace forms {

// Amounts written the Brazilian way: decimal comma, optional thousands points
// ("1.234,56", "1234,5", "800").
bool isBrazilianNumber(const QString& text);

// The message for a field that loses the focus holding text its check
// refuses; nothing when the text is empty or passes.
std::optional<QString> validationMessage(Validation validation, const QString& text);

// The same for a control: a list also takes its own items ("até a presente
// data" in a date list).
std::optional<QString> validationMessage(const Control& control, const QString& text);

// What a checked field shows while empty: "dd/mm/aaaa", "hh:mm"; "" for others.
QString placeholderFor(Validation validation);

// The characters a field lets through as they are typed: digits and "/" in
// dates, digits and ":" in times, digits, signs and separators in numbers;
// an empty pattern lets everything through.
QString typingPattern(const Control& control);

// "Este campo aceita no máximo N caracteres; ..." for a paste or typing cut
// at a field's limit.
QString cutAtLimitMessage(int maxLength);

inline const QString invalidDateMessage =
    QStringLiteral("Data inválida. Por favor, corrija este dado.");
inline const QString invalidTimeMessage =
    QStringLiteral("Hora inválida. Por favor, corrija este dado.");
inline const QString invalidNumberMessage =
    QStringLiteral("Este valor deve ser numérico. Por favor, corrija este dado.");

} // namespace forms
