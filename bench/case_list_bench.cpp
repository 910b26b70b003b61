// A career's worth of complete cases: fills encrypted databases with full
// rows (every column of a complete case, in all five case tables) and times,
// in the same run and against a bare `settings` command as the reference:
// the case list window shown, every filter of its menu, opening a case in the
// main window, and the `report` command without LibreOffice.
//
//   cmake --build <build> --target case_list_bench
//   <build>/bench/case_list_bench                        (1,000 and 5,000 cases)
//   <build>/bench/case_list_bench 1000,5000,20000,50000 [--keep FOLDER]
//
// With --keep the filled databases stay in FOLDER (cases-N.mdb) and are
// reused by the next run: filling 50,000 complete cases takes minutes.
#include "app/case_schema.h"
#include "app/command_line.h"
#include "app/hub_window.h"
#include "app/main_window.h"
#include "app/memory_reuse.h"
#include "app/principal_screen.h"
#include "app/session.h"
#include "bench_report.h"
#include "caselist/case_list_window.h"
#include "caselist/filters.h"
#include "exams/exam_conventions.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/record.h"
#include "scheduling/scheduling_screen.h"
#include "store/case_tables.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

namespace {

const QString password = QStringLiteral("wurdel47");

// Answers the filters' questions from a queue; everything else is cancelled.
class BenchDialogs : public forms::Dialogs {
public:
    std::deque<QString> inputs;
    void message(const QString&, const QString&) override {}
    Answer question(const QString&, const QString&, bool, Answer) override { return Answer::No; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        if (inputs.empty())
            return std::nullopt;
        QString next = inputs.front();
        inputs.pop_front();
        return next;
    }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

template <typename Work> double millis(Work work, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2]; // the median
}

const QString paragraph = QStringLiteral(
    "O(A) Reclamante refere dores nos ombros durante a jornada de trabalho, com piora ao final "
    "do dia e melhora parcial com o repouso e a medicação prescrita pelo médico assistente. ");

// Every field of a screen holds a value, as in a finished case: long texts a
// few paragraphs, short ones a phrase, lists an item, every box ticked, the
// first option of each group chosen.
void fillForm(forms::Form& f) {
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
QMap<QString, store::Row> templateRows() {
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

QMap<QString, store::Row> caseRows(const QMap<QString, store::Row>& base, const Pools& p, int i,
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
bool prepare(const QString& path, int cases) {
    if (QFile::exists(path))
        return true;
    auto opened = store::Database::open(path, password, app::caseSchema(),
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

// `text` for the filters that ask for one; realistic hits.
QString answerFor(const caselist::Filter& f, const Pools& p) {
    if (f.item == "f8")
        return QStringLiteral("12ª Vara do Trabalho de Santos");
    if (f.item == "f6")
        return p.cities[1];
    return p.first[3]; // a given name inside the lawyers' and assistants' names
}

struct Row {
    QString what;
    double ms;
};

void run(const QString& folder, int cases, int repeats) {
    const QString path = QDir(folder).filePath(QStringLiteral("cases-%1.mdb").arg(cases));
    if (!prepare(path, cases))
        return;
    // The commands expect the file under its own name in its folder.
    QTemporaryDir commandDir;
    const QString linked = QDir(commandDir.path()).filePath("revadiru.mdb");
    QFile::link(path, linked);
    const Pools pools;
    std::vector<Row> rows;

    // The reference: a bare `settings` command (opens the file, reads the font).
    auto command = [&](const QStringList& arguments) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int code = app::runCommand(QStringList{"--db-folder", commandDir.path()} + arguments,
                                         QCoreApplication::applicationDirPath(), out, err);
        if (code != 0)
            std::fprintf(stderr, "%s\n", qPrintable(errText));
    };
    const double reference = millis([&] { command({"settings"}); }, repeats);

    const QString key = pools.name(cases / 2);
    QTemporaryDir out;
    rows.push_back(
        {"report without LibreOffice",
         millis(
             [&] { bench::reportWithoutOffice(linked, password, key, out.filePath("laudo.docx")); },
             repeats)});

    app::Session session;
    session.databaseFolder = commandDir.path();
    session.databasePassword = password;
    session.database = std::move(*store::Database::open(linked, password, app::caseSchema()));
    store::Database& db = *session.database;
    rows.push_back(
        {"empty query (count of Geral)", millis([&] { (void)db.count("Geral"); }, repeats)});

    BenchDialogs dialogs;
    forms::Dialogs::setInstance(&dialogs);
    {
        app::MainWindow window(session);
        app::Hub hub(window, session);
        window.show();
        QApplication::processEvents();
        int flip = 0;
        const QString keys[] = {key, pools.name(cases / 3)};
        // Opening alone: the case open before is left (and saved) outside the timing.
        std::vector<double> openings;
        for (int i = 0; i < repeats; ++i) {
            window.leaveCase();
            QElapsedTimer t;
            t.start();
            window.openCase(keys[flip ^= 1]);
            QApplication::processEvents();
            openings.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(openings.begin(), openings.end());
        rows.push_back(
            {"open a case in the main window, none open", openings[openings.size() / 2]});
        rows.push_back({"open a case in the main window, another open",
                        millis(
                            [&] {
                                window.openCase(keys[flip ^= 1]);
                                QApplication::processEvents();
                            },
                            repeats)});
    }

    caselist::CaseListHooks hooks;
    hooks.openCaseKey = [&] { return key; };
    {
        // Until the window is on screen; closing it is the user's next step.
        std::vector<double> shown;
        for (int i = 0; i < repeats + 1; ++i) {
            std::optional<caselist::CaseListWindow> window;
            QElapsedTimer t;
            t.start();
            window.emplace(&db, hooks);
            window->show();
            QApplication::processEvents();
            shown.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        rows.push_back({"case list window shown, first time", shown.front()});
        std::sort(shown.begin() + 1, shown.end());
        rows.push_back({"case list window shown, again", shown[1 + shown.size() / 2 - 1]});
    }
    caselist::CaseListWindow list(&db, hooks);
    list.show();
    QApplication::processEvents();
    double slowest = 0;
    QString slowestName;
    for (const caselist::Filter& f : caselist::filters()) {
        const double ms = millis(
            [&] {
                if (f.ask == caselist::Filter::Ask::Text)
                    dialogs.inputs = {answerFor(f, pools)};
                list.applyFilter(f.item);
                if (f.ask == caselist::Filter::Ask::Period) {
                    list.findChild<QLineEdit*>("data1")->setText("01/01/2015");
                    list.findChild<QLineEdit*>("data2")->setText("31/12/2016");
                    list.applyPeriod();
                }
                QApplication::processEvents();
            },
            repeats);
        if (!f.stateItem || f.item == "E26" || f.item == "E1")
            rows.push_back({QStringLiteral("filter %1 %2 (%3 listed)")
                                .arg(f.item, f.caption.left(28))
                                .arg(list.names().size()),
                            ms});
        if (ms > slowest) {
            slowest = ms;
            slowestName = f.item;
        }
    }
    rows.push_back({"slowest filter: " + slowestName, slowest});
    forms::Dialogs::setInstance(nullptr);

    std::printf("\n%d complete cases; reference: bare `settings` command %.1f ms\n", cases,
                reference);
    std::printf("  %-62s %9s %9s\n", "action", "ms", "× ref");
    for (const Row& r : rows)
        std::printf("  %-62s %9.1f %9.2f\n", qPrintable(r.what), r.ms, r.ms / reference);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    app::reuseLargeAllocations(); // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes{1000, 5000};
    QString keep;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--keep" && i + 1 < args.size()) {
            keep = args[++i];
        } else {
            sizes.clear();
            for (const QString& n : args[i].split(','))
                sizes << n.toInt();
        }
    }
    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(folder);
    for (int cases : sizes)
        if (cases > 0)
            run(folder, cases, cases >= 20000 ? 3 : 5);
    return 0;
}
