#include "document/office.h"

#include "document/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace document::office {

namespace {

QString findProgram() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    QStringList candidates{"/usr/lib/libreoffice/program/soffice",
                           "/opt/libreoffice/program/soffice",
                           "/Applications/LibreOffice.app/Contents/MacOS/soffice",
                           "C:/Program Files/LibreOffice/program/soffice.exe",
                           "C:/Program Files (x86)/LibreOffice/program/soffice.exe"};
    for (const QString& dir : QDir("/opt").entryList({"libreoffice*"}, QDir::Dirs))
        candidates << "/opt/" + dir + "/program/soffice";
    for (const QString& c : candidates)
        if (QFileInfo(c).isExecutable())
            return c;
    return {};
}

// "7.4" from "LibreOffice 7.4.7.2 40(Build:2)".
QString majorMinorVersion(const QString& program) {
    static QString cachedFor, cached;
    if (program == cachedFor)
        return cached;
    QProcess p;
    p.start(program, {"--version"});
    QString version;
    if (p.waitForFinished(20000)) {
        const auto m = QRegularExpression(R"((\d+)\.(\d+)\.\d+)")
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        if (m.hasMatch())
            version = m.captured(1) + "." + m.captured(2);
    } else {
        p.kill();
        p.waitForFinished(2000);
    }
    cachedFor = program;
    cached = version;
    return version;
}

// The settings a profile holds after a first run; with them LibreOffice
// skips the first-start wizard and its graphics self-test (3 to 4 seconds).
QByteArray seededSettings(const QString& version) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                     "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                     "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
                     "oor:name=\"FirstRun\" oor:op=\"fuse\"><value>false</value></prop></item>\n";
    if (!version.isEmpty())
        xml += "<item oor:path=\"/org.openoffice.Setup/Product\"><prop "
               "oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>" +
               version.toLatin1() + "</value></prop></item>\n";
    xml += "</oor:items>\n";
    return xml;
}

struct Target {
    QString extension;
    QString filter;
};

Target targetOf(Format format) {
    switch (format) {
    case Format::Docx:
        return {"docx", "docx:MS Word 2007 XML"};
    case Format::Doc:
        return {"doc", "doc:MS Word 97"};
    case Format::Pdf:
        break;
    }
    return {"pdf", "pdf:writer_pdf_Export"};
}

// The PDF export filter with its options in LibreOffice's JSON form.
Target pdfATarget(const PdfExport& options) {
    const QString json =
        QStringLiteral(R"({"SelectPdfVersion":{"type":"long","value":"2"},)"
                       R"("ReduceImageResolution":{"type":"boolean","value":"true"},)"
                       R"("MaxImageResolution":{"type":"long","value":"%1"},)"
                       R"("UseLosslessCompression":{"type":"boolean","value":"false"},)"
                       R"("Quality":{"type":"long","value":"%2"}})")
            .arg(options.maxDpi)
            .arg(options.jpegQuality);
    return {"pdf", "pdf:writer_pdf_Export:" + json};
}

store::Error failure(const QString& message) {
    return store::Error{store::Error::Code::Io, message};
}

} // namespace

QString program() {
    static const QString found = findProgram();
    return found;
}

namespace {

store::Result<QString> convertTo(const QString& program, const QString& input, const Target& target,
                                 const QString& workFolder, int timeLimitMs) {
    if (program.isEmpty())
        return store::Error{store::Error::Code::Missing,
                            QStringLiteral("O LibreOffice não está instalado.")};
    const QFileInfo source(input);
    if (!source.exists())
        return store::Error{store::Error::Code::Missing,
                            QStringLiteral("O arquivo %1 não foi encontrado.").arg(input)};

    // A job folder with the profile, a copy of the input (LibreOffice puts
    // its lock file beside what it opens) and the output.
    QTemporaryDir job(workFolder + "/office-XXXXXX");
    if (!job.isValid())
        return failure(QStringLiteral("Não foi possível criar uma pasta de trabalho."));
    job.setAutoRemove(false);
    const QString jobPath = job.path();
    const QString profile = jobPath + "/profile";
    const QString out = jobPath + "/out";
    // LibreOffice's own scratch files go inside the job folder too, so that
    // nothing of the document is left in the shared temporary folder.
    const QString scratch = jobPath + "/tmp";
    const QString copy = jobPath + "/in/documento." + source.suffix().toLower();
    QFile original(input);
    const bool prepared = QDir().mkpath(profile + "/user") && QDir().mkpath(out) &&
                          QDir().mkpath(scratch) && QDir().mkpath(jobPath + "/in") &&
                          original.open(QIODevice::ReadOnly) &&
                          writeNewPrivateFile(copy, original.readAll()) &&
                          writeNewPrivateFile(profile + "/user/registrymodifications.xcu",
                                              seededSettings(majorMinorVersion(program)));
    if (!prepared) {
        QDir(jobPath).removeRecursively();
        return failure(QStringLiteral("Não foi possível preparar a conversão de %1.").arg(input));
    }

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    process.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
    // The launcher starts the office program as a child of its own: a group
    // of their own lets a time-out end both.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start(program, {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(),
                            "--headless", "--norestore", "--nolockcheck", "--convert-to",
                            target.filter, "--outdir", out, copy});
    const bool finished = process.waitForStarted(20000) && process.waitForFinished(timeLimitMs);
    if (!finished) {
#ifdef Q_OS_UNIX
        if (process.processId() > 0)
            ::kill(-pid_t(process.processId()), SIGKILL);
#endif
        process.kill();
        process.waitForFinished(5000);
    }
    QDir(profile).removeRecursively();
    QDir(jobPath + "/in").removeRecursively();
    QDir(scratch).removeRecursively();
    const QString result = out + "/documento." + target.extension;
    if (!finished)
        return failure(
            QStringLiteral("O LibreOffice não concluiu a conversão de %1 a tempo.").arg(input));
    if (QFileInfo(result).size() <= 0)
        return failure(QStringLiteral("O LibreOffice não conseguiu converter %1.").arg(input));
    return result;
}

} // namespace

store::Result<QString> convert(const QString& program, const QString& input, Format format,
                               const QString& workFolder, int timeLimitMs) {
    return convertTo(program, input, targetOf(format), workFolder, timeLimitMs);
}

store::Result<QString> convertToPdfA(const QString& program, const QString& input,
                                     const PdfExport& options, const QString& workFolder,
                                     int timeLimitMs) {
    return convertTo(program, input, pdfATarget(options), workFolder, timeLimitMs);
}

int pdfPageCount(const QString& pdfPath) {
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    // The page tree's root holds the largest count of its kind.
    int count = 0;
    static const QRegularExpression pages(R"(/Type\s*/Pages\b)");
    static const QRegularExpression countEntry(R"(/Count\s+(\d+))");
    const QString text = QString::fromLatin1(data);
    for (auto it = pages.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const qsizetype start = text.lastIndexOf("obj", m.capturedStart());
        const qsizetype end = text.indexOf("endobj", m.capturedEnd());
        if (start < 0 || end < 0)
            continue;
        const auto c = countEntry.match(text.mid(start, end - start));
        if (c.hasMatch())
            count = std::max(count, c.captured(1).toInt());
    }
    if (count > 0)
        return count;
    static const QRegularExpression page(R"(/Type\s*/Page\b(?!s))");
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace document::office
