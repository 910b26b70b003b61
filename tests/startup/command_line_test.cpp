/*
 * Drives the command-line interface end to end. Each test initialises a database in a temporary
 * folder with init, feeds it JSON files through import-case, and reads results back through
 * export-case, list and settings. Refused commands are checked by a non-zero exit code, a fragment
 * of a one-line Portuguese message and an unchanged SHA-256 of the database file. The real
 * executable is also started with no display, and the scheduling columns are checked through a
 * round trip.
 */
#include "app/command_line.h"
#include "store/case_tables.h"
#include "support/command_runner.h"
#include "support/temp_db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;

// Writes json under name in dir, replacing any file of that name, and returns its path.
QString writeJson(const QTemporaryDir& dir, const QString& name, const QByteArray& json) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(json);
    return path;
}

// SHA-256 of the whole file, used to prove a refused command changed no byte.
QByteArray hash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct Folder {
    QTemporaryDir dir;
    // EXPECT rather than ASSERT, because a constructor cannot return early from a test.
    Folder() { EXPECT_EQ(command(dir.path(), {"init"}).code, 0); }
    QString db() const { return QDir(dir.path()).filePath("revadiru.mdb"); }
};

// The name mixes quotes with SQL-like text, so a round trip shows it is stored as plain data. A
// text holds a newline, rg is an empty string and cap8 is an empty object.
const QByteArray fullCase = R"({
  "Trabalhadores": {"Nome": "O'Brien\"; DROP TABLE Agenda;--", "nascimento": "07/09/1970",
                    "ch3": 1, "ch8": 0, "rg": "", "queixas": "Dor lombar.\nPiora ao sentar.",
                    "sexo": "masculinodestro"},
  "Agenda": {"reclamante": "O'Brien\"; DROP TABLE Agenda;--"},
  "cap8": {}
})";

} // namespace

TEST(CommandLine, ImportThenExportRoundTrips) {
    Folder f;
    QTemporaryDir files;
    const CommandRun imported =
        command(f.dir.path(), {"import-case", writeJson(files, "c.json", fullCase)});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();

    const CommandRun exported =
        command(f.dir.path(), {"export-case", "O'Brien\"; DROP TABLE Agenda;--"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(exported.out.toUtf8()).object();
    // The main table comes back exactly as given, including the empty string and the integer check
    // columns.
    QJsonObject expectedMain =
        QJsonDocument::fromJson(fullCase).object()["Trabalhadores"].toObject();
    EXPECT_EQ(json["Trabalhadores"].toObject(), expectedMain);
    // Every table has its key-only row; Null columns are left out.
    for (const char* table : {"Agenda", "cap8", "cap82", "cap83"}) {
        const QJsonObject row = json[table].toObject();
        // One member means the key column is the row's only column.
        EXPECT_EQ(row.size(), 1) << table;
    }
    EXPECT_EQ(json["cap82"].toObject()["Nome"].toString(), "O'Brien\"; DROP TABLE Agenda;--");

    // Exported JSON imports again into another database and exports the same.
    Folder other;
    const CommandRun again = command(
        other.dir.path(), {"import-case", writeJson(files, "d.json", exported.out.toUtf8())});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(command(other.dir.path(), {"export-case", "O'Brien\"; DROP TABLE Agenda;--"}).out,
              exported.out);
}

TEST(CommandLine, RefusedImportsWriteNothing) {
    struct Case {
        const char* label;
        QByteArray json;
        const char* messagePart;
    };
    const std::vector<Case> cases{
        {"existing key", R"({"Trabalhadores": {"Nome": "Ana"}})", "Já existe"},
        {"unknown table", R"({"Trabalhadores": {"Nome": "Bia"}, "Pessoas": {}})",
         "Tabela desconhecida"},
        {"unknown column", R"({"Trabalhadores": {"Nome": "Bia", "idade": "30"}})",
         "Coluna desconhecida"},
        {"number for a text", R"({"Trabalhadores": {"Nome": "Bia", "rg": 123}})", "texto"},
        {"text for a check", R"({"Trabalhadores": {"Nome": "Bia", "ch1": "1"}})", "número inteiro"},
        {"fraction for a check", R"({"Trabalhadores": {"Nome": "Bia", "ch1": 0.5}})",
         "número inteiro"},
        {"impossible date", R"({"Trabalhadores": {"Nome": "Bia", "nascimento": "31/02/1980"}})",
         "data"},
        {"key mismatch", R"({"Trabalhadores": {"Nome": "Bia"}, "Agenda": {"reclamante": "Outra"}})",
         "difere"},
        {"no name", R"({"Agenda": {"reclamante": "Bia"}})", "nome do periciando"},
        {"not JSON", "{ isto não é JSON", "JSON"},
    };
    Folder f;
    QTemporaryDir files;
    // The first case is stored first so that the existing-key row clashes. Every later row
    // rewrites x.json.
    ASSERT_EQ(command(f.dir.path(), {"import-case",
                                     writeJson(files, "ana.json",
                                               R"({"Trabalhadores": {"Nome": "Ana", "rg": "1"}})")})
                  .code,
              0);
    const QByteArray before = hash(f.db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CommandRun r =
            command(f.dir.path(), {"import-case", writeJson(files, "x.json", c.json)});
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.messagePart))) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << "one-line message";
        EXPECT_EQ(hash(f.db()), before);
    }
    // After every refusal only the first case is listed.
    EXPECT_EQ(command(f.dir.path(), {"list"}).out, "Ana\n");
}

