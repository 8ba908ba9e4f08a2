// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/ParseError.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevane::catalog {

// One mistake found in a nation file: the line of the element it concerns (1-based) and what is wrong.
struct LintFinding {
    int line = 0;
    std::string message;
};

// Checks a nation file for the mistakes that a schema cannot catch and that the catalog would silently
// work around: periods that end before they begin or lie outside the playable years, periods of one
// unit type or of the random-leader and army morale tables that overlap, years those tables leave
// uncovered, comments among their periods, leaders offered twice at one echelon, at none or in years the
// nation fields no units, and entries the catalog leaves out for a missing or malformed attribute.
class NationLint {
  public:
    // False when the file cannot be read or is not well-formed XML; error() then says why.
    bool lintFile(const std::string& path);
    // The same for a file's text; url only names it in error().
    bool lintText(std::string_view text, const std::string& url = {});

    // In the order of the file, each element's findings together.
    const std::vector<LintFinding>& findings() const { return m_findings; }
    const xml::ParseError& error() const { return m_error; }

  private:
    void lintBuffer(const char* data, std::size_t size);

    std::vector<LintFinding> m_findings;
    xml::ParseError m_error;
};

} // namespace brevane::catalog
