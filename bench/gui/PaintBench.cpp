// SPDX-License-Identifier: GPL-3.0-or-later
// One full frame of the roster: the rows a 1600 x 1000 army view shows, scrolled to the middle of the
// army, painted through the real ArmyView (its viewport's paint event rendered into an image) with a few
// rows selected and the current row among them. The floor draws the same cell texts at the same places
// into the same image with QStaticText, prepared once beforehand, as the plainest fast text drawing does.
// A frame should cost at most twice the floor, and the same at a million rows as at a thousand.
#include "GuiBench.h"

#include "QtCanvas.h"
#include "document/CDoc.h"
#include "roster/ArmyView.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace brevane;
using brevane::bench::record;
using brevane::bench::secondsOf;

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;

// Measures as the view's screen canvas does and keeps every text drawn, with its cell and alignment.
class TextCollector final : public roster::RosterCanvas {
  public:
    struct Text {
        roster::Rect rect;
        roster::HAlign align;
        std::string text;
        roster::FontSettings font;
    };

    explicit TextCollector(QPaintDevice* device)
        : m_measure(device) {}

    int dpiX() const override { return m_measure.dpiX(); }
    int dpiY() const override { return m_measure.dpiY(); }
    int textWidth(std::string_view text, const roster::FontSettings& font) const override {
        return m_measure.textWidth(text, font);
    }
    void drawLine(int, int, int, int, const roster::Pen&) override {}
    void fillRect(const roster::Rect&, roster::Rgb) override {}
    void drawText(const roster::Rect& rect, roster::HAlign align, std::string_view text,
                  const roster::FontSettings& font) override {
        if (!text.empty())
            m_texts.push_back({rect, align, std::string(text), font});
    }
    void invertRect(const roster::Rect&) override {}
    void drawIcon(int, int, int, int, roster::Icon) override {}

    const std::vector<Text>& texts() const { return m_texts; }

  private:
    render::QtCanvas m_measure;
    std::vector<Text> m_texts;
};

// The floor's frame: the cell texts as static texts at the places the view puts them, in window
// coordinates.
class ReferenceFrame {
  public:
    ReferenceFrame(const std::vector<TextCollector::Text>& texts, const QPoint& scroll,
                   QPaintDevice* device) {
        for (const TextCollector::Text& t : texts) {
            const QFont font = render::QtCanvas::fontFor(t.font);
            QStaticText text(QString::fromStdString(t.text));
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            text.prepare(QTransform(), font);
            const QFontMetrics metrics(font, device);
            const int width = metrics.horizontalAdvance(QString::fromStdString(t.text));
            int x = t.rect.left;
            if (t.align == roster::HAlign::Center)
                x = (t.rect.left + t.rect.right - width) / 2;
            else if (t.align == roster::HAlign::Right)
                x = t.rect.right - width;
            const int y = (t.rect.top + t.rect.bottom - metrics.height()) / 2;
            m_texts.push_back({std::move(text), font, QPointF(x - scroll.x(), y - scroll.y())});
        }
    }

    void paint(QImage& image) const {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        for (const Placed& t : m_texts) {
            painter.setFont(t.font);
            painter.drawStaticText(t.at, t.text);
        }
    }

    std::size_t size() const { return m_texts.size(); }

  private:
    struct Placed {
        QStaticText text;
        QFont font;
        QPointF at;
    };
    std::vector<Placed> m_texts;
};

struct PaintSetup {
    document::CDoc doc;
    std::unique_ptr<gui::ArmyView> view;
};

// The army in a shown view of 1600 x 1000 scrolled to its middle, three rows there selected and the
// middle one current.
std::unique_ptr<PaintSetup> makeView(std::size_t rows) {
    auto setup = std::make_unique<PaintSetup>();
    setup->doc.setNation("France");
    setup->doc.setYear(1809);
    brevane::bench::fillDocument(setup->doc, rows);
    setup->view = std::make_unique<gui::ArmyView>(setup->doc, [] { return roster::FontSettings{}; });
    gui::ArmyView& view = *setup->view;
    view.resize(kViewWidth, kViewHeight);
    view.show();
    QCoreApplication::processEvents();
    const long long middle = static_cast<long long>(rows / 2);
    view.verticalScrollBar()->setValue(
        static_cast<int>(roster::layout::rowTop(view.metrics(), middle) - roster::layout::kTop));
    for (long long k = middle + 5; k < middle + 8; ++k)
        setup->doc.GetElementAt(k)->selected = 1;
    view.setCurrentRow(setup->doc.GetElementAt(middle + 6));
    QCoreApplication::processEvents();
    return setup;
}

// The view of the size asked for, kept for the repetitions of that size.
PaintSetup& viewOf(std::size_t rows) {
    static std::size_t madeFor = 0;
    static std::unique_ptr<PaintSetup> setup;
    if (!setup || madeFor != rows) {
        setup.reset();
        setup = makeView(rows);
        madeFor = rows;
        brevane::bench::gui::atExit([] { setup.reset(); });
    }
    return *setup;
}

void BM_PaintFrame(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    gui::ArmyView& view = *viewOf(rows).view;
    QWidget* viewport = view.viewport();
    const QPoint scroll(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());

    TextCollector collector(viewport);
    view.DrawRoster(collector, QRect(scroll, viewport->size()));
    const ReferenceFrame reference(collector.texts(), scroll, viewport);
    if (reference.size() < 100) {
        state.SkipWithError("the frame draws too few texts");
        return;
    }

    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    QImage floor(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    // One frame of each first, so that neither pays for glyphs met for the first time.
    viewport->render(&frame);
    reference.paint(floor);

    // The view's frame has the pixels of the plain drawing, each text and line drawn on its own.
    QImage plain(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        painter.translate(-scroll);
        render::QtCanvas canvas(viewport, &painter);
        view.DrawRoster(canvas, QRect(scroll, viewport->size()));
    }
    viewport->render(&frame);
    if (frame != plain) {
        state.SkipWithError("the view's frame differs from the plain drawing");
        return;
    }

    const std::string size = std::to_string(rows);
    for (auto _ : state) {
        const double op = secondsOf([&] { viewport->render(&frame); });
        const double base = secondsOf([&] { reference.paint(floor); });
        state.SetIterationTime(op);
        record("paint/" + size, op);
        record("paint-floor/" + size, base);
    }
    state.counters["texts"] = static_cast<double>(reference.size());
}

void paintSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows")->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
}

BENCHMARK(BM_PaintFrame)
    ->Apply(paintSizes)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);

void checkGoals() {
    using brevane::bench::boundGoal;
    using brevane::bench::median;
    using brevane::bench::ratioGoal;
    for (const char* size : {"1000", "10000", "100000", "1000000"})
        ratioGoal(std::string("paint frame ") + size, std::string("paint/") + size, "QStaticText frame",
                  std::string("paint-floor/") + size, 2.0);
    const double small = median("paint/1000");
    boundGoal("paint frame 1M / frame 1k", median("paint/1000000"), "paint frame 1k", small, 1.3 * small,
              "<= 1.3x", "ms");
}

} // namespace

BREVANE_GUI_BENCH_MAIN(checkGoals)
