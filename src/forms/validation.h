#pragma once

#include "forms/control.h"

namespace forms {

// Amounts written the Brazilian way: decimal comma, optional thousands points
// ("1.234,56", "1234,5", "800").
bool isBrazilianNumber(const QString& text);

// The message for a field that loses the focus holding text its check
// refuses; nothing when the text is empty or passes.
std::optional<QString> validationMessage(Validation validation, const QString& text);

inline const QString invalidDateMessage =
    QStringLiteral("Data inválida. Por favor, corrija este dado.");
inline const QString invalidTimeMessage =
    QStringLiteral("Hora inválida. Por favor, corrija este dado.");
inline const QString invalidNumberMessage =
    QStringLiteral("Este valor deve ser numérico. Por favor, corrija este dado.");

} // namespace forms
