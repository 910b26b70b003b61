/*
 * Reads dates and times typed in loose day-first forms by matching fixed regular expressions and
 * building a QDate or QTime from the captures. A day, month, hour or minute out of range gives an
 * invalid result rather than an error.
 */
#include "forms/typed_dates.h"

#include <QRegularExpression>

namespace forms {

namespace {

// Four-digit years are taken as typed. With today's year T, AnyDate gives 2000+yy while that is at
// most T+20, else 1900+yy; NotInFuture gives 2000+yy unless the full date in that year is after
// today.
int fullYear(int year, int digits, int day, int month, YearRule rule, QDate today) {
    if (digits == 4)
        return year;
    const int recent = 2000 + year;
    if (rule == YearRule::NotInFuture) {
        const QDate d(recent, month, day);
        // An impossible day and month keep 20yy; the QDate built in readTypedDate is then invalid
        // in either century.
        return !d.isValid() || d <= today ? recent : 1900 + year;
    }
    return recent <= today.year() + 20 ? recent : 1900 + year;
}

} // namespace

QDate readTypedDate(const QString& typed, YearRule rule, QDate today) {
    static const QRegularExpression separated(
        QStringLiteral(R"(^(\d{1,2})\s*([/.-])\s*(\d{1,2})\s*\2\s*(\d{4}|\d{2})$)"));
    // Undivided digits need a two-digit day and month: "150385" and "15031985" are read, "1531985"
    // is not.
    static const QRegularExpression together(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4}|\d{2})$)"));
    const QString text = typed.trimmed();
    QRegularExpressionMatch m = separated.match(text);
    int dayAt = 1, monthAt = 3, yearAt = 4;
    if (!m.hasMatch()) {
        m = together.match(text);
        dayAt = 1, monthAt = 2, yearAt = 3;
    }
    if (!m.hasMatch())
        return {};
    const int day = m.captured(dayAt).toInt(), month = m.captured(monthAt).toInt();
    const QString year = m.captured(yearAt);
    // A day or month out of range, as in "32/13/85", gives an invalid QDate.
    return QDate(fullYear(year.toInt(), int(year.size()), day, month, rule, today), month, day);
}

QTime readTypedTime(const QString& typed) {
    // Tried in order, and the first match wins. In the third, the last two digits are the minutes:
    // "930" is 9:30 and "1430" is 14:30.
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"(^(\d{1,2})\s*[:hH.]\s*(\d{2})(?::(\d{2}))?\s*h?$)")),
        QRegularExpression(QStringLiteral(R"(^(\d{1,2})\s*[hH]$)")),
        QRegularExpression(QStringLiteral(R"(^(\d{1,2})(\d{2})$)")),
    };
    const QString text = typed.trimmed();
    for (const QRegularExpression& p : patterns)
        if (const auto m = p.match(text); m.hasMatch()) {
            const int h = m.captured(1).toInt();
            // lastCapturedIndex tells whether the minute and second groups took part; "14h"
            // captures only the hour and gives 14:00:00.
            const int min = m.lastCapturedIndex() >= 2 ? m.captured(2).toInt() : 0;
            const int s = m.lastCapturedIndex() >= 3 ? m.captured(3).toInt() : 0;
            // An hour over 23 or a minute or second over 59 gives an invalid QTime.
            return QTime(h, min, s);
        }
    return {};
}

} // namespace forms
