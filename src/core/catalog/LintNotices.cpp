// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/LintNotices.h"

#include <algorithm>

namespace brevane::catalog {

// The first request for a path lints that file and turns its findings into one message, with a
// limited number of lines and a count of the rest.
std::string lintNotice(const std::string& file, const std::vector<LintFinding>& findings, std::size_t shown) {
    if (findings.empty())
        return {};
    std::string text = "The nation file " + file + " has mistakes; its catalog shows what can be used:";
    const std::size_t count = std::min(shown, findings.size());
    for (std::size_t i = 0; i < count; ++i)
        text += "\nLine " + std::to_string(findings[i].line) + ": " + findings[i].message;
    if (findings.size() > count)
        text += "\nand " + std::to_string(findings.size() - count) + " more.";
    text += "\nbrevane-cli lint \"" + file + "\" lists every one.";
    return text;
}

std::string LintNotices::noticeOnce(const std::string& path) {
    // The path is recorded before the lint runs, so an unreadable file is not tried again either.
    // Paths are compared as text: another spelling of the same file counts as new.
    if (!m_told.insert(path).second)
        return {};
    NationLint lint;
    if (!lint.lintFile(path))
        return {};
    return lintNotice(path, lint.findings(), kShownFindings);
}

} // namespace brevane::catalog
