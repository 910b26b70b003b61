#pragma once

#include "store/database.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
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

// Every case's list line in alphabetical order, with each name's place in
// it: a filter then reads only names, through its own index, and takes the
// lines from here instead of reading and sorting them again.
class CaseLines {
public:
    CaseLines() = default;
    explicit CaseLines(CaseEntries sorted)
        : sorted_(std::move(sorted)) {}
    const CaseEntries& sorted() const { return sorted_; }
    // Made on first use, so that the list is shown without waiting for it.
    const QHash<QString, int>& rank() const;

private:
    CaseEntries sorted_;
    mutable std::optional<QHash<QString, int>> rank_;
};

// The claimant names sorted alphabetically, ignoring letter case.
void sortNames(QStringList& names);
// The same order for list lines.
void sortCases(CaseEntries& cases);

// Every case, its name read through the name's index, sorted.
store::Result<CaseEntries> allCases(store::Database& db);
// The cases whose scheduling row `filter` keeps for `text`, sorted.
// With `lines`, the lines of the whole list, read when it was shown.
store::Result<CaseEntries> filteredCases(store::Database& db, const Filter& filter,
                                         const QString& text = {},
                                         const CaseLines* lines = nullptr);
// The cases whose examination date lies from `from` to `to`, both included.
store::Result<CaseEntries> casesInPeriod(store::Database& db, QDate from, QDate to,
                                         const CaseLines* lines = nullptr);

// The same, names only.
store::Result<QStringList> allNames(store::Database& db);
store::Result<QStringList> filteredNames(store::Database& db, const Filter& filter,
                                         const QString& text = {});
store::Result<QStringList> namesInPeriod(store::Database& db, QDate from, QDate to);

// The scheduling indexes the list reads instead of whole rows, by name: the
// list lines (the key and the columns a line shows), then one per column a
// filter tests, holding that column and the key.
std::vector<std::pair<QString, QStringList>> caseListIndexes();
// An index older files may hold that nothing reads any more.
inline const QString retiredCaseListIndex = QStringLiteral("Agenda_lista");

inline const QString allCasesLabel = QStringLiteral("TODAS AS PERÍCIAS");

} // namespace caselist
