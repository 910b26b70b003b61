/*
 * Turns scheduling records into an iCalendar file of upcoming exams, inspections and report
 * deadlines. calendarCases reads the Agenda table in one query and gives each case without an
 * identifier a new stored one, or a name hash when it cannot store one. It then sorts the cases by
 * identifier. calendarFile expands each case through eventsOf and writes the events with addEvent,
 * and every content line passes through calendarText escaping and foldedLine folding.
 * exportCalendar chains these and saves the bytes atomically; calendarEventCount reruns eventsOf
 * with the same cases and date, so the count it reports matches the file.
 */
#include "scheduling/agenda_calendar.h"

#include "document/save_file.h"
#include "scheduling/practice_settings.h"

#include <QCryptographicHash>
#include <QUuid>

#include <algorithm>

namespace scheduling {

namespace {

// Named as TZID on every timed DTSTART and DTEND; it must equal the TZID inside timeZoneLines so
// readers can resolve those local times against the embedded VTIMEZONE.
const QString zone = QStringLiteral("America/Sao_Paulo");
const QString agenda = QStringLiteral("Agenda");

// Brazil has kept UTC-3 all year since 2019, so one fixed component
// describes every event from today on.
const char* timeZoneLines[] = {"BEGIN:VTIMEZONE",       "TZID:America/Sao_Paulo",
                               "BEGIN:STANDARD",        "DTSTART:19700101T000000",
                               "TZOFFSETFROM:-0300",    "TZOFFSETTO:-0300",
                               "TZNAME:-03",            "END:STANDARD",
                               "END:VTIMEZONE"};

// The DATE value form, for example 5 March 2025 gives "20250305".
QString dateValue(QDate d) {
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// A local date-time with no trailing "Z", for example "20250305T143000"; it is only meaningful
// with the TZID parameter that addEvent puts before it.
QString localValue(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// One VEVENT before formatting; eventsOf makes at most three per case, and an invalid time turns
// it into an all-day event.
struct Event {
    QString uid, summary, location, description;
    QDate date;
    QTime time; // invalid: all day
};

// With claimant C and process P this gives "Perícia: C (processo P)"; a blank or whitespace-only
// process drops the parenthesis entirely.
QString withProcess(const QString& what, const CalendarCase& c) {
    const QString process = c.process.trimmed();
    return process.isEmpty() ? what + QStringLiteral(": ") + c.claimant
                             : QStringLiteral("%1: %2 (processo %3)").arg(what, c.claimant, process);
}

// Court, city, defendants, lawyers and assistants, one per line; what is
// empty is left out.
QString description(const CalendarCase& c) {
    QStringList lines;
    const auto add = [&](const QString& label, const QString& value) {
        if (!value.trimmed().isEmpty())
            lines << label + QStringLiteral(": ") + value.trimmed();
    };
    add(QStringLiteral("Processo"), c.process);
    add(QStringLiteral("Vara"), c.court);
    // Only when both city and state have text does the line read "city - state"; otherwise the
    // city alone is passed, which add drops when blank, so a state without a city gives no line.
    add(QStringLiteral("Cidade"),
        c.state.trimmed().isEmpty() || c.city.trimmed().isEmpty()
            ? c.city
            : c.city.trimmed() + QStringLiteral(" - ") + c.state.trimmed());
    // The semicolons here and in the labels are escaped later by calendarText, not here.
    add(QStringLiteral("Reclamada(s)"), c.defendants.join(QStringLiteral("; ")));
    add(QStringLiteral("Advogados da reclamada"), c.lawyersDefendant);
    add(QStringLiteral("Advogados do(a) reclamante"), c.lawyersClaimant);
    add(QStringLiteral("Assistentes técnicos da reclamada"), c.assistantsDefendant);
    add(QStringLiteral("Assistentes técnicos do(a) reclamante"), c.assistantsClaimant);
    // The newlines become literal "\n" escapes once calendarText runs on the description.
    return lines.join(QLatin1Char('\n'));
}

// Precedence: a typed address wins; otherwise code 1 gives the office, code 2 the first defendant
// (if any), and any other code an empty location, which addEvent then leaves out.
QString examLocation(const CalendarCase& c) {
    if (!c.examAddress.trimmed().isEmpty())
        return c.examAddress.trimmed();
    if (c.examPlace == 1)
        return QStringLiteral("Consultório");
    return c.examPlace == 2 && !c.defendants.isEmpty() ? c.defendants.first() : QString();
}

// Each date kind yields an event only when it is valid and on or after `from`; the UID joins the
// case id with the kind, so each event of a case keeps its own UID across exports.
std::vector<Event> eventsOf(const CalendarCase& c, QDate from) {
    std::vector<Event> events;
    const QString uid = QStringLiteral("%1-%2@zentravico");
    if (c.exam.isValid() && c.exam >= from)
        events.push_back({uid.arg(c.id, QStringLiteral("pericia")),
                          withProcess(QStringLiteral("Perícia"), c), examLocation(c),
                          description(c), c.exam, c.examTime});
    if (c.inspection.isValid() && c.inspection >= from)
        events.push_back({uid.arg(c.id, QStringLiteral("vistoria")),
                          withProcess(QStringLiteral("Vistoria"), c), c.inspectionAddress.trimmed(),
                          description(c), c.inspection, c.inspectionTime});
    // calendarCases sets reportDue only while the delivery date is null, so a delivered report
    // gives no deadline; its time is left default, which makes it all-day.
    if (c.reportDue.isValid() && c.reportDue >= from)
        events.push_back({uid.arg(c.id, QStringLiteral("prazo")),
                          QStringLiteral("Prazo do laudo: ") + c.claimant, {}, description(c),
                          c.reportDue, {}});
    return events;
}

// A timed event ends `minutes` after its start, for example 14:30 with 60 gives 15:30;
// QDateTime::addSecs carries past midnight into the next date.
void addEvent(QByteArray& out, const Event& e, int minutes, const QString& stamp) {
    const auto line = [&](const QString& text) { out += foldedLine(text); };
    line(QStringLiteral("BEGIN:VEVENT"));
    line(QStringLiteral("UID:") + e.uid);
    line(QStringLiteral("DTSTAMP:") + stamp);
    if (e.time.isValid()) {
        // Seconds are dropped so start and end fall on whole minutes.
        const QDateTime start(e.date, QTime(e.time.hour(), e.time.minute()));
        line(QStringLiteral("DTSTART;TZID=%1:%2").arg(zone, localValue(start)));
        line(QStringLiteral("DTEND;TZID=%1:%2").arg(zone, localValue(start.addSecs(minutes * 60))));
    } else {
        line(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(e.date));
        // DTEND of a DATE event is exclusive, so the following day makes a one-day event;
        // TRANSPARENT keeps it from showing the day as busy.
        line(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(e.date.addDays(1)));
        line(QStringLiteral("TRANSP:TRANSPARENT"));
    }
    // SUMMARY is always written, whereas LOCATION and DESCRIPTION appear only when they have text.
    line(QStringLiteral("SUMMARY:") + calendarText(e.summary));
    if (!e.location.isEmpty())
        line(QStringLiteral("LOCATION:") + calendarText(e.location));
    if (!e.description.isEmpty())
        line(QStringLiteral("DESCRIPTION:") + calendarText(e.description));
    line(QStringLiteral("END:VEVENT"));
}

// Text that is not an ISO date gives an invalid QDate, which eventsOf treats as no event.
QDate isoDate(const store::Value& v) {
    return QDate::fromString(v.text(), Qt::ISODate);
}
// Likewise an unparsable time is invalid, which turns the event into an all-day one.
QTime isoTime(const store::Value& v) {
    return QTime::fromString(v.text(), Qt::ISODate);
}

// Without a stored identifier and a file to store one in, the name stands
// in: the same every time, though a rename then changes it.
QString nameBasedId(const QString& claimant) {
    // The first 32 hex digits of the SHA-1 of the UTF-8 claimant name; identical names therefore
    // give identical identifiers.
    return QString::fromLatin1(
        QCryptographicHash::hash(claimant.toUtf8(), QCryptographicHash::Sha1).toHex().left(32));
}

} // namespace

// Escapes a TEXT value: "a;b,c" becomes "a\;b\,c", line breaks become "\n", tabs become spaces and
// other control characters below 0x20 plus DEL are dropped.
QString calendarText(const QString& value) {
    QString out;
    out.reserve(value.size());
    // CRLF is collapsed first; otherwise the CR and the LF would each become a "\n" and one break
    // would show as two.
    const QString text = QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case ';':
            out += QStringLiteral("\\;");
            break;
        case ',':
            out += QStringLiteral("\\,");
            break;
        case '\n':
        case '\r':
            out += QStringLiteral("\\n");
            break;
        default:
            // Other control characters are not allowed in a value.
            if (ch.unicode() >= 0x20 && ch.unicode() != 0x7f)
                out += ch;
            else if (ch == QLatin1Char('\t'))
                out += QLatin1Char(' ');
        }
    }
    return out;
}

// Folds by octets, not characters: at most 75 octets per physical line, with each continuation
// line starting with a space that already counts as one octet, hence used = 1 after a fold.
QByteArray foldedLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    int used = 0; // octets on the current physical line
    for (int i = 0; i < bytes.size();) {
        // One whole character: its lead byte and the continuation bytes after it.
        int length = 1;
        // UTF-8 continuation bytes match 10xxxxxx, so this collects the whole multi-byte character
        // that starts at i.
        while (i + length < bytes.size() && (uchar(bytes[i + length]) & 0xC0) == 0x80)
            ++length;
        // The fold is placed before a character that would pass 75 octets; a 76-byte ASCII line
        // gives 75 bytes, CRLF, a space and the last byte.
        if (used + length > 75) {
            out += "\r\n ";
            used = 1;
        }
        out += bytes.mid(i, length);
        used += length;
        i += length;
    }
    // Every content line ends in CRLF, including the final END:VCALENDAR.
    return out + "\r\n";
}

