// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Element.h"

#include <cstring>

namespace brevane::xml {

namespace {

// A null handle has the type node_null, so it gives false here and callers need no null test of
// their own.
bool isElement(pugi::xml_node n) {
    return n.type() == pugi::node_element;
}

// A name as pugixml takes it, ended by a zero; on the stack unless it is long.
class NameText {
  public:
    // A view carries no ending zero, so the name is copied. 63 bytes still fit in m_short with
    // their zero; a name of 64 goes to m_long.
    explicit NameText(std::string_view name) {
        if (name.size() < sizeof m_short) {
            std::memcpy(m_short, name.data(), name.size());
            m_short[name.size()] = '\0';
            m_text = m_short;
        } else {
            m_long.assign(name);
            m_text = m_long.c_str();
        }
    }
    // m_text may point into this very object, so a copy would keep pointing into the one it was
    // copied from.
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;
    const char* c_str() const { return m_text; }

  private:
    char m_short[64];
    std::string m_long;
    const char* m_text;
};

// Whether the zero-terminated name is the wanted one, read no further than needed (a name holds no zero).
bool isNamed(const char* name, std::string_view wanted) {
    // A shorter name stops at its own zero, which differs from the wanted character. For a wanted
    // "id", the name "idx" passes the loop but then stands at 'x', not at its end. A zero inside
    // wanted is refused first, as it would match the name's end and let the loop read past it.
    for (const char c : wanted) {
        if (c == '\0' || *name != c)
            return false;
        ++name;
    }
    return *name == '\0';
}

// The element's first attribute of that name, without building a string for the name.
pugi::xml_attribute findAttribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (isNamed(a.name(), name))
            return a;
    return {};
}

// Prints into a string, with nothing between pugixml and it.
class StringWriter final : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& text)
        : m_text(text) {}
    // pugixml may hand over the output in several pieces, so each is appended.
    void write(const void* data, std::size_t size) override {
        m_text.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& m_text;
};

} // namespace

NodeKind Node::kind() const {
    switch (m_node.type()) {
    case pugi::node_null:
        return NodeKind::None;
    case pugi::node_element:
        return NodeKind::Element;
    case pugi::node_pcdata:
    case pugi::node_cdata:
        return NodeKind::Text;
    case pugi::node_comment:
        return NodeKind::Comment;
    case pugi::node_pi:
        return NodeKind::ProcessingInstruction;
    default:
        return NodeKind::Other;
    }
}

Element Node::element() const {
    return Element(m_node);
}

// Keeps the rule the other methods rely on: m_node is an element or null. Text, comments and the
// document node itself all become an empty Element.
Element::Element(pugi::xml_node node)
    : m_node(isElement(node) ? node : pugi::xml_node()) {}

std::string Element::name() const {
    return m_node.name();
}

// An attribute written as a="" gives an empty string; only a missing one gives nullopt.
std::optional<std::string> Element::attribute(std::string_view attributeName) const {
    if (!m_node)
        return std::nullopt;
    const pugi::xml_attribute a = findAttribute(m_node, attributeName);
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

bool Element::hasAttribute(std::string_view attributeName) const {
    return static_cast<bool>(findAttribute(m_node, attributeName));
}

void Element::setAttribute(std::string_view attributeName, std::string_view value) {
    if (!m_node)
        return;
    pugi::xml_attribute a = findAttribute(m_node, attributeName);
    // An attribute already there keeps its place among the others; a new one goes last.
    if (!a)
        a = m_node.append_attribute(NameText(attributeName).c_str());
    a.set_value(value.data(), value.size());
}

// Skips the search that setAttribute() makes, so the name must not be in use yet: a second one of
// that name would be written out too, while lookups find only the first.
void Element::appendAttribute(std::string_view attributeName, std::string_view value) {
    if (m_node)
        m_node.append_attribute(NameText(attributeName).c_str()).set_value(value.data(), value.size());
}

Element Element::child(std::string_view childName) const {
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling())
        if (isElement(n) && isNamed(n.name(), childName))
            return Element(n);
    return {};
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

// pugixml removes only a direct child of this node. Handles into the removed subtree must not be
// used afterwards.
void Element::removeChild(Element child) {
    if (m_node && child)
        m_node.remove_child(child.m_node);
}

// Unlike name(), this copies nothing: the view points into the tree and must not outlive the node.
std::string_view Element::tagName() const {
    return m_node.name();
}

// Text and comments count too, so this can be true where firstChildElement() is empty.
bool Element::hasChildNodes() const {
    return static_cast<bool>(m_node.first_child());
}

void Element::removeChildNodes() {
    while (m_node && m_node.first_child())
        m_node.remove_child(m_node.first_child());
}

// The root element's parent is the document node, which the constructor turns into an empty
// Element.
Element Element::parent() const {
    if (!m_node)
        return {};
    return Element(m_node.parent());
}

Element Element::appendChild(std::string_view childName) {
    if (!m_node)
        return {};
    return Element(m_node.append_child(NameText(childName).c_str()));
}

std::string Element::xml() const {
    if (!m_node)
        return {};
    std::string text;
    StringWriter out(text);
    // Raw format adds no indentation or line breaks, which would otherwise become part of the
    // content.
    m_node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return text;
}

} // namespace brevane::xml
