// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane {

// The text for a message that must stay on one line (a name may hold a line break): a line feed, a
// tab and a carriage return as \n, \t and \r, any other control character as \xHH; the rest as it is.
// C1 controls (U+0080 to U+009F), bidirectional controls (U+202E and the like) and the line and
// paragraph separators, which a terminal obeys rather than shows, go as \u0085, \u202E and the like.
std::string oneLineText(std::string_view text);

// The same for texts that already keep their line breaks and tabs apart (the text exports): only the
// invisible controls of oneLineText escaped, the rest as it is.
bool holdsInvisibleControl(std::string_view text);
std::string escapeInvisibleControls(std::string_view text);

} // namespace brevane
