#include "app/startup.h"

#include "app/case_schema.h"
#include "app/database_password.h"
#include "forms/dialogs.h"
#include "store/backup.h"
#include "store/new_database.h"
#include "store/database_notes.h"
#include "store/integrity_check.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace app {

// Said once when the file opened but nothing may be written into it.
QString readOnlyOpeningMessage(const store::Database& db) {
    const QString file = QDir::toNativeSeparators(QFileInfo(db.path()).absoluteFilePath());
    switch (db.readOnlyReason()) {
    case store::Database::ReadOnlyReason::Damaged:
        return QStringLiteral(
                   "O banco de dados \"%1\" está danificado: ele não passou na verificação feita "
                   "ao abrir. Ele foi aberto somente para leitura: as perícias que ainda podem "
                   "ser lidas são mostradas e podem ser exportadas, mas nada será gravado nele. "
                   "Use \"Recuperar dados…\" no menu Arquivo para copiar essas perícias para um "
                   "novo banco de dados.")
            .arg(file);
    case store::Database::ReadOnlyReason::Protected:
        return QStringLiteral("O banco de dados \"%1\" está protegido contra gravação e foi aberto "
                              "somente para leitura: nada do que for alterado será gravado. "
                              "Verifique as permissões do arquivo e da pasta.")
            .arg(file);
    default:
        return {};
    }
}

namespace {

// An installed program's first start: an empty database in `folder` (made
// owner-only when it is new). False, with the reason told, when it fails.
bool createFirstDatabase(const QString& folder, const QString& password, forms::Dialogs& dialogs) {
    if (!makeDatabaseFolder(folder)) {
        dialogs.message(folderNotMadeMessage(folder), QStringLiteral("ERRO"));
        return false;
    }
    auto db = store::createDatabase(QDir(folder).filePath(databaseFileName), password, caseSchema());
    if (!db) {
        dialogs.message(db.error().message, QStringLiteral("ERRO"));
        return false;
    }
    return true;
}

} // namespace

bool openSessionDatabase(Session& session, const QString& folder, forms::Dialogs& dialogs) {
    session.databaseFolder = folder;
    session.databasePassword = databasePassword();
    const QString path = QDir(folder).filePath(databaseFileName);
    // Only an existing file is locked: no lock file in a folder without a database.
    store::DatabaseLock::Attempt lock;
    if (QFileInfo(path).isFile())
        lock = store::DatabaseLock::acquire(path);
    const auto mode =
        lock.heldBy ? store::Database::OpenMode::ReadOnly : store::Database::OpenMode::Existing;
    // The full check reads the whole file: only after a run that did not end
    // cleanly or a change made elsewhere (the weekly one runs in the
    // background). A file another program is editing is that program's to check.
    const bool cleanEnd = lock.lock && !lock.tookOver;
    const bool fullCheck = !lock.heldBy && store::fullCheckNeededAtStart(path, cleanEnd);
    auto db = store::Database::open(path, session.databasePassword, caseSchema(), mode,
                                    fullCheck ? store::Database::Check::Quick
                                              : store::Database::Check::None);
    if (!db) {
        dialogs.message(db.error().message);
        return false;
    }
    if (lock.heldBy)
        dialogs.message(store::DatabaseLock::inUseMessage(path, *lock.heldBy));
    else if ((*db)->isReadOnly())
        dialogs.message(readOnlyOpeningMessage(**db));
    session.databaseLock = std::move(lock.lock);
    session.heldBy = lock.heldBy;
    session.database = std::move(*db);
    if (session.databaseLock) {
        store::DatabaseNotes notes(path);
        // Until this run ends cleanly, the next start checks the whole file.
        if (fullCheck && !session.database->isReadOnly())
            notes.recordFullCheck(QDateTime::currentDateTime());
        notes.forgetCleanClose();
    }
    return true;
}

void runStartup(Session& session, const SearchRoots& roots, forms::Dialogs& dialogs) {
    session.databasePassword = databasePassword();
    const QString folder = locateDatabaseFolder(roots);
    if (!folder.isEmpty()) {
        openSessionDatabase(session, folder, dialogs);
        return;
    }
    session.databaseFolder.clear();
    const QString fresh = firstStartFolder(roots);
    if (fresh.isEmpty()) {
        dialogs.message(databaseNotFoundMessage, QStringLiteral("ERRO"));
        return;
    }
    if (!createFirstDatabase(fresh, session.databasePassword, dialogs))
        return;
    dialogs.message(QStringLiteral("Nenhum banco de dados foi encontrado: um banco de dados novo, "
                                   "vazio, foi criado em \"%1\".")
                        .arg(QDir::toNativeSeparators(QDir(fresh).filePath(databaseFileName))));
    openSessionDatabase(session, fresh, dialogs);
}

} // namespace app
