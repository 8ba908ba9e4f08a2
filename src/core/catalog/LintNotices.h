// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/NationLint.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace brevane::catalog {

// What the desktop says of a nation file with mistakes when it loads it: the file, its first findings
// and how many more, and where the whole list is. Files written for the old program keep loading, so
// this is a notice, not a refusal. Empty when there is no finding.
std::string lintNotice(const std::string& file, const std::vector<LintFinding>& findings,
                       std::size_t shown = 5);

// The lint notices of one program run: each nation file's findings are told the first time it loads.
class LintNotices {
  public:
    static constexpr std::size_t kShownFindings = 5;

    // Lints the nation file at path the first time it is asked for; the notice to show then, and empty
    // afterwards, for a file without findings and for one that cannot be read (its load says why).
    std::string noticeOnce(const std::string& path);

  private:
    std::set<std::string> m_told;
};

} // namespace brevane::catalog
