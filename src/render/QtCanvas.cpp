// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtCanvas.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace brevane::render {

namespace {

QString toText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toRect(const roster::Rect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

const QIcon& pageBreakIcon() {
    static const QIcon icon = [] {
        QIcon result;
        result.addFile(QStringLiteral(":/pictures/pagebreak.png"), QSize(16, 16));
        result.addFile(QStringLiteral(":/pictures/pagebreak@2x.png"), QSize(32, 32));
        return result;
    }();
    return icon;
}

// Texts the cache leaves to QPainter::drawText: control characters (drawText turns some into spaces or
// breaks) and scripts that may run right to left. The others run left to right whatever the painter's
// direction, unless it is right to left.
bool plainLeftToRight(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x0590 || c.unicode() == 0x7F)
            return false;
    return true;
}

// The cache holds at most this many texts per font; past it, it starts again.
constexpr std::size_t kMaxCachedTexts = 20000;

} // namespace

QtCanvas::QtCanvas(QPaintDevice* device, QPainter* painter)
    : m_device(device)
    , m_painter(painter) {}

QtCanvas::~QtCanvas() = default;

void QtCanvas::enableScreenCaches() {
    m_screenCaches = true;
}

void QtCanvas::enablePagedDrawing() {
    m_paged = true;
    m_pagedTextPen = QPen(colourOf(roster::Rgb{}));
    m_pagedTextPen.setCapStyle(Qt::FlatCap);
}

void QtCanvas::flush() {
    if (!m_painter)
        return;
    for (HeldLines& held : m_held) {
        if (held.lines.empty())
            continue;
        if (m_painter->pen() != held.pen)
            m_painter->setPen(held.pen);
        m_painter->drawLines(held.lines.data(), static_cast<int>(held.lines.size()));
        held.lines.clear();
    }
}

void QtCanvas::flushUnless(const QColor& colour) {
    for (const HeldLines& held : m_held)
        if (!held.lines.empty() && held.pen.color() != colour) {
            flush();
            return;
        }
}

void QtCanvas::setScreenColours(const ScreenColours& colours) {
    m_colours = colours;
    m_textPen = QPen(colours.ink);
    m_lastPen.reset();
    m_tintedPageBreak = QPixmap();
}

// Black is the ink, white the paper, and a grey as much of the ink on the paper as it has black on white.
// Other colours stay as they are.
QColor QtCanvas::colourOf(roster::Rgb c) const {
    if (!m_colours || c.r != c.g || c.g != c.b)
        return QColor(c.r, c.g, c.b);
    const int ink = 255 - c.r;
    const auto mix = [ink](int paper, int inked) { return paper + (inked - paper) * ink / 255; };
    const QColor& paper = m_colours->paper;
    const QColor& inked = m_colours->ink;
    return QColor(mix(paper.red(), inked.red()), mix(paper.green(), inked.green()),
                  mix(paper.blue(), inked.blue()));
}

const QPen& QtCanvas::penOf(const roster::Pen& pen) {
    if (m_lastPen != pen) {
        QPen qpen(colourOf(pen.color));
        qpen.setWidth(std::max(1, pen.width));
        qpen.setStyle(pen.dotted ? Qt::DotLine : Qt::SolidLine);
        qpen.setCapStyle(Qt::FlatCap);
        m_pen = qpen;
        m_lastPen = pen;
    }
    return m_pen;
}

int QtCanvas::dpiX() const {
    if (m_device)
        return m_device->logicalDpiX();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : kDefaultDpi;
}

int QtCanvas::dpiY() const {
    if (m_device)
        return m_device->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : kDefaultDpi;
}

