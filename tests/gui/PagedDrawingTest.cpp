// SPDX-License-Identifier: GPL-3.0-or-later
// The paged drawing of the roster canvas (PDF and printers) against the canvas's plain drawing, both
// recorded by a paint engine as Qt hands it their marks: every text reaches the engine at the same start of
// its baseline, in the same font, and between marks of different colours nothing changes order (marks of
// one colour may, which changes no pixel).
#include "GuiFixture.h"

#include "QtCanvas.h"
#include "RosterPages.h"
#include "document/CDoc.h"
#include "roster/PageFooter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace brevane;
using namespace brevane::render;

namespace {

// One mark as the engine receives it; a run is the marks between two changes of colour, in a fixed order.
struct Mark {
    QString kind;
    QString detail; // geometry, text and font
    // The pen's colour for lines, texts, paths and polygons, the brush's for rectangles; runs()
    // splits the marks where it changes.
    QRgb colour = 0;
    // Colour is left out because sorting happens inside one run, where all marks share it.
    // Geometry, text and font are compared as strings, so the order is fixed but not numeric:
    // "100" sorts before "20".
    bool operator<(const Mark& o) const { return std::tie(kind, detail) < std::tie(o.kind, o.detail); }
    bool operator==(const Mark& o) const = default;
};
using Run = std::vector<Mark>;

// Seventeen significant digits are enough to tell any two different doubles apart, so a start that
// is off by the smallest fraction of a pixel still shows as a difference.
QString number(qreal v) {
    return QString::number(v, 'g', 17);
}

// Stands in for a PDF or printer engine and writes down each mark instead of drawing it. It claims
// all features so that QPainter hands marks over as they are rather than emulating some of them by
// other marks.
class RecordingEngine final : public QPaintEngine {
  public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // QPainter reports a state change before the marks it applies to, and only the parts flagged
    // dirty may be read. Pen and brush are therefore kept here until the next change.
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & QPaintEngine::DirtyPen)
            m_pen = changed.pen();
        if (changed.state() & QPaintEngine::DirtyBrush)
            m_brush = changed.brush();
    }
    // Each line becomes a mark of its own, so one call with three lines records the same as three
    // calls with one. A drawing that gathers its lines into batches still compares equal.
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            add("line",
                QStringLiteral("%1 %2 %3 %4 w%5")
                    .arg(number(lines[i].x1()), number(lines[i].y1()), number(lines[i].x2()),
                         number(lines[i].y2()), number(m_pen.widthF())),
                m_pen.color());
    }
    // Integer lines go through the floating-point overload, so the same geometry gives the same
    // text whichever overload QPainter chose.
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }
    // Rectangles count as fills: they take the brush's colour, and no outline is recorded.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            add("rect",
                QStringLiteral("%1 %2 %3 %4")
                    .arg(number(rects[i].x()), number(rects[i].y()), number(rects[i].width()),
                         number(rects[i].height())),
                m_brush.color());
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    // The point is the start of the baseline, not a corner of the text's rectangle, so a
    // difference in alignment or in font metrics shows up here.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        add("text",
            QStringLiteral("%1 %2 [%3] %4 %5 %6")
                .arg(number(p.x()), number(p.y()), item.text(), item.font().family(),
                     QString::number(item.font().pixelSize()), QString::number(item.font().weight())),
            m_pen.color());
    }
    void drawPath(const QPainterPath& path) override {
        add("path", number(path.boundingRect().x()) + " " + number(path.boundingRect().y()), m_pen.color());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        add("polygon", number(points[0].x()) + " " + QString::number(count), m_pen.color());
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        add("pixmap", number(r.x()), QColor());
    }

    // The marks in runs of one colour, each run sorted.
    std::vector<Run> runs() const {
        // Marks black A, black B, grey C, black D give three runs: A and B may swap without a
        // difference, but D can never move before C.
        std::vector<Run> result;
        for (const Mark& mark : m_marks) {
            // The test for an empty result must come first, as back() needs an element. A new run
            // gets its first mark at once, so no run is ever empty and front() is valid here and
            // in described().
            if (result.empty() || result.back().front().colour != mark.colour)
                result.emplace_back();
            result.back().push_back(mark);
        }
        for (Run& run : result)
            std::sort(run.begin(), run.end());
        return result;
    }
    void clear() { m_marks.clear(); }

  private:
    void add(const char* kind, const QString& detail, const QColor& colour) {
        m_marks.push_back({QString::fromLatin1(kind), detail, colour.rgba()});
    }

    QPen m_pen;
    QBrush m_brush;
    std::vector<Mark> m_marks;
};

// A page of a PDF at its resolution, to its engine.
class RecordingDevice final : public QPaintDevice {
  public:
    // The base class declares this function const yet wants a pointer the painter can change,
    // which is why the engine member is mutable.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() { return m_engine; }

