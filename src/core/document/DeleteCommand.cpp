// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DeleteCommand.h"

#include "document/CDoc.h"
#include "document/ElementList.h"

namespace brevane::document {

DeleteCommand::DeleteCommand(CDoc& doc, ElementList& list, const model::ArmyElement* element)
    : DocCommand(doc, list, "Delete")
    , m_element(element) {}

// One lookup finds the element, the one before it and takes it out: deleting many rows of a long army
// costs a lookup per row.
bool DeleteCommand::Do() {
    model::ArmyElement* previous = nullptr;
    m_owned = m_list.remove(m_element, &previous);
    if (!m_owned) {
        m_element = nullptr;
        return false;
    }
    m_previous = previous;
    m_doc.elementRemoved(m_element, previous);
    return true;
}

bool DeleteCommand::Undo() {
    if (!m_owned)
        return false;
    if (!(m_previous ? m_list.insertAfter(m_previous, m_owned) : m_list.pushFront(m_owned)))
        return false;
    m_doc.elementInserted(m_element);
    return true;
}

} // namespace brevane::document
