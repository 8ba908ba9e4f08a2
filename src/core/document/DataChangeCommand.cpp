// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DataChangeCommand.h"

#include "document/CDoc.h"
#include "document/ElementList.h"
#include "model/ElementFactory.h"

namespace brevane::document {

// Undoes and redoes a property edit by loading the element from text snapshots taken before and
// after it. The calls must come in order: RecordBefore, the edit itself, RecordAfter, then Do;
// m_phase turns down a step made too early.
DataChangeCommand::DataChangeCommand(CDoc& doc, ElementList& list)
    : DocCommand(doc, list, "DataChange") {}

bool DataChangeCommand::RecordBefore(model::ArmyElement& element) {
    m_element = &element;
    if (m_phase != 0)
        return false;
    if (!model::ToXmlText(element, m_before))
        return false;
    m_phase = 1;
    return true;
}

bool DataChangeCommand::RecordAfter(model::ArmyElement& element) {
    if (m_phase != 1)
        return false;
    if (!model::ToXmlText(element, m_after))
        return false;
    m_phase = 2;
    return true;
}

bool DataChangeCommand::Do() {
    if (m_phase == 2) {
        // The first Do loads nothing, since the element already holds the edited values; moving to
        // phase 3 makes later calls load m_after.
        m_phase = 3;
        m_doc.elementChanged(m_element);
        return true;
    }
    // An element that is no longer in the army is not touched: it may already be destroyed.
    if (m_phase == 3 && m_list.contains(m_element) && model::LoadFromXmlText(*m_element, m_after)) {
        m_doc.elementChanged(m_element);
        return true;
    }
    return false;
}

bool DataChangeCommand::Undo() {
    // The phase stays 3 here, so Do can follow as a redo.
    if (m_phase == 3 && m_list.contains(m_element) && model::LoadFromXmlText(*m_element, m_before)) {
        m_doc.elementChanged(m_element);
        return true;
    }
    return false;
}

} // namespace brevane::document
