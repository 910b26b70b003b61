#pragma once

#include "store/database.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

namespace caselist {

// One item of the case list's "Filtro" menu: what it is called, the label it
// gives the list, what it asks, and which scheduling rows it keeps.
struct Filter {
    enum class Ask { Nothing, Text, Period, All };
    QString item;    // "f1", "E26", …
    QString caption; // menu text
    QString label;   // the filter label, shown as tooltip and export subtitle
    Ask ask = Ask::Nothing;
    QString prompt = {}, title = {}, emptyMessage = {}; // for Ask::Text
    std::function<bool(const store::Row& agenda, const QString& text)> matches = {};
    QStringList columns = {}; // the scheduling columns `matches` reads
    bool stateItem = false;   // under "Perícias por estado"
};

// Every filter in menu order: "Todas as perícias", the marks, the text
// filters, the period, court, city, the 27 states, then the fee filters.
const std::vector<Filter>& filters();
const Filter* findFilter(const QString& item);

// The claimant names sorted alphabetically, ignoring letter case.
void sortNames(QStringList& names);

// Every case name, sorted.
store::Result<QStringList> allNames(store::Database& db);

// The names of the scheduling rows that `filter` keeps for `text`, sorted.
store::Result<QStringList> filteredNames(store::Database& db, const Filter& filter,
                                         const QString& text = {});

// The names whose examination date lies from `from` to `to`, both included.
store::Result<QStringList> namesInPeriod(store::Database& db, QDate from, QDate to);

inline const QString allCasesLabel = QStringLiteral("TODAS AS PERÍCIAS");

} // namespace caselist
