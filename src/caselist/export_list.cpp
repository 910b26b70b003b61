#include "caselist/export_list.h"

#include "document/docx_writer.h"
#include "document/save_location.h"
#include "forms/control.h"

#include <QDate>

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
    const auto chosen = document::chooseWordDocumentPath(
        dialogs, QStringLiteral("Salvar lista"), forms::dialogFilter(forms::wordFilter),
        QStringLiteral("Lista de reclamantes - %1.docx")
            .arg(QDate::currentDate().toString("dd-MM-yyyy")));
    if (!chosen)
        return {};
    const QString path = *chosen;
    document::DocxWriter writer;
    writeNameList(writer, filterLabel, names);
    if (document::Outcome saved = writer.saveAs(path); !saved) {
        dialogs.message(saved.message());
        return {};
    }
    if (!(open && open(path)))
        dialogs.message(document::noProgramOpensMessage(path));
    return path;
}

} // namespace caselist
