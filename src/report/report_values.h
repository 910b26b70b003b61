#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace report {

// "janeiro" ... "dezembro"; "" outside 1..12.
QString monthInWords(int month);

// A date written out as the report does: day without a leading zero, the
// month in words, the year. All empty when the text is not a date.
struct DateInWords {
    QString day;
    QString month;
    QString year;
};
DateInWords dateInWords(const QString& ddmmyyyy);
DateInWords dateInWords(QDate date);

// The age on `today` in completed years from the birth date (dd/mm/aaaa).
// Empty when the birth date is empty or no date.
QString ageInYears(const QString& birthDate, QDate today);

// The defendants as the cover names them: in upper case, joined by " - ",
// empty names left out.
QString coverDefendants(const QStringList& names);
// The defendants in the opening sentence: as entered, joined by ", ".
QString sentenceDefendants(const QStringList& names);

// The gymnastics period in words ("M e T" -> "Manhã e tarde"); "" when unknown.
QString periodInWords(const QString& code);

} // namespace report
