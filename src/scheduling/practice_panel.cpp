/*
 * Reads the practice panel from the Agenda table: coming exams and inspections, reports done but
 * not delivered, and fees still owed. readPracticePanel runs the three readers in order, each
 * appending to one PracticePanel, stops at the first failing query, then sorts every list. Column
 * lists go through columnsOf, so a file that lacks a column still reads, with that column as Null.
 * The file also holds the amount parsing and formatting that the panel's outputs use.
 */
#include "scheduling/practice_panel.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace scheduling {

namespace {

const QString agenda = QStringLiteral("Agenda");

// A stored date or time from a query (ISO text); invalid when empty.
QDate isoDate(const store::Value& v) {
    return QDate::fromString(v.text(), Qt::ISODate);
}
QTime isoTime(const store::Value& v) {
    return QTime::fromString(v.text(), Qt::ISODate);
}

QString joined(const QString& a, const QString& b) {
    // Empty parts are left out: ("Vara", "") gives "Vara", and two filled parts give "Vara,
    // Cidade".
    return a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral(", ") + b;
}

QCollator& collator() {
    // Built once on first use and shared by every later sort; case is ignored, so "ana" and "Ana"
    // compare equal.
    static QCollator c = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return c;
}

// A column the file lacks (a read-only older file) reads as Null.
QString columnsOf(store::Database& db, const QStringList& columns) {
    const QStringList present = db.storedColumns(agenda);
    QStringList selected;
    for (const QString& c : columns)
        selected << (present.contains(c) ? store::quoteIdentifier(c) : QStringLiteral("NULL"));
    return selected.join(QStringLiteral(", "));
}

// A code that is not 1: no answer, "Não", or anything else stored. Written
// as three ranges so that the query walks an index on the column.
QString notOne(const QString& column) {
    // E.g. notOne("realizada") gives "(realizada IS NULL OR realizada < 1 OR realizada > 1)".
    return QStringLiteral("(%1 IS NULL OR %1 < 1 OR %1 > 1)").arg(column);
}

store::Status readUpcoming(store::Database& db, QDate today, PracticePanel& panel) {
    // The same columns for exams and inspections: date, time, place.
    const QStringList common{"reclamante", "vara", "cidade", "carta1", "honorarios",
                             "honorariospagos"};
    // Exam rows hold 0 at v[0], date and hour at v[1]–v[2], the common columns at v[3]–v[8], then
    // the office flag, place and address at v[9]–v[11]; only exams not marked done are taken.
    const QString exams = "SELECT 0, " + columnsOf(db, QStringList{"data", "hora"} + common) +
                          ", " + columnsOf(db, {"noconsultorio", "local", "endereco1"}) +
                          " FROM " + agenda + " WHERE data >= ? AND data <= ? AND " +
                          notOne("realizada");
    // Inspection rows follow the exam layout, with NULL for the office flag and the address and
    // their place at v[10], so one row reader serves both.
    const QString inspections =
        "SELECT 1, " + columnsOf(db, QStringList{"datavistoria", "horavistoria"} + common) +
        ", NULL, " + columnsOf(db, {"localvistoria"}) + ", NULL FROM " + agenda +
        " WHERE datavistoria >= ? AND datavistoria <= ?";
    // The window runs from today to upcomingDays later, both ends included; the pair is bound
    // twice, once for each half of the union.
    const store::Value from(today), to(today.addDays(upcomingDays));
    return db.select(
        exams + " UNION ALL " + inspections, {from, to, from, to},
        [&](const std::vector<store::Value>& v) {
            UpcomingEvent e;
            e.inspection = v[0].integer() == 1;
            e.date = isoDate(v[1]);
            e.time = isoTime(v[2]);
            // The claimant's name serves as the case key.
            e.key = e.claimant = v[3].text();
            e.courtAndCity = joined(v[4].text(), v[5].text());
            if (v[6].integer() != 1)
                e.missing << QStringLiteral("carta de aceite não marcada");
            // Prior fees count as missing only when they are required and not marked paid.
            if (v[7].integer() == 1 && v[8].integer() != 1)
                e.missing << QStringLiteral("honorários prévios não pagos");
            const QString address = v[10].text().trimmed();
            if (e.inspection)
                e.place = address;
            else if (v[9].integer() == 1)
                e.place = QStringLiteral("consultório");
            else
                e.place = address.isEmpty() ? v[11].text().trimmed() : address;
            panel.upcoming.push_back(std::move(e));
        });
}

store::Status readReports(store::Database& db, QDate today, PracticePanel& panel) {
    if (!db.storedColumns(agenda).contains("dataentrega"))
        return store::success(); // a read-only older file: no delivery dates to read
    // A report is due when the exam is marked done and no delivery date is stored.
    return db.select("SELECT " + columnsOf(db, {"reclamante", "prazolaudo", "processo", "vara"}) +
                         " FROM " + agenda + " WHERE realizada = 1 AND dataentrega IS NULL",
                     {}, [&](const std::vector<store::Value>& v) {
                         ReportDue r;
                         r.key = r.claimant = v[0].text();
                         r.due = isoDate(v[1]);
                         // Days from today to the due date: due on the 13th and read on the 10th
                         // gives 3, and late reports go negative; with no due date the count stays
                         // 0.
                         r.daysLeft = r.due.isValid() ? int(today.daysTo(r.due)) : 0;
                         r.process = v[2].text();
                         r.court = v[3].text();
                         panel.reports.push_back(std::move(r));
                     });
}

store::Status readFees(store::Database& db, PracticePanel& panel) {
    const QString columns = columnsOf(db, {"reclamante", "processo"});
    // Prior fees are those required and not marked paid, with the amount from "valor".
    const QString prior = "SELECT 0, " + columns + ", " + columnsOf(db, {"valor"}) + " FROM " +
                          agenda + " WHERE honorarios = 1 AND " + notOne("honorariospagos");
    // Final fees are those not marked paid that have a non-blank amount typed in "valordef".
    const QString definitive = "SELECT 1, " + columns + ", " + columnsOf(db, {"valordef"}) + " FROM " +
                          agenda + " WHERE " + notOne("honorariospagosdef") +
                          " AND valordef IS NOT NULL AND trim(valordef) <> ''";
    return db.select(prior + " UNION ALL " + definitive, {}, [&](const std::vector<store::Value>& v) {
        FeeOwed f;
        f.kind = v[0].integer() == 1 ? FeeKind::Final : FeeKind::Prior;
        f.key = f.claimant = v[1].text();
        f.process = v[2].text();
        f.typed = v[3].text().trimmed();
        // An amount that does not parse leaves cents empty; the typed text is kept for the note.
        f.cents = parseAmount(f.typed);
        panel.fees.push_back(std::move(f));
    });
}

// Two names in the list's order; the same name keeps the stored order.
bool before(const QString& a, const QString& b) {
    return collator().compare(a, b) < 0;
}

void sortPanel(PracticePanel& p) {
    std::stable_sort(p.upcoming.begin(), p.upcoming.end(),
                     [](const UpcomingEvent& a, const UpcomingEvent& b) {
                         // Order: day, then timed before untimed, then hour, then exams before
                         // inspections at the same hour, then claimant.
                         if (a.date != b.date)
                             return a.date < b.date;
                         if (a.time.isValid() != b.time.isValid())
                             return a.time.isValid(); // a day's untimed events last
                         if (a.time != b.time)
                             return a.time < b.time;
                         if (a.inspection != b.inspection)
                             return !a.inspection;
                         return before(a.claimant, b.claimant);
                     });
    // The earliest due date first, so the latest reports lead; "sem prazo" last.
    std::stable_sort(p.reports.begin(), p.reports.end(), [](const ReportDue& a, const ReportDue& b) {
        if (a.due.isValid() != b.due.isValid())
            return a.due.isValid();
        if (a.due != b.due)
            return a.due < b.due;
        return before(a.claimant, b.claimant);
    });
    std::stable_sort(p.fees.begin(), p.fees.end(), [](const FeeOwed& a, const FeeOwed& b) {
        if (a.claimant != b.claimant)
            return before(a.claimant, b.claimant);
        return a.kind < b.kind;
    });
}

} // namespace

