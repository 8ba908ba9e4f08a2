// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/AttributeText.h"

#include "xml/XmlChars.h"

#include <array>
#include <cstdint>

namespace brevane::xml {

namespace {

enum ByteClass : std::uint8_t {
    kPlain,     // written as it is
    kEscaped,   // written as an entity or a character reference
    kForbidden, // a control character that no XML file holds
    kLead,      // a byte of a longer UTF-8 character: decoded and checked
    kEnd,       // NUL: the value ends
};

constexpr std::array<ByteClass, 256> kClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c)
        classes[static_cast<std::size_t>(c)] = c < 0x20 ? kForbidden : c < 0x80 ? kPlain : kLead;
    for (const char c : {'&', '<', '"', '\t', '\n', '\r'})
        classes[static_cast<unsigned char>(c)] = kEscaped;
    classes[0] = kEnd;
    return classes;
}();

std::string_view escapeOf(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '"':
        return "&quot;";
    case '\t':
        return "&#09;";
    case '\n':
        return "&#10;";
    default:
        return "&#13;";
    }
}

} // namespace

bool appendAttributeValue(std::string& out, std::string_view value) {
    std::size_t run = 0; // the start of the bytes not yet appended
    std::size_t i = 0;
    while (i < value.size()) {
        switch (kClasses[static_cast<unsigned char>(value[i])]) {
        case kPlain:
            ++i;
            break;
        case kEscaped:
            out.append(value, run, i - run);
            out += escapeOf(value[i]);
            run = ++i;
            break;
        case kLead: {
            const Utf8Char c = decodeUtf8(value.substr(i));
            if (c.length == 0 || !isXmlChar(c.code))
                return false;
            i += c.length;
            break;
        }
        case kForbidden:
            return false;
        case kEnd:
            out.append(value, run, i - run);
            return true;
        }
    }
    out.append(value, run, i - run);
    return true;
}

} // namespace brevane::xml
