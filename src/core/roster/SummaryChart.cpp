// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/SummaryChart.h"

#include "model/ArmyElement.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace brevane::roster {

namespace {

using Level = document::CommandSummary::Level;

// The colour of a bar by the command's echelon: the army darkest.
Rgb barColor(Level level) {
    switch (level) {
    case Level::Army:
        return {40, 70, 120};
    case Level::Corps:
        return {70, 120, 180};
    case Level::Division:
        return {130, 170, 215};
    // Any other level gets grey, so every line that reaches draw has a colour.
    default:
        return {160, 160, 160};
    }
}

// Counts steps, not pixels: draw multiplies them by one character height. The army and any level
// not named here start flush left.
int indentOf(Level level) {
    switch (level) {
    case Level::Corps:
        return 1;
    case Level::Division:
        return 2;
    default:
        return 0;
    }
}

// The font height is read as pixels at 96 dpi and scaled to the canvas: -12 at 144 dpi gives 18.
// The sign is dropped, 0 stands for 10, and the result is at least 1 so that a line never has zero
// height.
int charHeight(const RosterCanvas& canvas, const FontSettings& font) {
    const int height = font.height == 0 ? 10 : std::abs(font.height);
    return std::max(1, height * canvas.dpiY() / 96);
}

// Both passes of draw build the text here, so the width measured is that of the text drawn.
std::string valueText(const document::CommandSummary& line) {
    return model::FormatPointsValue(line.points) + " (" + document::formatShare(line.share) + ")";
}

// The army's line must be the last one, as draw stops before it. The size is unsigned, so an empty
// summary has to be caught before the subtraction.
std::size_t barCount(const document::ArmySummary& summary) {
    return summary.lines.empty() ? 0 : summary.lines.size() - 1; // the whole army has no bar
}

} // namespace

int SummaryChart::lineHeight(const RosterCanvas& canvas, const FontSettings& font) {
    return 2 * charHeight(canvas, font);
}

int SummaryChart::height(const document::ArmySummary& summary, const RosterCanvas& canvas,
                         const FontSettings& font) {
    return static_cast<int>(barCount(summary) + 1) * lineHeight(canvas, font);
}

void SummaryChart::draw(RosterCanvas& canvas, const document::ArmySummary& summary, int width,
                        const FontSettings& font) {
    const int line = lineHeight(canvas, font);
    const int margin = line / 2;
    const int indent = charHeight(canvas, font);
    const std::size_t bars = barCount(summary);
    int labelWidth = 0;
    int valueWidth = 0;
    double largest = 0;
    // The first pass only measures: where the bars start and how long they may be depends on the
    // widest name, the widest value and the largest points.
    for (std::size_t i = 0; i < bars; ++i) {
        const document::CommandSummary& c = summary.lines[i];
        labelWidth = std::max(labelWidth, indentOf(c.level) * indent + canvas.textWidth(c.name, font));
        valueWidth = std::max(valueWidth, canvas.textWidth(valueText(c), font));
        // Starting from 0, this stays 0 when no command has positive points, and the test on it
        // below then avoids a division by zero.
        largest = std::max(largest, c.points);
    }
    const int barLeft = margin + labelWidth + margin;
    // Room for the widest value is kept behind the longest bar. With width 400, margin 10, names
    // 100 and values 80 wide, the bars start at 120 and have 180 pixels.
    const int barSpace = std::max(0, width - barLeft - margin - valueWidth - margin);
    const Pen axis{{90, 90, 90}, 1, false};
    int top = margin;
    for (std::size_t i = 0; i < bars; ++i, top += line) {
        const document::CommandSummary& c = summary.lines[i];
        canvas.drawText({margin + indentOf(c.level) * indent, top, barLeft - margin, top + line},
                        HAlign::Left, c.name, font);
        // A command with positive points keeps at least one pixel, even when no space is left.
        // With 180 pixels and a largest of 600, 150 points give 45.
        const int length =
            largest > 0 && c.points > 0 ? std::max(1, static_cast<int>(barSpace * (c.points / largest))) : 0;
        if (length > 0)
            canvas.fillRect({barLeft, top + line / 5, barLeft + length, top + line - line / 5},
                            barColor(c.level));
        canvas.drawText({barLeft + length + margin / 2, top, width, top + line}, HAlign::Left, valueText(c),
                        font);
    }
    // After the loop top is the lower end of the last row, so the axis runs along all the bars.
    if (bars > 0)
        canvas.drawLine(barLeft, margin, barLeft, top, axis);
}

} // namespace brevane::roster
