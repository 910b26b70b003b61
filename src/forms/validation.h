#pragma once

#include "forms/control.h"

namespace forms {

// Amounts written the Brazilian way: decimal comma, optional thousands points
// ("1.234,56", "1234,5", "800").
bool isBrazilianNumber(const QString& text);

// The message for a field that loses the focus holding text its check
// refuses; nothing when the text is empty or passes. Dates and times are
// read as people type them (forms/typed_dates.h).
std::optional<QString> validationMessage(Validation validation, const QString& text);

// The same for a control, naming the field and its format: "Data de
// nascimento: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985)."
// A list also takes its own items ("até a presente data" in a date list).
std::optional<QString> validationMessage(const Control& control, const QString& text);

// What a checked field shows once left: "15031985" becomes "15/03/1985",
// "14h30" becomes "14:30"; other text as it is. Nothing when it cannot be read.
std::optional<QString> tidiedText(const Control& control, const QString& text);

// The field's name in messages: its caption without the colon ("Data de
// Nascimento:" -> "Data de nascimento"); for a caption that continues its
// row ("às"), its tooltip up to " (".
QString fieldName(const Control& control);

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
    QStringLiteral("Digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).");
inline const QString invalidTimeMessage =
    QStringLiteral("Digite a hora no formato hh:mm (por exemplo, 14:30).");
inline const QString invalidNumberMessage =
    QStringLiteral("Este valor deve ser numérico. Por favor, corrija este dado.");

} // namespace forms
