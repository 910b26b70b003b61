#pragma once

#include "scheduling/practice_panel.h"

#include <QByteArray>
#include <QStringList>

namespace scheduling {

// The three sections of the panel as rows of text, the same columns and
// order for the window, the `panel` command and the spreadsheet export.
enum class PanelSection { Upcoming, Reports, Fees };
inline constexpr PanelSection panelSections[] = {PanelSection::Upcoming, PanelSection::Reports,
                                                 PanelSection::Fees};

QString sectionTitle(PanelSection section);   // "Próximas perícias", …
QString sectionHeading(PanelSection section); // "PRÓXIMAS PERÍCIAS", …
QStringList sectionColumns(PanelSection section);

// How amounts are written: "R$ 1.234,56" on screen, "1234.56" for scripts,
// "1234,56" for a Brazilian spreadsheet. Dates are dd/mm/aaaa, times hh:mm.
enum class AmountStyle { Screen, Script, Sheet };
QString amountText(qint64 cents, AmountStyle style);

std::vector<QStringList> sectionRows(const PracticePanel& panel, PanelSection section,
                                     AmountStyle style);
// The case each row of the section opens.
QStringList sectionKeys(const PracticePanel& panel, PanelSection section);

// The fee totals: per kind and overall, as (label, cents).
std::vector<std::pair<QString, qint64>> feeTotals(const PracticePanel& panel);

// What the `panel` command prints: per section its heading line, then one
// tab-separated line per row; the fees end with their totals, the last one
// "TOTAL\t<amount>".
QString panelText(const PracticePanel& panel);

// The three sections as a CSV a Brazilian spreadsheet opens as it is: UTF-8
// with a byte-order mark, ";" between fields, "," in amounts, CRLF.
QByteArray panelCsv(const PracticePanel& panel);

} // namespace scheduling
