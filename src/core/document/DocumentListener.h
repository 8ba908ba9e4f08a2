// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace brevane::document {

class CDoc;

// Told by the document when what its windows and actions show has changed, so that they follow it without
// asking. Each notice comes once per change, after the operation that made it is complete.
class DocumentListener {
  public:
    virtual ~DocumentListener() = default;

    // CanUndo or CanRedo changed.
    virtual void historyChanged(const CDoc& doc) = 0;
    // IsModified changed.
    virtual void modifiedChanged(const CDoc& doc) = 0;
    // The title or the path name changed (open, save under a new name, new army).
    virtual void titleChanged(const CDoc& doc) = 0;

  protected:
    DocumentListener() = default;
    DocumentListener(const DocumentListener&) = default;
    DocumentListener& operator=(const DocumentListener&) = default;
};

} // namespace brevane::document
