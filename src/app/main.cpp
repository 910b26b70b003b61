/*
 * Starts the program in one of two ways. Command-line commands run under a console
 * QCoreApplication and exit with their result. Otherwise a QApplication gets Portuguese texts, the
 * input guard and the Qt dialogs. A splash window runs the database startup, then builds the main
 * window and its hub, opens a recovered or the last case, and after the event loop starts launches
 * the background database work and the office listener. Termination signals, a session commit
 * request and aboutToQuit all store every window through the main window, and the smart pointers
 * are declared so that reverse destruction removes the hub before the main window and the office
 * last.
 */
#include "app/background_database_work.h"
#include "app/command_line.h"
#include "app/database_location.h"
#include "app/database_password.h"
#include "app/database_work_status_widget.h"
#include "app/edit_recovery.h"
#include "app/hub_window.h"
#include "app/main_window.h"
#include "app/memory_reuse.h"
#include "app/missing_translations.h"
#include "app/recent_cases_view.h"
#include "app/practice_actions_window.h"
#include "app/session.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "document/office.h"
#include "document/office_listener.h"
#include "document/work_folder.h"
#include "forms/input_guard_widget.h"
#include "forms/qt_dialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

// Qt's own Portuguese texts, so standard buttons read "Sim", "Não", "Cancelar".
void loadTranslations(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Each catalog is looked for first in Qt's translations folder, then beside the executable;
    // one found in neither is left uninstalled, and its translator is still freed with the
    // application, its parent.
    for (const char* name : {"qtbase_pt_BR", "qt_pt_BR"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            translator->load(QString::fromLatin1(name), app.applicationDirPath()))
            app.installTranslator(translator);
    }
    // Installed last, so Qt, which searches translators from the most recently installed, consults
    // this one before the two catalogs above.
    app.installTranslator(new ::app::MissingTranslations(&app));
}

QString folderArgument(const QStringList& args) {
    // The folder is the argument right after the flag. For {"--db-folder", "D:/casos"} it is
    // "D:/casos". A missing flag, or a flag with nothing after it, gives an empty string, which
    // later selects the normal startup search.
    const int i = args.indexOf("--db-folder");
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

} // namespace

int main(int argc, char* argv[]) {
    app::reuseLargeAllocations();
    app::takePasswordFromEnvironment();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // Commands never build a GUI: they print to stdout and stderr, and their return value becomes
    // the exit code.
    if (app::isCommand(args)) {
        QCoreApplication core(argc, argv);
        document::removeLeftoverWorkFolders();
        QTextStream out(stdout), err(stderr);
        return app::runCommand(args, core.applicationDirPath(), out, err);
    }

    QApplication application(argc, argv);
    application.setApplicationName("ZENTRAVICO");
    application.setOrganizationName("ZENTRAVICO");
    loadTranslations(application);
    forms::installInputGuard();
    document::removeLeftoverWorkFolders();
    // The dialogs object lives on main's stack, so the instance set below stays valid for the
    // whole event loop.
    forms::QtDialogs dialogs;
    forms::Dialogs::setInstance(&dialogs);

    app::Session session;
    session.programFolder = application.applicationDirPath();
    // A LibreOffice kept warm for the session's reports; it goes last, when
    // everything else is closed.
    std::unique_ptr<document::office::Listener> office;
    std::unique_ptr<app::MainWindow> mainWindow;
    std::unique_ptr<app::Hub> hub; // goes before the main window it serves
    // The weekly check and the automatic copy; stopped first when the program ends.
    std::unique_ptr<app::BackgroundDatabaseWork> databaseWork;
    const QString chosenFolder = folderArgument(args);

    // A signal, a logout or the end of the loop stores every window as
    // closing does; what cannot be stored stays in the edit journal.
    const auto storeEverything = [&] {
        // Until the splash callback runs, mainWindow is null, so a signal or quit during startup
        // stores nothing.
        if (mainWindow)
            mainWindow->storeForExit();
    };
    app::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &app::TerminationSignals::terminationRequested,
                     [&] {
                         storeEverything();
                         QApplication::quit();
                     });
    // A session manager's commit request, as at logout, stores everything without quitting.
    QObject::connect(&application, &QGuiApplication::commitDataRequest,
                     [&](QSessionManager&) { storeEverything(); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, storeEverything);

    auto* splash = new app::SplashWindow(
        4000,
        [&] {
            // Edits a run left unstored (a crash) are offered before anything else.
            const QString recovered =
                session.database
                    ? app::recoverEdits(*session.database, session.databasePassword, dialogs)
                    : QString();
            // The window is built only after recovery, so a recovered key can be opened in it.
            // Without a database, nothing is recovered.
            mainWindow = std::make_unique<app::MainWindow>(session);
            hub = std::make_unique<app::Hub>(*mainWindow, session);
            mainWindow->show();
            // A recovered case takes the place of reopening the last one.
            if (!recovered.isEmpty())
                mainWindow->openCase(recovered);
            else
                app::reopenLastCase(*mainWindow);
            app::showPanelAtStart(*mainWindow);
            databaseWork = std::make_unique<app::BackgroundDatabaseWork>(session);
            app::showDatabaseWork(*databaseWork, *mainWindow, session);
            // A zero timer defers this until the event loop runs, after the window is shown. The
            // captured references are to main's locals, which outlive the loop.
            QTimer::singleShot(0, [&office, &databaseWork] {
                databaseWork->start();
                office = std::make_unique<document::office::Listener>(document::office::program());
                office->start();
            });
        },
        [&] { // while the splash shows
            // An explicit --db-folder skips the search of this machine's roots and opens that
            // folder's database directly.
            if (chosenFolder.isEmpty())
                app::runStartup(session, app::SearchRoots::forThisMachine(session.programFolder),
                                dialogs);
            else
                app::openSessionDatabase(session, chosenFolder, dialogs);
        });
    splash->show();
    return application.exec();
}
