#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <variant>

namespace store {

// The kinds of stored values. Dates and times are kept as ISO text in the
// file so that they sort and compare; the user sees dd/mm/aaaa.
enum class Kind { Text, Integer, Date, Time, Bytes };

// One stored value; Null is distinct from the empty text.
class Value {
public:
    Value() = default; // Null
    Value(const QString& text)
        : data_(text) {}
    Value(const char* text)
        : data_(QString::fromUtf8(text)) {}
    Value(qint64 number)
        : data_(number) {}
    Value(int number)
        : data_(qint64(number)) {}
    Value(QDate date)
        : data_(date) {}
    Value(QTime time)
        : data_(time) {}
    // Bytes: a picture or another file kept whole (a BLOB in the file).
    Value(const QByteArray& bytes)
        : data_(bytes) {}

    bool isNull() const { return data_.index() == 0; }
    Kind kind() const;
    QString text() const;   // any kind as text (dates dd/mm/aaaa, times hh:mm:ss); "" for Null
    qint64 integer() const; // 0 unless Integer (or a text holding a number)
    QDate date() const;     // invalid unless Date
    QTime time() const;     // invalid unless Time
    QByteArray bytes() const; // empty unless Bytes

    // Builds a value of `kind` from what the user typed; invalid dates and
    // times give Null, as the screens store them.
    static Value fromDisplay(Kind kind, const QString& text);

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, QString, qint64, QDate, QTime, QByteArray> data_;
};

// "dd/mm/aaaa" parsing with the strictness the screens need.
QDate parseBrazilianDate(const QString& text);
QString formatBrazilianDate(QDate date);

} // namespace store