// Only exactly 1 is singular; 0 gives "0 eventos".
QString eventCountText(int events) {
    return events == 1 ? QStringLiteral("1 evento") : QStringLiteral("%1 eventos").arg(events);
}

// Counts by rerunning eventsOf with the same filter as calendarFile, not by parsing the file.
int calendarEventCount(const std::vector<CalendarCase>& cases, QDate from) {
    int count = 0;
    for (const CalendarCase& c : cases)
        count += int(eventsOf(c, from).size());
    return count;
}

// The calendar properties and the time zone block come before any event. With no events the file
// still holds the header, the VTIMEZONE and END:VCALENDAR.
QByteArray calendarFile(const std::vector<CalendarCase>& cases, QDate from, int minutes,
                        const QDateTime& stamp) {
    QByteArray out;
    const auto line = [&](const QString& text) { out += foldedLine(text); };
    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//ZENTRAVICO//Agenda de pericias//PT-BR"));
    line(QStringLiteral("CALSCALE:GREGORIAN"));
    line(QStringLiteral("METHOD:PUBLISH"));
    line(QStringLiteral("X-WR-CALNAME:") + calendarText(QStringLiteral("Perícias")));
    line(QStringLiteral("X-WR-TIMEZONE:") + zone);
    for (const char* tz : timeZoneLines)
        line(QString::fromLatin1(tz));
    // One UTC stamp is shared by all events, for example 12:00 local at UTC-3 becomes "T150000Z".
    const QString stampText =
        stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QLatin1Char('Z');
    for (const CalendarCase& c : cases)
        for (const Event& e : eventsOf(c, from))
            addEvent(out, e, minutes, stampText);
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}

