#include "forms/validation.h"

namespace forms {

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
        if (store::Value::fromDisplay(store::Kind::Integer, text).isNull()) {
            bool ok = false;
            QString(text).replace(',', '.').trimmed().toDouble(&ok);
            if (!ok)
                return invalidNumberMessage;
        }
        break;
    case Validation::None:
        break;
    }
    return std::nullopt;
}

} // namespace forms