QFont QtCanvas::fontFor(const roster::FontSettings& settings) {
    QFont font(QString::fromStdString(settings.faceName));
    const int height = settings.height == 0 ? -13 : settings.height;
    // A cell height includes the internal leading, about a fifth of it for the common faces.
    font.setPixelSize(std::max(1, height < 0 ? -height : height * 4 / 5));
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(settings.weight == 0 ? 400 : settings.weight, 1, 1000)));
    font.setItalic(settings.italic != 0);
    font.setUnderline(settings.underline != 0);
    font.setStrikeOut(settings.strikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

roster::FontSettings QtCanvas::settingsFor(const QFont& font, const roster::FontSettings& previous,
                                           int screenDpi) {
    roster::FontSettings result = previous;
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = static_cast<int>(font.pointSizeF() * screenDpi / 72.0 + 0.5);
    result.height = -std::max(1, pixels);
    result.width = 0;
    result.weight = font.weight();
    result.italic = font.italic() ? 1 : 0;
    result.underline = font.underline() ? 1 : 0;
    result.strikeOut = font.strikeOut() ? 1 : 0;
    result.faceName = font.family().toStdString();
    return result;
}

void QtCanvas::installFontSubstitutions() {
    static const char* const kFaces[][2] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Tahoma", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    for (const auto& face : kFaces)
        QFont::insertSubstitution(QString::fromLatin1(face[0]), QString::fromLatin1(face[1]));
}

const QtCanvas::CachedFont& QtCanvas::cachedFont(const roster::FontSettings& settings) const {
    for (const auto& slot : m_fonts)
        if (slot && slot->settings == settings)
            return *slot;
    QFont font = fontFor(settings);
    auto& slot = m_fonts[m_nextSlot];
    m_nextSlot = 1 - m_nextSlot;
    slot.reset();
    slot.emplace(CachedFont{settings, font, QFontMetrics(font, m_device), {}, QFontMetricsF(font, m_device)});
    return *slot;
}

int QtCanvas::textWidth(std::string_view text, const roster::FontSettings& settings) const {
    return cachedFont(settings).metrics.horizontalAdvance(toText(text));
}

namespace {

// The first and last coordinate along one axis of the pixels the probe line covers, -1 without any, -2
// when they are not one row or column without gaps.
std::pair<int, int> coveredSpan(const QImage& image, bool vertical, int across) {
    int first = -1;
    int last = -1;
    for (int along = 0; along < image.width(); ++along) {
        const QPoint at = vertical ? QPoint(across, along) : QPoint(along, across);
        for (int side : {-1, 1}) {
            const QPoint beside = vertical ? at + QPoint(side, 0) : at + QPoint(0, side);
            if (image.pixel(beside) != qRgb(255, 255, 255))
                return {-2, -2};
        }
        if (image.pixel(at) == qRgb(255, 255, 255))
            continue;
        if (image.pixel(at) != qRgb(0, 0, 0) || (last >= 0 && last != along - 1))
            return {-2, -2};
        if (first < 0)
            first = along;
        last = along;
    }
    return {first, last};
}

} // namespace

// Probe lines from 10 to 20, both ways along both axes, drawn as the roster draws its rules.
const QtCanvas::LineEnds& QtCanvas::lineEnds() {
    static const LineEnds ends = [] {
        LineEnds result;
        result.known = true;
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QPen pen(QColor(0, 0, 0));
            pen.setWidth(1);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(4, 10, 4, 20);   // vertical, forward
            painter.drawLine(8, 20, 8, 10);   // vertical, backward
            painter.drawLine(10, 24, 20, 24); // horizontal, forward
            painter.drawLine(20, 28, 10, 28); // horizontal, backward
        }
        const std::pair<int, int> spans[2][2] = {
            {coveredSpan(image, true, 4), coveredSpan(image, true, 8)},
            {coveredSpan(image, false, 24), coveredSpan(image, false, 28)},
        };
        for (int axis = 0; axis < 2; ++axis) {
            const auto [forwardFirst, forwardLast] = spans[axis][0];
            const auto [backwardFirst, backwardLast] = spans[axis][1];
            if (forwardFirst < 0 || backwardFirst < 0)
                return result;
            result.lowForward[axis] = forwardFirst - 10;
            result.highForward[axis] = forwardLast - 20;
            result.lowBackward[axis] = backwardFirst - 10;
            result.highBackward[axis] = backwardLast - 20;
        }
        result.usable = true;
        return result;
    }();
    return ends;
}

