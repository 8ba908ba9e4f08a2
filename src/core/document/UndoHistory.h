// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/CommandGroup.h"
#include "document/UndoCommand.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace brevane::document {

// A document's unlimited undo and redo steps. Owns every command on both stacks and the open group.
class UndoHistory {
  public:
    UndoHistory() = default;
    virtual ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Destroys both stacks; an open group is left alone.
    virtual void Clear();
    // Performs the command and records it (in the open group, when there is one). On success the
    // history takes the command out of `command`; on failure it stays with the caller.
    virtual bool Execute(std::unique_ptr<UndoCommand>& command);
    // A failed Undo or Redo empties the whole history. Both are refused, and unavailable, while a group
    // is open (a drag-move in progress, a paste being built).
    virtual bool Undo();
    virtual bool Redo();
    virtual bool CanUndo() const { return !m_openGroup && !m_undo.empty(); }
    virtual bool CanRedo() const { return !m_openGroup && !m_redo.empty(); }

    bool BeginGroup(const std::string& name);
    // Records the open group as one step, also when it collected nothing.
    bool EndGroup();
    // Takes back what the open group collected and forgets it; the redo stack is kept.
    bool AbortGroup();
    bool IsGroupOpen() const { return m_openGroup != nullptr; }

    std::size_t undoCount() const { return m_undo.size(); }
    std::size_t redoCount() const { return m_redo.size(); }

  private:
    // Most recent at the back.
    std::vector<std::unique_ptr<UndoCommand>> m_undo;
    std::vector<std::unique_ptr<UndoCommand>> m_redo;
    std::unique_ptr<CommandGroup> m_openGroup;
};

} // namespace brevane::document
