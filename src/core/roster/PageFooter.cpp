// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/PageFooter.h"

#include "document/CDoc.h"
#include "model/ArmyElement.h"

#include <algorithm>

namespace brevane::roster {

namespace {

// A footer is one line: what comes from an army file or a file name may hold line breaks.
void appendOneLine(std::string& out, std::string_view text) {
    // Marks where the new text starts, so that what out already holds is left as it was. Each
    // break becomes a blank of its own: CR LF gives two.
    const std::size_t from = out.size();
    out += text;
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
        [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
}

} // namespace

PageFooter PageFooter::of(const document::CDoc& doc) {
    PageFooter footer;
    footer.title = titleOf(doc);
    footer.nation = doc.nation();
    footer.year = doc.year();
    footer.points = doc.totalPoints();
    return footer;
}

std::string PageFooter::titleOf(const document::CDoc& doc) {
    return doc.armyTitle().empty() ? doc.title() : doc.armyTitle();
}

std::string PageFooter::lead() const {
    std::string out;
    if (!title.empty()) {
        appendOneLine(out, title);
        // Added only with a title, so the line of an untitled army starts straight with the
        // nation.
        out += " - ";
    }
    // Both branches are string_view, so the choice does not copy the nation into a temporary
    // string.
    appendOneLine(out, nation.empty() ? std::string_view("(no nation)") : std::string_view(nation));
    out += ' ';
    out += std::to_string(year);
    out += " - ";
    out += model::FormatPointsValue(points);
    out += " points - Page ";
    return out;
}

std::string PageFooter::text(int page, int pages) const {
    // Shares lead() with the web page's footer, which keeps their wording alike. Page 2 of 5 ends
    // in "Page 2 of 5".
    std::string out = lead();
    out += std::to_string(page);
    out += kBetween;
    out += std::to_string(pages);
    return out;
}

} // namespace brevane::roster
