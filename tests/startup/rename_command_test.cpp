#include "support/command_runner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::command;

TEST(CommandLine, RenameMovesTheCaseAndRefusesTakenOrBlankNames) {
    QTemporaryDir dir;
    ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
    QTemporaryDir files;
    for (const char* name : {"Ana", "Bia"}) {
        const QString path = files.filePath(QString(name) + ".json");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QStringLiteral(R"({"Trabalhadores": {"Nome": "%1", "rg": "1"}})").arg(name).toUtf8());
        f.close();
        ASSERT_EQ(command(dir.path(), {"import-case", path}).code, 0);
    }
    const struct {
        const char* to;
        int code;
        const char* err;
    } cases[] = {
        {"Bia", 1, "Já existe uma perícia com o nome \"Bia\"."},
        {"   ", 1, "Você não digitou o nome do(a) reclamante."},
        {"  Ana Paula ", 0, ""},
    };
    for (const auto& c : cases) {
        const auto run = command(dir.path(), {"rename", "Ana", c.to});
        EXPECT_EQ(run.code, c.code) << c.to;
        EXPECT_EQ(run.err.trimmed(), QString::fromUtf8(c.err)) << c.to;
    }
    EXPECT_EQ(command(dir.path(), {"list"}).out, "Ana Paula\nBia\n");
    EXPECT_TRUE(command(dir.path(), {"export-case", "Ana Paula"}).out.contains("\"rg\": \"1\""));
}
