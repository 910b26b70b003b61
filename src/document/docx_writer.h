#pragma once

#include "document/document_writer.h"
#include "document/docx_package.h"
#include "document/office.h"
#include "document/picture_embedding.h"
#include "document/save_file.h"
#include "document/work_folder.h"

#include <QDateTime>
#include <QHash>

#include <map>
#include <memory>
#include <vector>

namespace document {

// Writes an Office Open XML document (.docx) itself, the text in memory and
// the pictures in a private folder until it is saved; LibreOffice
// (when installed) is used only to read .doc/.rtf/.odt documents to insert,
// to write a .doc, and to lay out the finished document for its page count.
//
//   DocxWriter w;
//   w.setFont("Times New Roman", 12);
//   w.setAlignment(Alignment::Center);
//   w.setBold(true); w.typeText("LAUDO"); w.setBold(false); w.typeParagraph();
//   if (Outcome saved = w.saveAs(path); !saved) show(saved.message());
class DocxWriter : public DocumentWriter {
public:
    // `officeProgram`: the LibreOffice to use; empty runs without one.
    // `pictures`: the resolution and quality pictures are embedded at.
    explicit DocxWriter(QString officeProgram = office::program(), PictureEmbedding pictures = {});
    ~DocxWriter() override;

    void setFont(const QString& name, double size) override;
    void setFontName(const QString& name) override { fontName_ = name; }
    void setFontSize(double size) override;
    QString fontName() const override { return fontName_; }
    double fontSize() const override { return halfPoints_ / 2.0; }
    void setBold(bool on) override { bold_ = on; }
    bool bold() const override { return bold_; }
    void setUnderline(bool on) override { underline_ = on; }
    bool underline() const override { return underline_; }

    void setAlignment(Alignment alignment) override;
    Alignment alignment() const override { return alignment_; }
    void resetParagraphFormat() override;

    void typeText(const QString& text) override;
    void typeParagraph() override;
    void pageBreak() override;
    // Photographs go in upright and at no more than the embedding's
    // resolution at their shown size (see preparePicture); the user's file
    // is only read. The picture is taken as the file is now: a file changed
    // afterwards is embedded anew when added again.
    bool addPicture(const QString& path) override;
    Outcome insertDocument(const QString& path) override;
    void addPageCount() override;

    // Converts, in one LibreOffice run, every document of `paths` that has
    // to go through LibreOffice to be inserted (.doc, .rtf, .odt), so that
    // the insertDocument calls that follow find it ready (unless the file
    // changed in between). The others are left to insertDocument.
    void prepareInsertions(const QStringList& paths);

    // A name ending in ".doc" is written as a Word 97 document through
    // LibreOffice (NeedsOffice without it); any other as .docx. When the
    // document holds a page count, its number is that of LibreOffice's
    // layout of the finished document (without LibreOffice: an estimate
    // from the page breaks, which the word processor recomputes anyway).
    Outcome saveAs(const QString& path) override;

    // The document as .docx bytes, with the page count as it stands.
    store::Result<QByteArray> docxBytes() const;

private:
    struct EmbeddedPicture {
        QString relationship;
        qint64 widthEmu = 0;
        qint64 heightEmu = 0;
    };
    std::optional<EmbeddedPicture> embedPicture(const QString& path);
    FileContent docxContent(PackageParts parts, PackageFiles files) const;
    void startParagraph();
    void applyAlignment(pugi::xml_node paragraph) const;
    pugi::xml_node appendRun();
    void appendTextRun(const QString& text);
    void appendField(const char* instruction, const QString& result);
    bool paragraphIsEmpty() const;
    store::Result<QString> convertForInsertion(const QString& path, const QString& workFolder);
    int layoutPageCount(const QString& workFolder);
    void setPageCountText(int pages);

    QString office_;
    PictureEmbedding pictureEmbedding_;
    // Holds the prepared pictures until the document is saved; made with
    // the first picture.
    std::unique_ptr<WorkFolder> pictureFolder_;
    std::unique_ptr<DocxPackage> package_;
    pugi::xml_node paragraph_; // where the cursor stands
    QString fontName_ = QStringLiteral("Times New Roman");
    int halfPoints_ = 24;
    bool bold_ = false;
    bool underline_ = false;
    Alignment alignment_ = Alignment::Left;
    int pageBreaks_ = 0;
    std::vector<pugi::xml_node> pageCountResults_;
    // The state of a picture file (see fileStamp) and its path -> how it is
    // embedded; the digest of a prepared picture -> its relationship id.
    QHash<QString, EmbeddedPicture> picturesByFile_;
    QHash<QByteArray, QString> picturesByContent_;
    // Documents converted ahead by prepareInsertions, by path, with the
    // state of the file they were converted from.
    struct Prepared {
        qint64 size = 0;
        QDateTime modified;
        store::Result<QString> docx;
    };
    std::map<QString, Prepared> prepared_;
    std::unique_ptr<WorkFolder> preparedFolder_;
};

} // namespace document
