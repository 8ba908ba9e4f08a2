// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane::xml {

// Appends an attribute value as it stands between the double quotes of an XML file, escaped the way the
// parsed tree prints it: & < and " as entities, tab, line feed and carriage return as character
// references (&#09; &#10; &#13;), everything else as it is. A value ends at its first NUL byte, as it does
// once stored in the tree. False when the value holds a character that an XML file cannot hold (what
// was appended is then of no use).
bool appendAttributeValue(std::string& out, std::string_view value);

} // namespace brevane::xml
