#include "app/background_database_work.h"
#include "app/case_schema.h"
#include "app/database_actions.h"
#include "app/startup.h"
#include "store/backup.h"
#include "store/case_tables.h"
#include "support/file_faults.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;
using testing_support::fileHash;
using testing_support::ScriptedDialogs;
using testing_support::testPassword;

namespace {

const QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A folder with a database, as the desktop program finds it at start-up.
struct Office {
    QTemporaryDir dir;
    Office() {
        qputenv("ZENTRAVICO_DB_PASSWORD", testPassword.toUtf8());
        auto db = store::Database::open(path(), testPassword, caseSchema(),
                                        store::Database::OpenMode::CreateNew);
        EXPECT_TRUE(db && store::createCase(**db, "Ana"));
    }
    QString path() const { return QDir(dir.path()).filePath("revadiru.mdb"); }
    QString backups() const { return QDir(dir.path()).filePath("backups"); }
    QStringList copies() const {
        return QDir(backups()).entryList({"revadiru-*.mdb"}, QDir::Files, QDir::Name);
    }
};

std::unique_ptr<Session> start(const Office& office, ScriptedDialogs& dialogs) {
    auto session = std::make_unique<Session>();
    openSessionDatabase(*session, office.dir.path(), dialogs);
    return session;
}

} // namespace

TEST(SessionSafety, SecondProgramOpensReadOnlyAndIsToldWhoHasIt) {
    Office office;
    ScriptedDialogs dialogs;
    auto first = start(office, dialogs);
    ASSERT_TRUE(first->database);
    EXPECT_FALSE(first->database->isReadOnly());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();

    auto second = start(office, dialogs);
    ASSERT_TRUE(second->database);
    EXPECT_TRUE(second->database->isReadOnly());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("já está aberto em outro programa ZENTRAVICO"));
    EXPECT_EQ(*store::caseNames(*second->database), QStringList{"Ana"}); // still readable
    EXPECT_FALSE(store::createCase(*second->database, "Bia"));
    EXPECT_TRUE(store::createCase(*first->database, "Bia"));

    // Once the first program is closed the next one edits again.
    second.reset();
    first.reset();
    auto third = start(office, dialogs);
    ASSERT_TRUE(third->database);
    EXPECT_FALSE(third->database->isReadOnly());
}

TEST(SessionSafety, DamagedDatabaseOpensReadOnlyWithAMessageAndNoBackup) {
    Office office;
    {
        auto db = store::Database::open(office.path(), testPassword, caseSchema());
        ASSERT_TRUE(db);
        testing_support::fillCases(**db, 40);
    }
    testing_support::damagePages(office.path(), QFileInfo(office.path()).size() / 1024 / 2, 3);
    const QByteArray before = fileHash(office.path());
    ScriptedDialogs dialogs;
    auto session = start(office, dialogs);
    ASSERT_TRUE(session->database);
    EXPECT_EQ(session->database->readOnlyReason(), store::Database::ReadOnlyReason::Damaged);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("danificado"));
    EXPECT_TRUE(dialogs.messages()[0].contains("somente para leitura"));
    EXPECT_TRUE(office.copies().isEmpty());

    // "Recuperar dados…" copies what can be read into a new database.
    dialogs.files.push_back(QDir(office.dir.path()).filePath("recuperado.mdb"));
    recoverData(*session, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains("copiada(s) para"));
    EXPECT_TRUE(dialogs.messages()[1].contains("Não foi possível ler estas perícias"));
    session.reset();
    EXPECT_EQ(fileHash(office.path()), before);
}

TEST(SessionSafety, EmptiedDatabaseIsNotTurnedIntoANewOne) {
    Office office;
    QFile(office.path()).resize(0);
    ScriptedDialogs dialogs;
    auto session = start(office, dialogs);
    EXPECT_FALSE(session->database);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("está vazio ou danificado"));
    EXPECT_EQ(QFileInfo(office.path()).size(), 0);
    EXPECT_EQ(QDir(office.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"revadiru.mdb"});
}

// The copy is made after the window is up, in the background.
TEST(SessionSafety, StartMakesAnOwnerOnlyCopyOnlyAfterAChange) {
    Office office;
    ScriptedDialogs dialogs;
    const QDateTime day = QDateTime::currentDateTime();
    const auto runAt = [&](const QDateTime& when, const QString& caseToAdd = {}) {
        auto session = start(office, dialogs);
        if (!caseToAdd.isEmpty()) {
            EXPECT_TRUE(store::createCase(*session->database, caseToAdd));
        }
        BackgroundDatabaseWork work(*session, when);
        QSignalSpy finished(&work, &BackgroundDatabaseWork::finished);
        work.start();
        EXPECT_TRUE(finished.wait(60000));
    };
    runAt(day);
    ASSERT_EQ(office.copies().size(), 1);
    EXPECT_EQ(QFile::permissions(office.backups()) & groupOrOthers, QFile::Permissions());
    const QString first = QDir(office.backups()).filePath(office.copies()[0]);
    EXPECT_EQ(QFile::permissions(first) & groupOrOthers, QFile::Permissions());
    auto copy = store::Database::open(first, testPassword, caseSchema(),
                                      store::Database::OpenMode::ReadOnly);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*store::caseNames(**copy), QStringList{"Ana"});

    runAt(day.addDays(1)); // nothing changed
    EXPECT_EQ(office.copies().size(), 1);
    runAt(day.addDays(1), "Bia");
    runAt(day.addDays(2));
    EXPECT_EQ(office.copies().size(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST(SessionSafety, RestoreActionReplacesTheOpenDatabaseInPlace) {
    Office office;
    ScriptedDialogs dialogs;
    auto session = start(office, dialogs);
    ASSERT_TRUE(session->database);
    store::Database* open = session->database.get();
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath("copia.mdb");
    dialogs.files.push_back(copy);
    backupOnDemand(*session, dialogs);
    ASSERT_TRUE(QFile::exists(copy)) << dialogs.messages().join('|').toStdString();
    ASSERT_TRUE(store::createCase(*session->database, "Depois"));

    // A refused copy changes nothing; a good one after "Sim" replaces the file.
    const QString wrong = QDir(elsewhere.path()).filePath("outra.mdb");
    ASSERT_TRUE(store::Database::open(wrong, "outrasenha", caseSchema(),
                                      store::Database::OpenMode::CreateNew));
    const QByteArray before = fileHash(office.path());
    bool left = false;
    dialogs.files.push_back(wrong);
    dialogs.answers.push_back(forms::Dialogs::Answer::Yes);
    restoreFromCopy(*session, dialogs, [&] { left = true; });
    EXPECT_TRUE(dialogs.messages().last().contains("senha"))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(fileHash(office.path()), before);

    dialogs.files.push_back(copy);
    dialogs.answers.push_back(forms::Dialogs::Answer::Yes);
    restoreFromCopy(*session, dialogs, [&] { left = true; });
    EXPECT_TRUE(left);
    EXPECT_TRUE(dialogs.messages().last().startsWith("A cópia foi restaurada."));
    EXPECT_EQ(session->database.get(), open); // the windows' pointers stay valid
    EXPECT_FALSE(session->database->isReadOnly());
    EXPECT_EQ(*store::caseNames(*session->database), QStringList{"Ana"});
    EXPECT_TRUE(store::createCase(*session->database, "Nova"));
}
