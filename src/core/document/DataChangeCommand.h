// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocCommand.h"
#include "model/ArmyElement.h"

#include <string>

namespace brevane::document {

// A property edit of one element, kept as the element's army form before and after the edit. The
// element stays in the list throughout; the command only refers to it.
//
// Phases (m_phase): 0 created, 1 before text recorded, 2 after text recorded, 3 recorded in the history
// (and through any number of undos and redos).
class DataChangeCommand : public DocCommand {
  public:
    DataChangeCommand(CDoc& doc, ElementList& list);

    bool RecordBefore(model::ArmyElement& element);
    bool RecordAfter(model::ArmyElement& element);
    bool Do() override;
    bool Undo() override;

    model::ArmyElement* element() const { return m_element; }

  private:
    std::string m_before;
    std::string m_after;
    model::ArmyElement* m_element = nullptr;
    int m_phase = 0;
};

} // namespace brevane::document
