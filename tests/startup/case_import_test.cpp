/*
 * Runs the import-case command as a subprocess against a freshly initialised database and checks
 * how case names and unsafe input files are handled. The fixture initialises the database and
 * imports one case in SetUp, so every test starts with a stored name to test look-alikes against
 * and to find in the final listing. Refusals are checked by comparing the database file's hash
 * before and after. Every message must be exactly one line on standard error.
 */
#include "support/command_runner.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;
using testing_support::fileHash;
using testing_support::writeFile;

struct ImportFixture : ::testing::Test {
    // folder holds the database, files holds the inputs, so no input file lands beside the
    // database.
    QTemporaryDir folder, files;
    QString db() const { return QDir(folder.path()).filePath("revadiru.mdb"); }
    void SetUp() override {
        ASSERT_EQ(command(folder.path(), {"init"}).code, 0);
        // Seed case used by the look-alike row and by the final listing check.
        ASSERT_EQ(importJson(R"({"Trabalhadores": {"Nome": "José da Silva"}})").code, 0);
    }
    CommandRun import(const QString& path) { return command(folder.path(), {"import-case", path}); }
    CommandRun importJson(const QByteArray& json) {
        // Every call rewrites the same caso.json, so each case's file is written and imported
        // before the next one replaces it.
        return import(writeFile(files.path(), "caso.json", json));
    }
    QStringList names() {
        // One name per line; SkipEmptyParts drops the empty item after the last newline.
        return command(folder.path(), {"list"}).out.split('\n', Qt::SkipEmptyParts);
    }
};

} // namespace

// The names of imported cases follow the rules of "NOVA PERÍCIA"; a look-alike
// is imported with a one-line warning.
TEST_F(ImportFixture, NamesAreTrimmedRefusedOrWarnedAbout) {
    // The first row's name is wrapped in ordinary, no-break and em spaces, all of which must be
    // trimmed from the stored key.
    const struct {
        const char* label;
        QByteArray json;
        const char* imported; // the stored key, or "" when refused
        const char* err;      // a part of the one line on standard error, or "" for none
    } cases[] = {
        {"spaces around", "{\"Trabalhadores\": {\"Nome\": \" \u00a0Bia Souza\\u2003 \"}}",
         "Bia Souza", ""},
        {"key columns with the same spaces",
         R"({"Trabalhadores": {"Nome": " Caio "}, "Agenda": {"reclamante": " Caio "},
             "cap8": {"Nome": "Caio"}})",
         "Caio", ""},
        {"only spaces", R"({"Trabalhadores": {"Nome": " \u00a0 "}})", "", "em branco"},
        {"a tab", R"({"Trabalhadores": {"Nome": "Ana\tMaria"}})", "", "caracteres de controle"},
        {"a line feed", R"({"Trabalhadores": {"Nome": "Ana\nMaria"}})", "",
         "caracteres de controle"},
        {"an escaped NUL", R"({"Trabalhadores": {"Nome": "Ana\u0000Maria"}})", "",
         "caracteres de controle"},
        {"a look-alike", R"({"Trabalhadores": {"Nome": "JOSE  DA SILVA"}})", "JOSE  DA SILVA",
         "Aviso: já existe uma perícia com nome parecido: José da Silva."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray before = fileHash(db());
        const CommandRun r = importJson(c.json);
        const QString imported = QString::fromUtf8(c.imported);
        // The command succeeds exactly when a stored key is expected.
        EXPECT_EQ(r.code == 0, !imported.isEmpty()) << r.err.toStdString();
        // An empty fragment is contained in any string, so rows without a message only get the
        // line-count check below.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        // A warning still prints one line even though the import succeeds.
        EXPECT_EQ(r.err.count('\n'), *c.err ? 1 : 0) << "one line";
        if (imported.isEmpty()) {
            // A refusal leaves the database byte for byte as it was.
            EXPECT_EQ(fileHash(db()), before);
            continue;
        }
        EXPECT_TRUE(names().contains(imported));
        const QJsonObject exported =
            QJsonDocument::fromJson(command(folder.path(), {"export-case", imported}).out.toUtf8())
                .object();
        // Every key table carries the trimmed key, including cap82 and cap83, which no input
        // mentions. Agenda keys on reclamante, the rest on Nome.
        for (const char* table : {"Trabalhadores", "Agenda", "cap8", "cap82", "cap83"}) {
            const char* key = QByteArray(table) == "Agenda" ? "reclamante" : "Nome";
            EXPECT_EQ(exported[table].toObject()[key].toString(), imported) << table;
        }
    }
}

// Files import-case refuses before anything is written: each gets a one-line
// Portuguese message, a failing exit and a database left byte for byte.
TEST_F(ImportFixture, UnsafeFilesAreRefusedAndTheDatabaseIsUnchanged) {
    const QString fifo = QDir(files.path()).filePath("fila.json");
    // A named pipe is not a regular file; opening it for reading would block with no writer, so it
    // must be refused before being read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* label;
        QString path;
        const char* messagePart;
    } cases[] = {
        {"a raw NUL byte",
         writeFile(files.path(), "nul.json",
                   QByteArray(R"({"Trabalhadores": {"Nome": "Ana)") + '\0' + R"("}})"),
         "bytes nulos"},
        {"a table twice",
         writeFile(files.path(), "tabela.json",
                   R"({"Trabalhadores": {"Nome": "Ana"}, "Trabalhadores": {"Nome": "Bia"}})"),
         "repete a chave \"Trabalhadores\""},
        {"a column twice",
         writeFile(files.path(), "coluna.json",
                   R"({"Trabalhadores": {"Nome": "Ana", "rg": "1", "rg": "2"}})"),
         "repete a chave \"rg\""},
        {"the same key written two ways",
         writeFile(files.path(), "escape.json",
                   R"({"Trabalhadores": {"Nome": "Ana", "N\u006fme": "Bia"}})"),
         "repete a chave \"Nome\""},
        {"a pipe", fifo, "não é um arquivo comum"},
        {"a folder", files.path(), "não é um arquivo comum"},
        {"a missing file", QDir(files.path()).filePath("nada.json"), "não foi encontrado"},
        {"not JSON", writeFile(files.path(), "texto.json", "Nome: Ana"), "não é um JSON válido"},
    };
    // One hash before all cases; every refusal is compared against it.
    const QByteArray before = fileHash(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandRun r = import(c.path);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.messagePart))) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << "one line";
        EXPECT_EQ(fileHash(db()), before);
    }
    // Only the seeded case is stored after all the refusals.
    EXPECT_EQ(names(), QStringList{QString::fromUtf8("José da Silva")});

    // The same key in different objects is no repetition.
    const CommandRun ok = importJson(R"({"Trabalhadores": {"Nome": "Ana"}, "cap8": {"Nome": "Ana"},
                                         "Agenda": {"reclamante": "Ana", "cidade": "Nome"}})");
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
}
