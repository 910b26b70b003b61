/*
 * Builds a document in order: text, runs split at tabs, paragraph and page breaks, pictures, a
 * page-count field and whole inserted documents. All of it goes into a current paragraph that is
 * kept before the body's final section properties. Each run is stamped with the current font,
 * size, bold and underline, and the current alignment is applied whenever a paragraph starts or
 * the alignment changes. A picture is prepared once per file state and stored once per content.
 * Inserted files that are not word-processing packages are converted with the office program,
 * either on demand or ahead in a batch by prepareInsertions. saveAs fills in the page-count
 * fields, then writes .docx directly or converts to .doc.
 */
#include "document/docx_writer.h"

#include "document/docx_merge.h"
#include "document/picture_embedding.h"
#include "document/save_file.h"
#include "document/work_folder.h"
#include "document/xml_text.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <sys/stat.h>

namespace document {

namespace {

QByteArray utf8(const QString& s) {
    return s.toUtf8();
}

// Justify maps to the format's "both". Left, and any value not listed, gives "left".
const char* jcValue(Alignment a) {
    switch (a) {
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Justify:
        return "both";
    case Alignment::Left:
        break;
    }
    return "left";
}

// Documents this writer reads as they are; anything else goes through
// LibreOffice first.
bool isZipPackage(const QString& path) {
    QFile f(path);
    // False when the file cannot be opened or is shorter than the four signature bytes.
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4);
}

// What is worth converting ahead: an existing, readable file that is not a
// word-processing package (those are merged as they are).
bool needsConversion(const QString& path) {
    // Empty, missing or unreadable paths return false, so insertDocument is left to report them. A
    // zip that cannot be read also returns false. A zip without word/document.xml returns true.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    if (!isZipPackage(path))
        return true;
    auto read = readPackage(path);
    return read && !read->count(QStringLiteral("word/document.xml"));
}

// %1 is the relationship id, %2 the drawing id (used for both docPr and cNvPr), and %3/%4 the size
// in EMU (for both the extent and the transform). The wp, a, pic and r prefixes come from the
// document template's root.
QString inlinePictureXml(const QString& relationshipId, unsigned id, qint64 cx, qint64 cy) {
    return QStringLiteral(
               R"(<w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="%3" cy="%4"/><wp:docPr id="%2" name="Imagem %2"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic><pic:nvPicPr><pic:cNvPr id="%2" name="Imagem %2"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="%1"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="%3" cy="%4"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>)")
        .arg(relationshipId)
        .arg(id)
        .arg(cx)
        .arg(cy);
}

Outcome missing(const QString& path) {
    return Outcome::failure(
        Outcome::Code::Missing,
        QStringLiteral("O arquivo %1 não foi encontrado.").arg(QDir::toNativeSeparators(path)));
}

Outcome unreadable(const QString& path, const QString& why = {}) {
    QString text =
        QStringLiteral("O arquivo %1 não pôde ser lido.").arg(QDir::toNativeSeparators(path));
    if (!why.isEmpty())
        text += "\n" + why;
    return Outcome::failure(Outcome::Code::Unreadable, text);
}

} // namespace

DocxWriter::DocxWriter(QString officeProgram, PictureEmbedding pictures)
    : office_(std::move(officeProgram))
    , pictureEmbedding_(pictures)
    , package_(std::make_unique<DocxPackage>()) {
    // Starts a paragraph at once, so paragraph_ is valid before any text is typed.
    startParagraph();
}

DocxWriter::~DocxWriter() = default;

void DocxWriter::setFont(const QString& name, double size) {
    setFontName(name);
    setFontSize(size);
}

void DocxWriter::setFontSize(double size) {
    // Sizes of zero or less are ignored. lround rounds halves away from zero: 11.25 pt → 22.5 → 23
    // half points.
    if (size > 0)
        halfPoints_ = int(std::lround(size * 2));
}

void DocxWriter::startParagraph() {
    // Inserting before the section properties keeps them last in the body. The current alignment
    // carries over into the new paragraph.
    paragraph_ = package_->body().insert_child_before("w:p", package_->sectionProperties());
    applyAlignment(paragraph_);
}

