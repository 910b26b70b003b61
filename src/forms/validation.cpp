#include "forms/validation.h"

#include <QRegularExpression>

namespace forms {

bool isBrazilianNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

std::optional<QString> validationMessage(Validation validation, const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    switch (validation) {
    case Validation::Date:
        if (store::Value::fromDisplay(store::Kind::Date, text).isNull())
            return invalidDateMessage;
        break;
    case Validation::Time:
        if (store::Value::fromDisplay(store::Kind::Time, text).isNull())
            return invalidTimeMessage;
        break;
    case Validation::Number:
        if (!isBrazilianNumber(text))
            return invalidNumberMessage;
        break;
    case Validation::None:
        break;
    }
    return std::nullopt;
}

} // namespace forms
