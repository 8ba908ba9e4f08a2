// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocCommand.h"
#include "model/ArmyElement.h"

#include <memory>

namespace brevane::document {

// Inserts a new element directly after or before the reference; without one, at the end or the start.
// The command owns the element while it is out of the list (before Do, after Undo).
class InsertCommand : public DocCommand {
  public:
    enum class Side { After, Before };

    InsertCommand(CDoc& doc, ElementList& list, std::unique_ptr<model::ArmyElement> element,
                  const model::ArmyElement* reference, Side side);

    bool Do() override;
    bool Undo() override;

    // Hands the element back while the command still owns it (its Do never succeeded); else empty.
    std::unique_ptr<model::ArmyElement> takeElement() { return std::move(m_owned); }
    model::ArmyElement* element() const { return m_element; }

  private:
    std::unique_ptr<model::ArmyElement> m_owned; // set while the element is out of the list
    model::ArmyElement* m_element;
    const model::ArmyElement* m_reference;
    Side m_side;
};

class InsertAfterCommand final : public InsertCommand {
  public:
    InsertAfterCommand(CDoc& doc, ElementList& list, std::unique_ptr<model::ArmyElement> element,
                       const model::ArmyElement* reference)
        : InsertCommand(doc, list, std::move(element), reference, Side::After) {}
};

class InsertBeforeCommand final : public InsertCommand {
  public:
    InsertBeforeCommand(CDoc& doc, ElementList& list, std::unique_ptr<model::ArmyElement> element,
                        const model::ArmyElement* reference)
        : InsertCommand(doc, list, std::move(element), reference, Side::Before) {}
};

} // namespace brevane::document
