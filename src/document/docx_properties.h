#pragma once

#include <pugixml.hpp>

namespace document {

// Run and paragraph properties must keep the order the format prescribes.
enum class PropertyKind { Run, Paragraph };

// Adds a copy of every child of `from` whose name `into` lacks, each at its
// place in the prescribed order. Style links, numbering and revision marks
// are not carried.
void fillMissingProperties(pugi::xml_node into, pugi::xml_node from, PropertyKind kind);

// The properties child (`w:rPr` / `w:pPr`) of `owner`, created first in it
// when missing.
pugi::xml_node propertiesOf(pugi::xml_node owner, PropertyKind kind);

} // namespace document
