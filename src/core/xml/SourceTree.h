// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"

#include <cstddef>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace brevane::xml {

// The tree of a text as it is written, for checks that look at more than its values (the nation file
// lint): comments and processing instructions are nodes of their own, and each node knows its line. It
// checks nothing beyond what the parser refuses: read the text with Document first to know that it is
// well-formed XML. Text in UTF-16, UTF-32 or Latin-1 is converted as Document converts it.
class SourceTree {
  public:
    SourceTree() = default;
    SourceTree(const SourceTree&) = delete;
    SourceTree& operator=(const SourceTree&) = delete;

    // False when the parser refuses the text; the tree is then empty.
    bool parse(std::string_view text);

    // The document element; empty when there is none.
    Element root() const;
    // The 1-based line on which the node's name (an element, an instruction) or its content (a text, a
    // comment) begins; 0 for an empty handle.
    int line(Node node) const;
    int line(Element element) const { return line(Node(element.node())); }

  private:
    pugi::xml_document m_doc;
    // Offsets of the line breaks in the parser's UTF-8 copy of the text, in which the nodes' offsets lie.
    std::vector<std::size_t> m_breaks;
};

} // namespace brevane::xml
