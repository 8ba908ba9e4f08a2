// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocumentChange.h"

#include <string>

namespace brevane::document {

// The catalog pane of an army window, as the document sees it. Attaching a pane also makes it an observer
// of the army: an opened army's notice carries kArmyReplaced with kNationYear, and the pane then shows
// and loads that nation and year.
class CatalogPane : public DocumentObserver {
  public:
    // The nation the pane shows; 0 and "France" when it has no nation box.
    virtual int GetNation(std::string& nation) const = 0;
};

} // namespace brevane::document
