#include "caselist/filters.h"

#include "store/case_tables.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace caselist {

namespace {

using store::Row;

auto equalsCode(const char* column, int code) {
    return [column, code](const Row& row, const QString&) {
        const store::Value v = row.value(column);
        return !v.isNull() && v.integer() == code;
    };
}
// Names typed on the scheduling screen: the text anywhere inside, letter case counting.
auto contains(const char* column) {
    return [column](const Row& row, const QString& text) {
        const store::Value v = row.value(column);
        return !v.isNull() && v.text().contains(text, Qt::CaseSensitive);
    };
}
auto equalsText(const char* column) {
    return [column](const Row& row, const QString& text) {
        const store::Value v = row.value(column);
        return !v.isNull() && v.text() == text;
    };
}

Filter mark(const char* item, const char* caption, const char* label, const char* column,
            int code) {
    Filter f{item, QString::fromUtf8(caption), QString::fromUtf8(label), Filter::Ask::Nothing};
    f.matches = equalsCode(column, code);
    f.columns = {QString::fromLatin1(column)};
    return f;
}

enum class Match { Inside, Whole };

Filter asking(const char* item, const char* caption, const char* label, const char* prompt,
              const char* title, const char* empty, Match match, const char* column) {
    Filter f{item,
             QString::fromUtf8(caption),
             QString::fromUtf8(label),
             Filter::Ask::Text,
             QString::fromUtf8(prompt),
             QString::fromUtf8(title),
             QString::fromUtf8(empty),
             match == Match::Inside ? std::function(contains(column))
                                    : std::function(equalsText(column))};
    f.columns = {QString::fromLatin1(column)};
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
        Filter f{"E" + QString::number(++n),
                 QString::fromLatin1(code),
                 QString::fromUtf8(label),
                 Filter::Ask::Nothing,
                 {},
                 {},
                 {},
                 [code = QString::fromLatin1(code)](const Row& row, const QString&) {
                     const store::Value v = row.value("estado");
                     return !v.isNull() && v.text() == code;
                 }};
        f.stateItem = true;
        f.columns = {QStringLiteral("estado")};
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

template <typename Keep>
store::Result<QStringList> scanAgenda(store::Database& db, const QStringList& columns, Keep keep) {
    auto rows = db.scan("Agenda", QStringList{"reclamante"} + columns);
    if (!rows)
        return rows.error();
    QStringList names;
    for (const Row& row : *rows)
        if (keep(row))
            names << row.value("reclamante").text();
    sortNames(names);
    return names;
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

void sortNames(QStringList& names) {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys once per name: thousands of collator comparisons are slow.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (const QString& name : names)
        keyed.emplace_back(collator.sortKey(name), name);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int byLetters = a.first.compare(b.first);
        return byLetters != 0 ? byLetters < 0 : a.second < b.second;
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = keyed[size_t(i)].second;
}

store::Result<QStringList> allNames(store::Database& db) {
    auto names = store::caseNames(db);
    if (names)
        sortNames(*names);
    return names;
}

store::Result<QStringList> filteredNames(store::Database& db, const Filter& filter,
                                         const QString& text) {
    if (filter.ask == Filter::Ask::All)
        return allNames(db);
    if (!filter.matches)
        return QStringList();
    return scanAgenda(db, filter.columns,
                      [&](const Row& row) { return filter.matches(row, text); });
}

store::Result<QStringList> namesInPeriod(store::Database& db, QDate from, QDate to) {
    return scanAgenda(db, QStringList{"data"}, [&](const Row& row) {
        const QDate exam = row.value("data").date();
        return exam.isValid() && exam >= from && exam <= to;
    });
}

} // namespace caselist
