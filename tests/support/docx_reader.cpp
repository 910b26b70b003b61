#include "support/docx_reader.h"

#include "document/zip_package.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <set>

namespace testing_support {

namespace {

QString str(const char* s) {
    return QString::fromUtf8(s);
}

bool parse(pugi::xml_document& doc, const std::map<QString, QByteArray>& parts,
           const QString& name) {
    auto it = parts.find(name);
    return it != parts.end() && doc.load_buffer(it->second.constData(), size_t(it->second.size()),
                                                pugi::parse_default | pugi::parse_ws_pcdata);
}

QString relsOf(const QString& part) {
    const int slash = int(part.lastIndexOf('/'));
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

QString resolve(const QString& part, const QString& target) {
    const QString folder = QFileInfo(part).path();
    if (target.startsWith('/'))
        return QDir::cleanPath(target).mid(1);
    return QDir::cleanPath("/" + (folder == "." ? QString() : folder) + "/" + target).mid(1);
}

struct Relationship {
    QString target;
    bool external = false;
};

std::map<QString, Relationship> relationships(const std::map<QString, QByteArray>& parts,
                                              const QString& part) {
    std::map<QString, Relationship> rels;
    pugi::xml_document doc;
    if (!parse(doc, parts, relsOf(part)))
        return rels;
    for (pugi::xml_node r : doc.document_element().children("Relationship")) {
        const bool external = str(r.attribute("TargetMode").value()) == "External";
        const QString target = str(r.attribute("Target").value());
        rels[str(r.attribute("Id").value())] = {external ? target : resolve(part, target),
                                                external};
    }
    return rels;
}

// Run properties that matter to the tests, resolved like a word processor.
struct Look {
    std::optional<bool> bold, underline;
    std::optional<double> size;
    std::optional<QString> font;

    void apply(pugi::xml_node rPr) {
        if (!rPr)
            return;
        if (pugi::xml_node b = rPr.child("w:b"))
            bold = !b.attribute("w:val") || b.attribute("w:val").as_bool() ||
                   str(b.attribute("w:val").value()) == "on";
        if (pugi::xml_node u = rPr.child("w:u"))
            underline = str(u.attribute("w:val").value()) != "none";
        if (pugi::xml_node sz = rPr.child("w:sz"))
            size = sz.attribute("w:val").as_double() / 2;
        if (pugi::xml_node f = rPr.child("w:rFonts"); f && f.attribute("w:ascii"))
            font = str(f.attribute("w:ascii").value());
    }
};

class Reader {
public:
    explicit Reader(DocxDocument& out)
        : out_(out) {}

    void read() {
        parse(document_, out_.parts, "word/document.xml");
        parse(styles_, out_.parts, "word/styles.xml");
        rels_ = relationships(out_.parts, "word/document.xml");
        pugi::xml_node defaults = styles_.document_element().child("w:docDefaults");
        defaults_.apply(defaults.child("w:rPrDefault").child("w:rPr"));
        for (pugi::xml_node s : styles_.document_element().children("w:style"))
            if (str(s.attribute("w:type").value()) == "paragraph" &&
                s.attribute("w:default").as_bool())
                defaultStyle_ = str(s.attribute("w:styleId").value());
        walk(document_.document_element().child("w:body"), false);
    }

private:
    pugi::xml_node style(const QString& id) const {
        return styles_.document_element().find_child_by_attribute("w:style", "w:styleId",
                                                                  id.toUtf8().constData());
    }

    // Applies a style chain, base first.
    void applyStyle(Look& look, const QString& id, int depth = 0) const {
        pugi::xml_node s = style(id);
        if (!s || depth > 20)
            return;
        if (pugi::xml_node based = s.child("w:basedOn"))
            applyStyle(look, str(based.attribute("w:val").value()), depth + 1);
        look.apply(s.child("w:rPr"));
    }

    QString alignmentOf(pugi::xml_node pPr, const QString& styleId) const {
        for (pugi::xml_node p = pPr; p;) {
            if (pugi::xml_node jc = p.child("w:jc"))
                return str(jc.attribute("w:val").value());
            break;
        }
        for (QString id = styleId; !id.isEmpty();) {
            pugi::xml_node s = style(id);
            if (pugi::xml_node jc = s.child("w:pPr").child("w:jc"))
                return str(jc.attribute("w:val").value());
            id = str(s.child("w:basedOn").attribute("w:val").value());
        }
        return QStringLiteral("left");
    }

    void walk(pugi::xml_node node, bool inTable) {
        for (pugi::xml_node n : node.children()) {
            const QString name = str(n.name());
            if (name == "w:p")
                paragraph(n, inTable);
            else if (name == "w:tbl" || name == "w:tr" || name == "w:tc")
                walk(n, true);
            else if (name == "w:sdt" || name == "w:sdtContent" || name == "w:customXml")
                walk(n, inTable);
        }
    }

    void paragraph(pugi::xml_node p, bool inTable) {
        DocxParagraph para;
        para.inTable = inTable;
        pugi::xml_node pPr = p.child("w:pPr");
        QString styleId = str(pPr.child("w:pStyle").attribute("w:val").value());
        if (styleId.isEmpty())
            styleId = defaultStyle_;
        para.style = str(style(styleId).child("w:name").attribute("w:val").value());
        para.alignment = alignmentOf(pPr, styleId);
        if (pPr.child("w:pageBreakBefore"))
            para.pageBreak = true;
        para.numId = pPr.child("w:numPr").child("w:numId").attribute("w:val").as_int();
        Look base = defaults_;
        applyStyle(base, styleId);
        bool inInstruction = false;
        std::function<void(pugi::xml_node)> visit = [&](pugi::xml_node parent) {
            for (pugi::xml_node n : parent.children()) {
                const QString name = str(n.name());
                if (name == "w:r")
                    run(n, base, para, inInstruction);
                else if (name == "w:hyperlink" || name == "w:smartTag" || name == "w:fldSimple" ||
                         name == "w:ins" || name == "w:sdt" || name == "w:sdtContent")
                    visit(n);
            }
        };
        visit(p);
        out_.paragraphs.push_back(para);
    }

    void run(pugi::xml_node r, const Look& base, DocxParagraph& para, bool& inInstruction) {
        Look look = base;
        pugi::xml_node rPr = r.child("w:rPr");
        if (pugi::xml_node rs = rPr.child("w:rStyle"))
            applyStyle(look, str(rs.attribute("w:val").value()));
        look.apply(rPr);
        QString text;
        for (pugi::xml_node c : r.children()) {
            const QString name = str(c.name());
            if (name == "w:fldChar") {
                const QString type = str(c.attribute("w:fldCharType").value());
                inInstruction = type == "begin";
            } else if (name == "w:t" && !inInstruction) {
                text += str(c.text().get());
            } else if (name == "w:tab") {
                text += '\t';
            } else if (name == "w:br" || name == "w:cr") {
                if (str(c.attribute("w:type").value()) == "page")
                    para.pageBreak = true;
                else
                    text += '\n';
            } else if (name == "w:drawing" || name == "w:pict" || name == "mc:AlternateContent") {
                picture(c, para);
            }
        }
        if (text.isEmpty())
            return;
        para.text += text;
        para.runs.push_back(DocxRun{text, look.bold.value_or(false), look.underline.value_or(false),
                                    look.size.value_or(10), look.font.value_or(QString())});
    }

    void picture(pugi::xml_node holder, DocxParagraph& para) {
        pugi::xml_node blip = holder.find_node([](pugi::xml_node n) {
            return str(n.name()) == "a:blip" || str(n.name()) == "v:imagedata";
        });
        if (!blip)
            return;
        const QString id =
            str(blip.attribute(str(blip.name()) == "a:blip" ? "r:embed" : "r:id").value());
        DocxPicture pic;
        if (auto it = rels_.find(id); it != rels_.end()) {
            pic.part = it->second.target;
            if (auto data = out_.parts.find(pic.part); data != out_.parts.end())
                pic.data = data->second;
        }
        if (pugi::xml_node extent =
                holder.find_node([](pugi::xml_node n) { return str(n.name()) == "wp:extent"; })) {
            pic.widthEmu = extent.attribute("cx").as_llong();
            pic.heightEmu = extent.attribute("cy").as_llong();
        }
        para.pictures.push_back(pic);
    }

    DocxDocument& out_;
    pugi::xml_document document_, styles_;
    std::map<QString, Relationship> rels_;
    Look defaults_;
    QString defaultStyle_;
};

} // namespace

DocxDocument readDocx(const QString& path) {
    DocxDocument doc;
    auto parts = document::readPackage(path);
    if (!parts) {
        doc.error = parts.error().message;
        return doc;
    }
    doc.parts = *parts;
    if (!doc.parts.count("word/document.xml")) {
        doc.error = QStringLiteral("no word/document.xml");
        return doc;
    }
    Reader(doc).read();
    doc.ok = true;
    return doc;
}

QStringList DocxDocument::texts() const {
    QStringList t;
    for (const auto& p : paragraphs)
        t << p.text;
    return t;
}

int DocxDocument::find(const QString& needle, int from) const {
    for (int i = std::max(from, 0); i < int(paragraphs.size()); ++i)
        if (paragraphs[size_t(i)].text.contains(needle))
            return i;
    return -1;
}

QStringList DocxDocument::problems() const {
    QStringList problems;
    pugi::xml_document types;
    parse(types, parts, "[Content_Types].xml");
    std::set<QString> defaults, overrides;
    for (pugi::xml_node d : types.document_element().children("Default"))
        defaults.insert(str(d.attribute("Extension").value()).toLower());
    for (pugi::xml_node o : types.document_element().children("Override"))
        overrides.insert(str(o.attribute("PartName").value()).mid(1));

    for (const auto& [name, data] : parts) {
        if (name == "[Content_Types].xml")
            continue;
        if (!overrides.count(name) && !defaults.count(QFileInfo(name).suffix().toLower()))
            problems << "no content type: " + name;
        if (name.endsWith(".xml") || name.endsWith(".rels")) {
            pugi::xml_document x;
            if (!x.load_buffer(data.constData(), size_t(data.size())))
                problems << "XML does not parse: " + name;
        }
        if (name.endsWith(".rels")) {
            // Relationships of any part must lead somewhere.
            const QString owner = QString(name).remove("_rels/").chopped(5);
            for (const auto& [id, rel] : relationships(parts, owner))
                if (!rel.external && !parts.count(rel.target))
                    problems
                        << QStringLiteral("%1 %2 leads to missing %3").arg(name, id, rel.target);
        }
    }

    pugi::xml_document document, styles, numbering;
    parse(document, parts, "word/document.xml");
    parse(styles, parts, "word/styles.xml");
    const bool hasNumbering = parse(numbering, parts, "word/numbering.xml");
    const auto rels = relationships(parts, "word/document.xml");
    std::set<QString> styleIds;
    for (pugi::xml_node s : styles.document_element().children("w:style"))
        if (!styleIds.insert(str(s.attribute("w:styleId").value())).second)
            problems << "style id twice: " + str(s.attribute("w:styleId").value());
    std::set<QString> numIds, abstractIds;
    if (hasNumbering) {
        for (pugi::xml_node a : numbering.document_element().children("w:abstractNum"))
            abstractIds.insert(str(a.attribute("w:abstractNumId").value()));
        for (pugi::xml_node n : numbering.document_element().children("w:num")) {
            numIds.insert(str(n.attribute("w:numId").value()));
            if (!abstractIds.count(str(n.child("w:abstractNumId").attribute("w:val").value())))
                problems << "list without definition: " + str(n.attribute("w:numId").value());
        }
    }
    std::set<QString> drawingIds, bookmarkIds;
    auto check = [&](pugi::xml_node root) {
        for (pugi::xpath_node xn : root.select_nodes("//*")) {
            pugi::xml_node n = xn.node();
            const QString name = str(n.name());
            if (name == "w:pStyle" || name == "w:rStyle" || name == "w:tblStyle" ||
                name == "w:basedOn" || name == "w:next" || name == "w:link")
                if (!styleIds.count(str(n.attribute("w:val").value())))
                    problems << "unknown style " + str(n.attribute("w:val").value());
            if (name == "w:numId" && str(n.attribute("w:val").value()) != "0" &&
                !numIds.count(str(n.attribute("w:val").value())))
                problems << "unknown list " + str(n.attribute("w:val").value());
            if (name == "wp:docPr" && !drawingIds.insert(str(n.attribute("id").value())).second)
                problems << "drawing id twice: " + str(n.attribute("id").value());
            if (name == "w:bookmarkStart" &&
                !bookmarkIds.insert(str(n.attribute("w:id").value())).second)
                problems << "bookmark id twice: " + str(n.attribute("w:id").value());
        }
    };
    check(document.document_element());
    check(styles.document_element());
    for (pugi::xpath_node xn : document.select_nodes("//*"))
        for (pugi::xml_attribute a : xn.node().attributes())
            if (QString(a.name()).startsWith("r:") && !rels.count(str(a.value())))
                problems << QStringLiteral("%1 refers to missing relationship %2")
                                .arg(str(xn.node().name()), str(a.value()));
    return problems;
}

} // namespace testing_support
