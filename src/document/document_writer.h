#pragma once

#include <QString>

namespace document {

// Paragraph alignment; it holds for the following paragraphs until changed.
enum class Alignment { Left, Center, Right, Justify };

// How a writer operation ended. `message` is Portuguese and may be shown.
class Outcome {
public:
    enum class Code {
        Ok,
        Missing,       // the file does not exist
        Unreadable,    // the file exists but cannot be read or understood
        OpenElsewhere, // the target is open in another program or cannot be replaced
        NeedsOffice,   // the operation needs LibreOffice, which is not installed
        Failed,        // any other failure
    };

    static Outcome success() { return {}; }
    static Outcome failure(Code code, QString message) {
        Outcome o;
        o.code_ = code;
        o.message_ = std::move(message);
        return o;
    }
    bool ok() const { return code_ == Code::Ok; }
    explicit operator bool() const { return ok(); }
    Code code() const { return code_; }
    const QString& message() const { return message_; }

private:
    Code code_ = Code::Ok;
    QString message_;
};

// What the report, the letters and the lists need of a word processor: a
// cursor that always stands at the end of the document and appends.
//
// Character format (font, size, bold, underline) applies to the text typed
// after it is set. Paragraph format (alignment) applies to the paragraph the
// cursor is in and to the following ones until changed.
class DocumentWriter {
public:
    virtual ~DocumentWriter() = default;

    // Font name and size in points for the text that follows.
    virtual void setFont(const QString& name, double size) = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double size) = 0;
    virtual QString fontName() const = 0;
    virtual double fontSize() const = 0;

    virtual void setBold(bool on) = 0;
    virtual bool bold() const = 0;
    virtual void setUnderline(bool on) = 0;
    virtual bool underline() const = 0;

    virtual void setAlignment(Alignment alignment) = 0;
    virtual Alignment alignment() const = 0;
    // No space before or after, single spacing, widow control on, body-text
    // level, indents 0, keep and break flags off, left aligned.
    virtual void resetParagraphFormat() = 0;

    // Appends text in the current format. A line feed ("\n", "\r\n" or "\r")
    // ends the paragraph and starts a new one with the same format; a tab is
    // kept; other characters a document cannot hold are dropped.
    virtual void typeText(const QString& text) = 0;
    // Ends the paragraph; two in a row leave a blank line.
    virtual void typeParagraph() = 0;
    // Starts a new page; the cursor stands in a new paragraph on it.
    virtual void pageBreak() = 0;

    // Embeds the picture inline at its natural size, never wider than the
    // text column. A missing or unreadable file inserts nothing (false).
    virtual bool addPicture(const QString& path) = 0;

    // Inserts another document's whole content, formatted, at the cursor, as
    // whole paragraphs (a paragraph already begun is ended first); the cursor
    // then stands in an empty paragraph after it. .docx files are merged,
    // .doc, .rtf and .odt go through LibreOffice (NeedsOffice without it).
    // Missing: no such file; Unreadable: it exists but cannot be read.
    virtual Outcome insertDocument(const QString& path) = 0;

    // A field holding the number of pages of the finished document.
    virtual void addPageCount() = 0;

    // Writes the document under `path` (the old file is replaced only by a
    // complete new one). OpenElsewhere when another program holds the file.
    virtual Outcome saveAs(const QString& path) = 0;
};

} // namespace document
