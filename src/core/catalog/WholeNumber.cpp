// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/WholeNumber.h"

#include <climits>
#include <cstdint>

namespace brevane::catalog {

namespace {

// XML attribute values may carry any of its white-space characters around the number.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool parseWholeNumber(std::string_view text, int& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end)
        return false;
    // Accumulate in 64 bits and stop as soon as the value leaves the 32-bit range.
    std::int64_t magnitude = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

std::optional<int> wholeNumberAttribute(xml::Element element, std::string_view attributeName) {
    const std::optional<std::string> text = element.attribute(attributeName);
    int value = 0;
    if (!text || !parseWholeNumber(*text, value))
        return std::nullopt;
    return value;
}

} // namespace brevane::catalog
