// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/UndoHistory.h"

namespace brevane::document {

namespace {

// Most recent first, as the stacks are taken down one by one.
void destroyAll(std::vector<std::unique_ptr<UndoCommand>>& stack) {
    while (!stack.empty())
        stack.pop_back();
}

} // namespace

// An open group goes with its commands, which are not taken back: each destroys only the elements it
// holds out of the list.
UndoHistory::~UndoHistory() {
    UndoHistory::Clear();
}

void UndoHistory::Clear() {
    destroyAll(m_undo);
    destroyAll(m_redo);
}

bool UndoHistory::Execute(std::unique_ptr<UndoCommand>& command) {
    if (!command)
        return false;
    if (m_openGroup)
        return m_openGroup->Add(command);
    if (!command->Do())
        return false;
    command->MarkDone();
    m_undo.push_back(std::move(command));
    destroyAll(m_redo);
    return true;
}

// While a group is open its commands are not on the stacks yet: stepping back past them would take out
// elements the group still refers to, so neither Undo nor Redo runs until the group has ended.
bool UndoHistory::Undo() {
    if (m_openGroup || m_undo.empty())
        return false;
    std::unique_ptr<UndoCommand> command = std::move(m_undo.back());
    m_undo.pop_back();
    if (!command->Undo()) {
        Clear();
        return false;
    }
    command->MarkUndone();
    m_redo.push_back(std::move(command));
    return true;
}

bool UndoHistory::Redo() {
    if (m_openGroup || m_redo.empty())
        return false;
    std::unique_ptr<UndoCommand> command = std::move(m_redo.back());
    m_redo.pop_back();
    if (!command->Do()) {
        Clear();
        return false;
    }
    command->MarkDone();
    m_undo.push_back(std::move(command));
    return true;
}

bool UndoHistory::BeginGroup(const std::string& name) {
    if (m_openGroup)
        return false;
    m_openGroup = std::make_unique<CommandGroup>(name);
    m_openGroup->Open();
    return true;
}

bool UndoHistory::EndGroup() {
    if (!m_openGroup)
        return false;
    m_openGroup->Close();
    // Each of its commands was marked done as the group took it.
    m_openGroup->UndoCommand::MarkDone();
    m_undo.push_back(std::move(m_openGroup));
    destroyAll(m_redo);
    return true;
}

bool UndoHistory::AbortGroup() {
    if (!m_openGroup)
        return false;
    m_openGroup->RollBack();
    m_openGroup.reset();
    return true;
}

} // namespace brevane::document
