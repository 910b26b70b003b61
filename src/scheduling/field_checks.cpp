#include "scheduling/field_checks.h"

#include "store/value.h"

#include <QRegularExpression>

namespace scheduling {

bool isBrazilianNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

bool isValidTime(const QString& text) {
    return !store::Value::fromDisplay(store::Kind::Time, text).isNull();
}

bool isDateBoxCharacter(QChar c) {
    return c.isDigit() || c == '/';
}

} // namespace scheduling
