/*
 * Chooses where the picture dialog opens and keeps the last folder used under one key of the
 * user's settings. rememberPictureFolder stores the chosen file's folder, which lastPictureFolder
 * returns as pictureStartFolder's second choice.
 */
#include "forms/picture_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace forms {

namespace {
const QString key = QStringLiteral("fotos/ultimaPasta");
QSettings userSettings() {
    return QSettings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
}
} // namespace

QString pictureStartFolder(const QString& currentPicture, const QString& lastFolder) {
    if (!currentPicture.trimmed().isEmpty())
        if (const QFileInfo info(currentPicture); info.absoluteDir().exists())
            return info.absolutePath();
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString lastPictureFolder() {
    return userSettings().value(key).toString();
}

void rememberPictureFolder(const QString& chosenPicture) {
    userSettings().setValue(key, QFileInfo(chosenPicture).absolutePath());
}

} // namespace forms