// A raster painter that draws device pixels one for one, moved by whole pixels at most.
bool QtCanvas::unscaled() const {
    if (!m_painter || !m_painter->paintEngine() || m_painter->paintEngine()->type() != QPaintEngine::Raster ||
        m_painter->device()->devicePixelRatio() != 1)
        return false;
    const QTransform transform = m_painter->deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

// The probes were drawn on an image as such a painter draws, without antialiasing, over what is there.
bool QtCanvas::fillsLines() const {
    return unscaled() && !m_painter->testRenderHint(QPainter::Antialiasing) &&
           m_painter->compositionMode() == QPainter::CompositionMode_SourceOver && lineEnds().usable;
}

bool QtCanvas::drawAsRect(int x1, int y1, int x2, int y2, const roster::Pen& pen) {
    if (pen.dotted || pen.width > 1 || (x1 != x2 && y1 != y2) || (x1 == x2 && y1 == y2) || !fillsLines())
        return false;
    const LineEnds& ends = lineEnds();
    const int axis = x1 == x2 ? 0 : 1;
    const int from = axis == 0 ? y1 : x1;
    const int to = axis == 0 ? y2 : x2;
    const bool forward = to > from;
    const int low = std::min(from, to) + (forward ? ends.lowForward[axis] : ends.lowBackward[axis]);
    const int high = std::max(from, to) + (forward ? ends.highForward[axis] : ends.highBackward[axis]);
    if (high < low)
        return true;
    const QRect rect =
        axis == 0 ? QRect(QPoint(x1, low), QPoint(x1, high)) : QRect(QPoint(low, y1), QPoint(high, y1));
    m_painter->fillRect(rect, colourOf(pen.color));
    return true;
}

// On the screen a rule one pixel wide is filled as the rectangle of pixels it covers.
void QtCanvas::drawLine(int x1, int y1, int x2, int y2, const roster::Pen& pen) {
    if (!m_painter)
        return;
    if (m_screenCaches && drawAsRect(x1, y1, x2, y2, pen))
        return;
    if (m_paged) {
        const QPen& qpen = penOf(pen);
        flushUnless(qpen.color());
        auto held =
            std::find_if(m_held.begin(), m_held.end(), [&](const HeldLines& h) { return h.pen == qpen; });
        if (held == m_held.end()) {
            if (m_held.size() >= 4) {
                flush();
                m_held.clear();
            }
            held = m_held.insert(m_held.end(), HeldLines{qpen, {}});
        }
        held->lines.emplace_back(x1, y1, x2, y2);
        return;
    }
    m_painter->setPen(penOf(pen));
    m_painter->drawLine(x1, y1, x2, y2);
}

// The paged drawing draws the held rules first: a shading may cover part of a rule drawn before it.
void QtCanvas::fillRect(const roster::Rect& rect, roster::Rgb color) {
    if (m_painter && rect.right > rect.left && rect.bottom > rect.top) {
        flush();
        m_painter->fillRect(toRect(rect), colourOf(color));
    }
}

// Laid out as QPainter::drawText(rect, flags, text) lays out one unwrapped line: trailing blanks
// included, the line at the layout's origin.
const QtCanvas::LaidOutText* QtCanvas::laidOut(const CachedFont& font, std::string_view text) {
    if (font.settings.underline || font.settings.strikeOut)
        return nullptr;
    auto& texts = const_cast<CachedFont&>(font).texts;
    const auto found = texts.find(text);
    if (found == texts.end()) {
        // A text seen once is drawn as it comes; one drawn again (a repaint, a scroll) is kept.
        if (texts.size() >= kMaxCachedTexts)
            texts.clear();
        texts.emplace(std::string(text), nullptr);
        return nullptr;
    }
    if (found->second)
        return found->second.get();
    const QString qtext = toText(text);
    if (!plainLeftToRight(qtext))
        return nullptr;
    auto entry = std::make_unique<LaidOutText>();
    QTextLayout layout(qtext, m_painter->font());
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        entry->advance = line.horizontalAdvance();
        entry->height = line.height();
    }
    layout.endLayout();
    entry->text.setText(qtext);
    entry->text.setTextFormat(Qt::PlainText);
    entry->text.setTextOption(option);
    entry->text.setPerformanceHint(QStaticText::AggressiveCaching);
    entry->text.prepare(QTransform(), m_painter->font());
    found->second = std::move(entry);
    return found->second.get();
}

namespace {

// Characters the paged drawing leaves to QPainter::drawText: controls, and scripts that may run right to
// left or need shaping across a line layout.
bool placeable(char16_t c) {
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && c < 0x0590;
}

} // namespace

