#include "document/court_pdf.h"

#include "document/office.h"
#include "document/save_file.h"
#include "document/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

namespace document {

namespace {

const QString limitKey = QStringLiteral("report/pdfLimitMegabytes");

QSettings userSettings() {
    return QSettings(QStringLiteral("ZENTRAVICO"), QStringLiteral("ZENTRAVICO"));
}
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

// The exports tried in turn until one fits: first the photographs at 300 dpi,
// then at lower JPEG quality, then at 150 dpi, the least the courts' rules
// leave readable in print.
const office::PdfExport attempts[] = {{300, 90}, {300, 75}, {150, 75}, {150, 50}};

struct Attempt {
    QString path;
    qint64 bytes = 0;
    office::PdfExport options;
};

CourtPdf failed(Outcome::Code code, const QString& message) {
    CourtPdf result;
    result.saved = Outcome::failure(code, message);
    result.fits = false;
    result.message = message;
    return result;
}

QString summary(const CourtPdf& pdf, const QString& pdfPath, qint64 maxBytes) {
    const QString where = QDir::toNativeSeparators(pdfPath);
    const QString size = megabytesText(pdf.bytes / bytesPerMegabyte);
    const QString limit = megabytesText(maxBytes / bytesPerMegabyte);
    if (!pdf.fits)
        return QStringLiteral("O PDF para o processo eletrônico não coube no limite de %1 MB, "
                              "mesmo com as fotografias reduzidas a %2 dpi. O menor resultado, "
                              "com %3 MB, foi salvo em %4. Retire ou reduza fotografias, ou "
                              "divida o laudo em partes para o envio.")
            .arg(limit)
            .arg(pdf.photoDpi)
            .arg(size, where);
    QString text = QStringLiteral("PDF para o processo eletrônico salvo em %1 (%2 MB, %3 páginas).")
                       .arg(where, size)
                       .arg(pdf.pages);
    if (pdf.reduced)
        text += QStringLiteral(" As fotografias foram reduzidas a %1 dpi para caber no limite de "
                               "%2 MB.")
                    .arg(pdf.photoDpi)
                    .arg(limit);
    return text;
}

} // namespace

double courtPdfLimitMegabytes() {
    bool ok = false;
    const double value =
        userSettings().value(limitKey, defaultCourtPdfLimitMegabytes).toDouble(&ok);
    return ok && value > 0 ? value : defaultCourtPdfLimitMegabytes;
}

void setCourtPdfLimitMegabytes(double megabytes) {
    userSettings().setValue(limitKey, megabytes);
}

QString megabytesText(double megabytes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(megabytes, 'f', 1);
}

CourtPdf saveCourtPdf(const QString& officeProgram, const QString& docx, const QString& pdfPath,
                      qint64 maxBytes) {
    if (officeProgram.isEmpty())
        return failed(Outcome::Code::NeedsOffice,
                      QStringLiteral("Para gerar o PDF para o processo eletrônico é preciso ter o "
                                     "LibreOffice instalado."));
    WorkFolder work;
    if (!work.isValid())
        return failed(Outcome::Code::Failed,
                      QStringLiteral("Não foi possível criar uma pasta de trabalho para o PDF."));

    std::optional<Attempt> best;
    for (const office::PdfExport& options : attempts) {
        auto made = office::convertToPdfA(officeProgram, docx, options, work.path());
        if (!made)
            return failed(Outcome::Code::Failed,
                          QStringLiteral("Não foi possível gerar o PDF para o processo eletrônico: "
                                         "%1")
                              .arg(made.error().message));
        const qint64 bytes = QFileInfo(*made).size();
        if (!best || bytes < best->bytes)
            best = Attempt{*made, bytes, options};
        if (bytes <= maxBytes)
            break;
    }

    CourtPdf result;
    result.bytes = best->bytes;
    result.pages = office::pdfPageCount(best->path);
    result.photoDpi = best->options.maxDpi;
    result.reduced = best->options.maxDpi != attempts[0].maxDpi ||
                     best->options.jpegQuality != attempts[0].jpegQuality;
    result.fits = best->bytes <= maxBytes;
    QFile file(best->path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(Outcome::Code::Failed,
                      QStringLiteral("Não foi possível ler o PDF gerado para o processo "
                                     "eletrônico."));
    result.saved = saveFileAtomically(pdfPath, file.readAll());
    result.message = result.saved ? summary(result, pdfPath, maxBytes) : result.saved.message();
    return result;
}

} // namespace document
