// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace brevane::xml {

// One attribute of an element: views into the document, valid while it holds the attribute unchanged.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

// Iteration over the attributes of an element in document order: for (xml::Attribute a : e.attributes()).
class AttributeRange {
  public:
    class iterator {
      public:
        explicit iterator(pugi::xml_attribute a)
            : m_a(a) {}
        Attribute operator*() const { return {m_a.name(), m_a.value()}; }
        iterator& operator++() {
            m_a = m_a.next_attribute();
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_a != other.m_a; }

      private:
        pugi::xml_attribute m_a;
    };
    explicit AttributeRange(pugi::xml_node node)
        : m_node(node) {}
    iterator begin() const { return iterator(m_node.first_attribute()); }
    iterator end() const { return iterator(pugi::xml_attribute()); }

  private:
    pugi::xml_node m_node;
};

class Element;

// What a node of a tree is. Character data and CDATA sections are both text.
enum class NodeKind { None, Element, Text, Comment, ProcessingInstruction, Other };

// A non-owning handle on any node of a tree: an element, a text, or a comment or processing instruction
// where the tree keeps them (SourceTree). Empty when default-constructed or past the last sibling.
class Node {
  public:
    Node() = default;
    explicit Node(pugi::xml_node node)
        : m_node(node) {}

    explicit operator bool() const { return static_cast<bool>(m_node); }
    bool operator==(const Node& other) const { return m_node == other.m_node; }

    NodeKind kind() const;
    // The node as an element: empty for a node of another kind.
    Element element() const;
    Node nextSibling() const { return Node(m_node.next_sibling()); }

    pugi::xml_node node() const { return m_node; }

  private:
    pugi::xml_node m_node;
};

// A non-owning handle on one element of a Document. A default-constructed or failed lookup gives an
// empty handle, which tests false and on which every query gives "nothing".
class Element {
  public:
    Element() = default;
    explicit Element(pugi::xml_node node);

    explicit operator bool() const { return static_cast<bool>(m_node); }
    bool operator==(const Element& other) const { return m_node == other.m_node; }

    std::string name() const;
    // The name without a copy: valid while the element is.
    std::string_view tagName() const;

    // The attribute's value, or nothing when the element has no such attribute.
    std::optional<std::string> attribute(std::string_view attributeName) const;
    bool hasAttribute(std::string_view attributeName) const;
    // Every attribute in document order; none for an empty handle.
    AttributeRange attributes() const { return AttributeRange(m_node); }
    // Replaces the value of an existing attribute in place, else appends the attribute as the last one,
    // so attributes keep the order in which they were first set.
    void setAttribute(std::string_view attributeName, std::string_view value);
    // Appends the attribute as the last one without looking for one of that name: for an element being
    // written, which has none yet.
    void appendAttribute(std::string_view attributeName, std::string_view value);

    // The first child element with that name (a processing instruction of that name is no element).
    Element child(std::string_view childName) const;
    // The first child of any kind: with nextSibling() every text, comment and instruction it holds too.
    Node firstChild() const { return Node(m_node.first_child()); }
    Element firstChildElement() const;
    Element nextSiblingElement() const;
    // The parent when it is an element; empty for the root element.
    Element parent() const;
    Element appendChild(std::string_view childName);
    // Removes a child element with everything it holds; the parser's memory of it is released as soon as
    // nothing else it parsed into the same block is left.
    void removeChild(Element child);
    // Whether the element holds anything (elements, text, comments); removes all it holds.
    bool hasChildNodes() const;
    void removeChildNodes();

    // The element with its attributes and whole content as XML text, without indentation or line breaks.
    std::string xml() const;

    pugi::xml_node node() const { return m_node; }

  private:
    pugi::xml_node m_node;
};

// Iteration over the element children of an element, skipping text, comments and instructions:
// for (xml::Element c : xml::children(e)) ...
class ElementChildren {
  public:
    class iterator {
      public:
        explicit iterator(Element e)
            : m_e(e) {}
        Element operator*() const { return m_e; }
        iterator& operator++() {
            m_e = m_e.nextSiblingElement();
            return *this;
        }
        bool operator!=(const iterator& other) const { return !(m_e == other.m_e); }

      private:
        Element m_e;
    };
    explicit ElementChildren(Element parent)
        : m_parent(parent) {}
    iterator begin() const { return iterator(m_parent.firstChildElement()); }
    iterator end() const { return iterator(Element()); }

  private:
    Element m_parent;
};

inline ElementChildren children(Element parent) {
    return ElementChildren(parent);
}

} // namespace brevane::xml
