// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace brevane::xml {

// A character that an XML 1.0 document may hold, raw or as a character reference.
constexpr bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// One character decoded from UTF-8: its code and its length in bytes, or length 0 when the bytes at the
// start of text are no well-formed UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate, a code above U+10FFFF, a sequence cut short by the end).
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};
Utf8Char decodeUtf8(std::string_view text);

// The byte offset of the first character of text that is not well-formed UTF-8 or not allowed in XML,
// or npos when there is none: text that an XML file can hold as it stands.
std::size_t findNonXmlText(std::string_view text);

} // namespace brevane::xml
