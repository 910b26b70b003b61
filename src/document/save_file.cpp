#include "document/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace document {

Outcome openElsewhereOutcome(const QString& path) {
    return Outcome::failure(Outcome::Code::OpenElsewhere,
                            QStringLiteral("O arquivo %1 encontra-se aberto.\nNão é possível "
                                           "substituí-lo.")
                                .arg(QDir::toNativeSeparators(path)));
}

bool openInAnotherProgram(const QString& path) {
    const QFileInfo info(path);
    const QString dir = info.absolutePath() + "/";
    const QString name = info.fileName();
    // Word shortens long names by their first characters.
    const QStringList locks{".~lock." + name + "#", "~$" + name, "~$" + name.mid(1),
                            "~$" + name.mid(2)};
    for (const QString& lock : locks)
        if (QFileInfo::exists(dir + lock))
            return true;
    return false;
}

Outcome saveFileAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.isDir())
        return Outcome::failure(
            Outcome::Code::Failed,
            QStringLiteral("%1 é uma pasta, não um arquivo.").arg(QDir::toNativeSeparators(path)));
    if (openInAnotherProgram(path) || (info.exists() && !info.isWritable()))
        return openElsewhereOutcome(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("Não foi possível salvar o arquivo %1.\n%2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    if (!file.commit()) {
        // The new file was complete; only putting it in place failed.
        if (info.exists())
            return openElsewhereOutcome(path);
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("Não foi possível salvar o arquivo %1.\n%2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return Outcome::success();
}

} // namespace document
