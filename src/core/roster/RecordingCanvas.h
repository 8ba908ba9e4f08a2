// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/CellObserver.h"
#include "roster/RosterCanvas.h"

#include <string>
#include <variant>
#include <vector>

namespace brevane::roster {

// A canvas that draws nothing and keeps every operation in order, for tests and the text exporters.
// Glyphs have fixed widths: every code point of a UTF-8 text is glyphWidth pixels wide in a normal font and
// glyphWidth + 1 in a bold one (weight 700 or more), so a column measured in the wrong font shows.
// As a CellObserver it files each text and shading under the roster column RosterMetrics names for it.
class RecordingCanvas final : public RosterCanvas, public CellObserver {
  public:
    static constexpr int kDefaultDpi = 96;
    static constexpr int kDefaultGlyphWidth = 7;

    struct Line {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Pen pen;
        bool operator==(const Line&) const = default;
    };
    struct Fill {
        Rect rect;
        Rgb color;
        int column = -1; // the shaded roster column, -1 for a fill that is no cell shading
        bool operator==(const Fill&) const = default;
    };
    struct Text {
        Rect rect;
        HAlign align = HAlign::Left;
        std::string text;
        bool bold = false;
        int column = -1; // the roster column, -1 for a text drawn outside a cell
        bool operator==(const Text&) const = default;
    };
    struct Invert {
        Rect rect;
        bool operator==(const Invert&) const = default;
    };
    struct IconDraw {
        int x = 0, y = 0, width = 0, height = 0;
        Icon icon = Icon::PageBreak;
        bool operator==(const IconDraw&) const = default;
    };
    using Operation = std::variant<Line, Fill, Text, Invert, IconDraw>;

    explicit RecordingCanvas(int dpi = kDefaultDpi, int glyphWidth = kDefaultGlyphWidth);
    RecordingCanvas(int dpiX, int dpiY, int glyphWidth);

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    int textWidth(std::string_view text, const FontSettings& font) const override;

    void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override;
    void fillRect(const Rect& rect, Rgb color) override;
    void drawText(const Rect& rect, HAlign align, std::string_view text, const FontSettings& font) override;
    void invertRect(const Rect& rect) override;
    void drawIcon(int x, int y, int width, int height, Icon icon) override;

    void cellText(int column) override { m_textColumn = column; }
    void cellShaded(int column) override { m_shadeColumn = column; }

    const std::vector<Operation>& operations() const { return m_operations; }
    // The operations of one type, in drawing order.
    std::vector<Line> lines() const;
    std::vector<Fill> fills() const;
    std::vector<Text> texts() const;
    void clear();

    static int codePoints(std::string_view text);

  private:
    int m_dpiX;
    int m_dpiY;
    int m_glyphWidth;
    int m_textColumn = -1;
    int m_shadeColumn = -1;
    std::vector<Operation> m_operations;
};

} // namespace brevane::roster
