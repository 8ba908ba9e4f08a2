// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace brevane::document {

// The catalog pane of an army window, as the document sees it. The desktop's catalog view implements it.
class CatalogPane {
  public:
    virtual ~CatalogPane() = default;

    // The nation the pane shows; 0 and "France" when it has no nation box.
    virtual int GetNation(std::string& nation) const = 0;
    // Shows an opened army's nation and year and loads that nation.
    virtual void SetNationYear(const std::string& nation, int year) = 0;
};

} // namespace brevane::document
