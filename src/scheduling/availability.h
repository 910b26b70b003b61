#pragma once

#include "store/database.h"

#include <QDate>

#include <vector>

namespace scheduling {

// One message box of the availability check, in the order it is shown.
struct Notice {
    QString text;
    QString title;
};

enum class DateBox { Exam, Inspection };

// Checks `date` (the exam or inspection date being chosen) against every
// other case's exam and inspection, in stored order, then says whether the
// date falls on a weekend. The case's own row (`ownKey`) is skipped. An
// invalid date gives only the request to type one.
std::vector<Notice> availabilityNotices(const std::vector<store::Row>& agendaRows,
                                        const QString& ownKey, QDate date, DateBox box);

} // namespace scheduling
