// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DeleteCommand.h"

#include "document/CDoc.h"
#include "document/ElementList.h"

namespace brevane::document {

DeleteCommand::DeleteCommand(CDoc& doc, ElementList& list, const model::ArmyElement* element)
    : DocCommand(doc, list, "Delete")
    , m_element(element) {}

bool DeleteCommand::Do() {
    if (!m_list.contains(m_element)) {
        m_element = nullptr;
        return false;
    }
    model::ArmyElement* previous = m_list.prev(m_element);
    m_previous = previous;
    m_owned = m_list.remove(m_element);
    m_doc.elementRemoved(m_element, previous);
    return true;
}

bool DeleteCommand::Undo() {
    if (!m_owned)
        return false;
    if (m_previous)
        return m_list.insertAfter(m_previous, m_owned);
    return m_list.pushFront(m_owned);
}

} // namespace brevane::document
