// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CommandGroup.h"

namespace brevane::document {

bool CommandGroup::Add(std::unique_ptr<UndoCommand>& command) {
    if (m_groupState != Opened || !command)
        return false;
    if (!command->Do()) {
        undoAndDiscardAll();
        return false;
    }
    command->MarkDone();
    m_commands.push_back(std::move(command));
    return true;
}

bool CommandGroup::Do() {
    if (m_groupState != Closed)
        return false;
    for (auto& command : m_commands)
        if (!command->Do())
            return false;
    return true;
}

bool CommandGroup::Undo() {
    if (m_groupState != Closed)
        return false;
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
        if (!(*it)->Undo())
            return false;
    return true;
}

void CommandGroup::MarkDone() {
    UndoCommand::MarkDone();
    for (auto& command : m_commands)
        command->MarkDone();
}

void CommandGroup::MarkUndone() {
    UndoCommand::MarkUndone();
    for (auto& command : m_commands)
        command->MarkUndone();
}

void CommandGroup::RollBack() {
    if (m_groupState == Opened)
        undoAndDiscardAll();
}

// When an Undo fails the rest are destroyed without being taken back. That is safe: each command holds
// exactly the elements that are out of the list, so destroying it never touches an element of the army;
// the army may keep part of the group's effect.
void CommandGroup::undoAndDiscardAll() {
    bool undoing = true;
    while (!m_commands.empty()) {
        std::unique_ptr<UndoCommand> command = std::move(m_commands.back());
        m_commands.pop_back();
        if (undoing) {
            if (command->Undo())
                command->MarkUndone();
            else
                undoing = false;
        }
    }
}

} // namespace brevane::document
