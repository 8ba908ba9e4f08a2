// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/SourceTree.h"

#include <algorithm>

namespace brevane::xml {

namespace {

// Offsets of the line breaks in the parser's UTF-8 copy of the source. A source in another encoding is
// measured as the parser converts it: Latin-1 bytes above 0x7F become two bytes, UTF-16 and UTF-32
// characters one to four, a stray surrogate none.
std::vector<std::size_t> lineBreaks(const char* data, std::size_t size, pugi::xml_encoding encoding) {
    std::vector<std::size_t> breaks;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const bool utf16 = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be;
    const bool utf32 = encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be;
    const bool little = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf32_le;
    // Builds one 16- or 32-bit unit in either byte order: the bytes 0A 00 read little-endian and
    // 00 0A read big-endian both give 0x0A.
    const auto unit = [&](std::size_t i, std::size_t width) {
        char32_t value = 0;
        for (std::size_t b = 0; b < width; ++b)
            value |= static_cast<char32_t>(p[i + b]) << (8 * (little ? b : width - 1 - b));
        return value;
    };
    const auto utf8Length = [](char32_t c) -> std::size_t {
        return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    };
    // copied counts bytes of the UTF-8 text while i counts bytes of the source: a Latin-1 0xE9
    // moves i by one and copied by two.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < size;) {
        char32_t code = p[i];
        std::size_t width = 1;
        std::size_t bytes = 1;
        if (utf16 || utf32) {
            width = utf16 ? 2 : 4;
            if (size - i < width)
                break;
            code = unit(i, width);
            bytes = utf8Length(code);
            // A high surrogate followed by a low one, such as D83D DE00, takes four bytes in both
            // encodings; a lone one moves i but not copied.
            if (utf16 && code >= 0xD800 && code <= 0xDFFF) {
                const bool pair =
                    code <= 0xDBFF && size - i >= 4 && unit(i + 2, 2) >= 0xDC00 && unit(i + 2, 2) <= 0xDFFF;
                width = pair ? 4 : 2;
                bytes = pair ? 4 : 0;
            }
        } else if (encoding == pugi::encoding_latin1) {
            bytes = code < 0x80 ? 1 : 2;
        }
        if (code == '\n')
            breaks.push_back(copied);
        copied += bytes;
        i += width;
    }
    return breaks;
}

} // namespace

bool SourceTree::parse(std::string_view text) {
    m_breaks.clear();
    const pugi::xml_parse_result result =
        m_doc.load_buffer(text.data(), text.size(),
                          pugi::parse_default | pugi::parse_comments | pugi::parse_pi, pugi::encoding_auto);
    if (!result) {
        // pugixml keeps what it read before a fault, so without the reset root() could give a
        // partial tree.
        m_doc.reset();
        return false;
    }
    // The request was for detection, so the encoding is taken from the result: the offsets must
    // follow the conversion that took place.
    m_breaks = lineBreaks(text.data(), text.size(), result.encoding);
    return true;
}

Element SourceTree::root() const {
    return Element(m_doc.document_element());
}

int SourceTree::line(Node node) const {
    if (!node)
        return 0;
    const std::ptrdiff_t offset = node.node().offset_debug();
    if (offset < 0)
        return 0;
    const auto before = std::lower_bound(m_breaks.begin(), m_breaks.end(), static_cast<std::size_t>(offset));
    return 1 + static_cast<int>(before - m_breaks.begin());
}

} // namespace brevane::xml
