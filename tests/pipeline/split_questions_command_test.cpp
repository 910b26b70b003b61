// split-questions on files as the expert gets them: a text file, a Word
// document, a PDF that LibreOffice made of it (wrapped lines, page numbers),
// and the refusals.
#include "document/docx_writer.h"
#include "document/office.h"
#include "document/work_folder.h"
#include "support/command_runner.h"
#include "support/test_files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::command;
using testing_support::CommandRun;
using testing_support::writeFile;

namespace {

const QStringList petition{
    "EXCELENTÍSSIMO SENHOR DOUTOR JUIZ DA 5ª VARA DO TRABALHO DE CAMPINAS",
    "",
    "A reclamada vem, respeitosamente, apresentar os seguintes quesitos:",
    "",
    "1) Queira o Sr. Perito informar se o reclamante é portador de alguma doença e, em caso "
    "positivo, qual a sua classificação segundo a CID 10 e desde quando ela se manifesta no "
    "reclamante, considerando os exames juntados aos autos pelas partes.",
    "2) Há nexo causal entre a doença e o trabalho?",
    "3) Quanto à incapacidade:",
    "a) é total?",
    "b) é permanente?",
    "",
    "Nestes termos, pede deferimento.",
    "Campinas, 3 de abril de 2024.",
    "OAB/SP 222.333",
};

QJsonArray split(const QString& folder, const QString& file, CommandRun* run = nullptr) {
    const CommandRun r = command(folder, {"split-questions", file});
    if (run)
        *run = r;
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

void expectPetition(const QJsonArray& items) {
    ASSERT_EQ(items.size(), 5);
    QStringList labels;
    for (const auto& item : items)
        labels << item.toObject().value("rotulo").toString();
    EXPECT_EQ(labels, (QStringList{"1", "2", "3", "3.a", "3.b"}));
    EXPECT_EQ(items[0]["pergunta"].toString(), petition[4].mid(3));
    EXPECT_EQ(items[4]["pergunta"].toString(), "é permanente?");
}

QString writeDocx(const QString& folder) {
    document::DocxWriter writer;
    for (const QString& line : petition) {
        writer.typeText(line);
        writer.typeParagraph();
    }
    const QString path = QDir(folder).filePath("quesitos.docx");
    EXPECT_TRUE(writer.saveAs(path));
    return path;
}

} // namespace

TEST(SplitQuestionsCommand, TextAndWordFiles) {
    QTemporaryDir dir;
    const QByteArray text = petition.join("\r\n").toUtf8();
    expectPetition(split(dir.path(), writeFile(dir.path(), "quesitos.txt", text)));
    // Windows-1252 text, as older editors save it.
    const QString latin = writeFile(dir.path(), "antigo.txt", "1) Qual \xe9 a doen\xe7" "a?\n");
    EXPECT_EQ(split(dir.path(), latin).at(0).toObject().value("pergunta").toString(),
              "Qual é a doença?");
    expectPetition(split(dir.path(), writeDocx(dir.path())));
}

TEST(SplitQuestionsCommand, APdfMadeByLibreOfficeFromAWordFile) {
    const QString office = document::office::program();
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    document::WorkFolder work;
    const auto pdf =
        document::office::convert(office, writeDocx(dir.path()), document::office::Format::Pdf,
                                  work.path());
    ASSERT_TRUE(pdf) << pdf.error().message.toStdString();
    // The long first question wraps over lines in the PDF: joined again.
    expectPetition(split(dir.path(), *pdf));
}

TEST(SplitQuestionsCommand, RefusalsAreOneLineAndNonZero) {
    QTemporaryDir dir;
    const struct {
        const char* label;
        QString file;
        const char* err;
    } cases[] = {
        {"empty", writeFile(dir.path(), "vazio.txt", ""), "está vazio"},
        {"blank", writeFile(dir.path(), "branco.txt", "  \n\n "), "não contém texto"},
        {"no items",
         writeFile(dir.path(), "peticao.txt", "Requer a produção de prova pericial.\n"),
         "Nenhum quesito numerado foi encontrado"},
        {"missing", dir.filePath("nada.pdf"), "não foi encontrado"},
        {"not a pdf", writeFile(dir.path(), "falso.pdf", "isto não é um PDF"), "Não foi possível ler"},
        {"not a docx", writeFile(dir.path(), "falso.docx", "isto não é um docx"),
         "Não foi possível ler"},
        {"another type", writeFile(dir.path(), "foto.jpg", "x"), "não é de um tipo lido aqui"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandRun r = command(dir.path(), {"split-questions", c.file});
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1);
    }
}
