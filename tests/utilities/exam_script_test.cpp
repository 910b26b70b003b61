#include "utility_fixture.h"

#include "document/office.h"
#include "document/zip_package.h"
#include "utilities/exam_script.h"
#include "utilities/exam_script_window.h"
#include "utilities/general_row.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <pugixml.hpp>

using namespace utilities;
using utilities_test::UtilityTest;

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

struct ScriptTest : UtilityTest {
    QString inProgram(const QString& name) { return QDir(session.programFolder).filePath(name); }
    QString inData(const QString& name) { return QDir(session.databaseFolder).filePath(name); }
    QString shownPath() { return ExamScriptWindow(session).pathField()->text(); }
};

} // namespace

TEST_F(ScriptTest, TheDefaultScriptIsLookedForInTheProgramThenTheDatabaseFolder) {
    struct Case {
        QStringList files; // created in the program ("P/") or database ("D/") folder
        QString expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"D/RoteiroPer.doc"}, "D/RoteiroPer.doc"},
        {{"D/RoteiroPer.doc", "P/RoteiroPer.docx"}, "P/RoteiroPer.docx"},
        {{"P/RoteiroPer.docx", "P/RoteiroPer.doc"}, "P/RoteiroPer.doc"},
        {{"D/RoteiroPer.docx", "D/RoteiroPer.doc"}, "D/RoteiroPer.doc"},
    };
    auto resolve = [&](const QString& f) {
        return QDir::toNativeSeparators(f.startsWith("P/") ? inProgram(f.mid(2))
                                                           : inData(f.mid(2)));
    };
    for (const Case& c : cases) {
        for (const QString& f : c.files)
            touch(resolve(f));
        EXPECT_EQ(shownPath(), c.expected.isEmpty() ? QString() : resolve(c.expected))
            << c.files.join(", ").toStdString();
        for (const QString& f : c.files)
            QFile::remove(resolve(f));
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ScriptTest, AStoredPathWinsAndThePlaceholderMeansNone) {
    touch(inProgram("RoteiroPer.docx"));
    const QString shipped = QDir::toNativeSeparators(inProgram("RoteiroPer.docx"));
    struct Case {
        const char* stored;
        QString shown;
    };
    const Case cases[] = {
        {"aa", shipped}, {"", shipped}, {"/meus/roteiros/Ombro.doc", "/meus/roteiros/Ombro.doc"}};
    for (const Case& c : cases) {
        testing_support::TempDatabase fresh;
        session.database = std::move(fresh.db);
        ASSERT_TRUE(db().append("Geral", {{"roteiro", c.stored}}));
        EXPECT_EQ(shownPath(), c.shown) << c.stored;
        session.database.reset();
    }
}

TEST_F(ScriptTest, AChosenScriptSurvivesClosingAndReopening) {
    dialogs.files = {QString("/documentos/Roteiro ortopédico.docx")};
    {
        ExamScriptWindow window(session);
        EXPECT_EQ(window.windowTitle(), "ROTEIRO DA PERÍCIA");
        QTest::mouseClick(window.chooseButton(), Qt::LeftButton);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "open");
        EXPECT_TRUE(dialogs.shown[0].text.contains("*.docx"));
        EXPECT_TRUE(dialogs.shown[0].text.contains("*.doc "));
        EXPECT_EQ(window.pathField()->text(), "/documentos/Roteiro ortopédico.docx");
        QTest::mouseClick(window.chooseButton(), Qt::LeftButton); // cancelled
        EXPECT_EQ(window.pathField()->text(), "/documentos/Roteiro ortopédico.docx");
        window.show();
        window.close();
    }
    session.database = temp.reopen();
    ASSERT_TRUE(session.database);
    EXPECT_EQ(shownPath(), "/documentos/Roteiro ortopédico.docx");
}

// Saving on an empty table inserts the general row; otherwise it edits the
// first row and leaves the settings row alone.
TEST_F(ScriptTest, ClosingWritesTheFirstRowOfGeral) {
    {
        ExamScriptWindow window(session);
        window.pathField()->setText("/a.docx");
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
    }
    ASSERT_EQ(geral().size(), 1u);
    EXPECT_EQ(geral()[0].value("roteiro").text(), "/a.docx");

    ASSERT_TRUE(db().append("Geral", {{"roteiro", "Calibri"}, {"ad", "11"}}));
    {
        ExamScriptWindow window(session);
        window.pathField()->setText("/b.docx");
        window.show();
        window.close();
    }
    ASSERT_EQ(geral().size(), 2u);
    EXPECT_EQ(geral()[0].value("roteiro").text(), "/b.docx");
    EXPECT_EQ(geral()[1].value("roteiro").text(), "Calibri");
    EXPECT_EQ(readScriptPath(db()), "/b.docx");
}

