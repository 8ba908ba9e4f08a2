// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterCanvas.h"

#include <string>

namespace brevane::roster {

// A canvas that writes what is drawn on it as the elements of an SVG picture at 96 dots per inch. Text
// widths are estimated (six tenths of the character height per character, a tenth more in bold): the
// viewer draws the text in a font of its own, so they cannot be measured here.
class SvgCanvas : public RosterCanvas {
  public:
    int dpiX() const override { return 96; }
    int dpiY() const override { return 96; }
    int textWidth(std::string_view text, const FontSettings& font) const override;

    void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override;
    void fillRect(const Rect& rect, Rgb color) override;
    void drawText(const Rect& rect, HAlign align, std::string_view text, const FontSettings& font) override;
    void invertRect(const Rect& rect) override;
    void drawIcon(int x, int y, int width, int height, Icon icon) override;

    // The whole picture, width by height pixels on a white ground, ending in LF.
    std::string svg(int width, int height) const;

  private:
    std::string m_body;
};

} // namespace brevane::roster
