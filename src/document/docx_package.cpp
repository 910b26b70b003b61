/*
 * Builds a word-processing package in memory from fixed XML templates and serialises it back into
 * named parts. The constructor loads the templates for the main document, styles, settings and
 * relationships, and registers the relationships and content types for styles and settings. Later
 * additions go through addRelationship, which numbers ids from one counter, and newPartName, which
 * picks an unused name and decides whether the extension's default content type covers the part or
 * an override entry is needed. usedNames_ is compared in lower case, so two names that differ only
 * in case never coexist. parts() rebuilds the content-types and package-relationship parts on
 * every call, so it reflects every addition made before it.
 */
#include "document/docx_package.h"

#include <QStringList>

#include <sstream>

namespace document {

namespace {

// The body holds only the final section properties: a 11906 by 16838 twip page with side margins
// of 1701. textWidthTwips repeats these numbers, so changing the page here without changing it
// there leaves textWidthEmu out of step with the page.
const char* const documentXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1418" w:right="1701" w:bottom="1418" w:left="1701" w:header="709" w:footer="709" w:gutter="0"/><w:cols w:space="708"/></w:sectPr></w:body></w:document>)";

// Page width 11906 less margins 1701 + 1701, in twentieths of a point.
constexpr qint64 textWidthTwips = 11906 - 2 * 1701;

// The document defaults are Times New Roman at 24 half points (12 pt), no space before or after,
// and single lines. The default paragraph, character, table and numbering styles follow.
const char* const stylesXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:eastAsia="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="24"/><w:szCs w:val="24"/><w:lang w:val="pt-BR" w:eastAsia="pt-BR" w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:widowControl/><w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style><w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont"><w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/><w:unhideWhenUsed/></w:style><w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style><w:style w:type="numbering" w:default="1" w:styleId="NoList"><w:name w:val="No List"/><w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style></w:styles>)";

const char* const settingsXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:defaultTabStop w:val="708"/><w:hyphenationZone w:val="425"/><w:characterSpacingControl w:val="doNotCompress"/><w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat></w:settings>)";

// Starts with no relationships. The constructor then adds styles as rId1 and settings as rId2.
const char* const relationshipsXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)";

// The single package relationship points at word/document.xml, which is the name parts() stores
// the main document under.
const char* const packageRelationshipsXml =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";

// An empty numbering root, loaded only by numberingRoot on first use.
const char* const numberingXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

const QString wordTypes =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// format_raw adds no indentation or line breaks between elements, so runs keep exactly the text
// they carry.
QByteArray serialise(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

} // namespace

// The relationships document must be loaded before the addRelationship calls, because they append
// to its root. usedNames_ reserves word/numbering.xml even before that part exists, so newPartName
// never hands out that name.
DocxPackage::DocxPackage() {
    document_.load_string(documentXml);
    styles_.load_string(stylesXml);
    settings_.load_string(settingsXml);
    relationships_.load_string(relationshipsXml);
    addRelationship("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles",
                    "styles.xml");
    addRelationship("http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings",
                    "settings.xml");
    defaultTypes_["rels"] = "application/vnd.openxmlformats-package.relationships+xml";
    defaultTypes_["xml"] = "application/xml";
    overrideTypes_["/word/document.xml"] = wordTypes + "document.main+xml";
    overrideTypes_["/word/styles.xml"] = wordTypes + "styles+xml";
    overrideTypes_["/word/settings.xml"] = wordTypes + "settings+xml";
    usedNames_ = {"word/document.xml", "word/styles.xml", "word/settings.xml", "word/numbering.xml",
                  "word/_rels/document.xml.rels"};
}

// The first call loads the template and registers its relationship and content override; later
// calls only return the root. A package that never asks for numbering gets no numbering part,
// because parts() checks the same root.
pugi::xml_node DocxPackage::numberingRoot() {
    if (!numbering_.document_element()) {
        numbering_.load_string(numberingXml);
        addRelationship(ooxml::numberingRel, "numbering.xml");
        overrideTypes_["/word/numbering.xml"] = ooxml::numberingType;
    }
    return numbering_.document_element();
}

// One twip is 635 EMU (914400 EMU per inch / 1440 twips). With these margins: (11906 − 3402) =
// 8504 twips × 635 = 5,400,040 EMU.
qint64 DocxPackage::reportTextWidthEmu() {
    return textWidthTwips * 635;
}

QString DocxPackage::addRelationship(const QString& type, const QString& target, bool external) {
    // The counter is pre-incremented, so the first id is rId1, and ids are never reused. `target`
    // is relative to the word/ folder.
    const QString id = QStringLiteral("rId%1").arg(++lastRelationship_);
    pugi::xml_node rel = relationships_.document_element().append_child("Relationship");
    rel.append_attribute("Id") = id.toUtf8().constData();
    rel.append_attribute("Type") = type.toUtf8().constData();
    rel.append_attribute("Target") = target.toUtf8().constData();
    if (external)
        rel.append_attribute("TargetMode") = "External";
    return id;
}

