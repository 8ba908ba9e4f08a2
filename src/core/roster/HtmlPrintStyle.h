// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/PageFooter.h"
#include "roster/RosterMetrics.h"

#include <array>
#include <string>
#include <string_view>

namespace brevane::roster {

// The web page's rules for paper, appended to its style sheet: landscape on whatever paper the browser's
// print dialog chooses, the roster narrowed to the printable width when it is wider (never cut), the title
// lines left to the footer so that every page begins with the heading line, and the page footer in the
// page's bottom margin with the browser counting the pages. columnX: the roster's column edges in pixels,
// as the page's columns are laid out on screen.
void appendHtmlPrintStyle(std::string& out, const PageFooter& footer,
                          const std::array<int, RosterMetrics::kColumns + 1>& columnX);

// text as a double-quoted CSS string that is also plain text to an HTML or XML reader: quotes,
// backslashes, "<", ">", "&", control characters and what is not well-formed UTF-8 are escaped.
std::string cssString(std::string_view text);

} // namespace brevane::roster
