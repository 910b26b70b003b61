#include "caselist/export_list.h"

#include "document/docx_writer.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace caselist {

void writeNameList(document::DocumentWriter& w, const QString& filterLabel,
                   const QStringList& names) {
    w.resetParagraphFormat();
    w.setAlignment(document::Alignment::Center);
    w.setFont(QStringLiteral("Times New Roman"), 24);
    w.setBold(true);
    w.typeText(QStringLiteral("LISTA DE RECLAMANTES"));
    w.typeParagraph();
    w.setFontSize(16);
    w.typeText(filterLabel);
    w.typeParagraph();
    w.setAlignment(document::Alignment::Justify);
    w.setFontSize(12);
    w.setBold(false);
    for (int i = 0; i < 3; ++i)
        w.typeParagraph();
    for (const QString& name : names) {
        w.typeText(name);
        w.typeParagraph();
    }
}

QString exportNameList(const QString& filterLabel, const QStringList& names,
                       forms::Dialogs& dialogs, const document::DocumentOpener& open) {
    if (names.isEmpty()) {
        dialogs.message(QStringLiteral("Não há nenhum nome na lista."));
        return {};
    }
    // A document of its own for each export, as a new unsaved document would be.
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath("ZENTRAVICO");
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(
        QStringLiteral("Lista de reclamantes %1.docx")
            .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH.mm.ss.zzz")));
    document::DocxWriter writer;
    writeNameList(writer, filterLabel, names);
    if (document::Outcome saved = writer.saveAs(path); !saved) {
        dialogs.message(saved.message());
        return {};
    }
    open(path);
    return path;
}

} // namespace caselist
