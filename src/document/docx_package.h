#pragma once

#include "document/zip_package.h"

#include <pugixml.hpp>

#include <string_view>

#include <QByteArray>
#include <QString>

#include <map>
#include <set>

namespace document {

// Relationship types and content types of the parts this program writes.
namespace ooxml {
inline constexpr const char* wordNs =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* relNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* imageRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* numberingRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr const char* numberingType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
} // namespace ooxml

// A word-processing package: the main document, its styles, numbering and
// relationships as XML trees in memory, every other part as bytes or, for
// the pictures, as a file streamed when the package is written.
// Starts as a blank A4 document whose default paragraph format is the reset
// state of the writer (no spacing, single lines).
class DocxPackage {
public:
    DocxPackage();
    DocxPackage(const DocxPackage&) = delete;
    DocxPackage& operator=(const DocxPackage&) = delete;

    pugi::xml_node documentRoot() { return document_.document_element(); }
    pugi::xml_node body() { return documentRoot().child("w:body"); }
    // The body's final section properties: content goes before them. They
    // close the body, so the last child is looked at first (a long report
    // adds thousands of paragraphs, each placed before them).
    pugi::xml_node sectionProperties() {
        const pugi::xml_node last = body().last_child();
        return std::string_view(last.name()) == "w:sectPr" ? last : body().child("w:sectPr");
    }
    pugi::xml_node stylesRoot() { return styles_.document_element(); }
    // The numbering part, created on first use.
    pugi::xml_node numberingRoot();

    // Width of the text column (page width less the side margins).
    qint64 textWidthEmu() const { return reportTextWidthEmu(); }
    static qint64 reportTextWidthEmu();

    // Adds a relationship from the main document; returns its id.
    QString addRelationship(const QString& type, const QString& target, bool external = false);
    // Adds a part under "word/<folder>/" with a name not used yet, made from
    // `stem` and `extension`; returns the part name ("word/media/image3.png").
    QString addPart(const QString& folder, const QString& stem, const QString& extension,
                    const QByteArray& bytes, const QString& contentType);
    // The same for a part whose content is the file at `file`, read only
    // when the package is written (the file must stay until then).
    QString addFilePart(const QString& folder, const QString& stem, const QString& extension,
                        const QString& file, const QString& contentType);
    bool hasPart(const QString& name) const;
    // Stores a part under exactly `name` (a relationships part of a copied part).
    void setPart(const QString& name, const QByteArray& bytes);
    // A drawing object id not used yet in the document.
    unsigned nextDrawingId() { return ++lastDrawingId_; }
    void reserveDrawingIds(unsigned upTo) { lastDrawingId_ = std::max(lastDrawingId_, upTo); }
    // Makes the namespace prefixes declared on `sourceRoot` known to the
    // main document (for content copied from another document).
    void adoptNamespaces(const pugi::xml_node& sourceRoot);

    // Every part held in memory, serialised, ready to be zipped.
    PackageParts parts() const;
    // The parts whose content stays in files.
    const PackageFiles& fileParts() const { return fileParts_; }

private:
    QString newPartName(const QString& folder, const QString& stem, const QString& extension,
                        const QString& contentType);

    pugi::xml_document document_;
    pugi::xml_document styles_;
    pugi::xml_document numbering_;
    pugi::xml_document relationships_;
    pugi::xml_document settings_;
    PackageParts binaryParts_;
    PackageFiles fileParts_;
    std::map<QString, QString> defaultTypes_;  // extension -> content type
    std::map<QString, QString> overrideTypes_; // "/word/x.xml" -> content type
    std::set<QString> usedNames_;
    unsigned lastRelationship_ = 0;
    unsigned lastDrawingId_ = 0;
};

} // namespace document
