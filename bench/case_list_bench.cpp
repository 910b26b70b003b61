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
#include "complete_cases.h"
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

using bench::Pools;
using bench::prepare;

namespace {

using bench::Pools;
using bench::prepare;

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
