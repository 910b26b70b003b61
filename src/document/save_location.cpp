#include "document/save_location.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace document {

namespace {

const QString folderSetting = QStringLiteral("output/folder");

// Kept in the program's own settings, beside the database password's.
const QString organisation = QStringLiteral("ZENTRAVICO");

// A name typed without a word-processor extension is saved as .docx.
QString withWordSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "doc" || suffix == "docx")
        return path;
    return path + ".docx";
}

} // namespace

QString outputFolder() {
    const QString remembered =
        QSettings(organisation, organisation).value(folderSetting).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberOutputFolder(const QString& filePath) {
    QSettings(organisation, organisation)
        .setValue(folderSetting, QFileInfo(filePath).absolutePath());
}

QString fileNameSafe(const QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe += (forbidden.contains(c) || c.category() == QChar::Other_Control) ? QChar('-') : c;
    while (!safe.isEmpty() && (safe.endsWith('.') || safe.back().isSpace()))
        safe.chop(1);
    return safe;
}

std::optional<QString> chooseWordDocumentPath(forms::Dialogs& dialogs, const QString& title,
                                              const QString& filter, const QString& suggestedName) {
    QString start = QDir(outputFolder()).filePath(fileNameSafe(suggestedName));
    for (;;) {
        const auto chosen = dialogs.saveFile(title, filter, start);
        if (!chosen)
            return std::nullopt;
        const QString path = withWordSuffix(*chosen);
        if (!QFileInfo::exists(path) ||
            dialogs.question(replaceFileQuestion, QStringLiteral("Atenção")) ==
                forms::Dialogs::Answer::Yes) {
            rememberOutputFolder(path);
            return path;
        }
        start = path;
    }
}

bool openContainingFolder(const QString& filePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}

QString noProgramOpensMessage(const QString& path) {
    return "O arquivo " + QDir::toNativeSeparators(path) +
           " foi gravado, mas nenhum programa deste computador abre documentos do Word. "
           "Instale um editor de textos (por exemplo, o LibreOffice Writer) para abri-lo.";
}

void tellDocumentSaved(forms::Dialogs& dialogs, const QString& text, const QString& path,
                       const DocumentOpener& openDocument, const DocumentOpener& openFolder,
                       const std::optional<FurtherAction>& further) {
    QStringList buttons{QStringLiteral("Abrir documento"), QStringLiteral("Abrir pasta")};
    if (further)
        buttons << further->label;
    const auto chosen = dialogs.choose(text, QStringLiteral("Informação"), buttons);
    if (chosen == 2 && further)
        further->run();
    if (chosen == 0 && !(openDocument && openDocument(path)))
        dialogs.message(noProgramOpensMessage(path));
    if (chosen == 1 && !(openFolder && openFolder(path)))
        dialogs.message("Não foi possível mostrar a pasta " +
                        QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
                        ". Abra-a pelo gerenciador de arquivos.");
}

} // namespace document
