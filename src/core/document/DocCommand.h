// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/UndoCommand.h"

namespace brevane::document {

class CDoc;
class ElementList;

// The base of the commands that change a document's element list.
class DocCommand : public UndoCommand {
  public:
    DocCommand(CDoc& doc, ElementList& list, std::string name)
        : UndoCommand(std::move(name))
        , m_list(list)
        , m_doc(doc) {}

  protected:
    ElementList& m_list;
    CDoc& m_doc;
};

} // namespace brevane::document
