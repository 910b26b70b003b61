/*
 * Turns a read practice panel into rows of text and writes them out in three forms. sectionRows
 * builds each section's cells through one helper per row type, with amounts in the style asked
 * for, and sectionKeys gives the matching case keys in the same order. panelText joins the rows as
 * tab-separated lines for the command, and panelCsv writes a semicolon CSV with a heading and a
 * column line per section. Both end with the three fee totals from feeTotals.
 */
#include "scheduling/panel_output.h"

#include "store/value.h"

#include <QRegularExpression>

namespace scheduling {

namespace {

QString timeText(QTime time) {
    // An invalid time, such as an event with no hour stored, gives an empty cell.
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

QStringList upcomingCells(const UpcomingEvent& e) {
    return {store::formatBrazilianDate(e.date),
            timeText(e.time),
            e.inspection ? QStringLiteral("Vistoria") : QStringLiteral("Perícia"),
            e.claimant,
            e.courtAndCity,
            e.place,
            e.missing.join(QStringLiteral("; "))};
}

QStringList reportCells(const ReportDue& r) {
    // A report with no due date shows "sem prazo" and leaves the days column empty.
    return {r.due.isValid() ? store::formatBrazilianDate(r.due) : QStringLiteral("sem prazo"),
            r.due.isValid() ? QString::number(r.daysLeft) : QString(),
            r.claimant,
            r.process,
            r.court,
            r.mark()};
}

QStringList feeCells(const FeeOwed& f, AmountStyle style) {
    // A fee whose amount could not be read shows its note instead, e.g. "valor ilegível".
    return {f.claimant, f.process, feeKindName(f.kind),
            f.cents ? amountText(*f.cents, style) : f.amountNote()};
}

// A field as a spreadsheet reads it: quoted when it holds the separator,
// quotes or line ends.
QString csvField(QString field) {
    // A field that needs no quoting is returned as it is.
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    // Inner quotes are doubled inside the outer pair: a"b becomes "a""b".
    return QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << csvField(f);
    // Every CSV line ends in CRLF, the last one included.
    return quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

// A tab or line end inside a value would break the script's line.
QString scriptLine(const QStringList& fields) {
    QStringList clean;
    for (QString f : fields)
        clean << f.replace(QRegularExpression(QStringLiteral("[\t\r\n]+")), QStringLiteral(" "));
    return clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QString sectionTitle(PanelSection section) {
    switch (section) {
    case PanelSection::Upcoming:
        return QStringLiteral("Próximas perícias");
    case PanelSection::Reports:
        return QStringLiteral("Laudos a entregar");
    case PanelSection::Fees:
        // Fees, and any value outside the three, fall through to the fees title after the switch;
        // sectionColumns and amountText do the same with their last case.
        break;
    }
    return QStringLiteral("Honorários a receber");
}

QString sectionHeading(PanelSection section) {
    return sectionTitle(section).toUpper();
}

QStringList sectionColumns(PanelSection section) {
    switch (section) {
    case PanelSection::Upcoming:
        return {"Data", "Hora", "Tipo", "Reclamante", "Vara e cidade", "Local", "Pendências"};
    case PanelSection::Reports:
        return {"Prazo", "Dias restantes", "Reclamante", "Processo", "Vara", "Situação"};
    case PanelSection::Fees:
        break;
    }
    return {"Reclamante", "Processo", "Honorários", "Valor"};
}

QString amountText(qint64 cents, AmountStyle style) {
    switch (style) {
    case AmountStyle::Screen:
        return brazilianAmount(cents);
    case AmountStyle::Sheet:
        // The sheet style is the plain one with a comma for the point: 123456 cents gives
        // "1234,56".
        return plainAmount(cents).replace(QLatin1Char('.'), QLatin1Char(','));
    case AmountStyle::Script:
        break;
    }
    return plainAmount(cents);
}

std::vector<QStringList> sectionRows(const PracticePanel& panel, PanelSection section,
                                     AmountStyle style) {
    std::vector<QStringList> rows;
    switch (section) {
    case PanelSection::Upcoming:
        for (const UpcomingEvent& e : panel.upcoming)
            rows.push_back(upcomingCells(e));
        break;
    case PanelSection::Reports:
        for (const ReportDue& r : panel.reports)
            rows.push_back(reportCells(r));
        break;
    case PanelSection::Fees:
        for (const FeeOwed& f : panel.fees)
            rows.push_back(feeCells(f, style));
        break;
    }
    return rows;
}

// Keys follow the same loops as sectionRows, so the n-th key belongs to the n-th row.
QStringList sectionKeys(const PracticePanel& panel, PanelSection section) {
    QStringList keys;
    switch (section) {
    case PanelSection::Upcoming:
        for (const UpcomingEvent& e : panel.upcoming)
            keys << e.key;
        break;
    case PanelSection::Reports:
        for (const ReportDue& r : panel.reports)
            keys << r.key;
        break;
    case PanelSection::Fees:
        for (const FeeOwed& f : panel.fees)
            keys << f.key;
        break;
    }
    return keys;
}

// The per-kind totals count only fees whose amount was read; TOTAL sums those of both kinds.
std::vector<std::pair<QString, qint64>> feeTotals(const PracticePanel& panel) {
    return {{QStringLiteral("TOTAL PRÉVIOS"), panel.totalCents(FeeKind::Prior)},
            {QStringLiteral("TOTAL DEFINITIVOS"), panel.totalCents(FeeKind::Final)},
            {QStringLiteral("TOTAL"), panel.totalCents()}};
}

QString panelText(const PracticePanel& panel) {
    QString text;
    for (PanelSection section : panelSections) {
        text += sectionHeading(section) + QLatin1Char('\n');
        for (const QStringList& row : sectionRows(panel, section, AmountStyle::Script))
            text += scriptLine(row);
    }
    // The totals come once, after the fee rows, each as label, tab and plain amount such as
    // "1234.56".
    for (const auto& [label, cents] : feeTotals(panel))
        text += scriptLine({label, amountText(cents, AmountStyle::Script)});
    return text;
}

QByteArray panelCsv(const PracticePanel& panel) {
    QString text;
    for (PanelSection section : panelSections) {
        // A blank line separates each section from the one before; none comes before the first.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += csvLine({sectionHeading(section)});
        text += csvLine(sectionColumns(section));
        for (const QStringList& row : sectionRows(panel, section, AmountStyle::Sheet))
            text += csvLine(row);
    }
    for (const auto& [label, cents] : feeTotals(panel))
        text += csvLine({label, {}, {}, amountText(cents, AmountStyle::Sheet)});
    // The three bytes are the UTF-8 byte-order mark, placed before the encoded text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace scheduling
