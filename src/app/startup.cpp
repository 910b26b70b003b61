#include "app/startup.h"

#include "app/case_schema.h"
#include "app/database_password.h"
#include "forms/dialogs.h"

#include <QDir>

namespace app {

bool openSessionDatabase(Session& session, const QString& folder, forms::Dialogs& dialogs) {
    session.databaseFolder = folder;
    session.databasePassword = databasePassword();
    auto db = store::Database::open(QDir(folder).filePath(databaseFileName),
                                    session.databasePassword, caseSchema());
    if (!db) {
        dialogs.message(db.error().message);
        return false;
    }
    session.database = std::move(*db);
    return true;
}

void runStartup(Session& session, const SearchRoots& roots, forms::Dialogs& dialogs) {
    session.databasePassword = databasePassword();
    const QString folder = locateDatabaseFolder(roots);
    if (folder.isEmpty()) {
        session.databaseFolder.clear();
        dialogs.message(databaseNotFoundMessage, QStringLiteral("ERRO"));
        return;
    }
    openSessionDatabase(session, folder, dialogs);
}

} // namespace app
