/*
 * Keeps run and paragraph property elements in the order the format prescribes when they are
 * copied or created. Two fixed name tables give each element a rank. fillMissingProperties copies
 * into one properties element those children of another that it lacks, placing each before the
 * first existing child of higher rank. propertiesOf finds the properties element of an owner, or
 * creates it at a valid place. Names absent from a table rank after every listed name, so copies
 * go before them.
 */
#include "document/docx_properties.h"

#include <array>
#include <cstring>
#include <string_view>

namespace document {

namespace {

// An element's index in this table is its rank. w:spacing and w:shd also appear in paragraphOrder
// at other ranks, so the kind decides which table applies.
constexpr std::array runOrder{"w:rStyle",
                              "w:rFonts",
                              "w:b",
                              "w:bCs",
                              "w:i",
                              "w:iCs",
                              "w:caps",
                              "w:smallCaps",
                              "w:strike",
                              "w:dstrike",
                              "w:outline",
                              "w:shadow",
                              "w:emboss",
                              "w:imprint",
                              "w:noProof",
                              "w:snapToGrid",
                              "w:vanish",
                              "w:webHidden",
                              "w:color",
                              "w:spacing",
                              "w:w",
                              "w:kern",
                              "w:position",
                              "w:sz",
                              "w:szCs",
                              "w:highlight",
                              "w:u",
                              "w:effect",
                              "w:bdr",
                              "w:shd",
                              "w:fitText",
                              "w:vertAlign",
                              "w:rtl",
                              "w:cs",
                              "w:em",
                              "w:lang",
                              "w:eastAsianLayout",
                              "w:specVanish",
                              "w:oMath"};

constexpr std::array paragraphOrder{"w:pStyle",
                                    "w:keepNext",
                                    "w:keepLines",
                                    "w:pageBreakBefore",
                                    "w:framePr",
                                    "w:widowControl",
                                    "w:numPr",
                                    "w:suppressLineNumbers",
                                    "w:pBdr",
                                    "w:shd",
                                    "w:tabs",
                                    "w:suppressAutoHyphens",
                                    "w:kinsoku",
                                    "w:wordWrap",
                                    "w:overflowPunct",
                                    "w:topLinePunct",
                                    "w:autoSpaceDE",
                                    "w:autoSpaceDN",
                                    "w:bidi",
                                    "w:adjustRightInd",
                                    "w:snapToGrid",
                                    "w:spacing",
                                    "w:ind",
                                    "w:contextualSpacing",
                                    "w:mirrorIndents",
                                    "w:suppressOverlap",
                                    "w:jc",
                                    "w:textDirection",
                                    "w:textAlignment",
                                    "w:textboxTightWrap",
                                    "w:outlineLvl",
                                    "w:divId",
                                    "w:cnfStyle",
                                    "w:rPr",
                                    "w:sectPr",
                                    "w:pPrChange"};

// Linear search with strcmp. A name not in the table gets N, the rank after the last entry.
template <size_t N> size_t rank(const std::array<const char*, N>& order, const char* name) {
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(order[i], name) == 0)
            return i;
    return N;
}

size_t rankOf(PropertyKind kind, const char* name) {
    return kind == PropertyKind::Run ? rank(runOrder, name) : rank(paragraphOrder, name);
}

// Skipped names: style references, numbering, nested run properties inside paragraph properties,
// section properties and revision records. Only plain direct formatting is carried.
bool carried(std::string_view name) {
    return name != "w:rStyle" && name != "w:pStyle" && name != "w:numPr" && name != "w:rPr" &&
           name != "w:sectPr" && name != "w:pPrChange" && name != "w:rPrChange";
}

} // namespace

void fillMissingProperties(pugi::xml_node into, pugi::xml_node from, PropertyKind kind) {
    // Non-element children are skipped. Properties already present in `into` keep their values;
    // `from` never overrides them.
    for (pugi::xml_node p : from.children()) {
        if (p.type() != pugi::node_element || !carried(p.name()) || into.child(p.name()))
            continue;
        // Example: `into` has w:b (rank 2) and w:sz (rank 23), and `from` has w:i (rank 4). The
        // first child of `into` ranked above 4 is w:sz, so the copy goes between them: b, i, sz.
        // If no child ranks higher, the copy is appended. Children of `into` that were already out
        // of order stay where they are.
        const size_t r = rankOf(kind, p.name());
        pugi::xml_node after;
        for (pugi::xml_node c : into.children())
            if (rankOf(kind, c.name()) > r) {
                after = c;
                break;
            }
        if (after)
            into.insert_copy_before(p, after);
        else
            into.append_copy(p);
    }
}

pugi::xml_node propertiesOf(pugi::xml_node owner, PropertyKind kind) {
    const char* name = kind == PropertyKind::Run ? "w:rPr" : "w:pPr";
    pugi::xml_node props = owner.child(name);
    if (props)
        return props;
    // In a paragraph or run the properties must be the first child, hence prepend.
    if (std::strcmp(owner.name(), "w:style") != 0)
        return owner.prepend_child(name);
    // In a style the properties follow its names and flags.
    const char* later[] = {"w:rPr", "w:tblPr", "w:trPr", "w:tcPr", "w:tblStylePr"};
    // w:pPr goes before the first of rPr, tblPr, trPr, tcPr and tblStylePr it finds. w:rPr skips
    // its own name and goes before the table parts. With none present, it is appended after the
    // names and flags.
    for (const char* l : later) {
        if (kind == PropertyKind::Run && std::strcmp(l, "w:rPr") == 0)
            continue;
        if (pugi::xml_node next = owner.child(l))
            return owner.insert_child_before(name, next);
    }
    return owner.append_child(name);
}

} // namespace document
