#pragma once

#include "document/document_writer.h"
#include "store/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace scheduling {

// A stable identifier of the case for the calendar's events, kept in its
// scheduling record: a rename keeps it, so importing the calendar again
// updates its events instead of adding copies.
inline const QString calendarIdColumn = QStringLiteral("idcalendario");

// What the calendar takes from one scheduling record.
struct CalendarCase {
    QString id; // calendarIdColumn
    QString claimant, process, court, city, state;
    QDate exam;
    QTime examTime;
    int examPlace = 0; // `noconsultorio`: 1 the office, 2 the defendant's premises
    QString examAddress;
    QDate inspection;
    QTime inspectionTime;
    QString inspectionAddress;
    QDate reportDue; // only when the report is not delivered yet
    QStringList defendants;
    QString lawyersDefendant, lawyersClaimant, assistantsDefendant, assistantsClaimant;
};

// An iCalendar file (RFC 5545) of the cases' events from `from` on: each
// exam and inspection (timed in America/Sao_Paulo, lasting `minutes`; all
// day without a time) and each report deadline, all day. `stamp` is the
// DTSTAMP of every event.
QByteArray calendarFile(const std::vector<CalendarCase>& cases, QDate from, int minutes,
                        const QDateTime& stamp);

// The events the file holds for these cases.
int calendarEventCount(const std::vector<CalendarCase>& cases, QDate from);

// The scheduling records with an event from `from` on, read in one query;
// those without an identifier get one, stored (kept in memory only when the
// file cannot be written).
store::Result<std::vector<CalendarCase>> calendarCases(store::Database& db, QDate from);

// "Exportar agenda para calendário": reads, builds and writes the file
// atomically, with the duration of the setting "Duração da perícia (minutos)".
struct CalendarExport {
    document::Outcome saved;
    int events = 0;
};
CalendarExport exportCalendar(store::Database& db, QDate from, const QString& path);

// "1 evento", "N eventos".
QString eventCountText(int events);

// A TEXT value escaped as the format requires; a content line folded at 75
// octets without splitting a character, ending in CRLF.
QString calendarText(const QString& value);
QByteArray foldedLine(const QString& line);

} // namespace scheduling