  protected:
    // The sizes agree with each other: 13700 pixels at 1200 dots per inch are 13700 / 1200 * 25.4
    // = 290 mm, and 9600 pixels are 203 mm. Change one and the others must follow.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 13700;
        case PdmHeight:
            return 9600;
        case PdmWidthMM:
            return 290;
        case PdmHeightMM:
            return 203;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1200;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmNumColors:
            return 0xffffff;
        case PdmDepth:
            return 32;
        }
        return 0;
    }

  private:
    mutable RecordingEngine m_engine;
};

// What the engine receives of the drawing, plain or paged.
template <typename Draw> std::vector<Run> marksOf(RecordingDevice& device, bool paged, Draw draw) {
    // The device is used for both drawings, so the marks of the one before must go first; the
    // result is returned as a copy and survives the next call.
    device.engine().clear();
    QPainter painter(&device);
    QtCanvas canvas(&device, &painter);
    if (paged)
        canvas.enablePagedDrawing();
    draw(canvas);
    // Anything the canvas still holds back can reach the engine only while the painter is active,
    // so the flush comes before end().
    canvas.flush();
    painter.end();
    return device.engine().runs();
}

// The runs as text, so that a failed QCOMPARE can print what differs. Each run is headed by its
// colour in hexadecimal with alpha first: opaque black gives "-- ff000000".
QString described(const std::vector<Run>& runs) {
    QString text;
    for (const Run& run : runs) {
        text += QStringLiteral("-- %1\n").arg(run.front().colour, 8, 16);
        for (const Mark& mark : run)
            text += mark.kind + " " + mark.detail + "\n";
    }
    return text;
}

roster::FontSettings font(int height, int weight = 400, const char* face = "Arial", int italic = 0,
                          int underline = 0) {
    roster::FontSettings settings;
    settings.height = height;
    settings.weight = weight;
    settings.faceName = face;
    settings.italic = italic;
    settings.underline = underline;
    return settings;
}

} // namespace

