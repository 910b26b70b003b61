#include "app/database_password.h"

#include <QSettings>

namespace app {

namespace {

const char* const passwordVariable = "ZENTRAVICO_DB_PASSWORD";

QByteArray& takenPassword() {
    static QByteArray taken;
    return taken;
}

} // namespace

void takePasswordFromEnvironment() {
    const QByteArray fromEnvironment = qgetenv(passwordVariable);
    if (fromEnvironment.isEmpty())
        return;
    takenPassword() = fromEnvironment;
    qunsetenv(passwordVariable);
}

QString databasePassword() {
    if (!takenPassword().isEmpty())
        return QString::fromUtf8(takenPassword());
    const QByteArray fromEnvironment = qgetenv(passwordVariable);
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    QSettings settings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
    return settings.value(QStringLiteral("database/password"), QStringLiteral("wurdel47"))
        .toString();
}

} // namespace app
