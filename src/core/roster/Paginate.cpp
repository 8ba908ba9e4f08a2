// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/Paginate.h"

#include "document/ElementList.h"
#include "model/ArmyElement.h"

namespace brevane::roster {

int Paginate(const RosterMetrics& m, int pageHeight, const document::ElementList& elements,
             PageStarts& pageStarts, int footerLines) {
    pageStarts.clear();
    if (elements.empty())
        return 0;
    const long long L = m.lineHeight;
    const long long rowsHeight = pageHeight - static_cast<long long>(footerLines) * L;
    const long long headingBottom = L + RosterMetrics::kLeftMargin;
    pageStarts.push_back(elements.first());
    // The first row opens page 1 whatever its flag says: breaking before it would leave the heading
    // line alone on the first page.
    long long y = headingBottom + L;
    bool first = true;
    for (const model::ArmyElement& element : elements) {
        if (first) {
            first = false;
            continue;
        }
        y += L;
        if (y > rowsHeight || element.FormFeed) {
            pageStarts.push_back(&element);
            y = headingBottom + L;
        }
    }
    return static_cast<int>(pageStarts.size());
}

} // namespace brevane::roster
