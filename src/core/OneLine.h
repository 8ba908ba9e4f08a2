// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane {

// The text for a message that must stay on one line (a name may hold a line break): a line feed, a
// tab and a carriage return as \n, \t and \r, any other control character as \xHH; the rest as it is.
std::string oneLineText(std::string_view text);

} // namespace brevane
