#pragma once

// Complete cases for the benchmarks: every column of all five case tables
// holds a value, long texts included (about 75 KB a case); names, courts,
// lawyers and dates vary as in real practice.
#include "app/case_record.h"
#include "app/case_schema.h"
#include "app/principal_screen.h"
#include "exams/exam_conventions.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "forms/form.h"
#include "forms/record.h"
#include "scheduling/scheduling_screen.h"
#include "store/case_tables.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace bench {

inline const QString benchPassword = QStringLiteral("wurdel47");

inline const QString paragraph = QStringLiteral(
    "O(A) Reclamante refere dores nos ombros durante a jornada de trabalho, com piora ao final "
    "do dia e melhora parcial com o repouso e a medicação prescrita pelo médico assistente. ");

// Every field of a screen holds a value, as in a finished case: long texts a
// few paragraphs, short ones a phrase, lists an item, every box ticked, the
// first option of each group chosen.
inline void fillForm(forms::Form& f) {
    for (const forms::Control& c : f.screen().controls()) {
        if (c.readOnly)
            continue;
        switch (c.kind) {
        case forms::Kind::Text:
            f.setText(c.name, c.maxLength > 0 && c.maxLength < 20
                                  ? QStringLiteral("1234567890").left(c.maxLength)
                                  : QStringLiteral("Texto do campo preenchido"));
            break;
        case forms::Kind::MultiText:
            f.setText(c.name, paragraph.repeated(2));
            break;
        case forms::Kind::FixedList:
        case forms::Kind::EditableList:
            if (!c.items.isEmpty())
                f.setText(c.name, c.items.last());
            break;
        case forms::Kind::Suggest:
            f.setText(c.name, QStringLiteral("Valor sugerido"));
            break;
        case forms::Kind::Check:
            f.setChecked(c.name, true);
            break;
        case forms::Kind::Options:
            for (const forms::Control* o : f.screen().children(c.name))
                if (o->kind == forms::Kind::Option) {
                    f.choose(o->name);
                    break;
                }
            break;
        default:
            break;
        }
    }
}

// The stored rows of one complete case, per table, before the per-case values.
inline QMap<QString, store::Row> templateRows() {
    QMap<QString, store::Row> rows;
    forms::Form principal(app::principalScreen());
    fillForm(principal);
    for (const char* date : {"campo(2)", "campo(12)"})
        principal.setText(date, "05/03/1980");
    rows[store::mainTable] = forms::saveRecord(principal);
    forms::Form agenda(scheduling::schedulingScreen());
    fillForm(agenda);
    rows["Agenda"] = forms::saveRecord(agenda);
    exams::ExamForms exams(nullptr, [] { return QStringLiteral("x"); });
    for (const exams::Module& m : exams::modules()) {
        forms::Form* form = exams.formFor(m.check);
        if (!form)
            continue;
        fillForm(*form);
        const store::Row saved = forms::saveRecord(*form);
        const exams::ExamScreen& screen = *m.examScreen();
        for (auto it = saved.begin(); it != saved.end(); ++it)
            rows[screen.tableOf(it.key(), m.table)].insert(it.key(), it.value());
    }
    for (auto& row : rows) {
        row.remove("Nome");
        row.remove("reclamante");
    }
    return rows;
}

struct Pools {
    QStringList first{"Ana",     "Bruno",    "Carla",    "Diego",   "Elisa",  "Fábio",   "Gisele",
                      "Hugo",    "Íris",     "João",     "Karina",  "Luís",   "Márcia",  "Nélson",
                      "Otávio",  "Patrícia", "Quitéria", "Rogério", "Sônia",  "Tânia",   "Úrsula",
                      "Vânia",   "Wágner",   "Xênia",    "Yara",    "Zélia",  "Antônio", "Beatriz",
                      "Cláudio", "Débora",   "Édson",    "Flávia",  "Gérson", "Helena",  "Inês",
                      "Jéssica", "Lúcia",    "Mário",    "Natália", "Osvaldo"};
    QStringList middle{"de Souza", "da Silva", "dos Santos", "de Oliveira", "Pereira", "Lima",
                       "Costa",    "Ribeiro",  "Almeida",    "Gonçalves",   "Araújo",  "Fernandes",
                       "Carvalho", "Gomes",    "Martins",    "Rocha",       "Barbosa", "Correia",
                       "Mendes",   "Cardoso",  "Teixeira",   "Nascimento",  "Moreira", "Vieira",
                       "Monteiro", "Freitas",  "Machado",    "Castro",      "Nunes",   "Dias"};
    QStringList cities{"São Paulo", "Santos",         "Campinas",       "Guarulhos",
                       "Osasco",    "Sorocaba",       "Jundiaí",        "Ribeirão Preto",
                       "Curitiba",  "Belo Horizonte", "Rio de Janeiro", "Porto Alegre",
                       "Salvador",  "Recife",         "Fortaleza",      "Goiânia"};
    QStringList states{"SP", "SP", "SP", "SP", "RJ", "MG", "PR", "RS", "BA", "PE", "CE", "GO"};
    QStringList lawyers, companies;
    Pools() {
        for (int i = 0; i < 400; ++i)
            lawyers << QStringLiteral("%1 %2 %3")
                           .arg(i % 2 ? "Dr." : "Dra.", first[i % first.size()],
                                middle[(i * 7) % middle.size()]);
        for (int i = 0; i < 3000; ++i)
            companies << QStringLiteral("%1 %2 %3")
                             .arg(QStringList{"Indústria", "Comércio", "Metalúrgica", "Transportes",
                                              "Serviços", "Confecções"}[i % 6],
                                  middle[(i * 11) % middle.size()],
                                  i % 3 ? "Ltda." : QStringLiteral("S.A. nº %1").arg(i));
    }
    // A distinct name per case, as real names are: given name, two surnames
    // and sometimes a third, picked without repeats.
    QString name(int i) const {
        const int n = first.size(), m = middle.size();
        const qint64 pick = (qint64(i) * 7919) % (qint64(n) * m * m * m);
        QString name =
            first[pick % n] + ' ' + middle[(pick / n) % m] + ' ' + middle[(pick / n / m) % m];
        const int third = int(pick / n / m / m);
        if (third > 0)
            name += ' ' + middle[third];
        return name;
    }
};

