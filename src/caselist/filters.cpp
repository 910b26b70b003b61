#include "caselist/filters.h"

#include "store/case_tables.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>

namespace caselist {

namespace {

Filter mark(const char* item, const char* caption, const char* label, const char* column,
            int code) {
    Filter f{item, QString::fromUtf8(caption), QString::fromUtf8(label), Filter::Ask::Nothing};
    f.test = Filter::Test::Code;
    f.column = QString::fromLatin1(column);
    f.code = code;
    return f;
}

// Names typed on the scheduling screen match anywhere inside; court and city
// must be the whole text.
enum class Match { Inside, Whole };

Filter asking(const char* item, const char* caption, const char* label, const char* prompt,
              const char* title, const char* empty, Match match, const char* column) {
    Filter f{item,
             QString::fromUtf8(caption),
             QString::fromUtf8(label),
             Filter::Ask::Text,
             QString::fromUtf8(prompt),
             QString::fromUtf8(title),
             QString::fromUtf8(empty)};
    f.test = match == Match::Inside ? Filter::Test::Contains : Filter::Test::Equals;
    f.column = QString::fromLatin1(column);
    return f;
}

std::vector<Filter> makeFilters() {
    const char* lawyer = "Você não digitou o nome do(a) advogado(a).";
    const char* assistant = "Você não digitou o nome do(a) assistente técnico.";
    std::vector<Filter> list{
        {"f0", "Todas as perícias", allCasesLabel, Filter::Ask::All, {}, {}, {}, {}},
        mark("f1", "Perícias já realizadas", "PERÍCIAS JÁ REALIZADAS", "realizada", 1),
        mark("f2", "Perícias remarcadas", "PERÍCIAS REMARCADAS", "carta3", 1),
        mark("ff2", "Perícias aceitas", "PERÍCIAS ACEITAS", "carta1", 1),
        mark("f3", "Perícias declinadas", "PERÍCIAS DECLINADAS", "carta2", 1),
        asking("f9", "Perícias por advogado da reclamada", "PERÍCIAS POR ADVOGADO DA RECLAMADA",
               "Digite o nome do(a) advogado(a) da reclamada.", "ADVOGADO(A)", lawyer,
               Match::Inside, "advogadoe"),
        asking("ff9", "Perícias por advogado do reclamante", "PERÍCIAS POR ADVOGADO DO RECLAMANTE",
               "Digite o nome do(a) advogado(a) do(a) reclamante.", "ADVOGADO(A)", lawyer,
               Match::Inside, "advogadot"),
        asking("f4", "Perícias por assistente técnico da reclamada",
               "PERÍCIAS POR ASSISTENTE TÉCNICO DA RECLAMADA",
               "Digite o nome do(a) assistente técnico da reclamada.", "ASSISTENTE TÉCNICO",
               assistant, Match::Inside, "assistentee"),
        asking("ff4", "Perícias por assistente técnico do reclamante",
               "PERÍCIAS POR ASSISTENTE TÉCNICO DO RECLAMANTE",
               "Digite o nome do(a) assistente técnico do(a) reclamante.", "ASSISTENTE TÉCNICO",
               assistant, Match::Inside, "assistentet"),
        {"f5", "Perícias por período", "PERÍCIAS POR PERÍODO", Filter::Ask::Period, {}, {}, {}, {}},
        asking("f8", "Perícias por vara do trabalho", "PERÍCIAS POR VARA DO TRABALHO",
               "Digite o nome da vara do trabalho.", "VARA DO TRABALHO",
               "Você não digitou o nome da vara do trabalho.", Match::Whole, "vara"),
        asking("f6", "Perícias por cidade", "PERÍCIAS POR CIDADE", "Digite o nome da cidade.",
               "CIDADE", "Você não digitou o nome da cidade.", Match::Whole, "cidade"),
    };
    const std::pair<const char*, const char*> states[] = {
        {"AC", "PERÍCIAS NO ESTADO DO ACRE"},
        {"AL", "PERÍCIAS NO ESTADO DE ALAGOAS"},
        {"AM", "PERÍCIAS NO ESTADO DO AMAZONAS"},
        {"AP", "PERÍCIAS NO ESTADO DE AMAPÁ"},
        {"BA", "PERÍCIAS NO ESTADO DA BAHIA"},
        {"CE", "PERÍCIAS NO ESTADO DO CEARÁ"},
        {"DF", "PERÍCIAS NO DISTRITO FEDERAL"},
        {"ES", "PERÍCIAS NO ESTADO DO ESPÍRITO SANTO"},
        {"GO", "PERÍCIAS NO ESTADO DE GOIÁS"},
        {"MA", "PERÍCIAS NO ESTADO DO MARANHÃO"},
        {"MG", "PERÍCIAS NO ESTADO DE MINAS GERAIS"},
        {"MS", "PERÍCIAS NO ESTADO DO MATO GROSSO DO SUL"},
        {"MT", "PERÍCIAS NO ESTADO DO MATO GROSSO"},
        {"PA", "PERÍCIAS NO ESTADO DO PARÁ"},
        {"PB", "PERÍCIAS NO ESTADO DA PARAÍBA"},
        {"PE", "PERÍCIAS NO ESTADO DE PERNAMBUCO"},
        {"PI", "PERÍCIAS NO ESTADO DO PIAUÍ"},
        {"PR", "PERÍCIAS NO ESTADO DO PARANÁ"},
        {"RJ", "PERÍCIAS NO ESTADO DO RIO DE JANEIRO"},
        {"RN", "PERÍCIAS NO ESTADO DO RIO GRANDE DO NORTE"},
        {"RO", "PERÍCIAS NO ESTADO DE RONDÔNIA"},
        {"RR", "PERÍCIAS NO ESTADO DE RORAIMA"},
        {"RS", "PERÍCIAS NO ESTADO DO RIO GRANDE DO SUL"},
        {"SC", "PERÍCIAS NO ESTADO DE SANTA CATARINA"},
        {"SE", "PERÍCIAS NO ESTADO DE SERGIPE"},
        {"SP", "PERÍCIAS NO ESTADO DE SÃO PAULO"},
        {"TO", "PERÍCIAS NO ESTADO DE TOCANTINS"},
    };
    int n = 0;
    for (const auto& [code, label] : states) {
        Filter f{"E" + QString::number(++n), QString::fromLatin1(code), QString::fromUtf8(label)};
        f.test = Filter::Test::Equals;
        f.column = QStringLiteral("estado");
        f.value = QString::fromLatin1(code);
        f.stateItem = true;
        list.push_back(std::move(f));
    }
    list.push_back(mark("ff10", "Perícias por honorários prévios pagos",
                        "PERÍCIAS POR HONORÁRIOS PRÉVIOS PAGOS", "honorariospagos", 1));
    list.push_back(mark("f10", "Perícias por honorários prévios pendentes",
                        "PERÍCIAS POR HONORÁRIOS PRÉVIOS PENDENTES", "honorariospagos", 2));
    list.push_back(mark("ff11", "Perícias por honorários definitivos pagos",
                        "PERÍCIAS POR HONORÁRIOS DEFINITIVOS PAGOS", "honorariospagosdef", 1));
    list.push_back(mark("f11", "Perícias por honorários definitivos pendentes",
                        "PERÍCIAS POR HONORÁRIOS DEFINITIVOS PENDENTES", "honorariospagosdef", 2));
    return list;
}

const QString agenda = QStringLiteral("Agenda");
const QStringList shownColumns{"processo", "vara", "data"};

// The scheduling columns of a list line; Null for any the file lacks (a
// read-only file made by an older build).
QString shownSelection(store::Database& db) {
    QStringList selected;
    const QStringList present = db.storedColumns(agenda);
    for (const QString& column : shownColumns)
        selected << (present.contains(column) ? store::quoteIdentifier(column)
                                              : QStringLiteral("NULL"));
    return selected.join(", ");
}

CaseEntry entryOf(const std::vector<store::Value>& values) {
    return {values[0].text(), values[1].text(), values[2].text(),
            QDate::fromString(values[3].text(), Qt::ISODate)};
}

// The scheduling rows kept by `where`, as list lines in stored order.
store::Result<CaseEntries> agendaCases(store::Database& db, const QString& where,
                                       const std::vector<store::Value>& params,
                                       size_t expected = 0) {
    CaseEntries cases;
    cases.reserve(expected);
    if (db.storedColumns(agenda).isEmpty())
        return cases;
    const store::Status s = db.select(
        "SELECT reclamante, " + shownSelection(db) + " FROM " + agenda +
            (where.isEmpty() ? QString() : " WHERE " + where),
        params, [&](const std::vector<store::Value>& values) { cases.push_back(entryOf(values)); });
    if (!s)
        return s.error();
    return cases;
}

// The same through the index of the column `where` tests: only the names are
// read, and the lines come from the whole list already read. Nothing when a
// name is missing from it (the file changed meanwhile): then the lines are
// read again.
std::optional<store::Result<CaseEntries>> knownCases(store::Database& db, const QString& where,
                                                     const std::vector<store::Value>& params,
                                                     const CaseLines& lines) {
    const QHash<QString, int>& rank = lines.rank();
    std::vector<int> ranks;
    bool allKnown = true;
    const store::Status s = db.select("SELECT reclamante FROM " + agenda + " WHERE " + where,
                                      params, [&](const std::vector<store::Value>& values) {
                                          const auto at = rank.constFind(values[0].text());
                                          if (at == rank.cend())
                                              allKnown = false;
                                          else
                                              ranks.push_back(*at);
                                      });
    if (!s)
        return store::Result<CaseEntries>(s.error());
    if (!allKnown)
        return std::nullopt;
    std::sort(ranks.begin(), ranks.end());
    CaseEntries cases;
    cases.reserve(ranks.size());
    for (int at : ranks)
        cases.push_back(lines.sorted()[size_t(at)]);
    return store::Result<CaseEntries>(std::move(cases));
}

// The scheduling rows kept by `where` as sorted list lines: from `lines` when
// it knows every name, else read and sorted here.
store::Result<CaseEntries> casesWhere(store::Database& db, const QString& where,
                                      const std::vector<store::Value>& params,
                                      const CaseLines* lines) {
    if (lines)
        if (auto known = knownCases(db, where, params, *lines))
            return std::move(*known);
    auto cases = agendaCases(db, where, params);
    if (cases)
        sortCases(*cases);
    return cases;
}

QStringList namesOf(const store::Result<CaseEntries>& cases) {
    QStringList names;
    if (cases)
        for (const CaseEntry& c : *cases)
            names << c.name;
    return names;
}

template <typename T> store::Result<QStringList> namesOnly(store::Result<T> cases) {
    if (!cases)
        return cases.error();
    return namesOf(cases);
}

} // namespace

const std::vector<Filter>& filters() {
    static const std::vector<Filter> all = makeFilters();
    return all;
}

const Filter* findFilter(const QString& item) {
    for (const Filter& f : filters())
        if (f.item == item)
            return &f;
    return nullptr;
}

namespace {
// The alphabetical order of `names`, as positions into it: one collator sort
// key per name (thousands of collator comparisons are slow). Names equal but
// for letter case keep an exact order among themselves.
std::vector<size_t> collatorOrder(const std::vector<QString>& names) {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, size_t>> keyed;
    keyed.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        keyed.emplace_back(collator.sortKey(names[i]), i);
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int byLetters = a.first.compare(b.first);
        return byLetters != 0 ? byLetters < 0 : names[a.second] < names[b.second];
    });
    std::vector<size_t> order;
    order.reserve(names.size());
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

template <typename Item, typename NameOf>
void sortByCollator(std::vector<Item>& items, NameOf nameOf) {
    std::vector<QString> names;
    names.reserve(items.size());
    for (const Item& item : items)
        names.push_back(nameOf(item));
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (size_t i : collatorOrder(names))
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}
} // namespace

