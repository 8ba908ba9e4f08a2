// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocCommand.h"
#include "model/ArmyElement.h"

#include <memory>

namespace brevane::document {

// Inserts a new element directly after the reference, or at the end without one.
class InsertAfterCommand : public DocCommand {
  public:
    InsertAfterCommand(CDoc& doc, ElementList& list, std::unique_ptr<model::ArmyElement> element,
                       const model::ArmyElement* reference);

    bool Do() override;
    bool Undo() override;

    // Hands the element back while the command still owns it (its Do never succeeded); else empty.
    std::unique_ptr<model::ArmyElement> takeElement() { return std::move(m_owned); }
    model::ArmyElement* element() const { return m_element; }

  private:
    std::unique_ptr<model::ArmyElement> m_owned; // set while the element is out of the list
    model::ArmyElement* m_element;
    const model::ArmyElement* m_reference;
};

// Inserts a new element directly before the reference, or at the start without one.
class InsertBeforeCommand : public DocCommand {
  public:
    InsertBeforeCommand(CDoc& doc, ElementList& list, std::unique_ptr<model::ArmyElement> element,
                        const model::ArmyElement* reference);

    bool Do() override;
    bool Undo() override;

    std::unique_ptr<model::ArmyElement> takeElement() { return std::move(m_owned); }
    model::ArmyElement* element() const { return m_element; }

  private:
    std::unique_ptr<model::ArmyElement> m_owned;
    model::ArmyElement* m_element;
    const model::ArmyElement* m_reference;
};

} // namespace brevane::document
