// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"
#include "roster/RosterLayout.h"

#include <string>
#include <string_view>

namespace brevane::model {
class PropertyEditor;
}

namespace brevane::roster {

// The widget that shows a roster, as the roster's controller sees it. The desktop's army view implements
// it over its scroll area; tests implement it with a recorder. Rectangles and points are in window
// coordinates (roster coordinates minus the scroll position).
class RosterSurface {
  public:
    virtual ~RosterSurface() = default;

    // The roster point shown at the window's top left corner.
    virtual Point scrollPosition() const = 0;
    virtual Size clientSize() const = 0;
    // The device that measures text for the screen.
    virtual const RosterCanvas& screenCanvas() const = 0;
    // The roster font of the application's settings.
    virtual FontSettings fontSettings() const = 0;

    // Repaints a part of the window (erasing it first), or all of it.
    virtual void invalidate(const Rect& window) = 0;
    virtual void invalidateAll() = 0;
    // The roster's extent may have changed (rows, fonts or scale): the view asks for its scroll sizes anew.
    virtual void scrollSizesChanged() = 0;
    // The selection or the current row changed: menu and toolbar states may follow.
    virtual void selectionChanged() = 0;

    // Holds the mouse for the window while a press waits to become a click or a drag.
    virtual void setMouseCapture(bool captured) = 0;
    // The exclamation beep of an insertion or a paste that cannot happen.
    virtual void beep() = 0;
    // A message box with an OK button (the parser's reason for a payload that does not parse).
    virtual void showMessage(const std::string& message) = 0;
    // The property dialogs.
    virtual model::PropertyEditor& propertyEditor() = 0;

    // Runs the platform's drag of army rows, offering only the move effect, until the button is released.
    // Drops on any roster (this one too) are handled while it runs. True when a drop took the rows.
    virtual bool runDragMove(std::string_view payload) = 0;
};

} // namespace brevane::roster