void sortNames(QStringList& names) {
    std::vector<QString> items(names.begin(), names.end());
    sortByCollator(items, [](const QString& n) -> const QString& { return n; });
    names = QStringList(items.begin(), items.end());
}

std::vector<std::pair<QString, QStringList>> caseListIndexes() {
    std::vector<std::pair<QString, QStringList>> indexes{
        {QStringLiteral("Agenda_linhas"), QStringList{"reclamante"} + shownColumns}};
    QStringList tested;
    for (const Filter& f : filters())
        if (!f.column.isEmpty() && !tested.contains(f.column))
            tested << f.column;
    tested << QStringLiteral("data"); // the period
    tested.removeDuplicates();
    for (const QString& column : tested)
        indexes.emplace_back(agenda + '_' + column, QStringList{column, "reclamante"});
    return indexes;
}

const QHash<QString, int>& CaseLines::rank() const {
    if (!rank_) {
        rank_.emplace();
        rank_->reserve(qsizetype(sorted_.size()));
        for (size_t i = 0; i < sorted_.size(); ++i)
            rank_->insert(sorted_[i].name, int(i));
    }
    return *rank_;
}

void sortCases(CaseEntries& cases) {
    sortByCollator(cases, [](const CaseEntry& c) -> const QString& { return c.name; });
}

