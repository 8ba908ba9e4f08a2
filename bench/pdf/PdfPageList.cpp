// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares what the PDF floor draws (PageList.h): the pages of the army's printed roster as
// `brevane-cli roster ARMY --format pdf` lays them out (A4 landscape, the default settings, the footer),
// recorded as the roster draws them: every text with its font and the start of its baseline where
// QPainter::drawText places it in its cell, every rule with its pen, every shading. The list keeps the
// drawing order where it matters and no more: opaque marks of one colour look the same in any order, so
// the rules are gathered by pen until a mark of another colour or a shading comes, and the floor draws
// them with one drawLines each. Run once before the timing; the floor's drawing of the list is then
// checked against brevane-cli's own PDF.
//
// usage: pdf_page_list ARMY LIST   (exit 0 when written)
#include "PageList.h"

#include "QtCanvas.h"
#include "RosterPages.h"
#include "RosterPdf.h"
#include "document/CDoc.h"
#include "roster/PageFooter.h"
#include "roster/RosterCanvas.h"
#include "roster/Settings.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace brevane;
namespace pl = bench::pagelist;

class Writer {
  public:
    void byte(char c) { m_bytes.push_back(c); }
    template <typename T> void value(T v) {
        const auto* p = reinterpret_cast<const char*>(&v);
        m_bytes.insert(m_bytes.end(), p, p + sizeof v);
    }
    void text(std::string_view s) {
        value(static_cast<std::uint32_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    }
    const std::vector<char>& bytes() const { return m_bytes; }

  private:
    std::vector<char> m_bytes;
};

// A position as the line layout keeps it: in 64ths of a pixel, cut towards zero.
double fixed(double v) {
    return std::trunc(v * 64.0) / 64.0;
}

// Records the page as the roster draws it; measures with the PDF device, as the roster's own canvas does.
class ListCanvas final : public roster::RosterCanvas {
  public:
    ListCanvas(QPaintDevice& device, Writer& out)
        : m_device(device)
        , m_measure(&device)
        , m_out(out) {}

    int dpiX() const override { return m_measure.dpiX(); }
    int dpiY() const override { return m_measure.dpiY(); }
    int textWidth(std::string_view text, const roster::FontSettings& font) const override {
        return m_measure.textWidth(text, font);
    }

    void drawLine(int x1, int y1, int x2, int y2, const roster::Pen& pen) override {
        if (pen.dotted)
            m_failed = true;
        if (!m_held.empty() && !(m_held.front().first.color == pen.color))
            flush();
        auto held = std::find_if(m_held.begin(), m_held.end(), [&](const auto& h) { return h.first == pen; });
        if (held == m_held.end())
            held = m_held.insert(m_held.end(), {pen, {}});
        held->second.insert(held->second.end(), {x1, y1, x2, y2});
    }
    void fillRect(const roster::Rect& rect, roster::Rgb color) override {
        flush();
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            return;
        m_out.byte(pl::kFill);
        for (const int v : {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top})
            m_out.value(static_cast<std::int32_t>(v));
        rgb(color);
    }
    // The start of the baseline as QPainter::drawText(rect, AlignVCenter | align | TextSingleLine, text)
    // places one line: centred on the rectangle's height, the x of its alignment.
    void drawText(const roster::Rect& rect, roster::HAlign align, std::string_view text,
                  const roster::FontSettings& settings) override {
        if (!m_held.empty() && !(m_held.front().first.color == roster::Rgb{}))
            flush();
        if (text.empty())
            return;
        const int font = fontId(settings);
        const QFontMetricsF& metrics = m_metrics.at(static_cast<std::size_t>(font));
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const double width = rect.right - rect.left;
        const double height = rect.bottom - rect.top;
        double x = rect.left;
        if (align == roster::HAlign::Right)
            x += width - metrics.horizontalAdvance(string);
        else if (align == roster::HAlign::Center)
            x += (width - metrics.horizontalAdvance(string)) / 2;
        const double top = fixed(rect.top + (height - (metrics.ascent() + metrics.descent())) / 2);
        m_out.byte(pl::kText);
        m_out.value(static_cast<std::int32_t>(font));
        m_out.value(fixed(x));
        m_out.value(top + metrics.ascent());
        m_out.text(text);
    }
    void invertRect(const roster::Rect&) override { m_failed = true; }
    void drawIcon(int, int, int, int, roster::Icon) override { m_failed = true; }

