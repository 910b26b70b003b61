#include "document/document_viewer.h"

#include "document/office.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace document {

QString documentNotFoundMessage(const QString& path) {
    return "O arquivo " + path + " não foi encontrado. Verifique o local do arquivo.";
}

bool openInWordProcessor(const QString& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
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