void DocxWriter::applyAlignment(pugi::xml_node paragraph) const {
    pugi::xml_node pPr = paragraph.child("w:pPr");
    // Left is the document default, so it is expressed by having no w:pPr at all. Any other value
    // finds or creates pPr, jc and val, and overwrites val.
    if (alignment_ == Alignment::Left) {
        if (pPr)
            paragraph.remove_child(pPr);
        return;
    }
    if (!pPr)
        pPr = paragraph.prepend_child("w:pPr");
    pugi::xml_node jc = pPr.child("w:jc");
    if (!jc)
        jc = pPr.append_child("w:jc");
    pugi::xml_attribute val = jc.attribute("w:val");
    if (!val)
        val = jc.append_attribute("w:val");
    val = jcValue(alignment_);
}

void DocxWriter::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    applyAlignment(paragraph_);
}

// The document's default paragraph format is the reset state, so a reset
// only has to clear the alignment.
void DocxWriter::resetParagraphFormat() {
    setAlignment(Alignment::Left);
}

pugi::xml_node DocxWriter::appendRun() {
    // Every run carries full direct formatting: the font name in all four script slots, bold for
    // both normal and complex scripts, and the size in half points. Children are appended in the
    // order runOrder ranks them.
    pugi::xml_node run = paragraph_.append_child("w:r");
    pugi::xml_node rPr = run.append_child("w:rPr");
    pugi::xml_node fonts = rPr.append_child("w:rFonts");
    const QByteArray font = utf8(fontName_);
    for (const char* a : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
        fonts.append_attribute(a) = font.constData();
    if (bold_) {
        rPr.append_child("w:b");
        rPr.append_child("w:bCs");
    }
    rPr.append_child("w:sz").append_attribute("w:val") = halfPoints_;
    rPr.append_child("w:szCs").append_attribute("w:val") = halfPoints_;
    if (underline_)
        rPr.append_child("w:u").append_attribute("w:val") = "single";
    return run;
}

void DocxWriter::appendTextRun(const QString& text) {
    // Empty text adds no run.
    if (text.isEmpty())
        return;
    pugi::xml_node run = appendRun();
    const QStringList pieces = text.split('\t');
    // Each tab becomes a w:tab between the text pieces, and an empty piece adds no w:t. Example:
    // "a\t\tb" → t(a), tab, tab, t(b). xml:space="preserve" keeps leading and trailing spaces.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            run.append_child("w:tab");
        if (pieces[i].isEmpty())
            continue;
        pugi::xml_node t = run.append_child("w:t");
        t.append_attribute("xml:space") = "preserve";
        t.text() = utf8(pieces[i]).constData();
    }
}

void DocxWriter::typeText(const QString& text) {
    QString clean = xmlSafeText(text);
    // CRLF is replaced before lone CR, so "a\r\nb" gives one paragraph break, not two.
    clean.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clean.replace('\r', '\n');
    const QStringList lines = clean.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line after the first starts a new paragraph. "x\n" leaves an empty current
        // paragraph after "x".
        if (i > 0)
            typeParagraph();
        appendTextRun(lines[i]);
    }
}

void DocxWriter::typeParagraph() {
    startParagraph();
}

void DocxWriter::pageBreak() {
    // The break sits in a run of the current paragraph. pageBreaks_ feeds the page count used when
    // no layout is available.
    appendRun().append_child("w:br").append_attribute("w:type") = "page";
    ++pageBreaks_;
    startParagraph();
}

