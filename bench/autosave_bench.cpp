// How long storing a window as the user works holds up the screen: the
// debounced store of each editing window (the main record, an examination
// window, the scheduling window) and the journal write that follows edits,
// each timed on the UI thread in a file of complete cases.
//
//   cmake --build <build> --target autosave_bench
//   <build>/bench/autosave_bench                         (20,000 cases)
//   <build>/bench/autosave_bench 20000 --keep /tmp/zv-bench
//
// With --keep the filled database stays in FOLDER (cases-N.mdb, the same file
// case_list_bench keeps) and is reused by the next run.
#include "app/autosave.h"
#include "app/edit_journal.h"
#include "app/hub_window.h"
#include "app/main_window.h"
#include "app/memory_reuse.h"
#include "app/session.h"
#include "complete_cases.h"
#include "exams/exam_window.h"
#include "scheduling/scheduling_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Times {
    double median, worst;
};

// `edit` then `work` `repeats` times; only `work` is timed.
Times timed(const std::function<void(int)>& edit, const std::function<void()>& work, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        edit(i);
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void run(const QString& folder, int cases, int repeats) {
    const QString kept = QDir(folder).filePath(QStringLiteral("cases-%1.mdb").arg(cases));
    if (!bench::prepare(kept, cases))
        return;
    // The program expects its file under its own name; the journal goes beside it.
    QTemporaryDir dir;
    const QString linked = QDir(dir.path()).filePath("revadiru.mdb");
    QFile::link(kept, linked);

    app::Session session;
    session.databaseFolder = dir.path();
    session.databasePassword = bench::benchPassword;
    session.database =
        std::move(*store::Database::open(linked, bench::benchPassword, app::caseSchema()));
    const QString key = bench::Pools().name(cases / 2);

    app::MainWindow window(session);
    app::Hub hub(window, session);
    window.show();
    window.openCase(key);
    window.saving().setStoreDelay(3600 * 1000); // stores only when timed below
    window.form().setChecked("Check4(1)", true);
    window.form().click("Command42");
    forms::Form& shoulders = hub.examWindows().window("OMBROS")->form();
    window.hooks().scheduling();
    forms::Form& agenda = hub.scheduling().record().form();
    QApplication::processEvents();
    window.saveNow();

    const auto typed = [](int i) { return QStringLiteral("Texto digitado %1").arg(i); };
    struct Line {
        const char* what;
        Times times;
    };
    std::vector<Line> lines;
    lines.push_back({"keystroke (the edit and its timers)",
                     timed([](int) {},
                           [&, n = 0]() mutable { window.form().setText("campo(8)", typed(n++)); },
                           repeats)});
    lines.push_back({"debounced store, main window",
                     timed([&](int i) { window.form().setText("campo(8)", typed(i)); },
                           [&] { window.saving().store("PRINCIPAL"); }, repeats)});
    lines.push_back({"debounced store, shoulders examination",
                     timed([&](int i) { shoulders.setText("Text1(1)", typed(i)); },
                           [&] { window.saving().store("OMBROS"); }, repeats)});
    lines.push_back({"debounced store, scheduling",
                     timed([&](int i) { agenda.setText("Text1(0)", typed(i)); },
                           [&] { window.saving().store("AGENDA1"); }, repeats)});
    lines.push_back({"journal write, the three windows edited",
                     timed(
                         [&](int i) {
                             window.form().setText("campo(8)", typed(i));
                             shoulders.setText("Text1(1)", typed(i));
                             agenda.setText("Text1(0)", typed(i));
                         },
                         [&] { window.saving().writeJournal(); }, repeats)});
    window.saveNow();

    // Opening the journal (its key derived once per run, when a case opens).
    QTemporaryDir other;
    lines.push_back({"journal opened (once per run)",
                     timed([](int) {},
                           [&, n = 0]() mutable {
                               app::EditJournal journal(
                                   QDir(other.path()).filePath(QString::number(n++)),
                                   bench::benchPassword);
                               journal.prepare();
                           },
                           std::max(3, repeats / 5))});

    std::printf("\n%d cases (median / worst of %d, ms)\n", cases, repeats);
    for (const Line& l : lines)
        std::printf("  %-45s %8.2f %8.2f\n", l.what, l.times.median, l.times.worst);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    app::reuseLargeAllocations();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QList<int> counts{20000};
    QString keep;
    const QStringList args = application.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--keep" && i + 1 < args.size())
            keep = args[++i];
        else {
            counts.clear();
            for (const QString& n : args[i].split(','))
                counts << n.toInt();
        }
    }
    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(folder);
    for (int cases : counts)
        run(folder, cases, 25);
    return 0;
}
