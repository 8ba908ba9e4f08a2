// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/HeaderElement.h"

#include "roster/RowPainters.h"

namespace brevane::roster {

// Draws the roster's column-heading line by handing the metrics to DrawHeadingRow and returning
// its result.
int HeaderElement::Draw(RosterMetrics& m) const {
    return DrawHeadingRow(m);
}

} // namespace brevane::roster
