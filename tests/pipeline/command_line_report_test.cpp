// `zentravico report NAME --output FILE.docx`: the report of a stored case
// with no window open.
#include "app/command_line.h"
#include "document/office.h"
#include "support/command_runner.h"
#include "support/docx_reader.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;

class ReportCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // Init has to succeed before anything else, because import-case writes the case into what
        // init creates. A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
        // The JSON file lives in the same temporary folder, so it is removed along with the
        // database.
        const QString json = dir.filePath("caso.json");
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Top-level keys name the tables and inner keys their columns. The "nexo1" path points at
        // a file that does not exist, and WritesTheReportOfAStoredCase expects exactly that
        // warning on the error stream.
        f.write(R"({"Trabalhadores": {"Nome": "José Lima", "perito": "Dra. Rita", "crm": "777",
                     "decorrente": "Acidente de trabalho.", "nascimento": "10/10/1990",
                     "atividades6": "Montava caixas.", "nexo1": "/nao/existe/base.docx"},
                    "Agenda": {"processo": "0009-11.2025", "vara": "2ª Vara do Trabalho",
                               "cidade": "Santos", "reclamada1": "Omega S.A.",
                               "data": "02/04/2025", "hora": "09:15"}})");
        // Closing flushes the written bytes before the separate command process reads the file.
        f.close();
        const CommandRun imported = command(dir.path(), {"import-case", json});
        // On failure the command's error stream is printed, so a rejected import shows its
        // message.
        ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    }
    // Shared by SetUp and every test body; the temporary folder and everything in it are deleted
    // when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportCommandLine, WritesTheReportOfAStoredCase) {
    const QString output = dir.filePath("laudo.docx");
    // The stored case is selected by the same name the JSON gave it.
    const CommandRun r = command(dir.path(), {"report", "José Lima", "--output", output});
    // A missing imported document is only a warning, so the exit code must still be zero.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The missing document of chapter 11 is told, the report written anyway.
    EXPECT_EQ(r.err.trimmed(), "O arquivo /nao/existe/base.docx não foi encontrado. Verifique o "
                               "local do arquivo.");
    const testing_support::DocxDocument doc = testing_support::readDocx(output);
    ASSERT_TRUE(doc.ok);
    // An empty list means the reader found nothing malformed in the written package.
    EXPECT_EQ(doc.problems(), QStringList());
    const QStringList texts = doc.texts();
    // The first 13 paragraphs are the cover. The three reference labels are padded with spaces to
    // one column, and the claimant and defendant names are upper-cased even though they were
    // imported in mixed case.
    EXPECT_EQ(texts.mid(0, 13),
              (QStringList{"LAUDO MÉDICO PERICIAL", "", "", "Dra. Rita", "CRM: 777", "", "",
                           "EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO", "", "",
                           "Ref. Processo:  0009-11.2025", "Reclamante:     JOSÉ LIMA",
                           "Reclamada:      OMEGA S.A."}));
    // indexOf returns -1 when no paragraph has exactly this text, so >= 0 means the whole opening
    // sentence is present. The stored date is spelled out with the month name, and the stored hour
    // gains seconds.
    EXPECT_GE(texts.indexOf("Aos 2 dias do mês de abril do ano de 2025 às 09:15:00 h, o Perito "
                            "Dra. Rita, designado pelo MM Juiz de Direito da 2ª Vara do Trabalho, "
                            "para proceder ao exame pericial em José Lima, nos Autos do processo "
                            "Nº 0009-11.2025, onde consta como Reclamada, Omega S.A., descrevendo "
                            "com verdade e com todas as circunstâncias, o que vir, descobrir e "
                            "observar, bem como responder aos quesitos das partes. Em "
                            "consequência, passa ao exame pericial solicitado."),
              0);
    // The imported value is worded differently from this sentence, so the objective line is not a
    // plain copy of the stored text.
    EXPECT_GE(texts.indexOf("1-1- Objetivo: Reclamação Trabalhista decorrente de Acidente do "
                            "Trabalho."),
              0);
    // Free text from an activities column is expected as a paragraph of its own, unchanged.
    EXPECT_GE(texts.indexOf("Montava caixas."), 0);
    // The last paragraph of the report begins with the CRM as stored.
    EXPECT_TRUE(texts.last().startsWith("CRM 777"));
}

