// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RecordingCanvas.h"

namespace brevane::roster {

namespace {

// Records drawing calls as a list of variants instead of painting them, and measures text with
// fixed glyph widths. A column announced through cellText or cellShaded waits in a member until
// the next drawText or fillRect stores it and resets it to -1, so the announcement must come
// directly before its operation. The typed getters then filter the one list into copies, keeping
// the drawing order.
constexpr int kBoldWeight = 700;

template <typename T> std::vector<T> ofType(const std::vector<RecordingCanvas::Operation>& operations) {
    std::vector<T> result;
    for (const auto& operation : operations)
        if (const T* item = std::get_if<T>(&operation))
            result.push_back(*item);
    return result;
}

} // namespace

RecordingCanvas::RecordingCanvas(int dpi, int glyphWidth)
    : RecordingCanvas(dpi, dpi, glyphWidth) {}

RecordingCanvas::RecordingCanvas(int dpiX, int dpiY, int glyphWidth)
    : m_dpiX(dpiX)
    , m_dpiY(dpiY)
    , m_glyphWidth(glyphWidth) {}

// Counts UTF-8 bytes that are not of the form 10xxxxxx, so "é" (two bytes) counts as 1.
int RecordingCanvas::codePoints(std::string_view text) {
    int count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // every byte but a continuation byte
            ++count;
    return count;
}

int RecordingCanvas::textWidth(std::string_view text, const FontSettings& font) const {
    // With the default glyph width 7, "Pts" measures 21 normal and 24 bold.
    const int glyph = font.weight >= kBoldWeight ? m_glyphWidth + 1 : m_glyphWidth;
    return codePoints(text) * glyph;
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2, const Pen& pen) {
    m_operations.emplace_back(Line{x1, y1, x2, y2, pen});
}

void RecordingCanvas::fillRect(const Rect& rect, Rgb color) {
    m_operations.emplace_back(Fill{rect, color, m_shadeColumn});
    // The column serves one fill only; otherwise a later fill outside any cell would be filed
    // under it.
    m_shadeColumn = -1;
}

void RecordingCanvas::drawText(const Rect& rect, HAlign align, std::string_view text,
                               const FontSettings& font) {
    m_operations.emplace_back(Text{rect, align, std::string(text), font.weight >= kBoldWeight, m_textColumn});
    m_textColumn = -1;
}

void RecordingCanvas::invertRect(const Rect& rect) {
    m_operations.emplace_back(Invert{rect});
}

void RecordingCanvas::drawIcon(int x, int y, int width, int height, Icon icon) {
    m_operations.emplace_back(IconDraw{x, y, width, height, icon});
}

std::vector<RecordingCanvas::Line> RecordingCanvas::lines() const {
    return ofType<Line>(m_operations);
}
std::vector<RecordingCanvas::Fill> RecordingCanvas::fills() const {
    return ofType<Fill>(m_operations);
}
std::vector<RecordingCanvas::Text> RecordingCanvas::texts() const {
    return ofType<Text>(m_operations);
}

void RecordingCanvas::clear() {
    m_operations.clear();
    m_textColumn = -1;
    m_shadeColumn = -1;
}

} // namespace brevane::roster
