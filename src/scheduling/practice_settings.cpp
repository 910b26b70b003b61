/*
 * Reads and writes the scheduling preferences in the per-user QSettings store. Each getter reads
 * the stored value again on every call and gives its default when the value is missing, not a
 * whole number, or out of range. The setters store the value as given, so the range is applied
 * only when it is read back.
 */
#include "scheduling/practice_settings.h"

#include <QSettings>

namespace scheduling {

namespace {

QSettings userSettings() {
    return QSettings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
}

// A whole number of at least 1 and at most `most`, else the default.
int positive(const QString& key, int fallback, int most) {
    bool ok = false;
    const int value = userSettings().value(key, fallback).toInt(&ok);
    // Example: a stored "0", "abc" or "4000" for the report deadline gives the default 30, and a
    // stored "45" gives 45.
    return ok && value >= 1 && value <= most ? value : fallback;
}

const QString deadlineKey = QStringLiteral("agenda/prazoLaudoDias");
const QString minutesKey = QStringLiteral("agenda/duracaoPericiaMinutos");
const QString panelKey = QStringLiteral("agenda/mostrarPainelAoIniciar");

} // namespace

int reportDeadlineDays() {
    return positive(deadlineKey, defaultReportDeadlineDays, 3650);
}

void setReportDeadlineDays(int days) {
    userSettings().setValue(deadlineKey, days);
}

int examMinutes() {
    return positive(minutesKey, defaultExamMinutes, 24 * 60);
}

void setExamMinutes(int minutes) {
    userSettings().setValue(minutesKey, minutes);
}

bool showPanelAtStart() {
    return userSettings().value(panelKey, true).toBool();
}

void setShowPanelAtStart(bool show) {
    userSettings().setValue(panelKey, show);
}

} // namespace scheduling
