// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/XmlChars.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace brevane::xml {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// True when the eight bytes at p are all printable ASCII (0x20 to 0x7F): subtracting 0x20 from each byte
// sets its high bit (or borrows from the next) exactly when the byte is below 0x20.
bool eightPlainBytes(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return (((x - 0x20 * kEachByte) | x) & kHighBits) == 0;
}

} // namespace

Utf8Char decodeUtf8(std::string_view text) {
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if ((c & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (c & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

std::size_t findNonXmlText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text.size() - i >= 8 && eightPlainBytes(text.data() + i)) { // most of a file, eight at a time
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x80) { // the common case, without decoding
            ++i;
            continue;
        }
        const Utf8Char c = decodeUtf8(text.substr(i));
        if (c.length == 0 || !isXmlChar(c.code))
            return i;
        i += c.length;
    }
    return std::string_view::npos;
}

} // namespace brevane::xml