TEST_F(ScriptTest, ViewingWithoutAScriptAsksToDefineItFirst) {
    ExamScriptWindow window(session);
    window.pathField()->clear();
    QTest::mouseClick(window.viewButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Antes de imprimir o roteiro, primeiro defina-o na caixa de texto ao lado.");
    EXPECT_EQ(dialogs.shown[0].title, "Atenção");
}

TEST_F(ScriptTest, ViewingAMissingScriptSaysItWasNotFound) {
    ExamScriptWindow window(session);
    const QString missing = inData("Sumiu/RoteiroPer.doc");
    window.pathField()->setText(missing);
    QTest::mouseClick(window.viewButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "O arquivo " + missing + " não foi encontrado. Verifique o local do arquivo.");
    EXPECT_EQ(dialogs.shown[0].title, "Atenção");
}

TEST_F(ScriptTest, ViewingAnExistingScriptOpensItInTheWordProcessor) {
    touch(inProgram("RoteiroPer.docx"));
    ExamScriptWindow window(session);
    QStringList opened;
    window.setDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    QTest::mouseClick(window.viewButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QDir::toNativeSeparators(inProgram("RoteiroPer.docx"))});
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ScriptTest, EnterInThePathFieldClosesAndStoresWithoutOpeningADialog) {
    ExamScriptWindow window(session);
    window.show();
    QApplication::setActiveWindow(&window);
    window.pathField()->setFocus();
    window.pathField()->setText("/roteiros/coluna.docx");
    QTest::keyClick(window.pathField(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readScriptPath(db()), "/roteiros/coluna.docx");
}

TEST_F(ScriptTest, TheWindowShowsItsAdvice) {
    ExamScriptWindow window(session);
    QStringList texts;
    for (auto* label : window.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Antes de cada perícia, aconselha-se imprimir um roteiro para ser "
                               "preenchido manualmente durante o ato pericial."));
    EXPECT_TRUE(texts.contains("Defina o roteiro abaixo."));
    EXPECT_EQ(window.chooseButton()->text(), "...");
    EXPECT_EQ(window.viewButton()->text().remove('&'), "VISUALIZAR");
}

// The script that ships beside the program is a real document: found by the
// window in the program folder, a valid package whose text is the checklist,
// and laid out by LibreOffice when it is installed.
TEST(ShippedScript, IsFoundBesideTheProgramAndHoldsTheChecklist) {
    const QString binFolder = QStringLiteral(ZV_BIN_DIR);
    const QString found = findDefaultScript(binFolder, {});
    ASSERT_EQ(found, QDir::toNativeSeparators(QDir(binFolder).filePath("RoteiroPer.docx")));

    auto parts = document::readPackage(found);
    ASSERT_TRUE(parts) << parts.error().message.toStdString();
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml"})
        EXPECT_TRUE(parts->count(part)) << part;
    pugi::xml_document xml;
    const QByteArray& body = parts->at("word/document.xml");
    ASSERT_TRUE(xml.load_buffer(body.constData(), body.size()));
    QStringList paragraphs;
    for (const auto& p : xml.select_nodes("//w:p")) {
        QString text;
        for (const auto& t : p.node().select_nodes(".//w:t"))
            text += QString::fromUtf8(t.node().text().get());
        paragraphs << text;
    }
    const QString all = paragraphs.join('\n');
    for (const char* heading :
         {"ROTEIRO DA PERÍCIA MÉDICA", "1. IDENTIFICAÇÃO DO PERICIANDO", "3. HISTÓRIA OCUPACIONAL",
          "5. QUEIXAS E HISTÓRIA DA MOLÉSTIA ATUAL", "7. EXAME FÍSICO GERAL",
          "8. EXAME FÍSICO ESPECIAL (SEGMENTAR)", "9. DOCUMENTOS ANALISADOS E A SOLICITAR",
          "10. VISTORIA DO LOCAL DE TRABALHO"})
        EXPECT_TRUE(paragraphs.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_TRUE(all.contains("Phalen")) << "segmental tests are listed";

    const QString soffice = document::office::program();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir work;
    auto pdf =
        document::office::convert(soffice, found, document::office::Format::Pdf, work.path());
    ASSERT_TRUE(pdf) << pdf.error().message.toStdString();
    EXPECT_GE(document::office::pdfPageCount(*pdf), 3);
}
