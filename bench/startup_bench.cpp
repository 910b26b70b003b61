// Start-up at a career's scale, against a bare `settings` command measured
// in the same run: the desktop program from its start to the main window
// shown (offscreen), with the real file, the lock, the integrity and copy
// decisions; and the `list` command. Every measurement is a fresh process
// (this program started again with --one), timed from its start until it
// says it got there; the figure is the median.
//
//   cmake --build <build> --target startup_bench
//   <build>/bench/startup_bench                          (5,000 and 20,000 cases)
//   <build>/bench/startup_bench 5000,20000,50000 [--keep FOLDER]
//
// The databases are the complete cases of case_list_bench (complete_cases.h):
// with the same --keep FOLDER both reuse the files filled once.
//
// The splash's fixed showing time is left out: the desktop program does this
// work while the splash shows, and the figure is what the work itself costs.
#include "app/background_database_work.h"
#include "app/command_line.h"
#include "app/database_password.h"
#include "app/hub_window.h"
#include "app/main_window.h"
#include "app/memory_reuse.h"
#include "app/startup.h"
#include "complete_cases.h"
#include "document/work_folder.h"
#include "forms/dialogs.h"
#include "store/database_lock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Start-up's messages are not answered: the bench only looks.
class SilentDialogs : public forms::Dialogs {
public:
    void message(const QString& text, const QString&) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    Answer question(const QString&, const QString&, bool, Answer) override { return Answer::No; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

void arrived() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

// One measured process: `what` in the database folder `folder`.
int one(int argc, char** argv, const QString& what, const QString& folder) {
    if (what != "desktop") {
        QCoreApplication core(argc, argv);
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int code = app::runCommand({"--db-folder", folder, what},
                                         core.applicationDirPath(), out, err);
        arrived();
        return code;
    }
    QApplication application(argc, argv);
    document::removeLeftoverWorkFolders();
    SilentDialogs dialogs;
    forms::Dialogs::setInstance(&dialogs);
    app::Session session;
    app::openSessionDatabase(session, folder, dialogs);
    auto window = std::make_unique<app::MainWindow>(session);
    auto hub = std::make_unique<app::Hub>(*window, session);
    window->show();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    arrived();
    app::BackgroundDatabaseWork work(session);
    work.start(); // closing right away stops it, as closing the program does
    work.stop();
    hub.reset();
    window.reset();
    forms::Dialogs::setInstance(nullptr);
    return 0;
}

// Milliseconds from starting `--one what folder` to its "ready".
double timed(const QString& what, const QString& folder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {"--one", what, folder});
    double ms = -1;
    QByteArray said;
    while (ms < 0 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        said += p.readAllStandardOutput();
        if (said.contains("ready"))
            ms = double(t.nsecsElapsed()) / 1e6;
    }
    p.waitForFinished(600000);
    if (ms < 0)
        std::fprintf(stderr, "%s did not finish: %s\n", qPrintable(what),
                     p.readAllStandardError().constData());
    return ms;
}

double median(const QString& what, const QString& folder, int repeats,
              const std::function<void()>& before = {}) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        if (before)
            before();
        times.push_back(timed(what, folder));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void run(const QString& folder, int cases, int repeats) {
    const QString path = QDir(folder).filePath(QStringLiteral("cases-%1.mdb").arg(cases));
    if (!bench::prepare(path, cases))
        return;
    QTemporaryDir dir; // the file under its own name, with its lock and notes beside it
    QFile::link(path, QDir(dir.path()).filePath("revadiru.mdb"));
    const QString lockFile = store::DatabaseLock::lockPath(QDir(dir.path()).filePath("revadiru.mdb"));
    const double firstStart = timed("desktop", dir.path()); // no notes yet: the full check
    const double settings = median("settings", dir.path(), repeats);
    const double list = median("list", dir.path(), repeats);
    const double desktop = median("desktop", dir.path(), repeats);
    const double afterKill = median("desktop", dir.path(), 1, [&] {
        QFile lock(lockFile); // what a killed program leaves
        lock.open(QIODevice::WriteOnly);
        lock.write("user=perito\nhost=consultorio\npid=999999\n");
    });
    std::printf("\n%d complete cases (%.0f MB); reference: bare `settings` %.0f ms\n", cases,
                double(QFileInfo(path).size()) / 1e6, settings);
    std::printf("  %-58s %9s %9s %10s\n", "", "ms", "× ref", "ms over");
    const auto row = [&](const char* what, double ms) {
        std::printf("  %-58s %9.0f %9.2f %10.0f\n", what, ms, ms / settings, ms - settings);
    };
    row("list", list);
    row("desktop to the main window, previous run ended cleanly", desktop);
    row("desktop to the main window, previous run killed (full check)", afterKill);
    row("desktop to the main window, first start (full check)", firstStart);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    app::reuseLargeAllocations(); // as the program does
    app::takePasswordFromEnvironment();
    if (argc == 4 && QByteArray(argv[1]) == "--one")
        return one(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    qputenv("ZENTRAVICO_DB_PASSWORD", bench::benchPassword.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QList<int> sizes{5000, 20000};
    QString keep;
    const QStringList args = application.arguments().mid(1);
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
