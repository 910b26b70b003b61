#pragma once

#include <QString>

#include <optional>

namespace scheduling {

// A fee in Brazilian Portuguese words, as letters to the court write it:
// "R$ 4.200,00" -> "quatro mil e duzentos reais", "1.250,50" -> "mil,
// duzentos e cinquenta reais e cinquenta centavos", "1.000.000,00" -> "um
// milhão de reais". Takes the amount as typed (with or without "R$", thousands
// points, up to two decimals after the comma); nothing when it is no amount.
std::optional<QString> amountInWords(const QString& typed);

// The same for an amount in centavos.
QString amountInWords(qint64 centavos);

} // namespace scheduling
