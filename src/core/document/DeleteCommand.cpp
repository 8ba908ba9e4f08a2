// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DeleteCommand.h"

#include "document/CDoc.h"
#include "document/ElementList.h"

#include <utility>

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

DeleteRowsCommand::DeleteRowsCommand(CDoc& doc, ElementList& list,
                                     std::vector<const model::ArmyElement*> elements)
    : DocCommand(doc, list, "Delete")
    , m_elements(std::move(elements)) {}

bool DeleteRowsCommand::Do() {
    m_taken.clear();
    m_taken.reserve(m_elements.size());
    for (const model::ArmyElement* element : m_elements) {
        model::ArmyElement* previous = nullptr;
        std::unique_ptr<model::ArmyElement> owned = m_list.remove(element, &previous);
        if (!owned) {
            putBack(m_taken.size());
            m_taken.clear();
            return false;
        }
        m_taken.push_back({std::move(owned), previous});
        m_doc.elementRemoved(element, previous);
    }
    return true;
}

bool DeleteRowsCommand::Undo() {
    if (m_taken.size() != m_elements.size())
        return false;
    const bool back = putBack(m_taken.size());
    m_taken.clear();
    return back;
}

// The first count elements taken, most recent first.
bool DeleteRowsCommand::putBack(std::size_t count) {
    for (std::size_t k = count; k-- > 0;) {
        Taken& taken = m_taken[k];
        const model::ArmyElement* element = taken.owned.get();
        if (!(taken.previous ? m_list.insertAfter(taken.previous, taken.owned)
                             : m_list.pushFront(taken.owned))) {
            // What could not go back stays with the command and goes with it.
            return false;
        }
        m_doc.elementInserted(element);
    }
    return true;
}

} // namespace brevane::document
