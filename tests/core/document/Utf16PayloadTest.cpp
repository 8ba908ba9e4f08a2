// SPDX-License-Identifier: GPL-3.0-or-later
// Clipboard and drop payloads offered as UTF-16 by another program: read, or refused saying so.
#include "document/Clipboard.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <string>

using namespace brevane;

namespace {

// Feeds ASCII text widened to UTF-16 to document::ReadPayload, which must give either the parsed
// rows or a reason for refusing them. The helper puts a zero byte after each character for little
// endian and before it for big endian, so "<" becomes 3C 00 or 00 3C; this holds for ASCII alone.
std::string utf16(const std::string& ascii, bool little, bool bom) {
    std::string out;
    if (bom)
        out += little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        if (little) {
            out += c;
            out += '\0';
        } else {
            out += '\0';
            out += c;
        }
    }
    return out;
}

constexpr const char* kRows =
    "<BrevaneUnits><BV_INFANTRY NAME=\"Inf: Line\" MORALE=\"Elite\"/></BrevaneUnits>";

} // namespace

TEST(Utf16Payload, IsReadWithOrWithoutByteOrderMarkAndTrailingNuls) {
    // Two byte orders, with and without the mark, and four endings make 16 payloads; the single
    // NUL leaves an odd number of bytes.
    for (const bool little : {true, false})
        for (const bool bom : {true, false})
            for (const std::string& end :
                 {std::string(), std::string(2, '\0'), std::string(1, '\0'), std::string(6, '\0')}) {
                SCOPED_TRACE(std::string(little ? "LE" : "BE") + (bom ? " BOM" : "") + " +" +
                             std::to_string(end.size()) + " NUL");
                xml::Document doc;
                std::string reason;
                ASSERT_TRUE(document::ReadPayload(utf16(kRows, little, bom) + end, doc, reason)) << reason;
                EXPECT_EQ(doc.root().name(), "BrevaneUnits");
                EXPECT_EQ(doc.root().firstChildElement().attribute("NAME").value_or(""), "Inf: Line");
            }
}

TEST(Utf16Payload, BrokenUtf16IsRefusedSayingItIsUtf16) {
    xml::Document doc;
    std::string reason;
    // In little endian 00 D8 is the unit D800, a high surrogate, which the "<" after it cannot
    // complete. The length 2 must be given because the literal starts with a NUL.
    std::string broken = utf16("<BrevaneUnits><BV_INFANTRY/>", true, true) + std::string("\x00\xD8", 2) +
                         utf16("</BrevaneUnits>", true, false);
    EXPECT_FALSE(document::ReadPayload(broken, doc, reason));
    EXPECT_TRUE(reason.starts_with("the payload is UTF-16, and ")) << reason;
    // UTF-8 text is read as before, its trailing NULs dropped.
    EXPECT_TRUE(document::ReadPayload(std::string(kRows) + std::string(3, '\0'), doc, reason)) << reason;
}
