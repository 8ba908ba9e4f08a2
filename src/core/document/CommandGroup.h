// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/UndoCommand.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace brevane::document {

// Several commands taken back and redone as one step. Collects commands while open; after Close it is
// one entry of the history.
class CommandGroup : public UndoCommand {
  public:
    enum GroupState { Created = 0, Opened = 1, Closed = 2 };

    explicit CommandGroup(std::string name)
        : UndoCommand(std::move(name)) {}

    bool Do() override;
    bool Undo() override;
    void MarkDone() override;
    void MarkUndone() override;

    // Performs the command and keeps it. When it fails, everything collected so far is rolled back, the
    // group stays open and empty, and the command stays with the caller.
    virtual bool Add(std::unique_ptr<UndoCommand>& command);

    void Open() { m_groupState = Opened; }
    void Close() { m_groupState = Closed; }
    // Takes back every collected command, most recent first, and destroys them; stops taking back at
    // the first Undo that fails. Only an open group rolls back.
    void RollBack();

    std::size_t size() const { return m_commands.size(); }

  private:
    void undoAndDiscardAll();

    // Oldest first; the most recent command is at the back.
    std::vector<std::unique_ptr<UndoCommand>> m_commands;
    GroupState m_groupState = Created;
};

} // namespace brevane::document