inline QMap<QString, store::Row> caseRows(const QMap<QString, store::Row>& base, const Pools& p, int i,
                                   QRandomGenerator& random) {
    QMap<QString, store::Row> rows = base;
    store::Row& main = rows[store::mainTable];
    const QStringList jobs{"Operador de máquinas",
                           "Auxiliar de produção",
                           "Motorista",
                           "Costureira",
                           "Operadora de caixa",
                           "Pedreiro",
                           "Auxiliar de limpeza",
                           "Soldador",
                           "Técnico de enfermagem"};
    for (const app::AutocompleteList& l : app::autocompleteLists)
        main[l.column] =
            random.bounded(5) == 0
                ? QStringLiteral("%1 %2").arg(jobs[random.bounded(jobs.size())]).arg(i % 997)
                : jobs[random.bounded(jobs.size())];
    main["naturalidade"] = p.cities[random.bounded(p.cities.size())];
    main["queixas"] = paragraph.repeated(8) + QString::number(i);

    store::Row& agenda = rows["Agenda"];
    const int city = int(random.bounded(p.cities.size()));
    agenda["processo"] = QStringLiteral("%1-%2.%3.5.02.%4")
                             .arg(random.bounded(9999999), 7, 10, QChar('0'))
                             .arg(random.bounded(99), 2, 10, QChar('0'))
                             .arg(2005 + i % 20)
                             .arg(random.bounded(100), 4, 10, QChar('0'));
    agenda["vara"] = QStringLiteral("%1ª Vara do Trabalho de %2")
                         .arg(1 + random.bounded(90))
                         .arg(p.cities[city]);
    agenda["cidade"] = p.cities[city];
    agenda["estado"] = p.states[random.bounded(p.states.size())];
    for (const char* column : {"advogadoe", "advogadot", "assistentee", "assistentet"})
        agenda[column] = p.lawyers[random.bounded(p.lawyers.size())];
    agenda["data"] = QDate(2005, 1, 1).addDays(random.bounded(7300));
    agenda["datavistoria"] = QDate(2005, 1, 1).addDays(random.bounded(7300));
    for (const char* mark : {"realizada", "carta1", "carta2", "carta3"})
        agenda[mark] = int(random.bounded(2));
    for (const char* fee : {"honorariospagos", "honorariospagosdef"})
        agenda[fee] = int(random.bounded(3));
    agenda["local"] = QStringLiteral("Rua %1, %2")
                          .arg(p.middle[random.bounded(p.middle.size())])
                          .arg(random.bounded(900));
    for (int k = 1; k <= 8; ++k)
        agenda["reclamada" + QString::number(k)] =
            k <= 2 ? p.companies[random.bounded(p.companies.size())] : QString();
    return rows;
}

// The database of `cases` complete cases at `path`, filled unless it exists.
inline bool prepare(const QString& path, int cases) {
    if (QFile::exists(path))
        return true;
    auto opened = store::Database::open(path, benchPassword, app::caseSchema(),
                                        store::Database::OpenMode::CreateNew);
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error().message));
        return false;
    }
    store::Database& db = **opened;
    const QMap<QString, store::Row> base = templateRows();
    const Pools pools;
    QRandomGenerator random(20240311);
    QElapsedTimer fill;
    fill.start();
    constexpr int batch = 500;
    for (int from = 0; from < cases; from += batch) {
        const store::Status filled = db.transaction([&]() -> store::Status {
            for (int i = from; i < std::min(cases, from + batch); ++i)
                if (store::Status s =
                        store::createCase(db, pools.name(i), caseRows(base, pools, i, random));
                    !s)
                    return s;
            return store::success();
        });
        if (!filled) {
            std::fprintf(stderr, "%s\n", qPrintable(filled.error().message));
            return false;
        }
    }
    std::printf("filled %d complete cases in %.0f s (%.0f MB)\n", cases,
                double(fill.nsecsElapsed()) / 1e9, double(QFileInfo(path).size()) / 1e6);
    return true;
}

} // namespace bench
