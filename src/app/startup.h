#pragma once

#include "app/database_location.h"
#include "app/session.h"

namespace forms {
class Dialogs;
}

namespace app {

// The start-up sequence: locate the database, keep its folder and the
// password, open it once. Tells the user, through `dialogs`, when the file
// was not found ("ERRO") or cannot be opened. The session is usable either way.
void runStartup(Session& session, const SearchRoots& roots, forms::Dialogs& dialogs);

// Opens `folder`/revadiru.mdb into the session; false (with a message) when it fails.
bool openSessionDatabase(Session& session, const QString& folder, forms::Dialogs& dialogs);

// What the user is told when the database can only be read: damaged (with
// "Recuperar dados…") or protected against writing; empty otherwise.
QString readOnlyOpeningMessage(const store::Database& db);

inline const QString databaseNotFoundMessage =
    QStringLiteral("O Banco de Dados de trabalhadores avaliados não foi encontrado.");

} // namespace app
