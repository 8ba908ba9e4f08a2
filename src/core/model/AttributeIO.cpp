// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AttributeIO.h"

#include <climits>
#include <string>

namespace brevane::model {

namespace {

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
        if (acc < INT_MIN) {
            acc = INT_MIN - 1LL; // saturated; more digits cannot bring it back
            break;
        }
    }
    if (negative)
        return acc < INT_MIN ? INT_MIN : static_cast<int>(acc);
    if (acc < -static_cast<long long>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(-acc);
}

bool ReadYesNo(std::string_view attributeName, int& flag, xml::Element element) {
    const auto value = element.attribute(attributeName);
    if (!value)
        return false;
    flag = *value == "yes" ? 1 : 0;
    return true;
}

bool WriteYesNo(std::string_view attributeName, int flag, xml::Element element) {
    element.setAttribute(attributeName, flag != 0 ? "yes" : "no");
    return true;
}

bool ReadLetter(std::string_view attributeName, char& letter, xml::Element element) {
    const auto value = element.attribute(attributeName);
    if (!value)
        return false;
    letter = value->empty() ? '\0' : (*value)[0];
    return true;
}

bool WriteLetter(std::string_view attributeName, char letter, xml::Element element) {
    element.setAttribute(attributeName, letter == '\0' ? std::string() : std::string(1, letter));
    return true;
}

bool ReadNumber(std::string_view attributeName, int& value, xml::Element element) {
    const auto text = element.attribute(attributeName);
    if (!text)
        return false;
    value = ParseDecimal(*text);
    return true;
}

bool WriteNumber(std::string_view attributeName, int value, xml::Element element) {
    element.setAttribute(attributeName, std::to_string(value));
    return true;
}

} // namespace brevane::model