// Covers two refusals: a name with no stored case, and a stored case with no --output.
TEST_F(ReportCommandLine, RefusesACaseThatDoesNotExist) {
    const QString output = dir.filePath("outro.docx");
    const CommandRun r = command(dir.path(), {"report", "Ninguém", "--output", output});
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.err.trimmed(), "A perícia de Ninguém não foi encontrada.");
    // The refusal comes before any file is created at the requested path.
    EXPECT_FALSE(QFile::exists(output));
    // Even a case that exists is refused when --output is missing.
    EXPECT_NE(command(dir.path(), {"report", "José Lima"}).code, 0);
    EXPECT_FALSE(QFile::exists(output));
}

// The e-filing PDF: chosen by the output's extension; the same pages as the
// report states in its closing chapter.
TEST_F(ReportCommandLine, WritesTheEFilingPdfWithThePagesTheReportStates) {
    // PDF output needs the external office program. An empty program path skips the test instead
    // of failing it.
    if (document::office::program().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString docx = dir.filePath("laudo.docx");
    const QString pdf = dir.filePath("laudo.pdf");
    // The .docx is written first so its closing chapter can be read for the page count it states.
    ASSERT_EQ(command(dir.path(), {"report", "José Lima", "--output", docx}).code, 0);
    // --max-size takes megabytes with a comma as decimal mark: "1,5" means 1.5 MB, i.e. 1.5 × 1024
    // × 1024 = 1,572,864 bytes, the bound checked below.
    const CommandRun r =
        command(dir.path(), {"report", "José Lima", "--output", pdf, "--max-size", "1,5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("PDF para o processo eletrônico salvo em " + pdf))
        << r.out.toStdString();

    // Paragraphs are joined with newlines so one regular expression can find the closing sentence
    // and capture its sheet count.
    const auto stated = QRegularExpression(R"(O presente laudo contém (\d+) folhas)")
                            .match(testing_support::readDocx(docx).texts().join('\n'));
    ASSERT_TRUE(stated.hasMatch());
    // The PDF must have exactly as many pages as the closing chapter claims.
    EXPECT_EQ(document::office::pdfPageCount(pdf), stated.captured(1).toInt());
    EXPECT_LE(QFileInfo(pdf).size(), 1.5 * 1024 * 1024);
}

// Each invalid --max-size must be refused with its own message and a non-zero exit code.
TEST_F(ReportCommandLine, RefusesAMaximumSizeItCannotUse) {
    struct Case {
        QStringList args;
        QString message;
    };
    const QString docx = dir.filePath("laudo.docx");
    const QString pdf = dir.filePath("laudo.pdf");
    // The cases are: a size limit on .docx output, a size that is not a number, and a size of
    // zero.
    const std::vector<Case> cases{
        {{"--output", docx, "--max-size", "10"},
         "A opção --max-size vale só para o laudo em PDF (--output ARQUIVO.pdf)."},
        {{"--output", pdf, "--max-size", "dez"},
         "Tamanho máximo inválido: dez. Informe os megabytes, por exemplo --max-size 10 ou "
         "--max-size 1,5."},
        {{"--output", pdf, "--max-size", "0"},
         "Tamanho máximo inválido: 0. Informe os megabytes, por exemplo --max-size 10 ou "
         "--max-size 1,5."},
    };
    for (const Case& c : cases) {
        // Each case starts from the same report command for the stored case and appends its own
        // arguments.
        const CommandRun r = command(dir.path(), QStringList{"report", "José Lima"} + c.args);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(r.err.trimmed(), c.message);
    }
    // After all three refusals neither output path exists, so each check happens before anything
    // is written.
    EXPECT_FALSE(QFile::exists(docx));
    EXPECT_FALSE(QFile::exists(pdf));
}
