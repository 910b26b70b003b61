#pragma once

#include <QString>

namespace app {

// The database password: the environment variable ZENTRAVICO_DB_PASSWORD when
// set, else the user setting "database/password", else the default. Never
// logged or shown.
QString databasePassword();

} // namespace app
