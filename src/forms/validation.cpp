/*
 * Checks, tidies and names field text by its Validation kind, using the parsers in typed_dates.
 * Blank text always passes, and in the overloads that take a Control, text equal to one of a
 * list's items skips the checks. validationMessage gives the refusal, and tidiedText gives the
 * form the text takes once accepted. fieldName, placeholderFor, typingPattern and
 * cutAtLimitMessage supply the wording and typing hints around them.
 */
#include "forms/validation.h"

#include "forms/typed_dates.h"

#include <QRegularExpression>

namespace forms {

bool isBrazilianNumber(const QString& text) {
    // An optional minus, then digits either ungrouped or in dot-separated thousands, then an
    // optional comma decimal part: "1.234,5", "1234" and "-0,75" pass; "1,234.5" and "12.34" do
    // not.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

std::optional<QString> validationMessage(Validation validation, const QString& text) {
    // Blank text is never refused here, whatever the validation.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    switch (validation) {
    case Validation::Date:
        if (!readTypedDate(text).isValid())
            return invalidDateMessage;
        break;
    case Validation::Time:
        if (!readTypedTime(text).isValid())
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
    auto message = validationMessage(control.validation, text);
    // Number messages stay as they are. Date and time messages get the field's name in front and
    // their own first letter lowered, e.g. "Data de nascimento: " followed by the message.
    if (message && control.validation != Validation::Number) {
        const QString name = fieldName(control);
        if (!name.isEmpty())
            message = name + QStringLiteral(": ") + message->left(1).toLower() + message->mid(1);
    }
    return message;
}

std::optional<QString> tidiedText(const Control& control, const QString& text) {
    // Blank text and a list's own items come back untouched.
    if (text.trimmed().isEmpty() || (control.isList() && control.items.contains(text)))
        return text;
    switch (control.validation) {
    case Validation::Date: {
        // A birth date cannot lie ahead: "1/1/30" is 1930.
        const bool past = control.caption.contains(QStringLiteral("nascimento"), Qt::CaseInsensitive);
        const QDate d = readTypedDate(text, past ? YearRule::NotInFuture : YearRule::AnyDate);
        // An accepted date is rewritten in the Brazilian display form, so "15031985" and "15/3/85"
        // come out the same.
        return d.isValid() ? std::optional(store::formatBrazilianDate(d)) : std::nullopt;
    }
    case Validation::Time: {
        const QTime t = readTypedTime(text);
        // Seconds are dropped and hours padded: "14:30:15" becomes "14:30" and "930" becomes
        // "09:30".
        return t.isValid() ? std::optional(t.toString(QStringLiteral("HH:mm"))) : std::nullopt;
    }
    case Validation::Number:
        // Numbers are checked but kept exactly as typed.
        return isBrazilianNumber(text) ? std::optional(text) : std::nullopt;
    case Validation::None:
        break;
    }
    return text;
}

QString fieldName(const Control& control) {
    QString caption = control.caption.trimmed();
    // A caption that continues its row ("às" after the exam date) says too
    // little: the tooltip names the field ("Hora da perícia (hh:mm)").
    if (!caption.isEmpty() && caption.at(0).isLower())
        caption = control.tooltip.section(QStringLiteral(" ("), 0, 0);
    while (caption.endsWith(':'))
        caption.chop(1);
    // "Data de Nascimento" reads as a sentence: later capitalised words go
    // lower case; acronyms ("CID") stay.
    QStringList words = caption.trimmed().split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words[i].size() > 1 && words[i].at(1).isLower())
            words[i] = words[i].toLower();
    return words.join(' ');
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

// Gives a character-class pattern for what may be typed; an empty string means no restriction. The
// validation decides first, and with None a numeric control still gets the number pattern.
QString typingPattern(const Control& control) {
    if (control.isList())
        return {}; // its items hold words
    switch (control.validation) {
    case Validation::Date:
        return QStringLiteral("[0-9/.\\-]*");
    case Validation::Time:
        return QStringLiteral("[0-9:hH.]*");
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