// QPainter::drawText(rect, AlignVCenter | align | TextSingleLine | TextDontClip, text) lays the text out
// as one line and draws it from the start of its baseline: the line's height (the font's ascent and
// descent) centred on the rectangle's height, a right-aligned line ending at the rectangle's right edge and
// a centred one with its middle there, by the line's advance (that of the text without trailing blanks).
// The same place is found here from the font's metrics and the text drawn there with
// QPainter::drawText(point, text), which shapes it as the line does. Texts whose line could differ go the
// long way: with glyphs from another face (whose height may change the line's), with trailing blanks where
// the alignment uses the advance, controls, right-to-left scripts, underlined or struck out.
bool QtCanvas::placeText(const CachedFont& font, const roster::Rect& rect, roster::HAlign align,
                         std::string_view text) {
    if (font.settings.underline || font.settings.strikeOut || m_painter->layoutDirection() == Qt::RightToLeft)
        return false;
    const QFontMetricsF& metrics = font.exact;
    auto& cached = const_cast<CachedFont&>(font);
    if (cached.hasAscii < 0) {
        cached.hasAscii = 1;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            if (!metrics.inFont(QChar(c)))
                cached.hasAscii = 0;
    }
    const QString qtext = toText(text);
    for (const QChar c : qtext) {
        if (!placeable(c.unicode()))
            return false;
        if (c.unicode() < 0x7F ? cached.hasAscii == 0 : !metrics.inFont(c))
            return false;
    }
    const QRectF r(toRect(rect));
    qreal x = r.x();
    if (align != roster::HAlign::Left) {
        if (qtext.isEmpty() || qtext.back().isSpace())
            return false;
        auto found = cached.advances.find(text);
        if (found == cached.advances.end()) {
            if (cached.advances.size() >= kMaxCachedTexts)
                cached.advances.clear();
            found = cached.advances.emplace(std::string(text), metrics.horizontalAdvance(qtext)).first;
        }
        x += align == roster::HAlign::Right ? r.width() - found->second : (r.width() - found->second) / 2;
    }
    // The line's top in 64ths of a pixel, cut towards zero, as the line layout keeps positions.
    const qreal ascent = metrics.ascent();
    const qreal top = std::trunc((r.y() + (r.height() - (ascent + metrics.descent())) / 2) * 64) / 64;
    const qreal y = top + ascent;
    const QPen& pen = m_painter->pen();
    if (pen.color() != m_textPen.color() || pen.style() != Qt::SolidLine)
        m_painter->setPen(m_pagedTextPen);
    m_painter->drawText(QPointF(x, y), qtext);
    return true;
}

void QtCanvas::drawText(const roster::Rect& rect, roster::HAlign align, std::string_view text,
                        const roster::FontSettings& settings) {
    if (!m_painter || text.empty())
        return;
    int flags = Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine;
    switch (align) {
    case roster::HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case roster::HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case roster::HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    const CachedFont& font = cachedFont(settings);
    if (m_paged) {
        flushUnless(m_textPen.color());
        if (m_painter->font() != font.font)
            m_painter->setFont(font.font);
        if (placeText(font, rect, align, text))
            return;
    }
    // Most texts follow one another in one font: the painter's state is set only when it changes.
    if (m_painter->pen() != textPen()) {
        m_painter->setPen(textPen());
        m_lastPen.reset();
    }
    if (m_painter->font() != font.font)
        m_painter->setFont(font.font);
    // Glyphs are placed for the painter's scale; the kept texts are drawn only where there is none.
    if (m_screenCaches && m_painter->layoutDirection() != Qt::RightToLeft && unscaled()) {
        if (const LaidOutText* laid = laidOut(font, text)) {
            // The offsets QPainter::drawText gives one line in the rectangle.
            const QRectF r(toRect(rect));
            qreal x = 0;
            if (align == roster::HAlign::Right)
                x = r.width() - laid->advance;
            else if (align == roster::HAlign::Center)
                x = (r.width() - laid->advance) / 2;
            m_painter->drawStaticText(QPointF(r.x() + x, r.y() + (r.height() - laid->height) / 2),
                                      laid->text);
            return;
        }
    }
    m_painter->drawText(toRect(rect), flags, toText(text));
}

void QtCanvas::invertRect(const roster::Rect& rect) {
    if (!m_painter || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    flush();
    // White in difference mode turns every colour into its complement and keeps the alpha opaque.
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_Difference);
    m_painter->fillRect(toRect(rect), Qt::white);
    m_painter->restore();
}

void QtCanvas::drawIcon(int x, int y, int width, int height, roster::Icon icon) {
    if (!m_painter)
        return;
    flush();
    switch (icon) {
    case roster::Icon::PageBreak:
        if (m_colours && m_colours->paper.lightness() < 128)
            m_painter->drawPixmap(QRect(x, y, width, height), pageBreakPixmap(width, height));
        else
            pageBreakIcon().paint(m_painter, QRect(x, y, width, height));
        break;
    }
}

const QPixmap& QtCanvas::pageBreakPixmap(int width, int height) {
    const qreal ratio = m_painter && m_painter->device() ? m_painter->device()->devicePixelRatioF() : 1.0;
    const QSize size(qRound(width * ratio), qRound(height * ratio));
    if (m_tintedPageBreak.size() != size) {
        m_tintedPageBreak = pageBreakIcon().pixmap(QSize(width, height), ratio);
        QPainter tint(&m_tintedPageBreak);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(m_tintedPageBreak.rect(), m_colours ? m_colours->ink : QColor(Qt::black));
    }
    return m_tintedPageBreak;
}

} // namespace brevane::render