store::Result<CaseEntries> allCases(store::Database& db) {
    if (db.storedColumns(store::mainTable).isEmpty())
        return CaseEntries();
    // Two index reads, the names and the scheduling lines, joined here (a
    // join in the file would look up each scheduling row); the names are
    // put in order meanwhile, on another core.
    std::vector<QString> names;
    const store::Status named = db.select(
        "SELECT Nome FROM " + QString::fromLatin1(store::mainTable), {},
        [&](const std::vector<store::Value>& values) { names.push_back(values[0].text()); });
    if (!named)
        return named.error();
    auto ordering = std::async(std::launch::async, [&names] { return collatorOrder(names); });
    auto scheduled = agendaCases(db, {}, {}, names.size());
    const std::vector<size_t> order = ordering.get();
    if (!scheduled)
        return scheduled.error();
    QHash<QString, size_t> lineOf;
    lineOf.reserve(qsizetype(scheduled->size()));
    for (size_t i = 0; i < scheduled->size(); ++i)
        lineOf.insert((*scheduled)[i].name, i);
    CaseEntries cases;
    cases.reserve(names.size());
    for (size_t i : order) {
        const auto at = lineOf.constFind(names[i]);
        cases.push_back(at == lineOf.cend() ? CaseEntry{names[i], {}, {}, {}}
                                            : std::move((*scheduled)[*at]));
    }
    return cases;
}