QString DocxPackage::newPartName(const QString& folder, const QString& stem,
                                 const QString& extension, const QString& contentType) {
    QString name;
    // Tries the numbers 1, 2, … until a name is free. Example: folder "media", stem "image",
    // extension "png" with word/media/image1.png already taken gives word/media/image2.png. The
    // check is made in lower case, so Image1.PNG would block it too.
    for (int n = 1;; ++n) {
        name = QStringLiteral("word/%1/%2%3.%4").arg(folder, stem).arg(n).arg(extension);
        if (!usedNames_.count(name.toLower()))
            break;
    }
    usedNames_.insert(name.toLower());
    const QString ext = extension.toLower();
    // The first content type seen for an extension becomes its Default entry. A later part with
    // the same extension but a different type gets its own Override under "/word/…", leaving the
    // default untouched.
    if (auto it = defaultTypes_.find(ext); it == defaultTypes_.end())
        defaultTypes_[ext] = contentType;
    else if (it->second != contentType)
        overrideTypes_["/" + name] = contentType;
    return name;
}

QString DocxPackage::addPart(const QString& folder, const QString& stem, const QString& extension,
                             const QByteArray& bytes, const QString& contentType) {
    // Byte parts and file parts share one name space through newPartName, so neither can take the
    // other's name.
    const QString name = newPartName(folder, stem, extension, contentType);
    binaryParts_[name] = bytes;
    return name;
}

QString DocxPackage::addFilePart(const QString& folder, const QString& stem,
                                 const QString& extension, const QString& file,
                                 const QString& contentType) {
    const QString name = newPartName(folder, stem, extension, contentType);
    fileParts_[name] = file;
    return name;
}

// The name is taken exactly and reserved, but no content type is recorded. The part relies on an
// existing Default for its extension, such as "rels".
void DocxPackage::setPart(const QString& name, const QByteArray& bytes) {
    usedNames_.insert(name.toLower());
    binaryParts_[name] = bytes;
}

// Case-insensitive, and true for reserved names too, including word/numbering.xml before it exists
// and parts whose content is in files.
bool DocxPackage::hasPart(const QString& name) const {
    return usedNames_.count(name.toLower());
}

void DocxPackage::adoptNamespaces(const pugi::xml_node& sourceRoot) {
    pugi::xml_node root = documentRoot();
    // Copies each xmlns: declaration the host root lacks. A prefix the host already declares keeps
    // the host's URI.
    for (const pugi::xml_attribute& a : sourceRoot.attributes()) {
        const std::string name = a.name();
        if (name.rfind("xmlns:", 0) == 0 && !root.attribute(a.name()))
            root.append_attribute(a.name()) = a.value();
    }
    // Prefixes the source lets older readers ignore stay ignorable here.
    const pugi::xml_attribute ignorable = sourceRoot.attribute("mc:Ignorable");
    // xmlns:mc may have just been copied by the loop above. Without it, the mc:Ignorable attribute
    // would name an undeclared prefix.
    if (!ignorable || !root.attribute("xmlns:mc"))
        return;
    QStringList prefixes =
        QString::fromUtf8(root.attribute("mc:Ignorable").value()).split(' ', Qt::SkipEmptyParts);
    // A source prefix is added only when the host now declares it and does not list it yet.
    // Example: host "w14", source "w14 w15" with xmlns:w15 copied gives "w14 w15".
    for (const QString& p : QString::fromUtf8(ignorable.value()).split(' ', Qt::SkipEmptyParts))
        if (!prefixes.contains(p) && root.attribute(("xmlns:" + p).toUtf8().constData()))
            prefixes << p;
    pugi::xml_attribute mine = root.attribute("mc:Ignorable");
    if (!mine)
        mine = root.append_attribute("mc:Ignorable");
    mine = prefixes.join(' ').toUtf8().constData();
}

PackageParts DocxPackage::parts() const {
    // Starts from the byte parts. The generated parts are assigned afterwards, so they replace any
    // byte part of the same name. Parts kept in files are not included; fileParts() lists them.
    PackageParts parts = binaryParts_;
    pugi::xml_document types;
    pugi::xml_node root = types.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    // std::map iteration writes the Default and Override entries sorted by key.
    for (const auto& [ext, type] : defaultTypes_) {
        pugi::xml_node d = root.append_child("Default");
        d.append_attribute("Extension") = ext.toUtf8().constData();
        d.append_attribute("ContentType") = type.toUtf8().constData();
    }
    for (const auto& [part, type] : overrideTypes_) {
        pugi::xml_node o = root.append_child("Override");
        o.append_attribute("PartName") = part.toUtf8().constData();
        o.append_attribute("ContentType") = type.toUtf8().constData();
    }
    pugi::xml_document packageRels;
    packageRels.load_string(packageRelationshipsXml);
    parts["[Content_Types].xml"] = serialise(types);
    parts["_rels/.rels"] = serialise(packageRels);
    parts["word/document.xml"] = serialise(document_);
    parts["word/styles.xml"] = serialise(styles_);
    parts["word/settings.xml"] = serialise(settings_);
    parts["word/_rels/document.xml.rels"] = serialise(relationships_);
    // Present only once numberingRoot has been called.
    if (numbering_.document_element())
        parts["word/numbering.xml"] = serialise(numbering_);
    return parts;
}

} // namespace document
