// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane::xml {

// & < > " and ' as entities, tab, line feed and carriage return as character references, for text
// placed inside a double-quoted attribute value.
std::string escapeAttribute(std::string_view text);

} // namespace brevane::xml
