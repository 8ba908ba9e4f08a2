// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of a text as written: every kind of node in order, each on its line.
#include "xml/SourceTree.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using brevane::xml::Element;
using brevane::xml::Node;
using brevane::xml::NodeKind;
using brevane::xml::SourceTree;

TEST(XmlSourceTree, EveryNodeInOrderOnItsLine) {
    SourceTree tree;
    // Blank text between the nodes is no node; a comment's line is that of its "<!--".
    ASSERT_TRUE(tree.parse("<?xml version=\"1.0\"?>\n<!-- before -->\n<T>\n"
                           "<!--\nspans lines -->text<?P body?>\n"
                           "<?E no element?><E A=\"1\"/><![CDATA[x]]>\n"
                           "<F/></T>"));
    const Element root = tree.root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.name(), "T");
    EXPECT_EQ(tree.line(root), 3);
    std::vector<std::pair<NodeKind, int>> seen;
    for (Node n = root.firstChild(); n; n = n.nextSibling())
        seen.emplace_back(n.kind(), tree.line(n));
    const std::vector<std::pair<NodeKind, int>> expected = {
        {NodeKind::Comment, 4},
        {NodeKind::Text, 5},
        {NodeKind::ProcessingInstruction, 5},
        {NodeKind::ProcessingInstruction, 6},
        {NodeKind::Element, 6},
        {NodeKind::Text, 6},
        {NodeKind::Element, 7},
    };
    EXPECT_EQ(seen, expected);
    // An instruction named like an element is no element: the lookup finds the element after it.
    EXPECT_EQ(root.child("E").attribute("A"), std::optional<std::string>("1"));
    EXPECT_EQ(root.child("P"), Element());
    EXPECT_EQ(tree.line(Node()), 0);
    EXPECT_EQ(tree.line(Element()), 0);
}

TEST(XmlSourceTree, WhatTheParserRefusesLeavesNoTree) {
    SourceTree tree;
    EXPECT_FALSE(tree.parse("<T><U></T>"));
    EXPECT_FALSE(tree.root());
}
