// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocCommand.h"
#include "model/ArmyElement.h"

#include <memory>
#include <vector>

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

// Inserts new elements one after the other, the first after the reference (at the end without one), as
// one command: the steps of an InsertAfterCommand for each after the one before it, with one allocation
// for them all. Undo takes them out again, last first. It owns the elements while they are out of the list.
class InsertRowsCommand final : public DocCommand {
  public:
    InsertRowsCommand(CDoc& doc, ElementList& list, std::vector<std::unique_ptr<model::ArmyElement>> elements,
                      const model::ArmyElement* reference);

    // All or nothing: when one cannot go in, those inserted come out again and Do fails.
    bool Do() override;
    bool Undo() override;

    // Hands the elements back while the command still owns them (its Do never succeeded); else empty.
    std::vector<std::unique_ptr<model::ArmyElement>> takeElements();

  private:
    void takeOut(std::size_t count);

    std::vector<std::unique_ptr<model::ArmyElement>> m_owned; // each set while its element is out
    std::vector<model::ArmyElement*> m_elements;
    const model::ArmyElement* m_reference;
};

} // namespace brevane::document
