#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace testing_support {

// A .docx read back the way a reader sees it, for tests that compare
// paragraphs rather than XML.
struct DocxRun {
    QString text;
    bool bold = false;
    bool underline = false;
    double size = 0; // points, after styles and document defaults
    QString font;    // as above
};

struct DocxPicture {
    QString part; // "word/media/image1.jpg"
    QString contentType;
    QByteArray data;
    qint64 widthEmu = 0;
    qint64 heightEmu = 0;
};

struct DocxParagraph {
    QString text;                               // tabs as "\t", line breaks as "\n"
    QString alignment = QStringLiteral("left"); // left, center, right, both
    QString style;                              // the paragraph style's name
    std::vector<DocxRun> runs;                  // runs with text (field results included)
    std::vector<DocxPicture> pictures;
    bool pageBreak = false; // holds a page break or starts on a new page
    bool inTable = false;
    int numId = 0; // list membership
};

struct DocxDocument {
    bool ok = false;
    QString error;
    std::vector<DocxParagraph> paragraphs;
    std::map<QString, QByteArray> parts;

    QStringList texts() const;
    // Everything a word processor could trip on: relationships to nothing,
    // parts without a content type, unknown styles or lists, repeated
    // drawing or bookmark ids, XML that does not parse. Empty when sound.
    QStringList problems() const;
    // Index of the first paragraph whose text contains `needle`; -1 if none.
    int find(const QString& needle, int from = 0) const;
};

DocxDocument readDocx(const QString& path);

} // namespace testing_support
