// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterMetrics.h"

#include <vector>

namespace brevane::document {
class ElementList;
}
namespace brevane::model {
class ArmyElement;
}

namespace brevane::roster {

// The first element of each printed page, in page order: entry i begins page i + 1.
using PageStarts = std::vector<const model::ArmyElement*>;

// Breaks the army into pages of height pageHeight (device pixels) for m's line height: a page is full when
// the next row would end below pageHeight, and a row with FormFeed starts a new page. Every page begins
// with the heading line, so it holds the same number of rows unless a FormFeed breaks it early. Returns
// the number of pages; an empty army has none. A FormFeed on the first row, or a page too short for even
// one row, never yields a page that holds only the heading line: each page holds at least one row.
// footerLines: lines kept free at the foot of every page (the printed footer line), taken from pageHeight.
int Paginate(const RosterMetrics& m, int pageHeight, const document::ElementList& elements,
             PageStarts& pageStarts, int footerLines = 0);

// The sheets that go on paper for an army of `pages` pages (what Paginate returned): an empty army still
// prints one page, with the heading line alone, so that a print of it is never nothing at all.
constexpr int PrintedPageCount(int pages) {
    return pages > 0 ? pages : 1;
}

} // namespace brevane::roster
