// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/CDoc.h"
#include "roster/Settings.h"

#include <string_view>

namespace brevane::roster {

// How the desktop program's printed pages are made, in a section of its own ("Pages"): the footer line on
// every page (File > Print Setup and Extra > Options) and the commanders an inserted row starts a new page at
// (Extra > Options).
struct PageSettings {
    static constexpr std::string_view kPages = "Pages";

    bool footer = true;
    document::CDoc::NewPageAt newPageAt = document::CDoc::NewPageAt::CorpsAndDivisionCommanders;

    // A stored value out of range reads as the default.
    static PageSettings load(const SettingsStore& store);
    void save(SettingsStore& store) const;
};

} // namespace brevane::roster
