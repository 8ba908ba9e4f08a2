// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"

#include <vector>

namespace brevane::document {

class CDoc;
class RosterPane;

// What one step changed in an army: an editing operation, a whole group (a paste, a drop, the deletion of
// a selection, a move), an Undo or Redo, an open, a save. The document says what changed, never what to
// draw: each view decides what to repaint, each listener takes the parts it needs.
struct DocumentChange {
    enum Part : unsigned {
        kRowsInserted = 1u << 0,    // rows came into the list (inserted, or a deletion undone)
        kRowsRemoved = 1u << 1,     // rows left the list (deleted, or an insertion undone)
        kRowsChanged = 1u << 2,     // rows stayed and their values changed (a property edit, a page break)
        kTotals = 1u << 3,          // the leaders' command totals were computed anew
        kPageBreaks = 1u << 4,      // where the pages start may have moved (any change of rows)
        kNationYear = 1u << 5,      // the army's nation or year
        kHistory = 1u << 6,         // CanUndo or CanRedo
        kModified = 1u << 7,        // IsModified
        kTitle = 1u << 8,           // the title or the path name
        kArmyReplaced = 1u << 9,    // a new or opened army: every row is new, the history is empty
        kScale = 1u << 10,          // the ground scale the roster is drawn with
        kDisplayOptions = 1u << 11, // the Options dialog was confirmed: fonts and columns anew
        kCurrentRows = 1u << 12,    // the document moved the current row of the panes in movedRows
        kArmySettings = 1u << 13,   // the army's points limit or its title for the printed pages
    };
    static constexpr unsigned kRows = kRowsInserted | kRowsRemoved | kRowsChanged | kArmyReplaced;

    unsigned parts = 0;
    // The rows inserted and changed that are in the list when the notice comes, each once, in no order;
    // a row's position is elements().indexOf(row). Not filled for kArmyReplaced.
    std::vector<const model::ArmyElement*> inserted;
    std::vector<const model::ArmyElement*> changed;
    // How many rows left the list (they are held by the history, or gone).
    std::size_t removedCount = 0;
    // The roster panes whose current row the document set (taken off a removed row, or onto a catalog
    // entry it inserted for that pane).
    std::vector<const RosterPane*> movedRows;

    bool has(unsigned part) const { return (parts & part) != 0; }
    bool empty() const { return parts == 0; }
};

// Hears every change of one army, once per step, after the step is complete. An observer removes itself
// (CDoc::removeObserver) before it is destroyed; it may do so while it is being told.
class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;
    virtual void onChange(const CDoc& doc, const DocumentChange& change) = 0;

  protected:
    DocumentObserver() = default;
    DocumentObserver(const DocumentObserver&) = default;
    DocumentObserver& operator=(const DocumentObserver&) = default;
};

} // namespace brevane::document
