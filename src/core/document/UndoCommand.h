// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Who owns an army element:
//
//   CDoc's ElementList ── owns every element in the army
//   InsertAfterCommand, InsertBeforeCommand ── own their element while it is out of the list
//       (before the first Do, after a failed Do, and while Undone)
//   DeleteCommand, DeleteRowsCommand ── own their elements while they are out of the list (Done)
//   DataChangeCommand ── never owns; it refers to an element of the list
//   CommandGroup ── owns its commands;  UndoHistory ── owns both stacks and the open group
//
// An element is held by a std::unique_ptr in exactly one of these places and moves between the list and
// its command only when a Do or Undo succeeds, so destroying any command (a cleared history, a dropped
// redo stack, a rolled-back group) destroys exactly the elements that are out of the army.

namespace brevane::document {

enum class CommandState { New = 0, Done = 1, Undone = 2 };

// One undoable step. Do performs it, the first time and on every redo; Undo takes it back. The history
// or group that ran Do or Undo successfully then marks the new state.
class UndoCommand {
  public:
    explicit UndoCommand(std::string name)
        : m_name(std::move(name)) {}
    virtual ~UndoCommand() = default;
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;

    virtual bool Do() { return true; }
    virtual bool Undo() { return true; }
    virtual void MarkDone() { m_state = CommandState::Done; }
    virtual void MarkUndone() { m_state = CommandState::Undone; }

    const std::string& name() const { return m_name; }
    CommandState state() const { return m_state; }

  private:
    std::string m_name;
    CommandState m_state = CommandState::New;
};

} // namespace brevane::document
