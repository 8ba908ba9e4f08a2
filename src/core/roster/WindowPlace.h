// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterCanvas.h"
#include "roster/Settings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace brevane::roster {

// Where the desktop program's main window was when it ended, in a section of its own ("Window"): its
// place and size when not maximized, whether it was maximized, and the width of the army windows'
// catalog pane.
struct WindowSettings {
    static constexpr std::string_view kWindow = "Window";

    std::optional<Rect> place; // screen pixels; right and bottom exclusive
    bool maximized = false;
    int catalogWidth = 0; // 0: the pane's own width

    // A place without a positive size, and a negative width, read as none.
    static WindowSettings load(const SettingsStore& store);
    void save(SettingsStore& store) const;
};

// Where a window saved at `saved` goes on the screens there are now (their available areas, the primary
// first): where it was, when enough of it lies on one screen to take it by its title bar (at least
// kMinVisible pixels wide and high); else the same size, cut to the primary screen, centred on it. With no
// screen at all the saved place stands.
inline constexpr int kMinVisible = 64;
Rect placeOnScreens(const Rect& saved, const std::vector<Rect>& screens);

} // namespace brevane::roster