store::Result<CaseEntries> filteredCases(store::Database& db, const Filter& filter,
                                         const QString& text, const CaseLines* lines) {
    if (filter.ask == Filter::Ask::All)
        return allCases(db);
    if (filter.test == Filter::Test::None || !db.storedColumns(agenda).contains(filter.column))
        return CaseEntries();
    const QString column = store::quoteIdentifier(filter.column);
    switch (filter.test) {
    case Filter::Test::Code:
        return casesWhere(db, column + " = ?", {store::Value(qint64(filter.code))}, lines);
    case Filter::Test::Contains:
        // The text anywhere inside, compared exactly, letter case counting.
        // The range (every text) lets the column's index be read instead of
        // the rows: the table is too wide for the engine to see that the
        // index alone answers.
        return casesWhere(db, column + " >= '' AND instr(" + column + ", ?) > 0",
                          {store::Value(text)}, lines);
    case Filter::Test::Equals:
        return casesWhere(db, column + " = ?",
                          {store::Value(filter.value.isEmpty() ? text : filter.value)}, lines);
    case Filter::Test::None:
        break;
    }
    return CaseEntries();
}

store::Result<CaseEntries> casesInPeriod(store::Database& db, QDate from, QDate to,
                                         const CaseLines* lines) {
    if (!db.storedColumns(agenda).contains(QStringLiteral("data")))
        return CaseEntries();
    // Dates are stored as ISO texts, which sort as the dates do.
    auto cases = casesWhere(
        db, QStringLiteral("data >= ? AND data <= ?"),
        {store::Value(from.toString(Qt::ISODate)), store::Value(to.toString(Qt::ISODate))}, lines);
    if (!cases)
        return cases;
    // A text that is not a date is not listed.
    std::erase_if(*cases, [](const CaseEntry& c) { return !c.examDate.isValid(); });
    return cases;
}

store::Result<QStringList> allNames(store::Database& db) {
    return namesOnly(allCases(db));
}

store::Result<QStringList> filteredNames(store::Database& db, const Filter& filter,
                                         const QString& text) {
    return namesOnly(filteredCases(db, filter, text));
}

store::Result<QStringList> namesInPeriod(store::Database& db, QDate from, QDate to) {
    return namesOnly(casesInPeriod(db, from, to));
}

} // namespace caselist
