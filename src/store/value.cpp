/*
 * Value keeps one std::variant and reads its alternative index: 0 is Null, 1 text, 2 integer, 3
 * date, 4 time, 5 bytes. Each typed accessor returns that type's default when another alternative
 * is held. text() turns integers, dates and times into display text, and fromDisplay parses typed
 * text back, giving Null when the text does not parse. Dates use dd/MM/yyyy both ways, through
 * parseBrazilianDate and formatBrazilianDate.
 */
#include "store/value.h"

namespace store {

// Index 0 (Null) falls to the default with index 1, so Null reports Text; only isNull() tells them
// apart.
Kind Value::kind() const {
    switch (data_.index()) {
    case 2:
        return Kind::Integer;
    case 3:
        return Kind::Date;
    case 4:
        return Kind::Time;
    case 5:
        return Kind::Bytes;
    default:
        return Kind::Text;
    }
}

QString Value::text() const {
    switch (data_.index()) {
    case 1:
        return std::get<QString>(data_);
    case 2:
        return QString::number(std::get<qint64>(data_));
    case 3:
        return formatBrazilianDate(std::get<QDate>(data_));
    case 4:
        return std::get<QTime>(data_).toString(QStringLiteral("HH:mm:ss"));
    // Bytes and Null both give an empty string.
    default:
        return {};
    }
}

qint64 Value::integer() const {
    if (auto* n = std::get_if<qint64>(&data_))
        return *n;
    // Text is trimmed before parsing, so " 42 " gives 42; text that is not a number gives 0, as
    // dates and times do.
    if (auto* s = std::get_if<QString>(&data_))
        return s->trimmed().toLongLong();
    return 0;
}

QDate Value::date() const {
    auto* d = std::get_if<QDate>(&data_);
    return d ? *d : QDate();
}

QByteArray Value::bytes() const {
    auto* b = std::get_if<QByteArray>(&data_);
    return b ? *b : QByteArray();
}

QTime Value::time() const {
    auto* t = std::get_if<QTime>(&data_);
    return t ? *t : QTime();
}

Value Value::fromDisplay(Kind kind, const QString& text) {
    switch (kind) {
    case Kind::Text:
        return Value(text);
    case Kind::Integer: {
        bool ok = false;
        qint64 n = text.trimmed().toLongLong(&ok);
        return ok ? Value(n) : Value();
    }
    case Kind::Date: {
        QDate d = parseBrazilianDate(text);
        return d.isValid() ? Value(d) : Value();
    }
    case Kind::Time: {
        // The form with seconds is tried first; "9:05" fails "H:mm:ss" and then matches "H:mm".
        for (auto format : {"H:mm:ss", "H:mm"}) {
            QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(format));
            if (t.isValid())
                return Value(t);
        }
        return Value();
    }
    // Bytes falls through to the Null return below.
    case Kind::Bytes: // never typed
        break;
    }
    return Value();
}

QDate parseBrazilianDate(const QString& text) {
    const QString t = text.trimmed();
    // The padded form is tried first; a day and month written without leading zeros fail it and
    // match "d/M/yyyy".
    for (auto format : {"dd/MM/yyyy", "d/M/yyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QString formatBrazilianDate(QDate date) {
    // An invalid date gives an empty string, not Qt's text for an invalid date.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace store