namespace {

// What tells one state of a file from another without reading it: a file
// changed on disk (even to the same size, even with its modification time
// put back) gets a new change time. Empty when the file cannot be read.
QString fileStamp(const QString& path) {
    // The key combines device, inode, size, and the modification and change times in nanoseconds
    // (POSIX stat). An empty result makes embedPicture give up on the file.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

// A digest of the file, read in pieces.
QByteArray fileDigest(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // SHA-256 read from the device in pieces. Empty when the file cannot be opened or read.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

std::optional<DocxWriter::EmbeddedPicture> DocxWriter::embedPicture(const QString& path) {
    // The same file, unchanged, is prepared once.
    const QString stamp = fileStamp(path);
    if (stamp.isEmpty())
        return std::nullopt;
    // The absolute path is added so the same file reached by two relative paths gives one key. A
    // cache hit returns the earlier relationship and size without preparing the file again.
    // Failures are not cached, so a later call tries again.
    const QString key = stamp + "|" + QFileInfo(path).absoluteFilePath();
    if (auto it = picturesByFile_.constFind(key); it != picturesByFile_.constEnd())
        return *it;
    // The folder for prepared pictures is created on the first cache miss.
    if (!pictureFolder_)
        pictureFolder_ = std::make_unique<WorkFolder>();
    const std::optional<PreparedPicture> prepared =
        preparePicture(path, package_->textWidthEmu(), pictureFolder_->path(), pictureEmbedding_);
    if (!prepared)
        return std::nullopt;
    // The same picture from another file is stored once too.
    QByteArray digest = fileDigest(prepared->file);
    // The extension joins the digest, so identical bytes under another extension are stored as a
    // separate part. Without a digest, the picture always gets a new part and is not indexed.
    if (!digest.isEmpty())
        digest += prepared->extension.toUtf8();
    QString rel = digest.isEmpty() ? QString() : picturesByContent_.value(digest);
    if (rel.isEmpty()) {
        const QString part = package_->addFilePart("media", "image", prepared->extension,
                                                   prepared->file, prepared->contentType);
        // mid(5) strips "word/": "word/media/image2.png" becomes "media/image2.png".
        rel = package_->addRelationship(ooxml::imageRel, part.mid(5)); // relative to word/
        if (!digest.isEmpty())
            picturesByContent_.insert(digest, rel);
    } else {
        // The content is already stored, so the freshly prepared copy is dropped.
        QFile::remove(prepared->file);
    }
    const EmbeddedPicture embedded{rel, prepared->widthEmu, prepared->heightEmu};
    picturesByFile_.insert(key, embedded);
    return embedded;
}

bool DocxWriter::addPicture(const QString& path) {
    const std::optional<EmbeddedPicture> picture = embedPicture(path);
    if (!picture)
        return false;
    // Each placement gets a fresh drawing id, even when it shares a relationship with an earlier
    // placement.
    const QByteArray xml = utf8(inlinePictureXml(picture->relationship, package_->nextDrawingId(),
                                                 picture->widthEmu, picture->heightEmu));
    pugi::xml_node run = appendRun();
    return run.append_buffer(xml.constData(), size_t(xml.size())).status == pugi::status_ok;
}

bool DocxWriter::paragraphIsEmpty() const {
    // A paragraph holding only w:pPr, such as alignment, counts as empty.
    return !paragraph_.child("w:r");
}

Outcome DocxWriter::insertDocument(const QString& path) {
    const QFileInfo info(path);
    // The order of checks gives Missing for absent paths and Unreadable for paths that exist but
    // are not regular files or cannot be opened.
    if (path.isEmpty() || !info.exists())
        return missing(path);
    QFile probe(path);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
        return unreadable(path);
    probe.close();

    WorkFolder work;
    std::optional<PackageParts> parts;
    // Only a zip containing word/document.xml is merged as it is. A zip that cannot be read is
    // reported as unreadable. Any other file goes through conversion.
    if (isZipPackage(path)) {
        auto read = readPackage(path);
        if (!read)
            return unreadable(path);
        // An OpenDocument text is a zip too, but not one this writer merges.
        if (read->count(QStringLiteral("word/document.xml")))
            parts = std::move(*read);
    }
    if (!parts) {
        if (office_.isEmpty())
            return Outcome::failure(
                Outcome::Code::NeedsOffice,
                QStringLiteral("Para inserir o arquivo %1 é preciso ter o LibreOffice "
                               "instalado, ou salvá-lo antes no formato .docx.")
                    .arg(QDir::toNativeSeparators(path)));
        // The conversion output goes into `work`, which lives until the end of the call, past
        // readPackage.
        auto converted = convertForInsertion(path, work.path());
        if (!converted)
            return unreadable(path, converted.error().message);
        auto read = readPackage(*converted);
        if (!read)
            return unreadable(path);
        parts = std::move(*read);
    }
    // The content goes in as whole paragraphs where the cursor stands.
    if (!paragraphIsEmpty())
        typeParagraph();
    const Outcome merged = mergeDocument(*package_, *parts, paragraph_);
    return merged ? merged : unreadable(path);
}

void DocxWriter::prepareInsertions(const QStringList& paths) {
    if (office_.isEmpty())
        return;
    QStringList pending;
    // Paths are compared in absolute form. Duplicates, paths already prepared, and files not
    // needing conversion are left out.
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (!pending.contains(absolute) && !prepared_.count(absolute) && needsConversion(absolute))
            pending << absolute;
    }
    if (pending.isEmpty())
        return;
    if (!preparedFolder_)
        preparedFolder_ = std::make_unique<WorkFolder>();
    // Size and modification time are taken before converting, so a file changed during or after
    // conversion fails the check in convertForInsertion.
    std::vector<QFileInfo> sources; // as they stood when they were converted
    for (const QString& path : pending)
        sources.emplace_back(path);
    auto converted =
        office::convertAll(office_, pending, office::Format::Docx, preparedFolder_->path());
    // converted[i] is paired with pending[i]. Failed conversions are recorded too, so while the
    // file is unchanged, insertion gets that error back without converting again.
    for (size_t i = 0; i < sources.size(); ++i)
        prepared_.insert_or_assign(
            sources[i].absoluteFilePath(),
            Prepared{sources[i].size(), sources[i].lastModified(), std::move(converted[i])});
}

// The document converted to .docx: the one converted ahead when the file is
// still as it was, else a conversion of its own.
store::Result<QString> DocxWriter::convertForInsertion(const QString& path,
                                                       const QString& workFolder) {
    const QFileInfo source(path);
    // Uses the earlier conversion, whether it succeeded or failed, only if size and modification
    // time still match. Otherwise converts into `workFolder`.
    auto it = prepared_.find(source.absoluteFilePath());
    if (it != prepared_.end() && it->second.size == source.size() &&
        it->second.modified == source.lastModified())
        return it->second.docx;
    return office::convert(office_, path, office::Format::Docx, workFolder);
}

void DocxWriter::appendField(const char* instruction, const QString& result) {
    // A field is built from five runs: begin, instruction, separate, result and end. Each run
    // carries the current formatting.
    appendRun().append_child("w:fldChar").append_attribute("w:fldCharType") = "begin";
    pugi::xml_node instr = appendRun().append_child("w:instrText");
    instr.append_attribute("xml:space") = "preserve";
    instr.text() = instruction;
    appendRun().append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
    pugi::xml_node t = appendRun().append_child("w:t");
    t.text() = utf8(result).constData();
    // The result text node is kept so setPageCountText can rewrite it once the page count is
    // known.
    pageCountResults_.push_back(t);
    appendRun().append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
}

void DocxWriter::addPageCount() {
    // Provisional value: with 2 page breaks it shows "3".
    appendField(" NUMPAGES \\* Arabic ", QString::number(pageBreaks_ + 1));
}

void DocxWriter::setPageCountText(int pages) {
    for (pugi::xml_node t : pageCountResults_)
        t.text() = pages;
}

store::Result<QByteArray> DocxWriter::docxBytes() const {
    return writePackage(package_->parts(), package_->fileParts());
}

FileContent DocxWriter::docxContent(PackageParts parts, PackageFiles files) const {
    // The parts and files are moved into the closure, so it owns everything it needs to write the
    // package later to `fd`.
    return [parts = std::move(parts), files = std::move(files)](int fd) {
        return writePackageTo(fd, parts, files);
    };
}

namespace {

// A tiny picture in `format`. The layout depends on the size each picture is
// shown at, which the document states, not on its pixels; standing in for
// the photographs spares LibreOffice decoding megabytes of them.
QByteArray placeholderPicture(const char* format) {
    // One white pixel encoded in `format`. Empty bytes if encoding fails.
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, format);
    return bytes;
}

} // namespace

// Lays the document out with LibreOffice (as PDF) and counts its pages; 0
// when that cannot be done.
int DocxWriter::layoutPageCount(const QString& workFolder) {
    // Works on copies, so the real package keeps its pictures. The small pictures are built once,
    // because they are static.
    PackageParts parts = package_->parts();
    PackageFiles files = package_->fileParts();
    static const QByteArray jpeg = placeholderPicture("JPEG"), png = placeholderPicture("PNG");
    for (auto& [name, data] : parts) {
        if (!name.startsWith(QStringLiteral("word/media/")))
            continue;
        const QString lower = name.toLower();
        // In-memory media are replaced only when both the name and the JPEG/PNG signature agree.
        if (lower.endsWith(".jpg") && data.startsWith("\xFF\xD8"))
            data = jpeg;
        else if (lower.endsWith(".png") && data.startsWith("\x89PNG"))
            data = png;
    }
    // The pictures this writer embedded are JPEG or PNG as their names say.
    for (auto it = files.begin(); it != files.end();) {
        const QString lower = it->first.toLower();
        if (lower.endsWith(".jpg") || lower.endsWith(".png")) {
            parts[it->first] = lower.endsWith(".jpg") ? jpeg : png;
            it = files.erase(it);
        } else {
            ++it;
        }
    }
    const QString draft = workFolder + "/paginas.docx";
    // Any failure to write, convert or count gives 0.
    if (!writeNewPrivateFile(draft, docxContent(std::move(parts), std::move(files))))
        return 0;
    auto pdf = office::convert(office_, draft, office::Format::Pdf, workFolder);
    return pdf ? office::pdfPageCount(*pdf) : 0;
}

Outcome DocxWriter::saveAs(const QString& path) {
    // A file open in another program is reported before anything is built or converted.
    if (openInAnotherProgram(path))
        return openElsewhereOutcome(path);
    const bool wordDoc = QFileInfo(path).suffix().compare("doc", Qt::CaseInsensitive) == 0;
    if (wordDoc && office_.isEmpty())
        return Outcome::failure(
            Outcome::Code::NeedsOffice,
            QStringLiteral("Para salvar no formato .doc é preciso ter o LibreOffice "
                           "instalado. Escolha um nome terminado em .docx."));
    WorkFolder work;
    // Runs only when a page-count field exists, and before parts() serialises the text. A layout
    // count of 0, or no office program, falls back to page breaks + 1.
    if (!pageCountResults_.empty()) {
        const int pages = office_.isEmpty() ? 0 : layoutPageCount(work.path());
        setPageCountText(pages > 0 ? pages : pageBreaks_ + 1);
    }
    // The package goes to the disk as it is assembled, the pictures streamed
    // from their files.
    const FileContent docx = docxContent(package_->parts(), package_->fileParts());
    // A .docx is written straight to `path`. A .doc is first written as a private draft and
    // converted.
    if (!wordDoc)
        return saveFileAtomically(path, docx);

    const QString draft = work.path() + "/documento.docx";
    if (const Outcome written = writeNewPrivateFile(draft, docx); !written)
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("Não foi possível salvar o arquivo %1.")
                                    .arg(QDir::toNativeSeparators(path)));
    auto converted = office::convert(office_, draft, office::Format::Doc, work.path());
    // A conversion that reports success but produces no regular file also fails. When there is no
    // error text, trimmed() removes the trailing space.
    if (!converted || !QFileInfo(*converted).isFile())
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("Não foi possível salvar o arquivo %1 no formato "
                                               ".doc. %2")
                                    .arg(QDir::toNativeSeparators(path),
                                         converted ? QString() : converted.error().message)
                                    .trimmed());
    return saveFileAtomically(path, copyOfFile(*converted));
}

} // namespace document
