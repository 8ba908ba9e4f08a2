// SPDX-License-Identifier: GPL-3.0-or-later
// The line and column of a parse error are those of the file as the user sees it, whatever its encoding.
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <string>

using brevane::xml::Document;

namespace {

// Parses the same faulty texts in several encodings and expects the same line and column from
// each. Every case is held as UTF-32 code points; encode turns it into the bytes of one encoding,
// with putUnit writing the 16- and 32-bit units in the wanted byte order, and the test hands those
// bytes to Document::parse. Only Utf16LeWithBom gets a byte order mark and only Latin1 an XML
// declaration, so Utf16Be and Utf32Le have to be recognised from the bytes of the text itself.
enum class Encoding { Utf8, Utf16LeWithBom, Utf16Be, Utf32Le, Latin1 };

// Writes the lowest bytes of the unit, one per turn, by choosing the shift. For 0xFEFF in 2 bytes,
// little-endian shifts by 0 and then 8 and gives FF FE; big-endian shifts by 8 and then 0 and
// gives FE FF.
void putUnit(std::string& out, char32_t unit, int bytes, bool littleEndian) {
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (littleEndian ? i : bytes - 1 - i);
        out += static_cast<char>((unit >> shift) & 0xFF);
    }
}

// For Latin1 the text must hold no character above U+00FF, since its branch keeps just the low
// byte of each.
std::string encode(const std::u32string& text, Encoding encoding) {
    std::string out;
    // On the first line, before the errors of every case.
    if (encoding == Encoding::Latin1)
        out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    if (encoding == Encoding::Utf16LeWithBom)
        putUnit(out, 0xFEFF, 2, true);
    for (const char32_t c : text) {
        switch (encoding) {
        case Encoding::Utf8:
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                // U+00E9 gives C3 A9: the upper bits, 3, go into the lead byte and the lower six,
                // 0x29, into the next.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (c >> 18));
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
            break;
        case Encoding::Utf16LeWithBom:
        case Encoding::Utf16Be: {
            const bool le = encoding == Encoding::Utf16LeWithBom;
            if (c < 0x10000) {
                putUnit(out, c, 2, le);
            } else {
                // A character beyond 16 bits becomes a surrogate pair. U+1F600 less 0x10000 is
                // 0xF600; its upper part 0x3D gives D83D and its low ten bits, 0x200, give DE00.
                putUnit(out, 0xD800 + ((c - 0x10000) >> 10), 2, le);
                putUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 2, le);
            }
            break;
        }
        case Encoding::Utf32Le:
            putUnit(out, c, 4, true);
            break;
        case Encoding::Latin1:
            out += static_cast<char>(c);
            break;
        }
    }
    return out;
}

} // namespace

TEST(XmlErrorPosition, IsCountedInCharactersOfTheFileInEveryEncoding) {
    struct Case {
        std::u32string text;
        bool latin1; // only Latin-1 characters, so that the text has a Latin-1 form
        int line;
        int column;
    };
    // In the second case the "C" that repeats an attribute is the 14th character of its line; in
    // UTF-8 bytes it would be the 16th. The third case has one character more before it, so 15.
    // Its U+1F600 takes two UTF-16 units, so counting units would give 16, which is how the case
    // tells characters from units.
    const Case cases[] = {
        {U"<A>\n<B N=\"\u00e9\"/>\n<C N=\"\u00e9\u00e9\">\n</A>\n", true, 4, 3},
        {U"<A>\n<B N=\"\u00e9\u00e9\"/> <C a=\"1\" a=\"2\"/>\n</A>", true, 2, 14},
        {U"<A>\n<B N=\"\u20ac\U0001F600\u00e9\"/> <C a=\"1\" a=\"2\"/>\n</A>", false, 2, 15},
    };
    const Encoding encodings[] = {Encoding::Utf8, Encoding::Utf16LeWithBom, Encoding::Utf16Be,
                                  Encoding::Utf32Le, Encoding::Latin1};
    for (const Case& c : cases) {
        for (const Encoding encoding : encodings) {
            // The third case holds characters that Latin-1 lacks; cut to one byte they would be
            // other characters.
            if (encoding == Encoding::Latin1 && !c.latin1)
                continue;
            SCOPED_TRACE(testing::Message()
                         << "case line " << c.line << ", encoding " << static_cast<int>(encoding));
            Document doc;
            const std::string bytes = encode(c.text, encoding);
            ASSERT_FALSE(doc.parse(bytes, "army.bva"));
            EXPECT_EQ(doc.error().line, c.line);
            EXPECT_EQ(doc.error().column, c.column);
        }
    }
}
