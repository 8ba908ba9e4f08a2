// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocCommand.h"
#include "model/ArmyElement.h"

#include <memory>

namespace brevane::document {

// Takes an element out of the list and keeps it, with the element that was before it, for Undo.
class DeleteCommand : public DocCommand {
  public:
    DeleteCommand(CDoc& doc, ElementList& list, const model::ArmyElement* element);

    bool Do() override;
    bool Undo() override;

  private:
    std::unique_ptr<model::ArmyElement> m_owned; // set while the element is out of the list
    const model::ArmyElement* m_element;
    const model::ArmyElement* m_previous = nullptr;
};

} // namespace brevane::document
