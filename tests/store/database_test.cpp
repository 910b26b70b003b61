#include "app/case_schema.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

using namespace store;
using testing_support::TempDatabase;
using testing_support::testPassword;

namespace {

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

qint64 rows(Database& db, const char* table) {
    auto n = db.count(table);
    return n ? *n : -1;
}

} // namespace

TEST(Database, CreatesEncryptedFileReadableByOwnerOnly) {
    TempDatabase t;
    ASSERT_TRUE(t.db);
    QFile f(t.path());
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                 QFile::WriteOther),
              QFile::Permissions());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3")); // encrypted, not plain SQLite
}

TEST(Database, DuplicateKeyIsRefusedAndLeavesNothingBehind) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Maria da Silva"));
    Status again = createCase(*t.db, "Maria da Silva");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, Error::Code::DuplicateKey);

    // A stray row in one table makes the whole creation fail, with no rows
    // left in the tables written before it.
    ASSERT_TRUE(t.db->insert("cap82", {{"Nome", "João"}}));
    Status partial = createCase(*t.db, "João");
    ASSERT_FALSE(partial);
    EXPECT_EQ(partial.error().code, Error::Code::DuplicateKey);
    for (const char* table : {"Trabalhadores", "Agenda", "cap8", "cap83"})
        EXPECT_EQ(rows(*t.db, table), 1) << table;
    EXPECT_EQ(rows(*t.db, "cap82"), 2);
}

TEST(Database, NullStaysDistinctFromEmptyTextAfterReopen) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    ASSERT_TRUE(t.db->update("Trabalhadores", "Ana", {{"rg", ""}, {"cpf", Value()}}));
    auto db = t.reopen();
    ASSERT_TRUE(db);
    auto row = db->seek("Trabalhadores", "Ana");
    ASSERT_TRUE(row && row->has_value());
    EXPECT_FALSE((**row)["rg"].isNull());
    EXPECT_EQ((**row)["rg"].text(), "");
    EXPECT_TRUE((**row)["cpf"].isNull());
    EXPECT_TRUE((**row)["endereco"].isNull()); // never written
}

TEST(Database, KeyComparisonIsExact) {
    TempDatabase t;
    const QStringList names{"Ana Souza", "ana souza", "Ana Souza ", " Ana Souza", "Ána Souza",
                            "Ana  Souza"};
    for (const QString& name : names)
        ASSERT_TRUE(createCase(*t.db, name)) << name.toStdString();
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(t.db->update("Trabalhadores", names[i], {{"rg", QString::number(i)}}));
    for (int i = 0; i < names.size(); ++i) {
        auto row = t.db->seek("Trabalhadores", names[i]);
        ASSERT_TRUE(row && row->has_value());
        EXPECT_EQ((**row)["rg"].text(), QString::number(i)) << names[i].toStdString();
    }
    auto missing = t.db->seek("Trabalhadores", "ANA SOUZA");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());
    EXPECT_EQ(t.db->update("Trabalhadores", "ANA SOUZA", {{"rg", "x"}}).error().code,
              Error::Code::NotFound);
}

TEST(Database, ScanKeepsStoredOrderAndCountIsExact) {
    TempDatabase t;
    for (const char* name : {"Carlos", "Ana", "Bruno", "Débora"})
        ASSERT_TRUE(createCase(*t.db, name));
    ASSERT_TRUE(deleteCase(*t.db, "Ana"));
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    auto names = caseNames(*t.db);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, QStringList({"Carlos", "Bruno", "Débora", "Ana"}));
    EXPECT_EQ(deleteCase(*t.db, "Ninguém").error().code, Error::Code::NotFound);
    auto some = t.db->scan("Agenda", {"reclamante", "data"});
    ASSERT_TRUE(some);
    EXPECT_EQ(some->front().keys(), QStringList({"data", "reclamante"}));
    EXPECT_EQ(t.db->scan("Agenda", {"data\" FROM Agenda; --"}).error().code, Error::Code::Invalid);
    for (const auto& table : caseTables)
        EXPECT_EQ(rows(*t.db, table.name), 4) << table.name;
}

TEST(Database, LongTextsAndHostileNamesRoundTrip) {
    TempDatabase t;
    QString longText;
    while (longText.size() < 100000)
        longText += QStringLiteral("Queixa de dor no ombro às 8h; ção \"aspas\" 'apóstrofo'\n");
    longText.truncate(100000);
    const QStringList names{"O'Brien\"; DROP TABLE Agenda;--", "<Ana & \"Bia\">",
                            "Robert'); DELETE FROM Trabalhadores; --", "名前 😀"};
    for (const QString& name : names) {
        ASSERT_TRUE(createCase(*t.db, name)) << name.toStdString();
        ASSERT_TRUE(t.db->update("Trabalhadores", name, {{"queixas", longText}}));
    }
    auto db = t.reopen();
    ASSERT_TRUE(db);
    for (const auto& table : caseTables)
        EXPECT_EQ(rows(*db, table.name), names.size()) << table.name;
    for (const QString& name : names) {
        auto row = db->seek("Trabalhadores", name);
        ASSERT_TRUE(row && row->has_value()) << name.toStdString();
        EXPECT_EQ((**row)["queixas"].text(), longText);
        EXPECT_EQ((**row)["Nome"].text(), name);
    }
}

