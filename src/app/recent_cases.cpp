#include "app/recent_cases.h"

#include <QSettings>

namespace app {

namespace {
const QString listKey = QStringLiteral("pericias/recentes");
const QString reopenKey = QStringLiteral("pericias/reabrirUltima");
QSettings userSettings() {
    return QSettings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
}
} // namespace

QStringList withRecentCase(QStringList list, const QString& name) {
    list.removeAll(name);
    list.prepend(name);
    while (list.size() > recentCasesKept)
        list.removeLast();
    return list;
}

QStringList recentCases() {
    return userSettings().value(listKey).toStringList();
}

void rememberRecentCase(const QString& name) {
    if (!name.isEmpty())
        userSettings().setValue(listKey, withRecentCase(recentCases(), name));
}

bool reopenLastCaseAtStart() {
    return userSettings().value(reopenKey, false).toBool();
}

void setReopenLastCaseAtStart(bool reopen) {
    userSettings().setValue(reopenKey, reopen);
}

} // namespace app
