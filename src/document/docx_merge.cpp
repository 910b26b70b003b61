#include "document/docx_merge.h"

#include "document/docx_properties.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace document {

namespace {

const char* const officeDocumentRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* const stylesRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

struct Relationship {
    QString type;
    QString target;
    bool external = false;
};

QString str(const char* s) {
    return QString::fromUtf8(s);
}
QByteArray bytes(const QString& s) {
    return s.toUtf8();
}

// "word/document.xml" -> "word/_rels/document.xml.rels"
QString relsNameOf(const QString& part) {
    const int slash = int(part.lastIndexOf('/'));
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

QString folderOf(const QString& part) {
    const int slash = int(part.lastIndexOf('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A target relative to the folder of its source part, as a part name.
QString resolve(const QString& folder, const QString& target) {
    if (target.startsWith('/'))
        return QDir::cleanPath(target).mid(1);
    return QDir::cleanPath("/" + folder + "/" + target).mid(1);
}

QString relativeTo(const QString& folder, const QString& part) {
    return QDir("/" + folder).relativeFilePath("/" + part);
}

std::map<QString, Relationship> readRelationships(const PackageParts& parts, const QString& part) {
    std::map<QString, Relationship> rels;
    auto it = parts.find(relsNameOf(part));
    if (it == parts.end())
        return rels;
    pugi::xml_document doc;
    if (!doc.load_buffer(it->second.constData(), size_t(it->second.size())))
        return rels;
    for (pugi::xml_node r : doc.document_element().children("Relationship"))
        rels[str(r.attribute("Id").value())] = {
            str(r.attribute("Type").value()), str(r.attribute("Target").value()),
            str(r.attribute("TargetMode").value()) == "External"};
    return rels;
}

bool load(pugi::xml_document& doc, const PackageParts& parts, const QString& name) {
    auto it = parts.find(name);
    return it != parts.end() && doc.load_buffer(it->second.constData(), size_t(it->second.size()),
                                                pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// Visits every element under `root`, depth first; `visit` returns false when
// it removed the element (its children are then not visited).
void forEachElement(pugi::xml_node root, const std::function<bool(pugi::xml_node)>& visit) {
    for (pugi::xml_node n = root.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (n.type() == pugi::node_element && visit(n))
            forEachElement(n, visit);
        n = next;
    }
}

// One merge: the source package, what was copied so far, and the host.
class Merge {
public:
    Merge(DocxPackage& host, const PackageParts& source)
        : host_(host)
        , source_(source) {}

    Outcome run(pugi::xml_node before);

private:
    QString mapRelationship(const QString& id);
    QString copyPart(const QString& sourcePart);
    QString contentTypeOf(const QString& part) const;
    QString mapStyle(const QString& id);
    QString mapNumbering(const QString& id);
    void loadSourceStyles();
    void fixBody(pugi::xml_node body);
    void carryDefaultLook(pugi::xml_node paragraph);
    pugi::xml_node sourceStyle(const QString& id) const;
    pugi::xml_node hostStyleNamed(const QString& name, const QString& type) const;
    bool hostStyleIdTaken(const QString& id) const;

    DocxPackage& host_;
    const PackageParts& source_;
    QString mainPart_;
    std::map<QString, Relationship> mainRels_;
    pugi::xml_document document_;
    pugi::xml_document styles_;
    pugi::xml_document numbering_;
    pugi::xml_document contentTypes_;
    QString defaultParagraphStyle_; // the source's default paragraph style id
    pugi::xml_document baseLook_;   // <b><w:pPr/><w:rPr/></b>: the source's default look
    std::map<QString, QString> relationshipMap_;
    std::map<QString, QString> partMap_;
    std::map<QString, QString> styleMap_;
    std::map<QString, QString> numberingMap_;
    int bookmarkOffset_ = 0;
};

Outcome unreadable() {
    return Outcome::failure(Outcome::Code::Unreadable,
                            QStringLiteral("O documento não pôde ser lido."));
}

Outcome Merge::run(pugi::xml_node before) {
    pugi::xml_document packageRels;
    mainPart_ = QStringLiteral("word/document.xml");
    if (load(packageRels, source_, "_rels/.rels"))
        for (pugi::xml_node r : packageRels.document_element().children("Relationship"))
            if (str(r.attribute("Type").value()) == officeDocumentRel)
                mainPart_ = resolve({}, str(r.attribute("Target").value()));
    if (!load(document_, source_, mainPart_))
        return unreadable();
    pugi::xml_node body = document_.document_element().child("w:body");
    if (str(document_.document_element().name()) != "w:document" || !body)
        return unreadable();
    mainRels_ = readRelationships(source_, mainPart_);
    load(contentTypes_, source_, "[Content_Types].xml");
    loadSourceStyles();
    for (const auto& [id, rel] : mainRels_)
        if (rel.type == ooxml::numberingRel)
            load(numbering_, source_, resolve(folderOf(mainPart_), rel.target));

    // Bookmark ids must stay unique in the host.
    int highest = -1;
    forEachElement(host_.body(), [&](pugi::xml_node n) {
        if (str(n.name()) == "w:bookmarkStart")
            highest = std::max(highest, n.attribute("w:id").as_int());
        return true;
    });
    bookmarkOffset_ = highest + 1;

    host_.adoptNamespaces(document_.document_element());
    fixBody(body);
    for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || str(n.name()) == "w:sectPr")
            continue;
        host_.body().insert_copy_before(n, before);
    }
    return Outcome::success();
}

void Merge::loadSourceStyles() {
    for (const auto& [id, rel] : mainRels_)
        if (rel.type == stylesRel)
            load(styles_, source_, resolve(folderOf(mainPart_), rel.target));
    pugi::xml_node root = baseLook_.append_child("b");
    pugi::xml_node basePPr = root.append_child("w:pPr");
    pugi::xml_node baseRPr = root.append_child("w:rPr");
    pugi::xml_node styles = styles_.document_element();
    for (pugi::xml_node s : styles.children("w:style"))
        if (str(s.attribute("w:type").value()) == "paragraph" && s.attribute("w:default").as_bool())
            defaultParagraphStyle_ = str(s.attribute("w:styleId").value());
    // Some writers mark no default; paragraphs without a style then use "Normal".
    if (defaultParagraphStyle_.isEmpty() && sourceStyle(QStringLiteral("Normal")))
        defaultParagraphStyle_ = QStringLiteral("Normal");
    // The default style's own settings win over the document defaults.
    if (pugi::xml_node def = sourceStyle(defaultParagraphStyle_)) {
        fillMissingProperties(basePPr, def.child("w:pPr"), PropertyKind::Paragraph);
        fillMissingProperties(baseRPr, def.child("w:rPr"), PropertyKind::Run);
    }
    pugi::xml_node defaults = styles.child("w:docDefaults");
    fillMissingProperties(basePPr, defaults.child("w:pPrDefault").child("w:pPr"),
                          PropertyKind::Paragraph);
    fillMissingProperties(baseRPr, defaults.child("w:rPrDefault").child("w:rPr"),
                          PropertyKind::Run);
}

pugi::xml_node Merge::sourceStyle(const QString& id) const {
    if (id.isEmpty())
        return {};
    return styles_.document_element().find_child_by_attribute("w:style", "w:styleId",
                                                              bytes(id).constData());
}

pugi::xml_node Merge::hostStyleNamed(const QString& name, const QString& type) const {
    for (pugi::xml_node s : host_.stylesRoot().children("w:style"))
        if (str(s.child("w:name").attribute("w:val").value()).compare(name, Qt::CaseInsensitive) ==
                0 &&
            str(s.attribute("w:type").value()) == type)
            return s;
    return {};
}

bool Merge::hostStyleIdTaken(const QString& id) const {
    return host_.stylesRoot().find_child_by_attribute("w:style", "w:styleId",
                                                      bytes(id).constData());
}

// The host's id for the source style `id`: the host's style of the same name
// and kind, or a copy of the source's style under an id not taken yet.
QString Merge::mapStyle(const QString& id) {
    if (auto it = styleMap_.find(id); it != styleMap_.end())
        return it->second;
    pugi::xml_node style = sourceStyle(id);
    if (!style)
        return styleMap_[id] = QString(); // unknown: the reference is dropped
    const QString name = str(style.child("w:name").attribute("w:val").value());
    const QString type = str(style.attribute("w:type").value());
    if (pugi::xml_node same = hostStyleNamed(name.isEmpty() ? id : name, type))
        return styleMap_[id] = str(same.attribute("w:styleId").value());

    QString newId = id;
    for (int n = 2; hostStyleIdTaken(newId); ++n)
        newId = id + QString::number(n);
    styleMap_[id] = newId;
    pugi::xml_node copy = host_.stylesRoot().append_copy(style);
    copy.attribute("w:styleId") = bytes(newId).constData();
    copy.remove_attribute("w:default");
    // A paragraph style that stands on the source's defaults carries them.
    const QString basedOn = str(copy.child("w:basedOn").attribute("w:val").value());
    if (type == "paragraph" && (basedOn.isEmpty() || basedOn == defaultParagraphStyle_)) {
        fillMissingProperties(propertiesOf(copy, PropertyKind::Paragraph),
                              baseLook_.first_child().child("w:pPr"), PropertyKind::Paragraph);
        fillMissingProperties(propertiesOf(copy, PropertyKind::Run),
                              baseLook_.first_child().child("w:rPr"), PropertyKind::Run);
    }
    for (const char* link : {"w:basedOn", "w:next", "w:link"}) {
        pugi::xml_node l = copy.child(link);
        if (!l)
            continue;
        const QString mapped = mapStyle(str(l.attribute("w:val").value()));
        if (mapped.isEmpty())
            copy.remove_child(l);
        else
            l.attribute("w:val") = bytes(mapped).constData();
    }
    fixBody(copy); // numbering references inside the style
    return newId;
}

// The host's list id for the source list `id`, copying the list and its
// abstract definition with new numbers.
QString Merge::mapNumbering(const QString& id) {
    if (id == "0")
        return id;
    if (auto it = numberingMap_.find(id); it != numberingMap_.end())
        return it->second;
    pugi::xml_node srcRoot = numbering_.document_element();
    pugi::xml_node num = srcRoot.find_child_by_attribute("w:num", "w:numId", bytes(id).constData());
    if (!num)
        return numberingMap_[id] = QString();
    const QString abstractId = str(num.child("w:abstractNumId").attribute("w:val").value());
    pugi::xml_node abstract = srcRoot.find_child_by_attribute("w:abstractNum", "w:abstractNumId",
                                                              bytes(abstractId).constData());
    pugi::xml_node hostRoot = host_.numberingRoot();
    int maxNum = 0, maxAbstract = -1;
    for (pugi::xml_node n : hostRoot.children("w:num"))
        maxNum = std::max(maxNum, n.attribute("w:numId").as_int());
    for (pugi::xml_node a : hostRoot.children("w:abstractNum"))
        maxAbstract = std::max(maxAbstract, a.attribute("w:abstractNumId").as_int());
    const QString newId = QString::number(maxNum + 1);
    numberingMap_[id] = newId;

    pugi::xml_node newNum = hostRoot.append_copy(num);
    newNum.attribute("w:numId") = bytes(newId).constData();
    if (abstract) {
        // Abstract definitions come before every list instance.
        pugi::xml_node firstNum = hostRoot.child("w:num");
        pugi::xml_node copy = hostRoot.insert_copy_before(abstract, firstNum);
        copy.attribute("w:abstractNumId") = maxAbstract + 1;
        newNum.child("w:abstractNumId").attribute("w:val") = maxAbstract + 1;
        // A fresh list identity, so copies of one list do not continue each other.
        if (pugi::xml_node nsid = copy.child("w:nsid"))
            nsid.attribute("w:val") =
                bytes(QString::number(QRandomGenerator::global()->generate(), 16)
                          .rightJustified(8, '0')
                          .toUpper())
                    .constData();
        copy.remove_child("w:numStyleLink");
        copy.remove_child("w:styleLink");
        for (pugi::xml_node lvl : copy.children("w:lvl"))
            if (pugi::xml_node ps = lvl.child("w:pStyle")) {
                const QString mapped = mapStyle(str(ps.attribute("w:val").value()));
                if (mapped.isEmpty())
                    lvl.remove_child(ps);
                else
                    ps.attribute("w:val") = bytes(mapped).constData();
            }
    } else {
        hostRoot.remove_child(newNum);
        return numberingMap_[id] = QString();
    }
    return newId;
}

QString Merge::contentTypeOf(const QString& part) const {
    pugi::xml_node types = contentTypes_.document_element();
    if (pugi::xml_node o =
            types.find_child_by_attribute("Override", "PartName", bytes("/" + part).constData()))
        return str(o.attribute("ContentType").value());
    const QString ext = QFileInfo(part).suffix().toLower();
    for (pugi::xml_node d : types.children("Default"))
        if (str(d.attribute("Extension").value()).toLower() == ext)
            return str(d.attribute("ContentType").value());
    return QStringLiteral("application/octet-stream");
}

// Copies a part (and the parts it refers to) under a new name.
QString Merge::copyPart(const QString& sourcePart) {
    if (auto it = partMap_.find(sourcePart); it != partMap_.end())
        return it->second;
    auto data = source_.find(sourcePart);
    if (data == source_.end())
        return partMap_[sourcePart] = QString();
    const QFileInfo info(sourcePart);
    QString folder = folderOf(sourcePart);
    const QString mainFolder = folderOf(mainPart_);
    if (folder.startsWith(mainFolder + "/"))
        folder = folder.mid(mainFolder.size() + 1);
    else if (folder == mainFolder || folder.isEmpty())
        folder = QStringLiteral("media");
    QString stem = info.completeBaseName();
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    if (stem.isEmpty())
        stem = QStringLiteral("part");
    const QString newName =
        host_.addPart(folder, stem, info.suffix(), data->second, contentTypeOf(sourcePart));
    partMap_[sourcePart] = newName;

    // The part's own relationships, with targets renamed the same way.
    const auto rels = readRelationships(source_, sourcePart);
    if (rels.empty())
        return newName;
    pugi::xml_document relsDoc;
    pugi::xml_node root = relsDoc.append_child("Relationships");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    for (const auto& [id, rel] : rels) {
        QString target = rel.target;
        if (!rel.external) {
            const QString copied = copyPart(resolve(folderOf(sourcePart), rel.target));
            if (copied.isEmpty())
                continue;
            target = relativeTo(folderOf(newName), copied);
        }
        pugi::xml_node r = root.append_child("Relationship");
        r.append_attribute("Id") = bytes(id).constData();
        r.append_attribute("Type") = bytes(rel.type).constData();
        r.append_attribute("Target") = bytes(target).constData();
        if (rel.external)
            r.append_attribute("TargetMode") = "External";
    }
    std::ostringstream out;
    relsDoc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    host_.setPart(relsNameOf(newName), QByteArray::fromStdString(out.str()));
    return newName;
}

QString Merge::mapRelationship(const QString& id) {
    if (auto it = relationshipMap_.find(id); it != relationshipMap_.end())
        return it->second;
    auto rel = mainRels_.find(id);
    QString newId;
    if (rel != mainRels_.end()) {
        if (rel->second.external) {
            newId = host_.addRelationship(rel->second.type, rel->second.target, true);
        } else {
            const QString part = copyPart(resolve(folderOf(mainPart_), rel->second.target));
            if (!part.isEmpty())
                newId = host_.addRelationship(rel->second.type, part.mid(5));
        }
    }
    return relationshipMap_[id] = newId;
}

// Applies the source's default look to a paragraph in the default style and
// to its runs, since the host's defaults differ.
void Merge::carryDefaultLook(pugi::xml_node paragraph) {
    pugi::xml_node base = baseLook_.first_child();
    fillMissingProperties(propertiesOf(paragraph, PropertyKind::Paragraph), base.child("w:pPr"),
                          PropertyKind::Paragraph);
    forEachElement(paragraph, [&](pugi::xml_node n) {
        if (str(n.name()) != "w:r")
            return true;
        pugi::xml_node rPr = propertiesOf(n, PropertyKind::Run);
        if (pugi::xml_node rs = rPr.child("w:rStyle"))
            if (pugi::xml_node charStyle = sourceStyle(str(rs.attribute("w:val").value())))
                fillMissingProperties(rPr, charStyle.child("w:rPr"), PropertyKind::Run);
        fillMissingProperties(rPr, base.child("w:rPr"), PropertyKind::Run);
        return false;
    });
}

void Merge::fixBody(pugi::xml_node root) {
    static const QStringList dropped{"w:footnoteReference", "w:endnoteReference",
                                     "w:commentReference",  "w:commentRangeStart",
                                     "w:commentRangeEnd",   "w:sectPr"};
    forEachElement(root, [&](pugi::xml_node n) {
        const QString name = str(n.name());
        if (name == "w:sectPr" && n.parent() == root)
            return false; // the source's page setup, headers and footers stay behind
        if (dropped.contains(name)) {
            n.parent().remove_child(n);
            return false;
        }
        if (name == "w:p") {
            const QString style =
                str(n.child("w:pPr").child("w:pStyle").attribute("w:val").value());
            if (style.isEmpty() || style == defaultParagraphStyle_)
                carryDefaultLook(n);
        } else if (name == "w:pStyle" || name == "w:rStyle" || name == "w:tblStyle") {
            const QString mapped = mapStyle(str(n.attribute("w:val").value()));
            if (mapped.isEmpty()) {
                n.parent().remove_child(n);
                return false;
            }
            n.attribute("w:val") = bytes(mapped).constData();
            return false;
        } else if (name == "w:numId") {
            const QString mapped = mapNumbering(str(n.attribute("w:val").value()));
            n.attribute("w:val") =
                bytes(mapped.isEmpty() ? QStringLiteral("0") : mapped).constData();
            return false;
        } else if (name == "w:bookmarkStart" || name == "w:bookmarkEnd") {
            if (str(n.attribute("w:name").value()) == "_GoBack") {
                n.parent().remove_child(n);
                return false;
            }
            n.attribute("w:id") = n.attribute("w:id").as_int() + bookmarkOffset_;
        } else if (name == "wp:docPr") {
            n.attribute("id") = host_.nextDrawingId();
        }
        n.remove_attribute("w14:paraId");
        n.remove_attribute("w14:textId");
        for (pugi::xml_attribute a = n.first_attribute(); a;) {
            pugi::xml_attribute next = a.next_attribute();
            if (std::string_view(a.name()).rfind("r:", 0) == 0) {
                const QString mapped = mapRelationship(str(a.value()));
                if (mapped.isEmpty())
                    n.remove_attribute(a);
                else
                    a = bytes(mapped).constData();
            }
            a = next;
        }
        return true;
    });
}

} // namespace

Outcome mergeDocument(DocxPackage& host, const PackageParts& source, pugi::xml_node before) {
    return Merge(host, source).run(before);
}

} // namespace document
