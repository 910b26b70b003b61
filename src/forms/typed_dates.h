#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace forms {

// How a two-digit year is read. Any date: 20yy unless that lies more than
// twenty years ahead of today, else 19yy ("15/3/24" is 2024, "15/3/85" is
// 1985). A date that cannot be in the future (a birth date): 20yy unless
// that is after today, else 19yy ("1/1/30" is 1930).
enum class YearRule { AnyDate, NotInFuture };

// A date as people type it: "15/03/1985", "15/3/85", "15-03-1985",
// "15.03.1985", "15031985", "150385". Invalid when it cannot be read.
QDate readTypedDate(const QString& typed, YearRule rule = YearRule::AnyDate,
                    QDate today = QDate::currentDate());

// A time as people type it: "14:30", "14h30", "14h", "1430", "930",
// "14.30", "14:30:00". Invalid when it cannot be read.
QTime readTypedTime(const QString& typed);

} // namespace forms
