// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"

#include <optional>
#include <string_view>

namespace brevane::catalog {

// Reads a whole number of a nation file strictly: optional blanks, an optional sign, one or more decimal
// digits, optional blanks, and a value that fits a signed 32-bit integer. Anything else (empty text,
// letters, a fraction, an overflow) is refused, so a malformed file is noticed instead of read as 0.
bool parseWholeNumber(std::string_view text, int& value);

// The attribute read with parseWholeNumber; nothing when it is absent or not a whole number.
std::optional<int> wholeNumberAttribute(xml::Element element, std::string_view attributeName);

} // namespace brevane::catalog