TEST(Database, ValuesOfEveryKindRoundTrip) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Kinds"));
    const Row written{{"nascimento", QDate(1961, 2, 28)}, {"ch3", 1}, {"ch4", 0},
                      {"decorrente", "Doença de trabalho."}, {"admissao6", Value()}};
    ASSERT_TRUE(t.db->update("Trabalhadores", "Kinds", written));
    auto db = t.reopen();
    auto row = db->seek("Trabalhadores", "Kinds");
    ASSERT_TRUE(row && row->has_value());
    for (auto it = written.begin(); it != written.end(); ++it)
        EXPECT_EQ((**row)[it.key()], it.value()) << it.key().toStdString();
    EXPECT_EQ((**row)["nascimento"].text(), "28/02/1961");
}

TEST(Database, UnknownTablesAndColumnsAreRefused) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    EXPECT_EQ(t.db->update("Trabalhadores", "Ana", {{"nope\"; --", "x"}}).error().code,
              Error::Code::Invalid);
    EXPECT_EQ(t.db->scan("Trabalhadores; DROP TABLE Agenda").error().code, Error::Code::Invalid);
    EXPECT_EQ(rows(*t.db, "Agenda"), 1);
}

TEST(Database, FailedTransactionRollsBackNestedWork) {
    TempDatabase t;
    Status s = t.db->transaction([&]() -> Status {
        if (Status inner = createCase(*t.db, "Primeiro"); !inner)
            return inner;
        return Error{Error::Code::Io, "falha simulada"};
    });
    EXPECT_FALSE(s);
    EXPECT_EQ(rows(*t.db, "Trabalhadores"), 0);
    EXPECT_EQ(rows(*t.db, "cap83"), 0);
}

TEST(Database, OlderFileGainsMissingColumnsWithoutLosingData) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("revadiru.mdb");
    Schema older = baseSchema();
    older.addColumns("Trabalhadores", {{"rg", Kind::Text}});
    {
        auto db = Database::open(path, testPassword, older, Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        ASSERT_TRUE(createCase(**db, "Antigo"));
        ASSERT_TRUE((*db)->update("Trabalhadores", "Antigo", {{"rg", "12.345"}}));
    }
    auto db = Database::open(path, testPassword, app::caseSchema());
    ASSERT_TRUE(db) << db.error().message.toStdString();
    auto row = (*db)->seek("Trabalhadores", "Antigo");
    ASSERT_TRUE(row && row->has_value());
    EXPECT_EQ((**row)["rg"].text(), "12.345");
    EXPECT_TRUE((**row)["queixas"].isNull());
    EXPECT_TRUE((*db)->update("Trabalhadores", "Antigo", {{"queixas", "dor"}}));
    // The unique key still holds after the upgrade.
    EXPECT_EQ(createCase(**db, "Antigo").error().code, Error::Code::DuplicateKey);
}

// Files that must not open: each gives its own Portuguese message and is
// left exactly as it was.
TEST(Database, UnopenableFilesAreReportedAndLeftUntouched) {
    struct Case {
        const char* label;
        std::function<void(const QString&)> make;
        Error::Code expected;
        const char* messagePart;
    };
    const std::vector<Case> cases{
        {"wrong password",
         [](const QString& p) {
             auto db = Database::open(p, "outrasenha", baseSchema(), Database::OpenMode::CreateNew);
             ASSERT_TRUE(db);
             ASSERT_TRUE(createCase(**db, "Ana"));
         },
         Error::Code::WrongPassword, "senha"},
        {"text file",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("Este arquivo não é um banco de dados.\n");
         },
         Error::Code::NotADatabase, "não é um banco de dados"},
        {"plain unencrypted SQLite",
         [](const QString& p) {
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &raw), SQLITE_OK);
             sqlite3_exec(raw, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr,
                          nullptr);
             sqlite3_close(raw);
         },
         Error::Code::NotADatabase, "não é um banco de dados"},
        {"truncated database",
         [](const QString& p) {
             {
                 auto db = Database::open(p, testPassword, app::caseSchema(),
                                          Database::OpenMode::CreateNew);
                 ASSERT_TRUE(db);
             }
             QFile f(p);
             ASSERT_TRUE(f.resize(700));
         },
         Error::Code::NotADatabase, "danificado"},
        {"missing file", [](const QString&) {}, Error::Code::Missing, "não foi encontrado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("revadiru.mdb");
        c.make(path);
        const QByteArray before = fileHash(path);
        auto db = Database::open(path, testPassword, app::caseSchema());
        ASSERT_FALSE(db);
        EXPECT_EQ(db.error().code, c.expected);
        EXPECT_TRUE(db.error().message.contains(QString::fromUtf8(c.messagePart)))
            << db.error().message.toStdString();
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(QFile::exists(path), c.expected != Error::Code::Missing);
    }
}

TEST(Database, CreateNewRefusesAnExistingFile) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    t.db.reset();
    const QByteArray before = fileHash(t.path());
    auto again =
        Database::open(t.path(), testPassword, app::caseSchema(), Database::OpenMode::CreateNew);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().message.contains("já existe"));
    EXPECT_EQ(fileHash(t.path()), before);
}
