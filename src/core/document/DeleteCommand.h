// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocCommand.h"
#include "model/ArmyElement.h"

#include <memory>
#include <vector>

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

// Takes many elements out of the list as one command, in the order given, each kept with the element
// that was before it as it went, and puts them back in the reverse order: the same steps as a
// DeleteCommand per element, with one allocation for them all instead of one each (the deletion of a
// large selection is a step of its own to free and to mark).
class DeleteRowsCommand : public DocCommand {
  public:
    DeleteRowsCommand(CDoc& doc, ElementList& list, std::vector<const model::ArmyElement*> elements);

    // All or nothing: when an element is not in the list, those taken out go back and Do fails.
    bool Do() override;
    bool Undo() override;

  private:
    struct Taken {
        std::unique_ptr<model::ArmyElement> owned;
        const model::ArmyElement* previous = nullptr;
    };
    bool putBack(std::size_t count);

    std::vector<const model::ArmyElement*> m_elements;
    std::vector<Taken> m_taken; // while Done, one per element
};

} // namespace brevane::document
