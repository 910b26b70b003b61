#include "app/database_location.h"
#include "app/startup.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace app;

namespace {

// A fake machine: program folder, three installation folders and a home tree,
// all inside one temporary folder.
struct FakeMachine {
    QTemporaryDir root;
    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    void putDatabase(const QString& folder) const {
        QDir().mkpath(path(folder));
        QFile f(QDir(path(folder)).filePath(databaseFileName));
        f.open(QIODevice::WriteOnly);
    }
    SearchRoots roots() const {
        return {path("programa"), {path("opt"), path("share"), path("local")}, path("home")};
    }
};

} // namespace

TEST(DatabaseLocation, SearchOrder) {
    struct Case {
        const char* label;
        QStringList placed;
        QString expected; // relative folder; empty: not found
    };
    const std::vector<Case> cases{
        {"program folder wins", {"home/a", "local", "share", "opt", "programa"}, "programa"},
        {"first installation folder", {"home/a", "local", "opt"}, "opt"},
        {"only the second installation folder", {"share"}, "share"},
        {"third installation folder before the tree", {"home/a", "local"}, "local"},
        {"found only by the tree search", {"home/docs/pericias/2024"}, "home/docs/pericias/2024"},
        {"shallowest match of the tree wins", {"home/a/b/c", "home/z"}, "home/z"},
        {"hidden folders are not searched", {"home/.cache/x"}, ""},
        {"nowhere", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeMachine m;
        QDir().mkpath(m.path("home"));
        for (const QString& folder : c.placed)
            m.putDatabase(folder);
        EXPECT_EQ(locateDatabaseFolder(m.roots()), c.expected.isEmpty() ? "" : m.path(c.expected));
    }
}

TEST(DatabaseLocation, TreeSearchSurvivesSymlinkLoops) {
    FakeMachine m;
    QDir().mkpath(m.path("home/a/b"));
    QFile::link(m.path("home/a"), m.path("home/a/b/loop"));
    QFile::link(m.path("home"), m.path("home/a/up"));
    EXPECT_EQ(findFileInTree(m.path("home"), databaseFileName), "");
    m.putDatabase("home/a/b/deep");
    EXPECT_EQ(locateDatabaseFolder(m.roots()), m.path("home/a/b/deep"));
}

TEST(Startup, MissingDatabaseShowsOneErrorAndOpensNothing) {
    FakeMachine m;
    testing_support::ScriptedDialogs dialogs;
    Session session;
    runStartup(session, m.roots(), dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "O Banco de Dados de trabalhadores avaliados não foi encontrado.");
    EXPECT_EQ(dialogs.shown[0].title, "ERRO");
    EXPECT_TRUE(session.databaseFolder.isEmpty());
    EXPECT_FALSE(session.database);
}

TEST(Startup, OpensTheFoundDatabaseOnceAndKeepsItsFolder) {
    qputenv("ZENTRAVICO_DB_PASSWORD", testing_support::testPassword.toUtf8());
    FakeMachine m;
    QDir().mkpath(m.path("share"));
    {
        auto db = store::Database::open(QDir(m.path("share")).filePath(databaseFileName),
                                        testing_support::testPassword, store::baseSchema(),
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        ASSERT_TRUE(store::createCase(**db, "Ana"));
    }
    testing_support::ScriptedDialogs dialogs;
    Session session;
    runStartup(session, m.roots(), dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(session.databaseFolder, m.path("share"));
    ASSERT_TRUE(session.database);
    auto names = store::caseNames(*session.database);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, QStringList{"Ana"});
}

TEST(Startup, WrongPasswordIsExplainedInPortuguese) {
    FakeMachine m;
    QDir().mkpath(m.path("programa"));
    {
        auto db = store::Database::open(QDir(m.path("programa")).filePath(databaseFileName),
                                        "outra-senha", store::baseSchema(),
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
    }
    qputenv("ZENTRAVICO_DB_PASSWORD", testing_support::testPassword.toUtf8());
    testing_support::ScriptedDialogs dialogs;
    Session session;
    runStartup(session, m.roots(), dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("senha está incorreta"));
    EXPECT_EQ(dialogs.shown[0].title, "Atenção");
    EXPECT_FALSE(session.database);
}

// An installed program (its folder is an installation folder) creates an empty
// database on its first start: in its own folder when it may write there,
// otherwise in the user's own folder, where the next start finds it.
TEST(Startup, InstalledProgramCreatesTheDatabaseOfItsFirstStart) {
    qputenv("ZENTRAVICO_DB_PASSWORD", testing_support::testPassword.toUtf8());
    testing_support::TinyDisk readOnlyOpt(64, testing_support::TinyDisk::Access::ReadOnly);
    struct Case {
        const char* label;
        bool programFolderWritable;
    };
    for (const Case& c :
         {Case{"writable program folder", true}, Case{"read-only program folder", false}}) {
        SCOPED_TRACE(c.label);
        if (!c.programFolderWritable && !readOnlyOpt.mounted())
            GTEST_SKIP() << "this machine does not allow mounting a read-only file system";
        FakeMachine m;
        QDir().mkpath(m.path("opt"));
        SearchRoots roots = m.roots();
        if (!c.programFolderWritable)
            roots.installFolders.first() = readOnlyOpt.path("").chopped(1);
        roots.programFolder = roots.installFolders.first();
        const QString expected = c.programFolderWritable ? roots.programFolder : m.path("local");

        testing_support::ScriptedDialogs dialogs;
        Session session;
        runStartup(session, roots, dialogs);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains("foi criado em"));
        EXPECT_TRUE(dialogs.messages()[0].contains(expected));
        EXPECT_EQ(session.databaseFolder, expected);
        ASSERT_TRUE(session.database);
        EXPECT_FALSE(session.database->isReadOnly());
        EXPECT_TRUE(store::createCase(*session.database, "Ana"));
        session = Session{};

        testing_support::ScriptedDialogs again;
        Session next;
        runStartup(next, roots, again);
        EXPECT_TRUE(again.shown.empty());
        EXPECT_EQ(next.databaseFolder, expected);
    }
}

TEST(Startup, ProgramOutsideTheInstallationFoldersCreatesNothing) {
    FakeMachine m;
    QDir().mkpath(m.path("programa"));
    EXPECT_EQ(firstStartFolder(m.roots()), "");
    testing_support::ScriptedDialogs dialogs;
    Session session;
    runStartup(session, m.roots(), dialogs);
    EXPECT_FALSE(QFileInfo::exists(QDir(m.path("programa")).filePath(databaseFileName)));
    EXPECT_FALSE(QFileInfo::exists(m.path("local")));
}