Urgency ReportDue::urgency() const {
    // Below zero days is late, 0 up to soonDays is soon, and a report with no due date is never
    // urgent.
    if (!due.isValid())
        return Urgency::None;
    if (daysLeft < 0)
        return Urgency::Late;
    return daysLeft <= soonDays ? Urgency::Soon : Urgency::None;
}

QString ReportDue::mark() const {
    switch (urgency()) {
    case Urgency::Late:
        return QStringLiteral("ATRASADO");
    case Urgency::Soon:
        // E.g. 0 gives "VENCE HOJE", 1 gives "VENCE EM 1 DIA", and 3 gives "VENCE EM 3 DIAS".
        if (daysLeft == 0)
            return QStringLiteral("VENCE HOJE");
        return daysLeft == 1 ? QStringLiteral("VENCE EM 1 DIA")
                             : QStringLiteral("VENCE EM %1 DIAS").arg(daysLeft);
    case Urgency::None:
        break;
    }
    return {};
}

QString FeeOwed::amountNote() const {
    if (cents)
        return {};
    // Empty only when the amount parsed; otherwise the note tells a blank amount from an
    // unreadable one.
    return typed.isEmpty() ? QStringLiteral("valor não informado")
                           : QStringLiteral("valor ilegível");
}

qint64 PracticePanel::totalCents(std::optional<FeeKind> kind) const {
    qint64 total = 0;
    // Fees with no readable amount add nothing; with no kind given, both kinds count.
    for (const FeeOwed& f : fees)
        if (f.cents && (!kind || f.kind == *kind))
            total += *f.cents;
    return total;
}

