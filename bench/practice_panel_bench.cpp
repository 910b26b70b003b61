// The panel of a practice with a long history: fills an encrypted database
// with complete cases (every column of the five case tables holds a value)
// whose scheduling data look like twenty years of work — exams done and
// reports delivered long ago, a few hundred open, fees mostly paid — and
// times, as medians in one run:
//   - the panel read (the three queries) and the window "PAINEL" built and shown,
//   - the `panel` command, against a bare `settings` command as the reference,
//   - the `agenda --ics` command.
//
//   cmake --build <build> --target practice_panel_bench
//   <build>/bench/practice_panel_bench [CASES] [--keep FOLDER]     (20,000 by default)
#include "app/case_schema.h"
#include "app/command_line.h"
#include "app/memory_reuse.h"
#include "complete_case.h"
#include "scheduling/panel_window.h"
#include "scheduling/practice_panel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QString password = QStringLiteral("wurdel47");

template <typename Work> double millis(Work work, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Case i of n: its exam falls between twenty years ago and two months ahead,
// the later the more likely still open.
store::Row schedulingOf(int i, int n, QRandomGenerator& random) {
    const QDate today = QDate::currentDate();
    const QDate exam = today.addDays(-7300 + qint64(i) * 7360 / n + random.bounded(-20, 20));
    const bool done = exam < today && random.bounded(100) < 97;
    const bool delivered = done && (exam.daysTo(today) > 60 || random.bounded(3) == 0);
    const bool old = exam.daysTo(today) > 180;
    store::Row r;
    r["processo"] = QStringLiteral("%1-%2.%3.5.02.0001")
                        .arg(random.bounded(9999999), 7, 10, QChar('0'))
                        .arg(random.bounded(99), 2, 10, QChar('0'))
                        .arg(exam.year());
    r["vara"] = QStringLiteral("%1ª Vara do Trabalho").arg(1 + random.bounded(90));
    r["data"] = exam;
    r["hora"] = QTime(8 + random.bounded(10), random.bounded(4) * 15);
    r["realizada"] = done ? 1 : 2;
    r["prazolaudo"] = exam.addDays(30);
    r["dataentrega"] = delivered ? store::Value(exam.addDays(random.bounded(10, 40)))
                                 : store::Value();
    r["datavistoria"] = random.bounded(10) == 0 ? store::Value(exam.addDays(random.bounded(1, 20)))
                                               : store::Value();
    const bool prior = random.bounded(10) < 6;
    r["honorarios"] = prior ? 1 : 2;
    r["honorariospagos"] = prior && (old || random.bounded(2) == 0) ? 1 : 2;
    r["valor"] = prior ? QStringLiteral("%L1,00").arg(1000 + random.bounded(40) * 100)
                       : QString();
    r["valordef"] = QString::number(2000 + random.bounded(60) * 100);
    r["honorariospagosdef"] = old && random.bounded(100) < 95 ? 1 : 2;
    for (const char* mark : {"carta1", "carta2", "carta3"})
        r[mark] = int(random.bounded(2));
    return r;
}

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
    const QMap<QString, store::Row> base = bench::completeCaseRows();
    QRandomGenerator random(20270310);
    QElapsedTimer fill;
    fill.start();
    constexpr int batch = 500;
    for (int from = 0; from < cases; from += batch) {
        const store::Status filled = db.transaction([&]() -> store::Status {
            for (int i = from; i < std::min(cases, from + batch); ++i) {
                QMap<QString, store::Row> rows = base;
                const store::Row agenda = schedulingOf(i, cases, random);
                for (auto it = agenda.begin(); it != agenda.end(); ++it)
                    rows["Agenda"][it.key()] = it.value();
                if (store::Status s =
                        store::createCase(db, QStringLiteral("Reclamante %1 da Silva").arg(i), rows);
                    !s)
                    return s;
            }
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

} // namespace

int main(int argc, char** argv) {
    app::reuseLargeAllocations();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZENTRAVICO_DB_PASSWORD", password.toUtf8());
    QApplication application(argc, argv);
    int cases = 20000;
    QString keep;
    const QStringList args = application.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--keep" && i + 1 < args.size())
            keep = args[++i];
        else
            cases = args[i].toInt();
    }
    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("panel-%1.mdb").arg(cases));
    if (cases <= 0 || !prepare(path, cases))
        return 1;
    QTemporaryDir commandDir; // the commands expect the file under its own name
    QFile::link(path, QDir(commandDir.path()).filePath("revadiru.mdb"));
    const int repeats = 5;

    auto command = [&](const QStringList& arguments) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        if (app::runCommand(QStringList{"--db-folder", commandDir.path()} + arguments,
                            QCoreApplication::applicationDirPath(), out, err) != 0)
            std::fprintf(stderr, "%s\n", qPrintable(errText));
    };
    const double reference = millis([&] { command({"settings"}); }, repeats);
    const double panelCommand = millis([&] { command({"panel"}); }, repeats);
    QTemporaryDir out;
    const double calendar =
        millis([&] { command({"agenda", "--ics", out.filePath("agenda.ics")}); }, repeats);

    auto db = store::Database::open(path, password, app::caseSchema());
    if (!db)
        return 1;
    scheduling::PracticePanel panel;
    const double read = millis(
        [&] { panel = *scheduling::readPracticePanel(**db, QDate::currentDate()); }, repeats);
    const double window = millis(
        [&] {
            scheduling::PanelWindow w(db->get(), {});
            w.show();
            QApplication::processEvents();
        },
        repeats);

    std::printf("\n%d complete cases; panel: %zu exams and inspections, %zu reports, %zu fees\n",
                cases, panel.upcoming.size(), panel.reports.size(), panel.fees.size());
    std::printf("  %-44s %9s %9s\n", "action", "ms", "× ref");
    const std::pair<const char*, double> rows[] = {
        {"reference: bare `settings` command", reference},
        {"`panel` command", panelCommand},
        {"`agenda --ics` command", calendar},
        {"panel read (three queries, open file)", read},
        {"window PAINEL built and shown", window},
    };
    for (const auto& [what, ms] : rows)
        std::printf("  %-44s %9.1f %9.2f\n", what, ms, ms / reference);
    std::printf("targets: panel read and window <= 200 ms; `panel` <= 2.00 × ref\n");
    return 0;
}
