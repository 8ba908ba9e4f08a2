// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/ProgramSettings.h"

#include <functional>

class QMenu;
class QWidget;

namespace brevane::gui {

// Puts the theme on the whole program at once: the style and colours the system gave it at start, or
// Qt's Fusion style with light or dark colours. Every window follows (the roster takes its colours from
// its palette); printing keeps its own light paper colours.
void applyTheme(roster::Theme theme);

// View > Theme: System, Light, Dark, one of them checked; chosen is called with the one picked.
QMenu* makeThemeMenu(QWidget* parent, roster::Theme current, std::function<void(roster::Theme)> chosen);

} // namespace brevane::gui