store::Result<PracticePanel> readPracticePanel(store::Database& db, QDate today) {
    PracticePanel panel;
    // When storedColumns reports no columns for Agenda, the panel stays empty and no query runs.
    if (db.storedColumns(agenda).isEmpty())
        return panel;
    if (store::Status s = readUpcoming(db, today, panel); !s)
        return s.error();
    if (store::Status s = readReports(db, today, panel); !s)
        return s.error();
    if (store::Status s = readFees(db, panel); !s)
        return s.error();
    // Sorting runs only after all three reads have succeeded.
    sortPanel(panel);
    return panel;
}

// Index names paired with their columns, matching the filters the readers use.
std::vector<std::pair<QString, QStringList>> panelIndexes() {
    return {{QStringLiteral("Agenda_datavistoria"), {"datavistoria", "reclamante"}},
            {QStringLiteral("Agenda_prazolaudo"), {"prazolaudo"}},
            {QStringLiteral("Agenda_laudos"), {"realizada", "dataentrega"}},
            {QStringLiteral("Agenda_honorarios"), {"honorarios", "honorariospagos"}},
            {QStringLiteral("Agenda_honorariospagosdef"), {"honorariospagosdef"}}};
}

std::optional<qint64> parseAmount(const QString& typed) {
    // Accepts an optional "R$", a whole part written as plain digits or in dot-separated
    // thousands, and optional decimals after a comma. "1234.56" is rejected, since a dot followed
    // by two digits is not a thousands group.
    static const QRegularExpression amount(
        QStringLiteral(R"(^\s*(?:R\$\s*)?(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d+))?\s*$)"));
    const QRegularExpressionMatch m = amount.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1).remove(QLatin1Char('.'));
    // Thirteen digits times 100 stays well inside qint64.
    if (whole.size() > 13)
        return std::nullopt; // beyond any fee, and beyond what the sums hold
    QString decimals = m.captured(2);
    // Cents rounded half up from the third decimal on.
    const bool up = decimals.size() > 2 && decimals.at(2) >= QLatin1Char('5');
    decimals = (decimals + QStringLiteral("00")).left(2);
    // E.g. "R$ 1.234,5" gives whole "1234" and decimals "50", so 123450 cents.
    return whole.toLongLong() * 100 + decimals.toInt() + (up ? 1 : 0);
}

QString brazilianAmount(qint64 cents) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // 123456 cents gives "R$ 1.234,56", with the thousands separated by the Brazilian locale.
    return QStringLiteral("R$ ") + brazil.toString(cents / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString plainAmount(qint64 cents) {
    // 5 cents gives "0.05"; the cents are always written with two digits.
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString feeKindName(FeeKind kind) {
    // Every kind other than Prior is named "definitivos".
    return kind == FeeKind::Prior ? QStringLiteral("prévios") : QStringLiteral("definitivos");
}

} // namespace scheduling
