// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterExport.h"
#include "roster/RowRecorder.h"

namespace brevane::roster::exports {

// The row as a text export writes it: cells holding a control that a terminal obeys rather than shows
// (U+0085, U+202E and the like) get it escaped (\u0085) in scratch, which is then returned; otherwise the
// row itself. The web page shows such characters as they are, so its rows are always the row itself.
const RecordedRow& visibleControls(const RecordedRow& row, ExportFormat format, RecordedRow& scratch);

} // namespace brevane::roster::exports
