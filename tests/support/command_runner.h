#pragma once

#include "app/command_line.h"
#include "support/temp_db.h"

#include <QDir>
#include <QTextStream>

namespace testing_support {

struct CommandRun {
    int code;
    QString out, err;
};

// Runs a command-line command in-process against the database in `folder`,
// keyed with the test password.
inline CommandRun command(const QString& folder, QStringList args) {
    qputenv("ZENTRAVICO_DB_PASSWORD", testPassword.toUtf8());
    QString out, err;
    QTextStream o(&out), e(&err);
    args.prepend(folder);
    args.prepend("--db-folder");
    const int code = app::runCommand(args, QDir::tempPath(), o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace testing_support
