// SPDX-License-Identifier: GPL-3.0-or-later
// StripNamespaceDeclarations on any text: it never adds anything, and when the text parses as XML the
// result parses to the same elements, attributes and texts less the namespace declarations.
#include "FuzzSupport.h"

#include "xml/Document.h"
#include "xml/Namespaces.h"

#include <cstring>
#include <pugixml.hpp>

using namespace brevane;

namespace {

bool isDeclaration(const char* name) {
    return std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0;
}

// The document's nodes in document order, each as one line, namespace declarations left out. The
// document type declaration is among them: stripping must read it as the parser does, and leave it be.
std::string outline(const xml::Document& doc) {
    std::string text;
    const pugi::xml_node root = doc.root().node();
    for (pugi::xml_node n = root.parent().first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            text += std::string("doctype ") + n.value() + "\n";
    for (pugi::xml_node n = root; n;) {
        text += std::to_string(static_cast<int>(n.type())) + " " + n.name() + " " + n.value();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (!isDeclaration(a.name()))
                text += std::string(" ") + a.name() + "=" + a.value();
        text += "\n";
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            continue;
        }
        while (n && n != root && !n.next_sibling()) {
            n = n.parent();
            text += "end\n";
        }
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string stripped = xml::StripNamespaceDeclarations(text);
    fuzz::check(stripped.size() <= text.size(), "stripping made the text longer");

    // The parser ends the text at a NUL, as the clipboard does; what follows is no part of the XML.
    const std::string_view xmlText = text.substr(0, text.find('\0'));
    const std::string xmlStripped = xml::StripNamespaceDeclarations(xmlText);
    xml::Document before;
    if (!before.parse(xmlText))
        return 0;
    xml::Document after;
    fuzz::check(after.parse(xmlStripped), "stripping broke the XML",
                xmlStripped + "\n" + after.error().reason);
    fuzz::check(outline(before) == outline(after), "stripping changed more than the declarations",
                outline(before) + "->\n" + outline(after));
    fuzz::check(xml::StripNamespaceDeclarations(xmlStripped) == xmlStripped, "stripping twice strips more");
    return 0;
}
