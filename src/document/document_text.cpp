#include "document/document_text.h"

#include "document/office.h"
#include "document/work_folder.h"
#include "document/zip_package.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <string_view>

namespace document {

namespace {

store::Error refused(const QString& message) {
    return store::Error{store::Error::Code::Invalid, message};
}

QString shown(const QString& path) {
    return QFileInfo(path).fileName();
}

store::Error unreadable(const QString& path) {
    return refused(QStringLiteral("Não foi possível ler o arquivo \"%1\": ele está danificado ou "
                                  "não é do tipo que o nome indica.")
                       .arg(shown(path)));
}

QString plainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? QString(windows(bytes)) : QString::fromLatin1(bytes);
}

store::Result<QString> pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    if (!process.waitForStarted(10000))
        return refused(QStringLiteral("Para ler arquivos PDF é preciso o programa pdftotext "
                                      "(pacote poppler-utils), que não foi encontrado."));
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return refused(QStringLiteral("O arquivo \"%1\" demorou demais para ser lido.")
                           .arg(shown(path)));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return unreadable(path);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    if (text.trimmed().remove(QLatin1Char('\f')).trimmed().isEmpty())
        return refused(QStringLiteral("O PDF \"%1\" não contém texto (talvez seja uma imagem "
                                      "digitalizada); copie os quesitos e use \"Colar "
                                      "quesitos…\".")
                           .arg(shown(path)));
    return text;
}

void collect(const pugi::xml_node& node, QString& out) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "w:t")
            out += QString::fromUtf8(child.text().get());
        else if (name == "w:tab")
            out += QLatin1Char('\t');
        else if (name == "w:br" || name == "w:cr")
            out += QLatin1Char('\n');
        else if (name == "w:p") {
            collect(child, out);
            out += QLatin1Char('\n');
        } else
            collect(child, out);
    }
}

} // namespace

store::Result<QString> docxText(const QString& path) {
    auto parts = readPackage(path);
    if (!parts)
        return unreadable(path);
    const auto document = parts->find(QStringLiteral("word/document.xml"));
    if (document == parts->end())
        return unreadable(path);
    pugi::xml_document xml;
    if (!xml.load_buffer(document->second.constData(), size_t(document->second.size())))
        return unreadable(path);
    QString text;
    collect(xml.document_element(), text);
    return text;
}

store::Result<QString> documentText(const QString& path, const QString& officeProgram) {
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(path));
    if (info.size() == 0)
        return refused(QStringLiteral("O arquivo \"%1\" está vazio.").arg(shown(path)));
    const QString suffix = info.suffix().toLower();
    store::Result<QString> text = QString();
    if (suffix == "txt") {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return refused(QStringLiteral("Sem permissão para ler o arquivo \"%1\".")
                               .arg(shown(path)));
        const QByteArray bytes = file.readAll();
        if (bytes.contains('\0'))
            return unreadable(path);
        text = plainText(bytes);
    } else if (suffix == "pdf") {
        text = pdfText(path);
    } else if (suffix == "docx") {
        text = docxText(path);
    } else if (suffix == "doc" || suffix == "rtf" || suffix == "odt") {
        if (officeProgram.isEmpty())
            return refused(QStringLiteral("Para ler arquivos .%1 é preciso o LibreOffice, que não "
                                          "foi encontrado. Salve o arquivo como .docx ou .pdf.")
                               .arg(suffix));
        WorkFolder work;
        auto converted = office::convert(officeProgram, path, office::Format::Docx, work.path());
        if (!converted)
            return unreadable(path);
        text = docxText(*converted);
    } else {
        return refused(QStringLiteral("O arquivo \"%1\" não é de um tipo lido aqui: use .txt, "
                                      ".pdf, .docx, .doc, .rtf ou .odt.")
                           .arg(shown(path)));
    }
    if (text && text->trimmed().isEmpty())
        return refused(QStringLiteral("O arquivo \"%1\" não contém texto.").arg(shown(path)));
    return text;
}

} // namespace document
