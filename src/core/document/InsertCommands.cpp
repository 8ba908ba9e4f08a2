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

InsertRowsCommand::InsertRowsCommand(CDoc& doc, ElementList& list,
                                     std::vector<std::unique_ptr<model::ArmyElement>> elements,
                                     const model::ArmyElement* reference)
    : DocCommand(doc, list, "Insert")
    , m_owned(std::move(elements))
    , m_reference(reference) {
    m_elements.reserve(m_owned.size());
    for (const auto& element : m_owned)
        m_elements.push_back(element.get());
}

bool InsertRowsCommand::Do() {
    for (std::size_t k = 0; k < m_owned.size(); ++k) {
        const model::ArmyElement* after = k > 0 ? m_elements[k - 1] : m_reference;
        if (!m_owned[k] || !(after ? m_list.insertAfter(after, m_owned[k]) : m_list.pushBack(m_owned[k]))) {
            takeOut(k);
            return false;
        }
        m_doc.elementInserted(m_elements[k]);
    }
    return true;
}

bool InsertRowsCommand::Undo() {
    takeOut(m_owned.size());
    return true;
}

// The first count elements, last first; one not found is left (the command then owns nothing of it, and a
// later redo fails instead of inserting an element it does not own).
void InsertRowsCommand::takeOut(std::size_t count) {
    for (std::size_t k = count; k-- > 0;) {
        model::ArmyElement* previous = nullptr;
        std::unique_ptr<model::ArmyElement> taken = m_list.remove(m_elements[k], &previous);
        if (!taken)
            continue;
        m_owned[k] = std::move(taken);
        m_doc.elementRemoved(m_elements[k], previous);
    }
}

std::vector<std::unique_ptr<model::ArmyElement>> InsertRowsCommand::takeElements() {
    for (const auto& element : m_owned)
        if (!element)
            return {};
    m_elements.clear();
    return std::move(m_owned);
}

} // namespace brevane::document
