// Fills an encrypted database with 5,000 realistic cases and times what the
// case list does: opening it (count and all names) and each kind of filter.
// Run: build/bench/case_list_bench [cases]
#include "app/case_schema.h"
#include "caselist/filters.h"
#include "store/case_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

template <typename Work> double millis(Work work, int repeats = 5) {
    double best = 1e18;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int cases = argc > 1 ? std::atoi(argv[1]) : 5000;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("revadiru.mdb");
    auto opened = store::Database::open(path, "wurdel47", app::caseSchema(),
                                        store::Database::OpenMode::CreateNew);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error().message));
        return 1;
    }
    store::Database& db = **opened;
    const QStringList first{"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gisele", "Hugo"};
    const QStringList last{"Silva", "Souza", "Oliveira", "Santos", "Pereira", "Lima", "Costa"};
    const QStringList states{"SP", "RJ", "MG", "PR", "RS", "BA", "SC"};
    const QString history(4000, QChar('x')); // chapters hold long texts
    auto* random = QRandomGenerator::global();
    QElapsedTimer fill;
    fill.start();
    db.transaction([&]() -> store::Status {
        for (int i = 0; i < cases; ++i) {
            const QString name = QStringLiteral("%1 %2 %3 nº %4")
                                     .arg(first[random->bounded(first.size())],
                                          last[random->bounded(last.size())],
                                          last[random->bounded(last.size())])
                                     .arg(i);
            QMap<QString, store::Row> rows;
            rows["Trabalhadores"] = {{"queixas", history}, {"atividades6", history},
                                     {"profissao", "Operador de máquinas"}};
            rows["Agenda"] = {
                {"processo", QStringLiteral("0001%1-12.2024.5.02.0001").arg(i)},
                {"vara", QStringLiteral("%1ª Vara do Trabalho").arg(1 + random->bounded(90))},
                {"cidade", states[random->bounded(states.size())] == "SP" ? "Santos" : "Campinas"},
                {"estado", states[random->bounded(states.size())]},
                {"advogadoe", QStringLiteral("Dr. %1 %2").arg(first[i % 8], last[i % 7])},
                {"advogadot", QStringLiteral("Dra. %1 %2").arg(first[(i + 3) % 8], last[i % 5])},
                {"assistentee", "Dr. Perito Assistente"},
                {"data", QDate(2020, 1, 1).addDays(random->bounded(2000))},
                {"realizada", int(random->bounded(3))},
                {"carta1", int(random->bounded(2))},
                {"honorariospagos", int(random->bounded(3))}};
            if (store::Status s = store::createCase(db, name, rows); !s)
                return s;
        }
        return store::success();
    });
    std::printf("filled %d cases in %.0f ms\n", cases, fill.nsecsElapsed() / 1e6);

    using caselist::findFilter;
    std::printf("%-40s %10s\n", "action", "ms (best of 5)");
    std::printf("%-40s %10.1f\n", "open the list (count + sorted names)", millis([&] {
                    (void)db.count("Trabalhadores");
                    (void)caselist::allNames(db);
                }));
    const std::pair<const char*, QString> kinds[] = {
        {"f1", {}}, {"f9", "Souza"}, {"f8", "12ª Vara do Trabalho"}, {"E26", {}}, {"ff10", {}}};
    for (const auto& [item, text] : kinds)
        std::printf("%-40s %10.1f\n", qPrintable(QStringLiteral("filter %1").arg(item)),
                    millis([&] { (void)caselist::filteredNames(db, *findFilter(item), text); }));
    std::printf("%-40s %10.1f\n", "filter by period (one year)", millis([&] {
                    (void)caselist::namesInPeriod(db, QDate(2022, 1, 1), QDate(2022, 12, 31));
                }));
    return 0;
}