// Reads, assigns missing identifiers, then sorts. A table with no stored columns gives an empty
// list as a success, not an error.
store::Result<std::vector<CalendarCase>> calendarCases(store::Database& db, QDate from) {
    std::vector<CalendarCase> cases;
    const QStringList present = db.storedColumns(agenda);
    if (present.isEmpty())
        return cases;
    // The order here fixes the indices the callback reads: v[0] claimant through v[18], then v[19]
    // to v[26] for reclamada1 to reclamada8.
    QStringList wanted{"reclamante", calendarIdColumn, "processo", "vara", "cidade", "estado",
                       "data", "hora", "noconsultorio", "local", "datavistoria", "horavistoria",
                       "localvistoria", "prazolaudo", "dataentrega", "advogadoe", "advogadot",
                       "assistentee", "assistentet"};
    for (int k = 1; k <= 8; ++k)
        wanted << QStringLiteral("reclamada%1").arg(k);
    QStringList selected;
    for (const QString& c : wanted)
        selected << (present.contains(c) ? store::quoteIdentifier(c) : QStringLiteral("NULL"));
    // One part per kind of event, each through its own index (a plain OR
    // of the three would read every row).
    QStringList parts{QStringLiteral("SELECT rowid FROM Agenda WHERE data >= ?"),
                      QStringLiteral("SELECT rowid FROM Agenda WHERE datavistoria >= ?")};
    // One bound date per UNION part, in the same order as parts.
    std::vector<store::Value> params{from, from};
    // The deadline part needs both columns; the callback repeats the null-delivery check because
    // rows found through the other parts may still carry a deadline.
    if (present.contains("prazolaudo") && present.contains("dataentrega")) {
        parts << QStringLiteral(
            "SELECT rowid FROM Agenda WHERE prazolaudo >= ? AND dataentrega IS NULL");
        params.push_back(from);
    }
    // Selecting by rowid IN a UNION returns each row once even when several parts match it.
    const store::Status read = db.select(
        "SELECT " + selected.join(", ") + " FROM " + agenda + " WHERE rowid IN (" +
            parts.join(QStringLiteral(" UNION ")) + ")",
        params,
        [&](const std::vector<store::Value>& v) {
            CalendarCase c;
            c.claimant = v[0].text();
            c.id = v[1].text().trimmed();
            c.process = v[2].text();
            c.court = v[3].text();
            c.city = v[4].text();
            c.state = v[5].text();
            c.exam = isoDate(v[6]);
            c.examTime = isoTime(v[7]);
            c.examPlace = int(v[8].integer());
            c.examAddress = v[9].text();
            c.inspection = isoDate(v[10]);
            c.inspectionTime = isoTime(v[11]);
            c.inspectionAddress = v[12].text();
            // The deadline is kept only while dataentrega is null, matching the IS NULL in the
            // query.
            if (v[14].isNull())
                c.reportDue = isoDate(v[13]);
            c.lawyersDefendant = v[15].text();
            c.lawyersClaimant = v[16].text();
            c.assistantsDefendant = v[17].text();
            c.assistantsClaimant = v[18].text();
            // The defendant columns are trimmed and blanks skipped, so gaps among reclamada1 to 8
            // leave no empty entries.
            for (size_t k = 19; k < v.size(); ++k)
                if (!v[k].text().trimmed().isEmpty())
                    c.defendants << v[k].text().trimmed();
            cases.push_back(std::move(c));
        });
    if (!read)
        return read.error();

    // Identifiers are made once and kept, so every later export gives the same.
    const bool canStore = !db.isReadOnly() && present.contains(calendarIdColumn);
    // Identifiers are written in one transaction; the first failing update returns its status, and
    // calendarCases passes that error on.
    const store::Status stored = db.transaction([&]() -> store::Status {
        for (CalendarCase& c : cases) {
            if (!c.id.isEmpty())
                continue;
            if (!canStore) {
                c.id = nameBasedId(c.claimant);
                continue;
            }
            // The update locates the record by the claimant value and writes the new UUID into
            // calendarIdColumn.
            c.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            if (store::Status s =
                    db.update(agenda, c.claimant, store::Row{{calendarIdColumn, store::Value(c.id)}});
                !s)
                return s;
        }
        return store::success();
    });
    if (!stored)
        return stored.error();
    // Sorting by identifier makes the event order independent of the row order the query returns.
    std::sort(cases.begin(), cases.end(), [](const CalendarCase& a, const CalendarCase& b) {
        return a.id < b.id; // a stable order: the same file for the same data
    });
    return cases;
}

// A read failure gives a failure outcome carrying the database message and 0 events; otherwise the
// event count is returned beside whatever outcome the atomic save gives.
CalendarExport exportCalendar(store::Database& db, QDate from, const QString& path) {
    const auto cases = calendarCases(db, from);
    if (!cases)
        return {document::Outcome::failure(document::Outcome::Code::Failed,
                                           QStringLiteral("Não foi possível ler a agenda: %1")
                                               .arg(cases.error().message)),
                0};
    const QByteArray bytes =
        calendarFile(*cases, from, examMinutes(), QDateTime::currentDateTimeUtc());
    return {document::saveFileAtomically(path, bytes), calendarEventCount(*cases, from)};
}

} // namespace scheduling
