#include "document/office_version.h"

#include "document/save_file.h"
#include "document/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace document::office {

namespace {

constexpr int probeTimeLimitMs = 20000;

QString cacheFile() {
    const QString folder = privateCacheFolder();
    return folder.isEmpty() ? QString() : folder + "/libreoffice-version.json";
}

QJsonObject readCache() {
    QFile f(cacheFile());
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024)
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Replaces the cache file with an owner-only one holding `key` alone.
void writeCache(const QString& key, const QString& version) {
    const QString path = cacheFile();
    if (path.isEmpty())
        return;
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("installation"), key},
                                                      {QStringLiteral("version"), version}})
                                .toJson(QJsonDocument::Compact);
    const QString temporary = path + ".new-" + QString::number(::getpid());
    QFile::remove(temporary);
    if (!writeNewPrivateFile(temporary, json) ||
        std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) != 0)
        QFile::remove(temporary);
}

// "7.4" from "LibreOffice 7.4.7.2 40(Build:2)".
QString askProgram(const QString& program) {
    QProcess p;
    p.start(program, {"--version"});
    if (!p.waitForFinished(probeTimeLimitMs)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    const auto m = QRegularExpression(R"((\d+)\.(\d+)\.\d+)")
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1) + "." + m.captured(2) : QString();
}

} // namespace

QString installationKey(const QString& program) {
    const QFileInfo launcher(program);
    const QString real = launcher.canonicalFilePath();
    if (real.isEmpty())
        return {};
    const QFileInfo office(QFileInfo(real).absolutePath() + "/soffice.bin");
    return real + "|" + QString::number(launcher.lastModified().toMSecsSinceEpoch()) + "|" +
           (office.exists() ? QString::number(office.lastModified().toMSecsSinceEpoch())
                            : QStringLiteral("-"));
}

QString version(const QString& program) {
    static QMutex mutex;
    static QHash<QString, QString> known; // this run's answers, by installation
    const QString key = installationKey(program);
    if (key.isEmpty())
        return {};
    QMutexLocker lock(&mutex);
    if (auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const QJsonObject cached = readCache();
    QString answer;
    static const QRegularExpression wellFormed(QStringLiteral(R"(^\d+\.\d+$)"));
    if (cached.value("installation").toString() == key &&
        wellFormed.match(cached.value("version").toString()).hasMatch())
        answer = cached.value("version").toString();
    if (answer.isEmpty()) {
        answer = askProgram(program);
        if (!answer.isEmpty())
            writeCache(key, answer);
    }
    known.insert(key, answer);
    return answer;
}

} // namespace document::office
