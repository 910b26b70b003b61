#pragma once

#include "store/database.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace caselist {

// One item of the case list's "Filtro" menu: what it is called, the label it
// gives the list, what it asks, and which scheduling rows it keeps.
struct Filter {
    enum class Ask { Nothing, Text, Period, All };
    // How a row is kept: the column holds `code`; holds the text asked
    // somewhere inside (letter case counting); or is exactly `value` (or the
    // text asked when `value` is empty). A Null column never matches.
    enum class Test { None, Code, Contains, Equals };
    QString item;    // "f1", "E26", …
    QString caption; // menu text
    QString label;   // the filter label, shown as tooltip and export subtitle
    Ask ask = Ask::Nothing;
    QString prompt = {}, title = {}, emptyMessage = {}; // for Ask::Text
    Test test = Test::None;
    QString column = {}; // the scheduling column the test reads
    int code = 0;
    QString value = {};
    bool stateItem = false; // under "Perícias por estado"
};

// Every filter in menu order: "Todas as perícias", the marks, the text
// filters, the period, court, city, the 27 states, then the fee filters.
const std::vector<Filter>& filters();
const Filter* findFilter(const QString& item);

// One line of the case list: the claimant and what tells the cases apart.
struct CaseEntry {
    QString name;
    QString process; // `processo`
    QString court;   // `vara`
    QDate examDate;  // `data`
};
using CaseEntries = std::vector<CaseEntry>;

// Where each name stands in the Portuguese alphabetical order, so that a
// filtered list is ordered without sorting texts again.
using NameRanks = QHash<QString, int>;
NameRanks rankNames(const CaseEntries& sorted);

// The claimant names sorted alphabetically, ignoring letter case.
void sortNames(QStringList& names);
// The same order for list lines; by `ranks` when it knows every name.
void sortCases(CaseEntries& cases, const NameRanks* ranks = nullptr);

// Every case, its name read through the name's index, sorted.
store::Result<CaseEntries> allCases(store::Database& db);
// The cases whose scheduling row `filter` keeps for `text`, sorted.
store::Result<CaseEntries> filteredCases(store::Database& db, const Filter& filter,
                                         const QString& text = {},
                                         const NameRanks* ranks = nullptr);
// The cases whose examination date lies from `from` to `to`, both included.
store::Result<CaseEntries> casesInPeriod(store::Database& db, QDate from, QDate to,
                                         const NameRanks* ranks = nullptr);

// The same, names only.
store::Result<QStringList> allNames(store::Database& db);
store::Result<QStringList> filteredNames(store::Database& db, const Filter& filter,
                                         const QString& text = {});
store::Result<QStringList> namesInPeriod(store::Database& db, QDate from, QDate to);

// The scheduling index the list reads instead of whole rows: the key, the
// columns of a list line, then every column a filter tests.
inline const QString caseListIndex = QStringLiteral("Agenda_lista");
QStringList caseListIndexColumns();

inline const QString allCasesLabel = QStringLiteral("TODAS AS PERÍCIAS");

} // namespace caselist
