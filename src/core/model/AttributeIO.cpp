// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AttributeIO.h"

#include <charconv>
#include <climits>
#include <string>

namespace brevane::model {

namespace {

// Turns attribute values into ints, flags and letters and back again. The Parse functions do the
// conversion on plain text; the Read functions look the attribute up, leave the target alone when
// it is absent, and otherwise hand the value to them. The writers that take an element wrap it in
// an ElementSink and call the sink version, so both routes give the same text.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number: its range reaches INT_MIN, which the positive one does not.
    long long acc = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        acc = acc * 10 - (text[i] - '0');
        // Checked after each digit, so acc never gets far past the int range and the long long
        // cannot overflow, however long the text is.
        if (acc < INT_MIN) {
            acc = INT_MIN - 1LL; // saturated; more digits cannot bring it back
            break;
        }
    }
    if (negative)
        return acc < INT_MIN ? INT_MIN : static_cast<int>(acc);
    // "2147483648" leaves acc at exactly INT_MIN, which is valid only with a minus sign; without
    // one it becomes INT_MAX.
    if (acc < -static_cast<long long>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(-acc);
}

int ParseYesNo(std::string_view text) {
    return text == "yes" ? 1 : 0;
}

char ParseLetter(std::string_view text) {
    if (text.empty())
        return '\0';
    // Unsigned, so that bytes above 0x7F do not compare as negative where char is signed.
    const auto lead = static_cast<unsigned char>(text[0]);
    const bool continued = text.size() > 1 && (static_cast<unsigned char>(text[1]) & 0xC0) == 0x80;
    // ASCII, a lead byte with no continuation after it, and bytes that cannot begin a UTF-8
    // character are kept unchanged.
    if (lead < 0x80 || !continued || lead < 0xC2 || lead > 0xF4)
        return static_cast<char>(lead);
    // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF: the bytes C3 84 give (3 << 6) | 0x04 = 0xC4.
    if (lead <= 0xC3)
        return static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F));
    return '?';
}

bool ReadYesNo(std::string_view attributeName, int& flag, xml::Element element) {
    const auto value = element.attribute(attributeName);
    if (!value)
        return false;
    flag = ParseYesNo(*value);
    return true;
}

bool WriteYesNo(std::string_view attributeName, int flag, xml::Element element) {
    ElementSink out(element);
    WriteYesNo(attributeName, flag, out);
    return true;
}

void WriteYesNo(std::string_view attributeName, int flag, AttributeSink& out) {
    out.add(attributeName, flag != 0 ? "yes" : "no");
}

bool ReadLetter(std::string_view attributeName, char& letter, xml::Element element) {
    const auto value = element.attribute(attributeName);
    if (!value)
        return false;
    letter = ParseLetter(*value);
    return true;
}

bool WriteLetter(std::string_view attributeName, char letter, xml::Element element) {
    ElementSink out(element);
    WriteLetter(attributeName, letter, out);
    return true;
}

void WriteLetter(std::string_view attributeName, char letter, AttributeSink& out) {
    const auto code = static_cast<unsigned char>(letter);
    char text[2];
    std::size_t length = 0;
    // The reverse of ParseLetter: 0xC4 becomes C3 84. Two bytes are enough, as a letter never
    // exceeds 0xFF.
    if (code >= 0x80) {
        text[length++] = static_cast<char>(0xC0 | (code >> 6));
        text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code != 0) {
        text[length++] = letter;
    }
    out.add(attributeName, std::string_view(text, length));
}

bool ReadNumber(std::string_view attributeName, int& value, xml::Element element) {
    const auto text = element.attribute(attributeName);
    if (!text)
        return false;
    value = ParseDecimal(*text);
    return true;
}

bool WriteNumber(std::string_view attributeName, int value, xml::Element element) {
    ElementSink out(element);
    WriteNumber(attributeName, value, out);
    return true;
}

void WriteNumber(std::string_view attributeName, int value, AttributeSink& out) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room and its error code needs no check.
    char text[16];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    out.add(attributeName, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

} // namespace brevane::model
