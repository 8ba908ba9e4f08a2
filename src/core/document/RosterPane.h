// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocumentChange.h"
#include "model/ArmyElement.h"

namespace brevane::document {

// The roster of one army window as the document sees it: the window's current row, which the document
// keeps on an element of its list. Attaching a pane also makes it an observer of the army. Operations
// that place rows take the pane of the window the player acted in; no pane is the document's own.
class RosterPane : public DocumentObserver {
  public:
    // The current row: keyboard focus, target of Properties, insertion point of the catalog. Always an
    // element of the document's list or none; the document moves it when it takes that element out, and
    // names the pane in the notice's movedRows.
    virtual model::ArmyElement* currentRow() const = 0;
    virtual void setCurrentRow(model::ArmyElement* element) = 0;
};

} // namespace brevane::document
