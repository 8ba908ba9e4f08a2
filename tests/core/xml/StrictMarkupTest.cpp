// SPDX-License-Identifier: GPL-3.0-or-later
// Markup the parser skips or takes too readily: comments, the internal subset, names beyond ASCII and the
// encoding declaration, each refused where XML 1.0 refuses it, with its line and column.
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <string>

using brevane::xml::Document;

namespace {

struct Case {
    const char* text;
    int line; // 0: read
    int column;
    const char* reason;
};

// Columns count from 1: in the first row "<!DOCTYPE R [ " takes 14 characters, so the garbage is
// reported at column 15. The literal ending in \xA0 is closed before the "b" because a hex escape
// takes in every hex digit after it, and b is one.
constexpr Case kCases[] = {
    {"<!DOCTYPE R [ garbage ]><R/>", 1, 15,
     "the document type declaration holds what is no markup declaration"},
    {"<!DOCTYPE R [\n <!ENTITY x \"&#1;\">\n]><R/>", 2, 14,
     "the character reference &#1; stands for U+0001, which is not allowed in XML"},
    {"<R>\n<!-- a -- b -->\n</R>", 2, 8, "\"--\" inside a comment"},
    {"<R><!-- a ---></R>", 1, 11, "\"--\" inside a comment"},
    {"<R>\n <a\xC2\xA0"
     "b/></R>",
     2, 2, "the character U+00A0 is not allowed in a name (the element name)"},
    {"<R x\xC2\xA0=\"1\"/>", 1, 1, "the character U+00A0 is not allowed in a name (an attribute name)"},
    {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><R/>", 1, 1,
     "the declared encoding \"UTF-16\" is not that of the file (8-bit)"},
    {"<?xml version=\"1.0\" encoding=\"x-unknown\"?><R/>", 1, 1,
     "unknown encoding \"x-unknown\" in the XML declaration"},
    {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><R a=\"\xC3\xA9\"/>", 1, 1,
     "the declared encoding \"windows-1252\" is not that of the file (UTF-8)"},
    // What XML allows is read as before.
    {"<!DOCTYPE R [\n <!ENTITY x \"&#233;\"> <!ELEMENT R ANY> %p; <!-- c --> <?pi x?>\n]><R>&x;</R>", 0, 0,
     ""},
    {"<R><!-- a - b --><![CDATA[<!-- -- -->]]><?pi <!-- -- ?></R>", 0, 0, ""},
    {"<R\xC3\xA9 \xC3\xA9t\xC3\xA9=\"\xC2\xA0\">\xC2\xA0</R\xC3\xA9>", 0, 0, ""},
    {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R a=\"\xE9\"/>", 0, 0, ""},
    {"<?xml version=\"1.0\" encoding=\"utf-8\"?><R/>", 0, 0, ""},
    {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><R/>", 0, 0, ""},
};

} // namespace

TEST(StrictMarkup, RefusedWithLineAndColumnOrRead) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // A new document for each row, so that no error left by an earlier row can be taken for
        // this one's.
        Document doc;
        const bool read = doc.parse(c.text, "t.bva");
        if (c.line == 0) {
            EXPECT_TRUE(read) << doc.error().reason;
            continue;
        }
        // An expectation rather than an assertion: a wrong row is reported and the rows after it
        // still run.
        EXPECT_FALSE(read);
        EXPECT_EQ(doc.error().reason, c.reason);
        EXPECT_EQ(doc.error().line, c.line);
        EXPECT_EQ(doc.error().column, c.column);
    }
}
