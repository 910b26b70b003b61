#pragma once

#include "document/document_writer.h"
#include "document/photo_source.h"

#include <QString>
#include <QStringList>

namespace report {

// The steps every chapter is written with, over the document's cursor:
// "new paragraph", "blank line", "heading", the alignments, the photo row.
class ReportText {
public:
    // `photos`: where photo rows find their pictures (null: the paths alone).
    explicit ReportText(document::DocumentWriter& writer, document::PhotoSource* photos = nullptr)
        : w_(writer)
        , photos_(photos) {}

    document::DocumentWriter& writer() { return w_; }

    void text(const QString& t) { w_.typeText(t); }
    void paragraph(int count = 1);
    void blankLine() { paragraph(2); }
    // Bold on, the text, bold off.
    void heading(const QString& t);
    // Blank line, then the heading: how chapters 2 to 18 begin.
    void chapter(const QString& t);
    void align(document::Alignment a) { w_.setAlignment(a); }
    void pageBreak() { w_.pageBreak(); }

    // Blank line and the text, only when there is text.
    void textAfterBlank(const QString& t);
    // The same, the text justified.
    void justifiedAfterBlank(const QString& t);
    // The lines one after the other, each ending its paragraph but the last
    // (a table of "Função: …", "Risco: …" lines).
    void lines(const QStringList& lines);
    // Blank line, label, blank line, text: only when there is text.
    void labelled(const QString& label, const QString& t);

    // When the row has a picture (stored with the case, or a file at `path`):
    // blank line, centred, the picture, new paragraph, the title. The
    // alignment stays centred. A picture that cannot be found is noted by
    // the photo source.
    void photoRow(const QString& path, const QString& title);

private:
    document::DocumentWriter& w_;
    document::PhotoSource* photos_;
};

} // namespace report
