// `zentravico letter NAME N --output FILE.docx`: a letter of a stored case
// with no window; every refusal says why and writes nothing.
#include "scheduling/letters.h"
#include "support/command_runner.h"
#include "support/docx_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;

// Each test gets a fresh temporary folder where init runs and two cases are imported: Ana Souza
// with a complete Agenda record, and Caio Lima with only a name, whose empty fields drive the
// field-list refusal.
class LetterCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
        // noconsultorio 1 gives the consultório phrase in letter 1, and reclamada1 and reclamada4
        // are the only defendants, so the letter joins exactly those two.
        importCase(R"({"Trabalhadores": {"Nome": "Ana Souza"},
                       "Agenda": {"processo": "0009-11.2025", "vara": "2ª Vara do Trabalho",
                                  "cidade": "Santos", "perito": "Dra. Rita", "crm": "777",
                                  "reclamada1": "Omega S.A.", "reclamada4": "Delta",
                                  "data": "02/04/2025", "hora": "09:15", "noconsultorio": 1,
                                  "local": "Rua A, 1", "valordef": "2.000,00",
                                  "valordefext": "dois mil reais", "datavistoria": "09/04/2025",
                                  "horavistoria": "10:00", "localvistoria": "Rua B, 2"}})");
        importCase(R"({"Trabalhadores": {"Nome": "Caio Lima"}})");
    }
    void importCase(const char* json) {
        // The same caso.json is reused for every import, and Truncate keeps an earlier, longer
        // case from leaving bytes after the new one.
        const QString path = dir.filePath("caso.json");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        // import-case runs in the same folder, so the imported cases are the ones the letter
        // command later looks up by name.
        const CommandRun imported = command(dir.path(), {"import-case", path});
        ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    }
    CommandRun letter(const QString& name, const QString& n, QStringList options = {}) {
        // The name and the letter number come first, then --output with the shared path, and any
        // extra options are appended after it.
        return command(dir.path(), QStringList{"letter", name, n, "--output", output()} + options);
    }
    // Every run writes the same carta.docx, so each check must read the file before the next run
    // replaces it.
    QString output() const { return dir.filePath("carta.docx"); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(LetterCommand, WritesTheLetterOfTheStoredRecord) {
    // The date is taken on both sides of the run, so a run that crosses midnight still matches one
    // of the two date lines.
    const QDate before = QDate::currentDate();
    const CommandRun r = letter("Ana Souza", "1");
    const QDate after = QDate::currentDate();
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "Carta gravada: " + output());
    const testing_support::DocxDocument doc = testing_support::readDocx(output());
    ASSERT_TRUE(doc.ok);
    const QStringList texts = doc.texts();
    // The first six paragraphs are the upper-cased court heading, two empty paragraphs, then the
    // process, the claimant and the defendants joined by " - ", all upper-cased.
    EXPECT_EQ(texts.mid(0, 6),
              QStringList({"EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO", "", "",
                           "Ref. Processo:  0009-11.2025", "Reclamante:    ANA SOUZA",
                           "Reclamada:     OMEGA S.A. - DELTA"}));
    // The stored time comes back with its seconds, as on the screen.
    EXPECT_EQ(texts[9], "          Solicita-se que as partes sejam informadas que a perícia está "
                        "marcada para 02/04/2025 às 09:15:00 h, no endereço do meu consultório, "
                        "sito à Rua A, 1.");
    EXPECT_TRUE(texts.last() == scheduling::dateLine("Santos", before) ||
                texts.last() == scheduling::dateLine("Santos", after))
        << texts.last().toStdString();
}

TEST_F(LetterCommand, ExtraInputsComeAsOptions) {
    // Letter 7 takes the delivery date from --data, letter 8 the RG and CPF, letter 0 is the
    // inspection notice, and letter 10 prints the stored fee with its words.
    CommandRun r = letter("Ana Souza", "7", {"--data", "15/04/2025"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_GE(testing_support::readDocx(output()).find("o Laudo Pericial entregue em 15/04/2025."),
              0);
    r = letter("Ana Souza", "8", {"--rg", "1.234", "--cpf", "987"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_GE(testing_support::readDocx(output()).find("com RG: 1.234 e CPF: 987,"), 0);
    r = letter("Ana Souza", "0");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(testing_support::readDocx(output()).texts().first(), "NOTIFICAÇÃO DE VISTORIA");
    r = letter("Ana Souza", "10");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_GE(testing_support::readDocx(output()).find(
                  "arbitrados em R$ 2.000,00 (dois mil reais), devidamente"),
              0);
}

TEST_F(LetterCommand, RefusalsWriteNothing) {
    // A regular file that the last check uses as a parent folder, so writing beneath it must fail.
    const QString blocker = dir.filePath("um-arquivo");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        QStringList args;
        QString error; // "" for the usage text
    };
    // Each case must exit non-zero with exactly this text on stderr, print nothing on stdout and
    // leave no carta.docx. A word and an out-of-range number get the same message; letter 6 is
    // refused by name; 31/02 counts as no date; RG alone and an empty RG fail alike; an option the
    // letter does not read is refused; Caio Lima's empty record gets the decline letter's field
    // list.
    const std::vector<Case> cases{
        {{"Ninguém", "1"}, "A perícia de Ninguém não foi encontrada."},
        {{"Ana Souza", "11"},
         "Carta desconhecida: 11. Use 1 a 10, como na aba CARTAS, ou 0 para a notificação de "
         "vistoria."},
        {{"Ana Souza", "um"},
         "Carta desconhecida: um. Use 1 a 10, como na aba CARTAS, ou 0 para a notificação de "
         "vistoria."},
        {{"Ana Souza", "6"},
         "A carta 6 (\"Outras\") é uma carta do próprio usuário; o programa não a escreve."},
        {{"Ana Souza", "7"},
         "Você não digitou uma data válida. Informe a data de entrega do laudo com --data "
         "dd/mm/aaaa."},
        {{"Ana Souza", "7", "--data", "31/02/2024"},
         "Você não digitou uma data válida. Informe a data de entrega do laudo com --data "
         "dd/mm/aaaa."},
        {{"Ana Souza", "8", "--rg", "1.234"},
         "Informe o RG e o CPF do reclamante com --rg RG --cpf CPF."},
        {{"Ana Souza", "8", "--rg", "", "--cpf", "987"},
         "Informe o RG e o CPF do reclamante com --rg RG --cpf CPF."},
        {{"Ana Souza", "1", "--rg", "1.234"}, "A carta 1 não usa a opção --rg."},
        {{"Caio Lima", "2"},
         "Para gerar a carta de declínio da perícia, os seguintes campos devem estar "
         "preenchidos: ''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome "
         "do(a) reclamante'', ''Nome da reclamada'' e ''Nome  e CRM do Perito''."},
    };
    for (const Case& c : cases) {
        // args[0] and args[1] are the name and the number, and the rest become options.
        const CommandRun r = letter(c.args[0], c.args[1], c.args.mid(2));
        EXPECT_NE(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err.trimmed(), c.error) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(output())) << c.args.join(' ').toStdString();
    }

    // Without --output, or with one that cannot be written.
    CommandRun r = command(dir.path(), {"letter", "Ana Souza", "1"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.startsWith("Uso: zentravico"));
    for (const QString& unwritable :
         {dir.filePath("nao-existe/carta.docx"), blocker + "/carta.docx"}) {
        r = command(dir.path(), {"letter", "Ana Souza", "1", "--output", unwritable});
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(r.err.trimmed(), "Não foi possível salvar o arquivo " + unwritable + ".");
        EXPECT_FALSE(QFile::exists(unwritable));
    }
}
