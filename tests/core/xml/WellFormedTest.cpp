// SPDX-License-Identifier: GPL-3.0-or-later
// Only well-formed XML 1.0 is read: what the parser would let through is refused with the line, column
// and reason of the first fault, and every legal form still reads as before.
#include "xml/Document.h"
#include "xml/XmlChars.h"

#include <gtest/gtest.h>

#include <string>

using brevane::xml::Document;

namespace {

// Checks from both sides which inputs Document::parse accepts. Two tests feed it faulty texts, in
// UTF-8 and in other encodings, and compare the line, the column and a part of the reason; a third
// feeds it legal forms and compares the root's attribute N in UTF-8. The last test calls
// findNonXmlText directly, which applies the character rules to plain text with no markup around
// it. This helper writes each UTF-16 unit low byte first and adds no byte order mark, so a case
// that wants one begins its text with U+FEFF.
std::string utf16le(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

} // namespace

TEST(XmlWellFormed, RefusesWhatXmlDoesNotAllow) {
    struct Case {
        // A std::string and not a char pointer, because one case contains a zero byte, at which a
        // C string would end. That case gives its length, 12, explicitly.
        std::string text;
        int line;
        int column;
        const char* reason; // a part of it
    };
    // Lines and columns count from 1, and a bad reference is reported at its "&": in the first
    // case the tag up to the quote fills columns 1 to 6 and "Fr" 7 and 8, so the "&" is at 9. A
    // leading UTF-8 byte order mark takes no column. Where no root is found, the position is the
    // end of the text: two spaces, a line break and one space give 2, 2. An empty reason leaves
    // the wording open.
    const Case cases[] = {
        // Characters, raw and as references.
        {"<A N=\"Fr&#0;ance\"/>", 1, 9, "&#0; stands for U+0000"},
        {"<A N=\"&#1;\"/>", 1, 7, "&#1; stands for U+0001"},
        {"<A>\n x&#xD800;</A>", 2, 3, "&#xD800; stands for U+D800"},
        {"<A>&#xDFFF;</A>", 1, 4, "U+DFFF"},
        {"<A>&#x110000;</A>", 1, 4, "&#x110000; is beyond U+10FFFF"},
        {"<A>&#99999999999999999999;</A>", 1, 4, "beyond U+10FFFF"},
        {"<A>&#xFFFE;</A>", 1, 4, "U+FFFE"},
        {"<A N=\"x\x01\"/>", 1, 8, "U+0001 is not allowed"},
        {"<A>\n\x1b[31m</A>", 2, 1, "U+001B"},
        {std::string("<A N=\"a\0b\"/>", 12), 1, 8, "U+0000"},
        {"<A N=\"\xC3\xA9\xFF\"/>", 1, 8, "invalid UTF-8: byte 0xFF"},
        {"<A N=\"\xC3\"/>", 1, 7, "invalid UTF-8: byte 0xC3"},
        {"<A N=\"\xED\xA0\x80\"/>", 1, 7, "byte 0xED"},     // a surrogate written as UTF-8
        {"<A N=\"\xC0\xAF\"/>", 1, 7, "byte 0xC0"},         // an overlong form
        {"<A N=\"\xF4\x90\x80\x80\"/>", 1, 7, "byte 0xF4"}, // above U+10FFFF
        {"<A>\xEF\xBF\xBF</A>", 1, 4, "U+FFFF"},
        {"<!-- \x02 --><A/>", 1, 6, "U+0002"},
        // References the parser leaves as they stand.
        {"<A>&#;</A>", 1, 4, "malformed character reference"},
        {"<A>&#x;</A>", 1, 4, "malformed character reference"},
        {"<A>&#12</A>", 1, 4, "malformed character reference"},
        {"<A N=\"a & b\"/>", 1, 9, "\"&\" that begins no reference"},
        {"<A>&amp</A>", 1, 4, "\"&\" that begins no reference"},
        {"<A>&nbsp;</A>", 1, 4, "undeclared entity &nbsp;"},
        {"<A N=\"<\"/>", 1, 7, "\"<\" in an attribute value"},
        {"<A>x]]>y</A>", 1, 5, "\"]]>\" in text"},
        // The document as a whole.
        {"<A/><B/>", 1, 5, "a second root element"},
        {"<A/>\njunk", 2, 1, "text outside the root element"},
        {"junk<A/>", 1, 1, "text outside the root element"},
        {"<A/>&amp;", 1, 5, "text outside the root element"},
        {"<![CDATA[x]]><A/>", 1, 1, "CDATA section outside"},
        {"<A/> <?xml version=\"1.0\"?>", 1, 6, "XML declaration is not at the start"},
        {" <?xml version=\"1.0\"?><A/>", 1, 2, "XML declaration is not at the start"},
        {"<A><?xml version=\"1.0\"?></A>", 1, 9, ""},
        {"<!DOCTYPE A><!DOCTYPE A><A/>", 1, 13, "a second document type declaration"},
        {"<A/><!DOCTYPE A>", 1, 5, "after the root element"},
        {"", 1, 1, "no root element"},
        {"\xEF\xBB\xBF", 1, 1, "no root element"},
        {"  \n ", 2, 2, "no root element"},
        {"<A x=\"1\" x=\"2\"/>", 1, 2, "appears twice"},
        // The first fault counts.
        {"<A N=\"&#1;\">\x01</A>", 1, 13, "U+0001 is not allowed"}, // raw characters are checked first
        {"<A N=\"&#1;\" M=\"&#2;\"/>", 1, 7, "U+0001"},
        {"<A><B/>&#3;<C N=\"&#2;\"/></A>", 1, 8, "U+0003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc;
        ASSERT_FALSE(doc.parse(c.text, "army.bva"));
        // A fault late in the text, such as a second root element, must not leave the part already
        // read behind.
        EXPECT_FALSE(doc.root());
        EXPECT_EQ(doc.error().line, c.line);
        EXPECT_EQ(doc.error().column, c.column);
        // Searching for an empty string succeeds at position 0, so a case with an empty reason
        // checks the position alone.
        EXPECT_NE(doc.error().reason.find(c.reason), std::string::npos) << doc.error().reason;
    }
}

TEST(XmlWellFormed, RefusesBrokenCharactersInOtherEncodings) {
    struct Case {
        std::string bytes;
        int line;
        int column;
        const char* reason;
    };
    const Case cases[] = {
        {utf16le(u"\uFEFF<A>\n x") + std::string("\x00\xD8", 2) + utf16le(u"</A>"), 2, 3,
         "unpaired surrogate U+D800"},
        {utf16le(u"\uFEFF<A>") + std::string("\x00\xDC\x00\xD8", 4) + utf16le(u"</A>"), 1, 4,
         "unpaired surrogate U+DC00"},
        {utf16le(u"\uFEFF<A>\x01</A>"), 1, 4, "U+0001 is not allowed"},
        {utf16le(u"\uFEFF<A/>") + "<", 1, 5, "ends inside a character"},
        {utf16le(u"\uFEFF<A>&#1;</A>"), 1, 4, "&#1; stands for U+0001"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A N=\"\xE9\x07\"/>", 1, 51, "U+0007"},
        {std::string("\xFF\xFE\x00\x00<\x00\x00\x00\x00\x00\x11\x00", 12), 1, 2,
         "U+110000 is beyond U+10FFFF"},
        {utf16le(u"\uFEFF"), 1, 1, "no root element"},
    };
    for (const Case& c : cases) {
        // The bytes include zeros and broken characters, so a failing case is identified by its
        // expected position instead.
        SCOPED_TRACE(testing::Message() << "case line " << c.line << " column " << c.column);
        Document doc;
        ASSERT_FALSE(doc.parse(c.bytes, "army.bva"));
        EXPECT_EQ(doc.error().line, c.line);
        EXPECT_EQ(doc.error().column, c.column);
        EXPECT_NE(doc.error().reason.find(c.reason), std::string::npos) << doc.error().reason;
    }
}

TEST(XmlWellFormed, LegalFormsStillRead) {
    struct Case {
        std::string text;
        const char* value; // of the root's attribute N
    };
    // The numeric references sit at the edges of the allowed ranges: U+D7FF and U+E000 enclose the
    // surrogates, and U+10FFFF is the last code point. Tab, line feed and carriage return written
    // as references must arrive unchanged, although XML turns the raw characters into spaces in an
    // attribute value. Whatever the input encoding, the value is expected in UTF-8, so the Latin-1
    // byte E9 becomes C3 A9.
    const Case cases[] = {
        {"<A N=\"&#9;&#xA;&#13;&#x20;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;\"/>",
         "\t\n\r \xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"<A N=\"&lt;&gt;&amp;&quot;&apos;\"/>", "<>&\"'"},
        {"<A N='say \"hi\"'/>", "say \"hi\""},
        {"<A N=\"a>b\"/>", "a>b"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<A N=\"\xF0\x9F\x98\x80\"/>\n",
         "\xF0\x9F\x98\x80"},
        {"<?xml version=\"1.0\"?><!DOCTYPE A [<!ENTITY n \"Nord\">]><?pi x?><A N=\"&n;\"/><!-- end --><?pi?>",
         "&n;"}, // declared in the document type: the parser keeps the reference as it stands
        {"<A N=\"x\"><![CDATA[&#1; & <]]><B/>text &amp; more</A>", "x"},
        {"<A N=\"\xC2\x80\xC2\x9F\"/>", "\xC2\x80\xC2\x9F"}, // C1 controls are XML 1.0 characters
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A N=\"\xE9\"/>", "\xC3\xA9"},
        {utf16le(u"\uFEFF<A N=\"\u00e9\U0001F600\"/>"), "\xC3\xA9\xF0\x9F\x98\x80"},
        {utf16le(u"<A N=\"x\"/>"), "x"}, // UTF-16 without a byte order mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc;
        ASSERT_TRUE(doc.parse(c.text))
            << doc.error().reason << " at " << doc.error().line << ":" << doc.error().column;
        // A missing N compares as "(none)" and shows up as an ordinary mismatch, with no empty
        // optional dereferenced.
        EXPECT_EQ(doc.root().attribute("N").value_or("(none)"), c.value);
    }
}

TEST(XmlWellFormed, TextThatAFileCanHold) {
    using brevane::xml::findNonXmlText;
    // The result is the zero-based position of the first offending character, unlike the one-based
    // columns above, or npos when there is none.
    EXPECT_EQ(findNonXmlText("plain \t\r\n \xC3\xA9 \xF0\x9F\x98\x80"), std::string_view::npos);
    EXPECT_EQ(findNonXmlText(std::string("ab\0", 3)), 2u);
    EXPECT_EQ(findNonXmlText("a\x01"), 1u);
    // A sequence cut off by the end of the text counts as a fault at its lead byte, here index 2.
    EXPECT_EQ(findNonXmlText("ab\xC3"), 2u);
    // These bytes are well-formed UTF-8 for U+FFFE, which XML 1.0 excludes, so valid encoding
    // alone is not enough.
    EXPECT_EQ(findNonXmlText("\xEF\xBF\xBE"), 0u);
}
