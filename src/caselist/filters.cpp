#include "caselist/filters.h"

#include "store/case_tables.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <functional>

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
               "Digite o nome do(a) assistente técnico do(a) reclamante(a).", "ASSISTENTE TÉCNICO",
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

// The planner reads the list's index in place of the rows: it holds every
// column a list line or a filter reads.
QString agendaSource(store::Database&, const QString& alias = {}) {
    return agenda + alias;
}

// The scheduling columns of a list line; Null for any the file lacks (a
// read-only file made by an older build).
QString shownSelection(store::Database& db, const QString& alias) {
    QStringList selected;
    const QStringList present = db.storedColumns(agenda);
    for (const QString& column : shownColumns)
        selected << (present.contains(column) ? alias + store::quoteIdentifier(column)
                                              : QStringLiteral("NULL"));
    return selected.join(", ");
}

CaseEntry entryOf(const std::vector<store::Value>& values) {
    return {values[0].text(), values[1].text(), values[2].text(),
            QDate::fromString(values[3].text(), Qt::ISODate)};
}

// The scheduling rows kept by `where`, as list lines in stored order.
// The scheduling rows kept by `where` (and by `keep`, given the value of
// `tested` when named), as list lines in stored order.
store::Result<CaseEntries> agendaCases(store::Database& db, const QString& where,
                                       const std::vector<store::Value>& params,
                                       const QString& tested = {},
                                       const std::function<bool(const store::Value&)>& keep = {}) {
    CaseEntries cases;
    if (db.storedColumns(agenda).isEmpty())
        return cases;
    const QString extra = tested.isEmpty() ? QString() : ", " + store::quoteIdentifier(tested);
    const store::Status s = db.select("SELECT reclamante, " + shownSelection(db, {}) + extra +
                                          " FROM " + agendaSource(db) + " WHERE " + where,
                                      params, [&](const std::vector<store::Value>& values) {
                                          if (!keep || keep(values[4]))
                                              cases.push_back(entryOf(values));
                                      });
    if (!s)
        return s.error();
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
// One collator sort key per name: thousands of collator comparisons are slow.
// Names equal but for letter case keep an exact order among themselves.
template <typename Item, typename NameOf>
void sortByCollator(std::vector<Item>& items, NameOf nameOf) {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, size_t>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.emplace_back(collator.sortKey(nameOf(items[i])), i);
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int byLetters = a.first.compare(b.first);
        return byLetters != 0 ? byLetters < 0 : nameOf(items[a.second]) < nameOf(items[b.second]);
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keyed)
        sorted.push_back(std::move(items[k.second]));
    items = std::move(sorted);
}
} // namespace

void sortNames(QStringList& names) {
    std::vector<QString> items(names.begin(), names.end());
    sortByCollator(items, [](const QString& n) -> const QString& { return n; });
    names = QStringList(items.begin(), items.end());
}

QStringList caseListIndexColumns() {
    QStringList columns = QStringList{"reclamante"} + shownColumns;
    for (const Filter& f : filters())
        if (!f.column.isEmpty() && !columns.contains(f.column))
            columns << f.column;
    return columns;
}

NameRanks rankNames(const CaseEntries& sorted) {
    NameRanks ranks;
    ranks.reserve(qsizetype(sorted.size()));
    for (size_t i = 0; i < sorted.size(); ++i)
        ranks.insert(sorted[i].name, int(i));
    return ranks;
}

void sortCases(CaseEntries& cases, const NameRanks* ranks) {
    const auto knowsAll = [&] {
        for (const CaseEntry& c : cases)
            if (!ranks->contains(c.name))
                return false;
        return true;
    };
    if (ranks && knowsAll()) {
        std::sort(cases.begin(), cases.end(), [ranks](const CaseEntry& a, const CaseEntry& b) {
            return ranks->value(a.name) < ranks->value(b.name);
        });
        return;
    }
    sortByCollator(cases, [](const CaseEntry& c) -> const QString& { return c.name; });
}

store::Result<CaseEntries> allCases(store::Database& db) {
    CaseEntries cases;
    if (db.storedColumns(store::mainTable).isEmpty())
        return cases;
    // The names come in the order of their index, which reads the index alone.
    const QString join =
        db.storedColumns(agenda).isEmpty()
            ? QString()
            : " LEFT JOIN " + agendaSource(db, " AS a") + " ON a.reclamante = t.Nome";
    const QString shown = join.isEmpty() ? QStringLiteral("NULL, NULL, NULL")
                                         : shownSelection(db, QStringLiteral("a."));
    const store::Status s = db.select(
        "SELECT t.Nome, " + shown + " FROM " + QString::fromLatin1(store::mainTable) + " AS t" +
            join + " ORDER BY t.Nome",
        {}, [&](const std::vector<store::Value>& values) { cases.push_back(entryOf(values)); });
    if (!s)
        return s.error();
    sortCases(cases);
    return cases;
}

store::Result<CaseEntries> filteredCases(store::Database& db, const Filter& filter,
                                         const QString& text, const NameRanks* ranks) {
    if (filter.ask == Filter::Ask::All)
        return allCases(db);
    if (filter.test == Filter::Test::None || !db.storedColumns(agenda).contains(filter.column))
        return CaseEntries();
    const QString column = store::quoteIdentifier(filter.column);
    QString where;
    store::Value param;
    switch (filter.test) {
    case Filter::Test::Code:
        where = column + " = ?";
        param = store::Value(qint64(filter.code));
        break;
    case Filter::Test::Contains: {
        // The text anywhere inside, compared exactly, letter case counting.
        auto cases =
            agendaCases(db, column + " IS NOT NULL", {}, filter.column, [&](const store::Value& v) {
                return v.text().contains(text, Qt::CaseSensitive);
            });
        if (cases)
            sortCases(*cases, ranks);
        return cases;
    }
    case Filter::Test::Equals:
        where = column + " = ?";
        param = store::Value(filter.value.isEmpty() ? text : filter.value);
        break;
    case Filter::Test::None:
        break;
    }
    auto cases = agendaCases(db, where, {param});
    if (cases)
        sortCases(*cases, ranks);
    return cases;
}

store::Result<CaseEntries> casesInPeriod(store::Database& db, QDate from, QDate to,
                                         const NameRanks* ranks) {
    if (!db.storedColumns(agenda).contains(QStringLiteral("data")))
        return CaseEntries();
    // Dates are stored as ISO texts, which sort as the dates do.
    auto cases = agendaCases(
        db, QStringLiteral("data >= ? AND data <= ?"),
        {store::Value(from.toString(Qt::ISODate)), store::Value(to.toString(Qt::ISODate))});
    if (!cases)
        return cases;
    // A text that is not a date is not listed.
    std::erase_if(*cases, [](const CaseEntry& c) { return !c.examDate.isValid(); });
    sortCases(*cases, ranks);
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
