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

std::optional<QString> validationMessage(const Control& control, const QString& text) {
    if (control.isList() && control.items.contains(text))
        return std::nullopt;
    return validationMessage(control.validation, text);
}

QString placeholderFor(Validation validation) {
    switch (validation) {
    case Validation::Date:
        return QStringLiteral("dd/mm/aaaa");
    case Validation::Time:
        return QStringLiteral("hh:mm");
    case Validation::Number:
    case Validation::None:
        break;
    }
    return {};
}

QString typingPattern(const Control& control) {
    if (control.isList())
        return {}; // its items hold words
    switch (control.validation) {
    case Validation::Date:
        return QStringLiteral("[0-9/]*");
    case Validation::Time:
        return QStringLiteral("[0-9:]*");
    case Validation::Number:
        return QStringLiteral("[-0-9.,\\s]*");
    case Validation::None:
        break;
    }
    return control.numeric ? QStringLiteral("[-0-9.,\\s]*") : QString();
}

QString cutAtLimitMessage(int maxLength) {
    return QStringLiteral("Este campo aceita no máximo %1 caracteres: o texto que passou do "
                          "limite foi cortado.")
        .arg(maxLength);
}

} // namespace forms
