// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/export/VisibleControls.h"

#include "OneLine.h"

#include <algorithm>

namespace brevane::roster::exports {

const RecordedRow& visibleControls(const RecordedRow& row, ExportFormat format, RecordedRow& scratch) {
    if (format == ExportFormat::Html ||
        std::none_of(row.cells.begin(), row.cells.end(),
                     [](const std::string& c) { return holdsInvisibleControl(c); }))
        return row;
    scratch = row;
    for (std::string& cell : scratch.cells)
        if (holdsInvisibleControl(cell))
            cell = escapeInvisibleControls(cell);
    return scratch;
}

} // namespace brevane::roster::exports
