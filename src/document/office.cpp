#include "document/office.h"

#include "document/office_listener.h"
#include "document/office_process.h"
#include "document/office_profile.h"
#include "document/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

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

// One LibreOffice run with `arguments`; false when it had to be stopped.
bool runOffice(const QString& program, const QStringList& arguments, const QString& scratch,
               int timeLimitMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    prepareOfficeProcess(process, scratch);
    process.start(program, arguments);
    const bool finished = process.waitForStarted(20000) && process.waitForFinished(timeLimitMs);
    if (!finished)
        endOfficeProcess(process);
    return finished;
}

} // namespace

QString program() {
    static const QString found = findProgram();
    return found;
}

namespace {

std::vector<store::Result<QString>> convertAllTo(const QString& program, const QStringList& inputs,
                                                 const Target& target, const QString& workFolder,
                                                 int timeLimitMs) {
    std::vector<store::Result<QString>> results;
    results.reserve(size_t(inputs.size()));
    if (program.isEmpty()) {
        for (qsizetype i = 0; i < inputs.size(); ++i)
            results.push_back(store::Error{store::Error::Code::Missing,
                                           QStringLiteral("O LibreOffice não está instalado.")});
        return results;
    }
    for (const QString& input : inputs)
        if (QFileInfo::exists(input))
            results.push_back(QString()); // filled below
        else
            results.push_back(
                store::Error{store::Error::Code::Missing,
                             QStringLiteral("O arquivo %1 não foi encontrado.").arg(input)});
    auto failAll = [&](const QString& message) {
        for (qsizetype i = 0; i < inputs.size(); ++i)
            if (results[size_t(i)])
                results[size_t(i)] = failure(message.arg(inputs[i]));
        return results;
    };

    // A job folder with copies of the inputs (LibreOffice puts its lock
    // files beside what it opens, and each copy gets a name of its own so
    // the outputs do not collide), the outputs, LibreOffice's scratch files
    // and, when the kept profile is in use, a throwaway profile.
    QTemporaryDir job(workFolder + "/office-XXXXXX");
    if (!job.isValid())
        return failAll(QStringLiteral("Não foi possível criar uma pasta de trabalho."));
    job.setAutoRemove(false);
    const QString jobPath = job.path();
    const QString out = jobPath + "/out";
    const QString scratch = jobPath + "/tmp";
    const QString in = jobPath + "/in";
    QStringList copies;
    std::vector<size_t> copied; // the input each copy stands for
    bool prepared = QDir().mkpath(out) && QDir().mkpath(scratch) && QDir().mkpath(in);
    for (qsizetype i = 0; prepared && i < inputs.size(); ++i) {
        if (!results[size_t(i)])
            continue;
        const QString copy = QStringLiteral("%1/documento%2.%3")
                                 .arg(in)
                                 .arg(copies.size() + 1)
                                 .arg(QFileInfo(inputs[i]).suffix().toLower());
        QFile original(inputs[i]);
        if (original.open(QIODevice::ReadOnly) && writeNewPrivateFile(copy, original.readAll())) {
            copies << copy;
            copied.push_back(size_t(i));
        } else {
            results[size_t(i)] = failure(
                QStringLiteral("Não foi possível preparar a conversão de %1.").arg(inputs[i]));
        }
    }
    if (!prepared) {
        QDir(jobPath).removeRecursively();
        return failAll(QStringLiteral("Não foi possível preparar a conversão de %1."));
    }
    if (copies.isEmpty()) {
        QDir(jobPath).removeRecursively();
        return results;
    }

    // The session's LibreOffice when one runs, else a profile of our own.
    const int timeLimit = timeLimitMs * int(copies.size());
    Listener* listener = Listener::active(program);
    if (listener && !listener->waitUntilReady(std::min(timeLimit, Listener::readyWaitMs))) {
        listener->stop();
        listener = nullptr;
    }
    Profile profile;
    if (!listener)
        profile = Profile::acquire(program, jobPath);
    bool finished = false;
    if (listener || profile.isValid()) {
        QStringList arguments{listener ? listener->profileArgument() : profile.argument(),
                              "--headless",
                              "--norestore",
                              "--nolockcheck",
                              "--convert-to",
                              target.filter,
                              "--outdir",
                              out};
        finished = runOffice(program, arguments + copies, scratch, timeLimit);
    }
    QDir(in).removeRecursively();
    QDir(scratch).removeRecursively();

    int converted = 0;
    for (qsizetype c = 0; c < copies.size(); ++c) {
        const QString input = inputs[qsizetype(copied[size_t(c)])];
        const QString result =
            out + "/" + QFileInfo(copies[c]).completeBaseName() + "." + target.extension;
        store::Result<QString>& slot = results[copied[size_t(c)]];
        if (!finished && !(listener || profile.isValid()))
            slot =
                failure(QStringLiteral("Não foi possível preparar a conversão de %1.").arg(input));
        else if (!finished)
            slot = failure(
                QStringLiteral("O LibreOffice não concluiu a conversão de %1 a tempo.").arg(input));
        else if (QFileInfo(result).size() <= 0)
            slot = failure(QStringLiteral("O LibreOffice não conseguiu converter %1.").arg(input));
        else {
            slot = result;
            ++converted;
        }
    }
    // A run that was stopped or gave nothing may have left the office
    // program or its profile unwell: the next run starts afresh.
    if (converted == 0) {
        if (listener)
            listener->stop();
        else if (profile.isKept())
            profile.discard();
    }
    return results;
}

} // namespace

std::vector<store::Result<QString>> convertAll(const QString& program, const QStringList& inputs,
                                               Format format, const QString& workFolder,
                                               int timeLimitMs) {
    return convertAllTo(program, inputs, targetOf(format), workFolder, timeLimitMs);
}

store::Result<QString> convertToPdfA(const QString& program, const QString& input,
                                     const PdfExport& options, const QString& workFolder,
                                     int timeLimitMs) {
    return convertAllTo(program, {input}, pdfATarget(options), workFolder, timeLimitMs).front();
}

store::Result<QString> convert(const QString& program, const QString& input, Format format,
                               const QString& workFolder, int timeLimitMs) {
    return convertAll(program, {input}, format, workFolder, timeLimitMs).front();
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
