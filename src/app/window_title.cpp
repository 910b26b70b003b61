#include "app/window_title.h"

namespace app {

namespace {
const QString separator = QStringLiteral(" — ");

// One line, however the text was typed.
QString simplified(const QString& text) {
    return text.simplified();
}
} // namespace

QString mainWindowTitle(const QString& claimant, const QString& processNumber) {
    QString title = QStringLiteral("ZENTRAVICO");
    const QString name = simplified(claimant);
    if (name.isEmpty())
        return title;
    title += separator + name;
    QString process = simplified(processNumber);
    if (process.size() > titleProcessLength)
        process = process.left(titleProcessLength - 1) + QChar(0x2026);
    if (!process.isEmpty())
        title += separator + process;
    return title;
}

} // namespace app
