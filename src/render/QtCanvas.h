// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLine>
#include <QPen>
#include <QPixmap>
#include <QStaticText>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;
class QPaintDevice;

namespace brevane::render {

// The roster canvas over QPainter: the screen, the printer and PDF. Texts are measured with the metrics of
// the font on the canvas's own device, so the columns fit what is drawn there. Without a painter the canvas
// only measures (the screen metrics of a view between paints, a printer before its job); without a device
// it measures for the primary screen (96 dots per inch where there is none).
class QtCanvas final : public roster::RosterCanvas {
  public:
    static constexpr int kDefaultDpi = 96;

    explicit QtCanvas(QPaintDevice* device, QPainter* painter = nullptr);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // The painter of the next drawing.
    void setPainter(QPainter* painter) { m_painter = painter; }
    // A screen's canvas kept over many paints: a text drawn again is drawn from its kept layout, and a
    // rule one pixel wide is filled. The pixels are the same as without; printers and PDF never use it, so
    // their output keeps its drawing calls as they were.
    void enableScreenCaches();
    // A PDF's canvas (a PDF writer, a printer's PDF engine): a text is drawn from the start of its
    // baseline where QPainter::drawText(rect, flags, text) places one line, without that call's line
    // layout, and with the rules' pen where that has the text's colour; the rules are held back and drawn
    // together, one drawLines per pen, before anything of another colour. Opaque marks of one colour
    // look the same in any order, so the pages look as without; they take less to draw and less room.
    // flush() before the page ends.
    void enablePagedDrawing();
    // Draws the rules held back.
    void flush();

    // The colours of a screen's roster, from its widget's palette: ink for the texts, the rules and the
    // dotted current-row frame, paper for the background and the frame's under-line; the grey rules and
    // the shading are mixed from the two as black and white mix into them. Without them (printers, PDF,
    // exported pages) the roster is drawn black on white, as on paper.
    struct ScreenColours {
        QColor ink;
        QColor paper;
    };
    void setScreenColours(const ScreenColours& colours);

    int dpiX() const override;
    int dpiY() const override;
    int textWidth(std::string_view text, const roster::FontSettings& font) const override;

    void drawLine(int x1, int y1, int x2, int y2, const roster::Pen& pen) override;
    void fillRect(const roster::Rect& rect, roster::Rgb color) override;
    void drawText(const roster::Rect& rect, roster::HAlign align, std::string_view text,
                  const roster::FontSettings& font) override;
    void invertRect(const roster::Rect& rect) override;
    void drawIcon(int x, int y, int width, int height, roster::Icon icon) override;

    // The font of a settings record on a device: a negative height is the character height in device
    // pixels, a positive one the cell height. "Arial" resolves to a metric-compatible face where Arial
    // itself is missing (installFontSubstitutions).
    static QFont fontFor(const roster::FontSettings& font);
    // The settings record of a font chosen in the font dialog, keeping what the dialog does not set.
    static roster::FontSettings settingsFor(const QFont& font, const roster::FontSettings& previous,
                                            int screenDpi);
    // Makes "Arial" and the other common Windows faces fall back to the Liberation faces (same metrics).
    static void installFontSubstitutions();

  private:
    // A text laid out once, as QPainter::drawText lays out one line, and its extent.
    struct LaidOutText {
        QStaticText text;
        qreal advance = 0;
        qreal height = 0;
    };
    // Looked up by a view of the text, without making a string of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct CachedFont {
        roster::FontSettings settings;
        QFont font;
        QFontMetrics metrics;
        std::unordered_map<std::string, std::unique_ptr<LaidOutText>, TextHash, std::equal_to<>> texts;
        // For the paged drawing: the exact metrics, the advances of the texts measured so far, and whether
        // the face has every printable ASCII character (-1 not yet known).
        QFontMetricsF exact;
        std::unordered_map<std::string, qreal, TextHash, std::equal_to<>> advances{};
        int hasAscii = -1;
    };
    const CachedFont& cachedFont(const roster::FontSettings& font) const;
    const QPen& penOf(const roster::Pen& pen);
    // A colour of the roster's drawing kit as this canvas draws it.
    QColor colourOf(roster::Rgb colour) const;
    const QPen& textPen() const { return m_textPen; }
    const QPixmap& pageBreakPixmap(int width, int height);
    // The text's layout, or none for a text the cache leaves to QPainter::drawText.
    const LaidOutText* laidOut(const CachedFont& font, std::string_view text);
    // The paged drawing of one text; false for a text it leaves to QPainter::drawText.
    bool placeText(const CachedFont& font, const roster::Rect& rect, roster::HAlign align,
                   std::string_view text);
    // Draws the held rules when the next mark has another colour.
    void flushUnless(const QColor& colour);

    QPaintDevice* m_device;
    QPainter* m_painter;
    bool m_screenCaches = false;
    bool m_paged = false;
    // The rules held back by the paged drawing, all of one colour: their lines by pen.
    struct HeldLines {
        QPen pen;
        std::vector<QLine> lines;
    };
    std::vector<HeldLines> m_held;
    // The text's pen where the painter's has another colour: the thin rules' pen, so that the two
    // alternate without a change.
    QPen m_pagedTextPen;
    std::optional<ScreenColours> m_colours;
    QPen m_textPen{Qt::black};
    // The page-break mark in the ink's colour, for paper on which a black mark would not show.
    QPixmap m_tintedPageBreak;
    // The last pen asked for, as the painter takes it.
    std::optional<roster::Pen> m_lastPen;
    QPen m_pen;
    // Which pixels the painter's one-pixel solid line covers along its direction, found once by drawing
    // probe lines: an axis-aligned line then goes as the rectangle of those pixels.
    struct LineEnds {
        bool known = false;
        bool usable = false;
        // Added to the lesser and the greater end coordinate, for lines drawn towards greater (forward)
        // and towards lesser (backward) coordinates, vertical and horizontal.
        int lowForward[2]{}, highForward[2]{}, lowBackward[2]{}, highBackward[2]{};
    };
    static const LineEnds& lineEnds();
    bool unscaled() const;
    bool fillsLines() const;
    bool drawAsRect(int x1, int y1, int x2, int y2, const roster::Pen& pen);
    // The last two fonts asked for: a roster uses its normal and its bold font, over and over.
    mutable std::optional<CachedFont> m_fonts[2];
    mutable int m_nextSlot = 0;
};

} // namespace brevane::render
