#pragma once

#include "app/case_schema.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <unistd.h>

namespace testing_support {

inline QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A database of `count` cases "Caso 00".."Caso NN", each with a long complaint
// text so that the file spans many pages.
inline QStringList fillCases(store::Database& db, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Caso %1").arg(i, 2, 10, QLatin1Char('0'));
        if (!store::createCase(db, name))
            return {};
        QString text;
        while (text.size() < 3000)
            text += QStringLiteral("Queixa %1: dor no ombro ao levantar peso. ").arg(i);
        db.update("Trabalhadores", name, {{"queixas", text}, {"rg", QString::number(i)}});
        names << name;
    }
    return names;
}

// Overwrites `count` pages (SQLCipher's 1024-byte pages) from `firstPage` with
// fixed garbage, as a failing disk would.
inline bool damagePages(const QString& path, qint64 firstPage, int count) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QRandomGenerator garbage(20261213);
    QByteArray page(1024, '\0');
    for (int i = 0; i < count; ++i) {
        for (auto& byte : page)
            byte = char(garbage.bounded(256));
        if (!f.seek((firstPage + i) * 1024) || f.write(page) != page.size())
            return false;
    }
    return true;
}

// Makes a file read-only for this process, even for root (which ignores
// permissions): chmod, else the immutable attribute. False when neither works
// here; `undo` restores it so the temporary folder can be removed.
struct ReadOnlyFile {
    explicit ReadOnlyFile(const QString& path)
        : path_(path) {
        QFile::setPermissions(path, QFile::ReadOwner);
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0) {
            ok = true;
            return;
        }
        immutable_ = QProcess::execute("chattr", {"+i", path}) == 0;
        ok = immutable_ && ::access(QFile::encodeName(path).constData(), W_OK) != 0;
    }
    ~ReadOnlyFile() {
        if (immutable_)
            QProcess::execute("chattr", {"-i", path_});
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool ok = false;

private:
    QString path_;
    bool immutable_ = false;
};

} // namespace testing_support
