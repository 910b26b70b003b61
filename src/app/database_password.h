#pragma once

#include <QString>

namespace app {

// The database password: the environment variable ZENTRAVICO_DB_PASSWORD when
// set, else the user setting "database/password", else the default. Never
// logged or shown.
QString databasePassword();

// Moves the password out of the process environment, so that no program
// started from here (LibreOffice, the word processor, their helpers)
// inherits it. Called once at the start of the program.
void takePasswordFromEnvironment();

} // namespace app
