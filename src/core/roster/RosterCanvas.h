// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"

#include <cstdint>
#include <string_view>

namespace brevane::roster {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Pen {
    Rgb color;
    int width = 1;
    bool dotted = false;
    bool operator==(const Pen&) const = default;
};

// Device rectangle; right and bottom are exclusive, as for the device's own rectangles.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

enum class HAlign { Left, Center, Right };

enum class Icon { PageBreak };

// One output device for the roster: the screen, a printer, a PDF, or a recorder in tests and exporters.
// All coordinates are device pixels. Fonts are passed as the settings record; the canvas makes and caches
// its own font objects.
class RosterCanvas {
  public:
    virtual ~RosterCanvas() = default;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // Horizontal extent of the text, leading and trailing blanks included.
    virtual int textWidth(std::string_view text, const FontSettings& font) const = 0;

    virtual void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) = 0;
    virtual void fillRect(const Rect& rect, Rgb color) = 0;
    // One line of text, vertically centred in rect, aligned horizontally as asked, transparent background,
    // not clipped to rect.
    virtual void drawText(const Rect& rect, HAlign align, std::string_view text,
                          const FontSettings& font) = 0;
    virtual void invertRect(const Rect& rect) = 0;
    virtual void drawIcon(int x, int y, int width, int height, Icon icon) = 0;
};

} // namespace brevane::roster
