// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/InsertCommands.h"

#include "document/CDoc.h"
#include "document/ElementList.h"

namespace brevane::document {

InsertCommand::InsertCommand(CDoc& doc, ElementList& list, std::unique_ptr<model::ArmyElement> element,
                             const model::ArmyElement* reference, Side side)
    : DocCommand(doc, list, "Insert")
    , m_owned(std::move(element))
    , m_element(m_owned.get())
    , m_reference(reference)
    , m_side(side) {}

bool InsertCommand::Do() {
    bool inserted = false;
    if (m_side == Side::After)
        inserted = m_reference ? m_list.insertAfter(m_reference, m_owned) : m_list.pushBack(m_owned);
    else
        inserted = m_reference ? m_list.insertBefore(m_reference, m_owned) : m_list.pushFront(m_owned);
    if (inserted)
        m_doc.elementInserted(m_element);
    return inserted;
}

// Takes the inserted element out of the list again. Not finding it still counts as success: the command
// then owns nothing, and a later redo fails instead of inserting an element it does not own.
bool InsertCommand::Undo() {
    model::ArmyElement* previous = nullptr;
    std::unique_ptr<model::ArmyElement> taken = m_list.remove(m_element, &previous);
    if (!taken)
        return true;
    m_owned = std::move(taken);
    m_doc.elementRemoved(m_element, previous);
    return true;
}

} // namespace brevane::document
