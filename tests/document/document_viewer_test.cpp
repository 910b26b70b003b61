#include "document/document_viewer.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QString path;
    QString message; // empty: the document is opened
};

TEST(DocumentViewer, OpensOrTellsWhyNot) {
    QTemporaryDir dir;
    const QString existing = dir.path() + "/roteiro.docx";
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("documento");
    f.close();
    const QString missing = dir.path() + "/sumiu.doc";

    const std::vector<Case> cases{
        {"empty field", "",
         "Antes de visualizar o arquivo, primeiro defina-o na caixa de texto ao lado."},
        {"missing file", missing,
         "O arquivo " + missing + " não foi encontrado. Verifique o local do arquivo."},
        {"a folder", dir.path(),
         "O arquivo " + dir.path() + " não foi encontrado. Verifique o local do arquivo."},
        {"existing file", existing, ""},
    };
    for (const Case& c : cases) {
        testing_support::ScriptedDialogs dialogs;
        QStringList opened;
        const bool shown = document::viewDocument(c.path, dialogs, document::emptyViewerPathMessage,
                                                  [&](const QString& p) {
                                                      opened << p;
                                                      return true;
                                                  });
        EXPECT_EQ(shown, c.message.isEmpty()) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs.shown.size(), 0u) << c.name;
            EXPECT_EQ(opened, QStringList{c.path}) << c.name;
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.shown[0].text, c.message) << c.name;
            EXPECT_EQ(dialogs.shown[0].title, "Atenção") << c.name;
            EXPECT_TRUE(opened.isEmpty()) << c.name;
        }
    }
}

TEST(DocumentViewer, TheScriptWindowHasItsOwnEmptyFieldMessage) {
    testing_support::ScriptedDialogs dialogs;
    const QString text =
        "Antes de imprimir o roteiro, primeiro defina-o na caixa de texto ao lado.";
    EXPECT_FALSE(document::viewDocument("", dialogs, text, [](const QString&) { return true; }));
    EXPECT_EQ(dialogs.messages(), QStringList{text});
}

TEST(DocumentViewer, NoProgramToShowTheDocumentIsReported) {
    QTemporaryDir dir;
    QFile f(dir.path() + "/a.docx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    testing_support::ScriptedDialogs dialogs;
    EXPECT_FALSE(document::viewDocument(f.fileName(), dialogs, document::emptyViewerPathMessage,
                                        [](const QString&) { return false; }));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Não foi possível abrir o arquivo "));
}

} // namespace
