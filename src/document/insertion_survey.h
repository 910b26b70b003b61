#pragma once

#include "document/document_writer.h"

#include <QFileInfo>
#include <QStringList>

namespace document {

// A writer that writes nothing: it keeps the format a writer reports back
// and notes the documents it is asked to insert. Running writing code over
// it first tells which documents that code will insert, so that those that
// need LibreOffice can be converted together before the real run.
class InsertionSurvey : public DocumentWriter {
public:
    const QStringList& documents() const { return documents_; }

    void setFont(const QString& name, double size) override {
        setFontName(name);
        setFontSize(size);
    }
    void setFontName(const QString& name) override { fontName_ = name; }
    void setFontSize(double size) override {
        if (size > 0)
            fontSize_ = size;
    }
    QString fontName() const override { return fontName_; }
    double fontSize() const override { return fontSize_; }
    void setBold(bool on) override { bold_ = on; }
    bool bold() const override { return bold_; }
    void setUnderline(bool on) override { underline_ = on; }
    bool underline() const override { return underline_; }
    void setAlignment(Alignment alignment) override { alignment_ = alignment; }
    Alignment alignment() const override { return alignment_; }
    void resetParagraphFormat() override { alignment_ = Alignment::Left; }
    void typeText(const QString&) override {}
    void typeParagraph() override {}
    void pageBreak() override {}
    bool addPicture(const QString& path) override { return QFileInfo(path).isFile(); }
    Outcome insertDocument(const QString& path) override {
        documents_ << path;
        return Outcome::success();
    }
    void addPageCount() override {}
    Outcome saveAs(const QString&) override { return Outcome::success(); }

private:
    QStringList documents_;
    QString fontName_ = QStringLiteral("Times New Roman");
    double fontSize_ = 12;
    bool bold_ = false;
    bool underline_ = false;
    Alignment alignment_ = Alignment::Left;
};

} // namespace document
