// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/InsertCommands.h"

#include "document/CDoc.h"
#include "document/ElementList.h"

namespace brevane::document {

namespace {

// Takes the inserted element out of the list again. Not finding it still counts as success: the
// command then owns nothing, and a later redo fails instead of inserting an element it does not own.
bool undoInsertion(CDoc& doc, ElementList& list, const model::ArmyElement* element,
                   std::unique_ptr<model::ArmyElement>& owned) {
    model::ArmyElement* previous = nullptr;
    std::unique_ptr<model::ArmyElement> taken = list.remove(element, &previous);
    if (!taken)
        return true;
    owned = std::move(taken);
    doc.elementRemoved(element, previous);
    return true;
}

} // namespace

InsertAfterCommand::InsertAfterCommand(CDoc& doc, ElementList& list,
                                       std::unique_ptr<model::ArmyElement> element,
                                       const model::ArmyElement* reference)
    : DocCommand(doc, list, "Insert")
    , m_owned(std::move(element))
    , m_element(m_owned.get())
    , m_reference(reference) {}

bool InsertAfterCommand::Do() {
    if (!(m_reference ? m_list.insertAfter(m_reference, m_owned) : m_list.pushBack(m_owned)))
        return false;
    m_doc.elementInserted(m_element);
    return true;
}

bool InsertAfterCommand::Undo() {
    return undoInsertion(m_doc, m_list, m_element, m_owned);
}

InsertBeforeCommand::InsertBeforeCommand(CDoc& doc, ElementList& list,
                                         std::unique_ptr<model::ArmyElement> element,
                                         const model::ArmyElement* reference)
    : DocCommand(doc, list, "Insert")
    , m_owned(std::move(element))
    , m_element(m_owned.get())
    , m_reference(reference) {}

bool InsertBeforeCommand::Do() {
    if (!(m_reference ? m_list.insertBefore(m_reference, m_owned) : m_list.pushFront(m_owned)))
        return false;
    m_doc.elementInserted(m_element);
    return true;
}

bool InsertBeforeCommand::Undo() {
    return undoInsertion(m_doc, m_list, m_element, m_owned);
}

} // namespace brevane::document
