// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocumentChange.h"

namespace brevane::document {

class CDoc;

// An observer for what windows and actions show of an army (its history, modified flag and title), told
// through one call each, once per change.
class DocumentListener : public DocumentObserver {
  public:
    // CanUndo or CanRedo changed.
    virtual void historyChanged(const CDoc& doc) = 0;
    // IsModified changed.
    virtual void modifiedChanged(const CDoc& doc) = 0;
    // The title or the path name changed (open, save under a new name, new army).
    virtual void titleChanged(const CDoc& doc) = 0;

    void onChange(const CDoc& doc, const DocumentChange& change) override {
        if (change.has(DocumentChange::kHistory))
            historyChanged(doc);
        if (change.has(DocumentChange::kModified))
            modifiedChanged(doc);
        if (change.has(DocumentChange::kTitle))
            titleChanged(doc);
    }
};

} // namespace brevane::document