// Each test makes one drawing twice on the same device, plain and paged, and compares the two
// records. The plain drawing is the reference, so no coordinates are written down and the result
// does not depend on which fonts the machine has.
class PagedDrawingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QtCanvas::installFontSubstitutions(); }

    // Cell texts of every kind in every alignment, in rectangles of even and odd heights: texts drawn the
    // short way and texts left to QPainter::drawText, which must land where the plain drawing puts them.
    void textsLandWherePlainDrawingPutsThem_data() {
        // Names and types of the columns must match the QFETCH lines of the test, which looks them
        // up by name at run time.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("italic");
        QTest::addColumn<int>("underline");
        // 133 pixels is 8 points at the device's resolution: 8 * 1200 / 72 = 133.
        QTest::newRow("PDF roster font") << -133 << 300 << "Arial" << 0 << 0;
        QTest::newRow("bold") << -133 << 700 << "Arial" << 0 << 0;
        QTest::newRow("small") << -7 << 400 << "Arial" << 0 << 0;
        // The one positive height: it asks for a cell height, where the negative ones ask for a
        // character height.
        QTest::newRow("odd cell height") << 61 << 400 << "Arial" << 0 << 0;
        QTest::newRow("italic serif") << -97 << 400 << "Times New Roman" << 1 << 0;
        QTest::newRow("monospace") << -150 << 400 << "Courier New" << 0 << 0;
        QTest::newRow("another face") << -120 << 400 << "DejaVu Sans" << 0 << 0;
        QTest::newRow("a face not installed") << -110 << 400 << "No Such Face" << 0 << 0;
        QTest::newRow("underlined") << -133 << 400 << "Arial" << 0 << 1;
    }
    void textsLandWherePlainDrawingPutsThem() {
        QFETCH(int, height);
        QFETCH(int, weight);
        QFETCH(QString, face);
        QFETCH(int, italic);
        QFETCH(int, underline);
        const std::string faceName = face.toStdString();
        const roster::FontSettings settings = font(height, weight, faceName.c_str(), italic, underline);
        // Beside plain cells these hold spaces at either end, which shift aligned text, control
        // characters and line breaks, right-to-left script, a combining accent, a ligature, and
        // characters the face may lack, so that another font has to supply them.
        const char* const texts[] = {
            "Unitname",    "320",
            "(E)",         "Napoléon",
            "Inf: Line 7", "<2=60% / <5=55%",
            "12 ",         " 12",
            "a\tb",        "new\nline",
            "Ünïcödé Çà",  "עברית",
            "中文",        "e\u0301",
            "≤ 4",         "\u00a0nb\u00a0",
            "ﬁ",           "x\u0085y",
            "Ελληνικά",    "🎖",
            " ",           "14+",
        };
        const roster::HAlign aligns[] = {roster::HAlign::Left, roster::HAlign::Center, roster::HAlign::Right};
        RecordingDevice device;
        const auto draw = [&](QtCanvas& canvas) {
            // Rectangles are stacked without gaps, so tops take even and odd values too: 40, 220,
            // 401, 438 and on.
            int top = 40;
            for (const char* text : texts)
                for (const roster::HAlign align : aligns)
                    for (const int rowHeight : {180, 181, 37}) {
                        // The 37 pixel row is lower than most of the fonts tested, so the text is
                        // taller than its rectangle; 180 and 181 differ in how half the spare
                        // height rounds.
                        canvas.drawText({300, top, 1700, top + rowHeight}, align, text, settings);
                        top += rowHeight;
                    }
        };
        const std::vector<Run> plain = marksOf(device, false, draw);
        const std::vector<Run> paged = marksOf(device, true, draw);
        // Two empty records would compare equal, so the reference must hold something.
        QVERIFY(!plain.empty());
        QCOMPARE(described(paged), described(plain));
    }

    // Rules, shading and texts where they overlap: a shading over half of a thick rule drawn before it,
    // a grey rule across a black text drawn before it, black rules and texts about them.
    void marksOfOneColourAloneChangeOrder() {
        RecordingDevice device;
        const roster::FontSettings settings = font(-133);
        const roster::Pen thin{{0, 0, 0}, 1, false};
        const roster::Pen thick{{0, 0, 0}, 20, false};
        const roster::Pen grey{{192, 192, 192}, 1, false};
        const auto draw = [&](QtCanvas& canvas) {
            canvas.drawLine(100, 0, 100, 400, thin);
            canvas.drawLine(500, 0, 500, 400, thick);
            canvas.drawText({120, 0, 480, 200}, roster::HAlign::Left, "before", settings);
            // Starts one pixel right of the thick rule's centre and covers that half of it; drawn
            // before the rule, it would be hidden there instead.
            canvas.fillRect({501, 1, 900, 200}, {224, 224, 224});
            canvas.drawText({520, 0, 880, 200}, roster::HAlign::Right, "17", settings);
            canvas.drawLine(900, 0, 900, 400, thin);
            canvas.drawLine(120, 100, 480, 100, grey);
            canvas.drawLine(130, 110, 470, 110, grey);
            canvas.drawText({120, 200, 480, 400}, roster::HAlign::Center, "after", settings);
            canvas.drawLine(100, 400, 900, 400, thin);
            canvas.drawLine(100, 0, 900, 0, thin);
        };
        const std::vector<Run> plain = marksOf(device, false, draw);
        const std::vector<Run> paged = marksOf(device, true, draw);
        // The five runs are two rules and "before" in black, the shading, "17" and a rule in
        // black, the two grey rules, then "after" and two rules in black. Fewer would mean the
        // overlaps are not being tested.
        QCOMPARE(plain.size(), std::size_t{5});
        QCOMPARE(described(paged), described(plain));
    }

    // Every page of a roster with every kind of row and page breaks, in two fonts, with its footer.
    void rosterPagesAsPlainDrawing_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weight");
        QTest::newRow("default font") << -10 << 300;
        QTest::newRow("large bold") << -17 << 700;
    }
    void rosterPagesAsPlainDrawing() {
        QFETCH(int, height);
        QFETCH(int, weight);
        document::CDoc doc;
        QVERIFY(doc.OnOpenDocument(test::fixture("roster/every-kind.bva").toStdString(), {}));
        RecordingDevice device;
        const QtCanvas screen(nullptr);
        RosterPages pages(device, screen, font(height, weight), 0, doc.elements(),
                          roster::PageFooter::of(doc));
        QVERIFY(pages.printedPages() > 1);
        // Summed over all pages. With few changes of colour the sorted runs would say little about
        // order, so the total is checked at the end.
        std::size_t runs = 0;
        for (int page = 1; page <= pages.printedPages(); ++page) {
            const auto draw = [&](QtCanvas& canvas) { pages.paintPage(canvas, page); };
            // Both drawings paint the same page of one layout, so a difference can come only from
            // the way of drawing, not from the page breaks.
            const std::vector<Run> plain = marksOf(device, false, draw);
            const std::vector<Run> paged = marksOf(device, true, draw);
            runs += plain.size();
            QCOMPARE(described(paged), described(plain));
        }
        // Grey tally rules and shading between the black marks.
        QVERIFY(runs > 20);
    }
};

// The generated moc file is included after the class because Q_OBJECT stands in a source file, and
// its code needs the full class definition.
BREVANE_GUI_TEST_MAIN(PagedDrawingTest)
#include "PagedDrawingTest.moc"
