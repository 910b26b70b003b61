/*
 * Desktop actions that back up, restore and recover the session's database, each asking through
 * Dialogs and reporting its outcome in a message. They share the Session's database (null when
 * none is open), databaseFolder, databasePassword and databaseLock. Backup and recovery need an
 * open database. Restore needs only a folder; it takes the lock when the session holds none and
 * keeps it in the session after a successful restore.
 */
#include "app/database_actions.h"

#include "app/case_schema.h"
#include "app/database_location.h"
#include "app/recovery_report.h"
#include "forms/dialogs.h"
#include "store/backup.h"
#include "store/recovery.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// The file-type filter of every open and save dialog here.
const QString databaseFilter = QStringLiteral("Banco de dados (*.mdb);;Todos os arquivos (*)");

// The absolute path in native form, used in messages.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The open database's own path, or the database file name inside the session's folder when none is
// open.
QString databasePath(const Session& session) {
    return session.database ? session.database->path()
                            : QDir(session.databaseFolder).filePath(databaseFileName);
}

// Tells the user and returns false when no database is open.
bool haveDatabase(const Session& session, forms::Dialogs& dialogs) {
    if (session.database)
        return true;
    dialogs.message(QStringLiteral("Nenhum banco de dados está aberto."));
    return false;
}

} // namespace

// The suggested name sits in the home folder and carries today's ISO date. Cancelling the dialog
// does nothing; otherwise the outcome, success or error, is shown.
void backupOnDemand(Session& session, forms::Dialogs& dialogs) {
    if (!haveDatabase(session, dialogs))
        return;
    const QString suggested = QDir::home().filePath(
        QStringLiteral("revadiru-copia-%1.mdb").arg(QDate::currentDate().toString(Qt::ISODate)));
    const auto destination =
        dialogs.saveFile(QStringLiteral("Cópia de segurança"), databaseFilter, suggested);
    if (!destination)
        return;
    const store::Status s =
        store::backupDatabase(*session.database, *destination, session.databasePassword);
    dialogs.message(
        s ? QStringLiteral("Cópia de segurança gravada em \"%1\".").arg(shown(*destination))
          : s.error().message);
}

void restoreFromCopy(Session& session, forms::Dialogs& dialogs,
                     const std::function<void()>& leaveCase) {
    if (session.databaseFolder.isEmpty()) {
        dialogs.message(QStringLiteral("Nenhum banco de dados está aberto."));
        return;
    }
    const QString path = databasePath(session);
    // Without the database's lock another program may be writing into it.
    store::DatabaseLock::Attempt lock;
    // A session that already holds the lock makes no new attempt.
    if (!session.databaseLock) {
        lock = store::DatabaseLock::acquire(path);
        if (lock.heldBy) {
            dialogs.message(QStringLiteral("O banco de dados está aberto em outro programa "
                                           "ZENTRAVICO. Feche-o antes de restaurar uma cópia."));
            return;
        }
    }
    // The dialog starts in the database's backup folder.
    const auto copy = dialogs.openFile(QStringLiteral("Restaurar cópia"), databaseFilter,
                                       store::backupFolderOf(path));
    if (!copy)
        return;
    const auto answer = dialogs.question(
        QStringLiteral("O banco de dados atual será substituído pela cópia \"%1\". Antes disso, "
                       "ele será guardado na pasta de cópias \"%2\". Continuar?")
            .arg(shown(*copy), shown(store::backupFolderOf(path))),
        QStringLiteral("Restaurar cópia"));
    if (answer != forms::Dialogs::Answer::Yes)
        return;
    // Runs only after the user confirms and before the file is replaced.
    if (leaveCase)
        leaveCase();
    // Chooses between the two restores by whether the session has an open database, not by any
    // error code.
    auto kept = session.database
                    ? store::restoreDatabase(*session.database, *copy, session.databasePassword)
                    : store::restoreUnreadable(path, *copy, session.databasePassword, caseSchema());
    if (!kept) {
        dialogs.message(kept.error().message);
        return;
    }
    const QString done = QStringLiteral("A cópia foi restaurada. O banco de dados anterior foi "
                                        "guardado em \"%1\".")
                             .arg(shown(*kept));
    // Windows that started without a database do not see one opened now.
    dialogs.message(
        session.database ? done : done + QStringLiteral(" Feche o programa e abra-o novamente."));
    // The lock is kept in the session only when it was taken here and the restore succeeded. On
    // every earlier return it goes away with the local Attempt.
    if (lock.lock)
        session.databaseLock = std::move(lock.lock);
}

// The suggested target sits beside the current database. The message lists the count copied, the
// unreadable cases and the cases copied without some part.
void recoverData(Session& session, forms::Dialogs& dialogs) {
    if (!haveDatabase(session, dialogs))
        return;
    const QString suggested =
        QFileInfo(session.database->path()).absoluteDir().filePath("revadiru-recuperado.mdb");
    const auto destination =
        dialogs.saveFile(QStringLiteral("Recuperar dados"), databaseFilter, suggested);
    if (!destination)
        return;
    auto target = store::Database::open(*destination, session.databasePassword, caseSchema(),
                                        store::Database::OpenMode::CreateNew);
    if (!target) {
        dialogs.message(target.error().message);
        return;
    }
    auto recovery = store::recoverCases(*session.database, **target);
    if (!recovery) {
        dialogs.message(recovery.error().message);
        return;
    }
    QString text = QStringLiteral("%1 perícia(s) copiada(s) para \"%2\".")
                       .arg(recovery->saved.size())
                       .arg(shown(*destination));
    if (!recovery->lost.isEmpty())
        text += QStringLiteral("\n\nNão foi possível ler estas perícias:\n") +
                recovery->lost.join('\n');
    if (const QStringList partly = partsLostLines(*recovery); !partly.isEmpty())
        text += QStringLiteral("\n\nEstas perícias foram copiadas sem uma parte, que não pôde "
                               "ser lida:\n") +
                partly.join('\n');
    // The session keeps using the old database; the user is told to switch through restore.
    text += QStringLiteral("\n\nPara passar a usar o novo banco de dados, use \"Restaurar "
                           "cópia…\" e escolha esse arquivo.");
    dialogs.message(text, QStringLiteral("Recuperar dados"));
}

} // namespace app
