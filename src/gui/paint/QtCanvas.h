// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPixmap>

#include <optional>

class QPainter;
class QPaintDevice;

namespace brevane::gui {

// The roster canvas over QPainter: the screen, the printer and PDF. Texts are measured with the metrics of
// the font on the canvas's own device, so the columns fit what is drawn there. Without a painter the canvas
// only measures (the screen metrics of a view between paints, a printer before its job); without a device
// it measures for the primary screen (96 dots per inch where there is none).
class QtCanvas final : public roster::RosterCanvas {
  public:
    static constexpr int kDefaultDpi = 96;

    explicit QtCanvas(QPaintDevice* device, QPainter* painter = nullptr);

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
    struct CachedFont {
        roster::FontSettings settings;
        QFont font;
        QFontMetrics metrics;
    };
    const CachedFont& cachedFont(const roster::FontSettings& font) const;

    QPaintDevice* m_device;
    QPainter* m_painter;
    // The last two fonts asked for: a roster uses its normal and its bold font, over and over.
    mutable std::optional<CachedFont> m_fonts[2];
    mutable int m_nextSlot = 0;
};

} // namespace brevane::gui
