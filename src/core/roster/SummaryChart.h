// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/ArmySummary.h"
#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"

namespace brevane::roster {

// The army summary's bar chart: one horizontal bar per command (and one for the units outside any
// command), its length the command's points against the largest command's, the command's name on the
// left, indented by echelon, and its points and share after the bar. The same drawing serves the
// summary pane on screen and the SVG of the command line.
class SummaryChart {
  public:
    // The line of one bar: twice the font's character height on the canvas.
    static int lineHeight(const RosterCanvas& canvas, const FontSettings& font);
    // The height the chart takes on the canvas: a line per bar and half a line above and below.
    static int height(const document::ArmySummary& summary, const RosterCanvas& canvas,
                      const FontSettings& font);
    // Draws the chart from the canvas's top left corner, width pixels wide.
    static void draw(RosterCanvas& canvas, const document::ArmySummary& summary, int width,
                     const FontSettings& font);
};

} // namespace brevane::roster
