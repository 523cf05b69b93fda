#pragma once

#include "nelvox/platform/system/xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nelvox {

inline constexpr std::string_view xmlWhiteSpace = " \t\r\n";

struct XmlElement::Tree {
    pugi::xml_document document;
    std::vector<std::ptrdiff_t> lineStarts; ///< Offsets in the parsed text; none for a clone.

    [[nodiscard]] int lineAt(std::ptrdiff_t offset) const
    {
        return static_cast<int>(std::ranges::upper_bound(lineStarts, offset) - lineStarts.begin());
    }
};

/// Never made: its address is the parser's node, under a name that the public header can use.
struct XmlElement::Node {
    static Node* from(pugi::xml_node node) { return reinterpret_cast<Node*>(node.internal_object()); }
    static pugi::xml_node open(Node* node)
    {
        return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node));
    }
};

} // namespace nelvox
