// SPDX-License-Identifier: GPL-3.0-or-later
// An element that repeats an attribute name is no XML, however many attributes it has: past a few dozen
// they are checked another way than pair by pair.
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <string>

using brevane::xml::Document;

namespace {

// <A><B a0="" a1="" ... a(count-1)=""[ repeat=""]/></A> on one line.
std::string elementWithAttributes(int count, const std::string& repeat) {
    std::string text = "<A><B";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"\"";
    if (!repeat.empty())
        text += " " + repeat + "=\"\"";
    return text + "/></A>";
}

} // namespace

TEST(XmlRepeatedAttribute, IsFoundAmongAnyNumberOfAttributes) {
    struct Case {
        int count;
        std::string repeat; // empty: none
    };
    const Case cases[] = {
        {3, ""},  {3, "a0"},  {3, "a2"},  {32, ""},        {32, "a31"},
        {33, ""}, {33, "a0"}, {5000, ""}, {5000, "a4321"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " attributes, repeated: " << c.repeat);
        Document doc;
        const bool parsed = doc.parse(elementWithAttributes(c.count, c.repeat), "army.bva");
        EXPECT_EQ(parsed, c.repeat.empty());
        if (c.repeat.empty())
            continue;
        EXPECT_EQ(doc.error().reason, "attribute \"" + c.repeat + "\" appears twice in one element");
        EXPECT_EQ(doc.error().line, 1);
        EXPECT_EQ(doc.error().column, 5); // the name of B
        EXPECT_FALSE(doc.root());
    }
}

// With two names repeated, a few attributes name the first one whose name comes again later; past a few
// dozen, the first one that repeats an earlier name.
TEST(XmlRepeatedAttribute, NamesTheSameAttributeWhenSeveralRepeat) {
    struct Case {
        int more; // attributes after x y y x
        std::string named;
    };
    for (const Case& c : {Case{0, "x"}, Case{28, "x"}, Case{29, "y"}, Case{100, "y"}}) {
        SCOPED_TRACE(c.more);
        std::string text = "<A><B x=\"\" y=\"\" y=\"\" x=\"\"";
        for (int i = 0; i < c.more; ++i)
            text += " a" + std::to_string(i) + "=\"\"";
        Document doc;
        ASSERT_FALSE(doc.parse(text + "/></A>", "army.bva"));
        EXPECT_EQ(doc.error().reason, "attribute \"" + c.named + "\" appears twice in one element");
        EXPECT_EQ(doc.error().column, 5);
    }
}