TEST(CommandLine, ListSortsIgnoringLetterCase) {
    Folder f;
    QTemporaryDir files;
    for (const char* name : {"carla", "Bruno", "ana", "Álvaro", "Zé"}) {
        const QByteArray json = QByteArray(R"({"Trabalhadores": {"Nome": ")") + name + "\"}}";
        ASSERT_EQ(command(f.dir.path(), {"import-case", writeJson(files, "c.json", json)}).code, 0);
    }
    // Á sorts before a here, so the order is not plain code-point order, which would put Á after
    // Z.
    EXPECT_EQ(command(f.dir.path(), {"list"}).out, "Álvaro\nana\nBruno\ncarla\nZé\n");
}

TEST(CommandLine, SettingsPrintAndStoreTheReportFont) {
    Folder f;
    // Default font and size printed when nothing has been stored.
    EXPECT_EQ(command(f.dir.path(), {"settings"}).out, "Times New Roman 12\n");
    ASSERT_EQ(command(f.dir.path(), {"settings", "--font", "Book Antiqua", "--size", "13"}).code,
              0);
    EXPECT_EQ(command(f.dir.path(), {"settings"}).out, "Book Antiqua 13\n");
    ASSERT_EQ(command(f.dir.path(), {"settings", "--font", "Arial", "--size", "11"}).code, 0);
    EXPECT_EQ(command(f.dir.path(), {"settings"}).out, "Arial 11\n");
    // A font without a size and a non-numeric size are both refused. The check after the loop
    // shows the stored value did not change.
    for (const QStringList& bad : {QStringList{"settings", "--font", "Arial"},
                                   QStringList{"settings", "--font", "Arial", "--size", "doze"}})
        EXPECT_NE(command(f.dir.path(), bad).code, 0);
    EXPECT_EQ(command(f.dir.path(), {"settings"}).out, "Arial 11\n");
}

TEST(CommandLine, InitRefusesAnExistingDatabase) {
    Folder f;
    QTemporaryDir files;
    ASSERT_EQ(
        command(f.dir.path(), {"import-case",
                               writeJson(files, "a.json", R"({"Trabalhadores": {"Nome": "Ana"}})")})
            .code,
        0);
    const QByteArray before = hash(f.db());
    const CommandRun r = command(f.dir.path(), {"init"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("já existe"));
    EXPECT_EQ(hash(f.db()), before);
}

TEST(CommandLine, MissingDatabaseAndBadUsageFail) {
    QTemporaryDir empty;
    // list in a folder without a database fails and does not create one.
    const CommandRun r = command(empty.path(), {"list"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("não foi encontrado"));
    EXPECT_FALSE(QFile::exists(QDir(empty.path()).filePath("revadiru.mdb")));
    // export-case without a case name is bad usage.
    EXPECT_NE(command(empty.path(), {"export-case"}).code, 0);
    // An option on its own is not a command; a subcommand name is.
    EXPECT_FALSE(app::isCommand({"--db-folder", "/tmp"}));
    EXPECT_TRUE(app::isCommand({"list"}));
}

// The real executable, as a user's script would call it.
TEST(CommandLine, ExecutableRunsWithoutAWindow) {
    // ZV_BIN overrides the executable path built in at compile time.
    const QString exe = qEnvironmentVariable("ZV_BIN", ZV_BIN_DIR "/zentravico");
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no platform or display variables a window could not open, so success shows these
    // commands need none.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    // The password comes from the environment, and output must never echo it.
    env.insert("ZENTRAVICO_DB_PASSWORD", "segredo-de-teste");
    p.setProcessEnvironment(env);
    p.start(exe, {"--db-folder", dir.path(), "init"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QString::fromUtf8(p.readAllStandardOutput()).contains("segredo-de-teste"));
    p.start(exe, {"--db-folder", dir.path(), "list"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    // A new database lists no cases, so the output is empty.
    EXPECT_EQ(p.readAllStandardOutput(), "");
    // The file is keyed with the password from the environment.
    auto wrong = store::Database::open(QDir(dir.path()).filePath("revadiru.mdb"), "wurdel47",
                                       store::baseSchema());
    EXPECT_FALSE(wrong);
}

TEST(CommandLine, SchedulingColumnsTravelWithTheCase) {
    Folder f;
    QTemporaryDir files;
    // Agenda columns of several kinds: process number, date, times with and without seconds,
    // integers and money as text.
    const QByteArray json = R"({"Trabalhadores": {"Nome": "Ana"},
        "Agenda": {"processo": "0001234-56.2024.5.02.0001", "data": "11/03/2024", "hora": "14:30",
                   "horavistoria": "08:15:00", "noconsultorio": 2, "valor": "1.500,00",
                   "valordef": "", "carta3": 1, "estado": "SP"}})";
    const CommandRun r = command(f.dir.path(), {"import-case", writeJson(files, "a.json", json)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject agenda =
        QJsonDocument::fromJson(command(f.dir.path(), {"export-case", "Ana"}).out.toUtf8())
            .object()["Agenda"]
            .toObject();
    QJsonObject expected = QJsonDocument::fromJson(json).object()["Agenda"].toObject();
    // A time given without seconds is exported with :00 added, and reclamante is filled from the
    // main key although the input left it out.
    expected["hora"] = "14:30:00";
    expected["reclamante"] = "Ana";
    EXPECT_EQ(agenda, expected);
    // An hour of 25 and a number for a money text column are both refused.
    for (const QByteArray& bad :
         {QByteArray(R"({"Trabalhadores": {"Nome": "Bia"}, "Agenda": {"hora": "25:00"}})"),
          QByteArray(R"({"Trabalhadores": {"Nome": "Bia"}, "Agenda": {"valor": 1500}})")})
        EXPECT_NE(command(f.dir.path(), {"import-case", writeJson(files, "b.json", bad)}).code, 0);
}
