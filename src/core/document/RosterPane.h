// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"

namespace brevane::document {

// What an update of the views is about.
enum UpdateHint : int {
    kUpdateContent = 0,        // the army changed (open, undo, redo)
    kUpdateDisplayOptions = 1, // scale or font changed: rebuild fonts and column layout
};

// Which band of the roster InvalidateRow repaints besides the row itself.
enum class RowExtent { RowOnly = 0, ToTop = 1, ToBottom = 2 };

// The roster pane of an army window, as the document sees it. The desktop's army view implements it.
class RosterPane {
  public:
    virtual ~RosterPane() = default;

    // The current row: keyboard focus, target of Properties, insertion point of the catalog. Always an
    // element of the document's list or none; the document moves it when it takes that element out.
    virtual model::ArmyElement* currentRow() const = 0;
    virtual void setCurrentRow(model::ArmyElement* element) = 0;

    // Repaints the row of element (none: the band below the last row), with the command totals of the
    // leaders above it when leaderTotals is set.
    virtual void InvalidateRow(const model::ArmyElement* element, RowExtent extent, bool leaderTotals) = 0;
    virtual void InvalidateAll() = 0;
    virtual void SetScale(int scale) = 0;
    virtual void OnUpdate(UpdateHint hint) = 0;
};

} // namespace brevane::document