    void newPage() {
        flush();
        m_out.byte(pl::kPage);
    }
    void flush() {
        for (const auto& [pen, lines] : m_held) {
            m_out.byte(pl::kLines);
            rgb(pen.color);
            m_out.value(static_cast<std::int32_t>(std::max(1, pen.width)));
            m_out.value(static_cast<std::uint32_t>(lines.size() / 4));
            for (const int v : lines)
                m_out.value(static_cast<std::int32_t>(v));
        }
        m_held.clear();
    }
    // False when the pages hold what the list cannot say (screen marks, dotted pens).
    bool complete() const { return !m_failed; }

  private:
    void rgb(roster::Rgb c) {
        m_out.byte(static_cast<char>(c.r));
        m_out.byte(static_cast<char>(c.g));
        m_out.byte(static_cast<char>(c.b));
    }
    int fontId(const roster::FontSettings& settings) {
        const auto found = m_fonts.find(settingsKey(settings));
        if (found != m_fonts.end())
            return found->second;
        const QFont font = render::QtCanvas::fontFor(settings);
        const int id = static_cast<int>(m_metrics.size());
        m_fonts.emplace(settingsKey(settings), id);
        m_metrics.emplace_back(font, &m_device);
        // The family the font resolves to, so that the floor needs no substitutions.
        m_out.byte(pl::kFont);
        m_out.value(static_cast<std::int32_t>(font.pixelSize()));
        m_out.value(static_cast<std::int32_t>(font.weight()));
        m_out.byte(font.italic() ? 1 : 0);
        m_out.byte(font.underline() ? 1 : 0);
        m_out.byte(font.strikeOut() ? 1 : 0);
        m_out.text(QFontInfo(font).family().toStdString());
        return id;
    }
    static std::string settingsKey(const roster::FontSettings& s) {
        return s.faceName + "/" + std::to_string(s.height) + "/" + std::to_string(s.weight) + "/" +
               std::to_string(s.italic) + std::to_string(s.underline) + std::to_string(s.strikeOut);
    }

    QPaintDevice& m_device;
    render::QtCanvas m_measure;
    Writer& m_out;
    std::map<std::string, int> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
    // Rules not yet written, all of one colour, by pen (see the list's order above).
    std::vector<std::pair<roster::Pen, std::vector<int>>> m_held;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    render::QtCanvas::installFontSubstitutions();

    document::CDoc doc(0);
    if (!doc.OnOpenDocument(
            argv[1], [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); })) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    const roster::Settings settings;
    const QPageLayout layout =
        render::RosterPdf::pageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    QByteArray unused;
    QBuffer buffer(&unused);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    device.setResolution(render::RosterPdf::kResolution);
    device.setPageLayout(layout);
    const render::QtCanvas screen(nullptr);
    render::RosterPages pages(device, screen, settings.font, settings.scale, doc.elements(),
                              roster::PageFooter::of(doc));

    Writer out;
    for (const char c : pl::kMagic)
        out.byte(c);
    out.byte(pl::kLayout);
    out.value(static_cast<std::int32_t>(layout.pageSize().id()));
    out.value(static_cast<std::int32_t>(layout.orientation()));
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    for (const double m : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        out.value(m);
    out.value(static_cast<std::int32_t>(render::RosterPdf::kResolution));
    out.text(doc.title());
    ListCanvas canvas(device, out);
    for (int page = 1; page <= pages.printedPages(); ++page) {
        canvas.newPage();
        pages.paintPage(canvas, page);
    }
    canvas.flush();
    out.byte(pl::kEnd);
    if (!canvas.complete()) {
        std::fprintf(stderr, "the pages hold marks the list cannot say\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file)
        return 3;
    const bool written = std::fwrite(out.bytes().data(), 1, out.bytes().size(), file) == out.bytes().size();
    return std::fclose(file) == 0 && written ? 0 : 3;
}
