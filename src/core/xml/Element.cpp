// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Element.h"

#include <sstream>

namespace brevane::xml {

namespace {

bool isElement(pugi::xml_node n) {
    return n.type() == pugi::node_element;
}

} // namespace

Element::Element(pugi::xml_node node)
    : m_node(isElement(node) ? node : pugi::xml_node()) {}

std::string Element::name() const {
    return m_node.name();
}

std::optional<std::string> Element::attribute(std::string_view attributeName) const {
    if (!m_node)
        return std::nullopt;
    pugi::xml_attribute a = m_node.attribute(std::string(attributeName).c_str());
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

bool Element::hasAttribute(std::string_view attributeName) const {
    return attribute(attributeName).has_value();
}

void Element::setAttribute(std::string_view attributeName, std::string_view value) {
    if (!m_node)
        return;
    const std::string key(attributeName);
    pugi::xml_attribute a = m_node.attribute(key.c_str());
    if (!a)
        a = m_node.append_attribute(key.c_str());
    a.set_value(std::string(value).c_str());
}

Element Element::child(std::string_view childName) const {
    if (!m_node)
        return {};
    return Element(m_node.child(std::string(childName).c_str()));
}

Element Element::firstChildElement() const {
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling())
        if (isElement(n))
            return Element(n);
    return {};
}

Element Element::nextSiblingElement() const {
    if (!m_node)
        return {};
    for (pugi::xml_node n = m_node.next_sibling(); n; n = n.next_sibling())
        if (isElement(n))
            return Element(n);
    return {};
}

Element Element::parent() const {
    if (!m_node)
        return {};
    return Element(m_node.parent());
}

Element Element::appendChild(std::string_view childName) {
    if (!m_node)
        return {};
    return Element(m_node.append_child(std::string(childName).c_str()));
}

std::string Element::xml() const {
    if (!m_node)
        return {};
    std::ostringstream out;
    m_node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

} // namespace brevane::xml
