#include "document/document_viewer.h"

#include "document/office.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace document {

QString documentNotFoundMessage(const QString& path) {
    return "O arquivo " + path + " não foi encontrado. Verifique o local do arquivo.";
}

namespace {

// Whether the desktop names a program for the file's type. On Linux the
// desktop's opener starts even when nothing handles the type and only writes
// the failure to its log, so the handler is looked up first; elsewhere (or
// when the lookup tool is missing) the desktop answers for itself.
bool desktopHasProgramFor(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

bool openInWordProcessor(const QString& path) {
    if (desktopHasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    const QString soffice = office::program();
    return !soffice.isEmpty() && QProcess::startDetached(soffice, {"--nologo", path});
}

bool viewDocument(const QString& path, forms::Dialogs& dialogs, const QString& emptyMessage,
                  const DocumentOpener& open) {
    if (path.isEmpty()) {
        dialogs.message(emptyMessage, QStringLiteral("Atenção"));
        return false;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        dialogs.message(documentNotFoundMessage(path), QStringLiteral("Atenção"));
        return false;
    }
    file.close();
    if (!open(path)) {
        dialogs.message(
            "Não foi possível abrir o arquivo " + path +
                ". Verifique se há um editor de textos instalado para esse tipo de arquivo.",
            QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

} // namespace document
