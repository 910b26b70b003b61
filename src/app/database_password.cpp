#include "app/database_password.h"

#include <QSettings>

namespace app {

QString databasePassword() {
    const QByteArray fromEnvironment = qgetenv("ZENTRAVICO_DB_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    QSettings settings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
    return settings.value(QStringLiteral("database/password"), QStringLiteral("wurdel47")).toString();
}

} // namespace app
