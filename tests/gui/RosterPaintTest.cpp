// SPDX-License-Identifier: GPL-3.0-or-later
// The roster as the view paints it: the same cell texts, bold cells and shading as the core's recording of
// the same army, and the shading really on screen, also at a device pixel ratio of 2.
#include "GuiFixture.h"

#include "QtCanvas.h"
#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "document/CDoc.h"
#include "roster/ArmyView.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterExport.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

using namespace brevane;
using namespace brevane::gui;
using namespace brevane::render;

namespace {

// Paints on a Qt canvas and records the same operations, columns included.
class TeeCanvas final : public roster::RosterCanvas {
  public:
    TeeCanvas(roster::RosterCanvas& real, roster::RecordingCanvas& recording)
        : m_real(real)
        , m_recording(recording) {}
    // Resolution and text widths come from the Qt canvas alone, so the roster is laid out with the
    // real font's measurements and the recording receives the positions that result.
    int dpiX() const override { return m_real.dpiX(); }
    int dpiY() const override { return m_real.dpiY(); }
    int textWidth(std::string_view text, const roster::FontSettings& font) const override {
        return m_real.textWidth(text, font);
    }
    // This and the drawing calls below go to both canvases with the same arguments, so the
    // recording describes exactly what the Qt canvas was asked to paint, in the same order.
    void drawLine(int x1, int y1, int x2, int y2, const roster::Pen& pen) override {
        m_real.drawLine(x1, y1, x2, y2, pen);
        m_recording.drawLine(x1, y1, x2, y2, pen);
    }
    void fillRect(const roster::Rect& rect, roster::Rgb color) override {
        m_real.fillRect(rect, color);
        m_recording.fillRect(rect, color);
    }
    void drawText(const roster::Rect& rect, roster::HAlign align, std::string_view text,
                  const roster::FontSettings& font) override {
        m_real.drawText(rect, align, text, font);
        m_recording.drawText(rect, align, text, font);
    }
    void invertRect(const roster::Rect& rect) override {
        m_real.invertRect(rect);
        m_recording.invertRect(rect);
    }
    void drawIcon(int x, int y, int width, int height, roster::Icon icon) override {
        m_real.drawIcon(x, y, width, height, icon);
        m_recording.drawIcon(x, y, width, height, icon);
    }

  private:
    roster::RosterCanvas& m_real;
    roster::RecordingCanvas& m_recording;
};

// The one grey allowed for a fill that belongs to a column; the on-screen test expects the same
// value in the pixels.
constexpr roster::Rgb kShade{224, 224, 224};

} // namespace

// Tests compare the view's painting with recordRoster's result for the same document, or sample
// pixels of what was painted. They share only the program and window that init opens.
class RosterPaintTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this before each test function and each data row, so selections or new windows
    // made by one test do not reach the next.
    void init() {
        QVERIFY(test::startProgram(m_app));
        m_frame = test::showArmy(*m_app, test::fixture("roster/every-kind.bva"));
        QVERIFY(m_frame);
    }
    void cleanup() { test::endProgram(m_app); }

    // Paints the whole roster once through a TeeCanvas, sorts the recorded operations back into
    // rows and columns, and compares those with the sheet from recordRoster. The image only gives
    // the Qt canvas a real device; its pixels are not read here.
    void paintedCellsAreTheRecordedOnes() {
        ArmyView* view = m_frame->armyView();
        const document::CDoc& doc = view->document();
        // Recorded at the view's own scale, so that both sides are laid out alike.
        const roster::RosterSheet expected = roster::recordRoster(doc, view->metrics().scale);
        const int l = view->metrics().lineHeight;
        const QSize extent = view->scrollExtent();

        QImage image(extent, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtCanvas real(&image, &painter);
        roster::RecordingCanvas recording;
        TeeCanvas tee(real, recording);
        // The observer is what gives the recorded texts and fills their column numbers. It points
        // to a local object, so it is reset right after the painting; otherwise the view would
        // keep a dangling pointer once this test returns.
        view->metrics().cellObserver = &recording;
        view->DrawRoster(tee, QRect(QPoint(0, 0), extent));
        view->metrics().cellObserver = nullptr;
        painter.end();

        // File every painted text and shading under its row (by the line it ends on) and column.
        std::vector<roster::RecordedRow> painted(expected.rows.size());
        for (const auto& text : recording.texts()) {
            // Rows start 20 pixels down, and row 0 is the heading line. If the line height were
            // 16, a text ending at 52 would give (52 - 20) / 16 - 1 = 1, the first army row. A
            // text ending above the heading line's bottom gives a negative row and fails the check
            // below.
            const int row = (text.rect.bottom - 20) / l - 1;
            QVERIFY(row >= 0 && row < static_cast<int>(painted.size()));
            QVERIFY2(text.column >= 0, text.text.c_str());
            // A cell may be painted as several texts; they are joined in paint order, and the last
            // one decides the bold flag.
            painted[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(text.column)] += text.text;
            painted[static_cast<std::size_t>(row)].bold[static_cast<std::size_t>(text.column)] = text.bold;
        }
        for (const auto& fill : recording.fills()) {
            // Fills outside a column are not cell shading and have no place in the comparison.
            if (fill.column < 0)
                continue;
            QCOMPARE(fill.color, kShade);
            // Columns are kept in paint order, and the comparison below is of whole lists, so a
            // cell shaded twice or out of order fails too.
            painted[static_cast<std::size_t>((fill.rect.bottom - 20) / l - 1)].shaded.push_back(fill.column);
        }
        for (std::size_t r = 0; r < expected.rows.size(); ++r) {
            for (std::size_t c = 0; c < roster::RosterMetrics::kColumns; ++c) {
                QCOMPARE(QString::fromStdString(painted[r].cells[c]),
                         QString::fromStdString(expected.rows[r].cells[c]));
                // Boldness is learned from painted texts, so an empty cell has none to compare.
                if (!expected.rows[r].cells[c].empty())
                    QCOMPARE(painted[r].bold[c], expected.rows[r].bold[c]);
            }
            QCOMPARE(painted[r].shaded, expected.rows[r].shaded);
        }
        // The rows with a page break carry the marker, in the margin.
        int markers = 0;
        for (const auto& operation : recording.operations())
            if (const auto* icon = std::get_if<roster::RecordingCanvas::IconDraw>(&operation)) {
                // Any icon in the painting counts as a page-break marker and has to sit 2 pixels
                // from the left edge.
                QCOMPARE(icon->x, 2);
                ++markers;
            }
        int breaks = 0;
        for (const model::ArmyElement& element : doc.elements())
            breaks += element.FormFeed ? 1 : 0;
        QCOMPARE(markers, breaks);
    }

    // The shaded cells are grey on the screen, the others white; at 200% at twice the coordinates.
    void shadingOnScreen_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("100%") << qreal(1);
        QTest::newRow("200%") << qreal(2);
    }
    void shadingOnScreen() {
        QFETCH(qreal, ratio);
        ArmyView* view = m_frame->armyView();
        const document::CDoc& doc = view->document();
        const roster::RosterSheet expected = roster::recordRoster(doc, view->metrics().scale);
        const roster::RosterMetrics& m = view->metrics();
        // The image is sized in device pixels. Setting its ratio before the painter opens lets the
        // view go on drawing in its usual coordinates while the painter scales them.
        QImage image(view->scrollExtent() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            QtCanvas canvas(&image, &painter);
            view->DrawRoster(canvas, QRect(QPoint(0, 0), view->scrollExtent()));
        }
        int checked = 0;
        // Starts at 1 to pass over the heading line, so row r here is army element r - 1.
        for (std::size_t r = 1; r < expected.rows.size(); ++r) {
            const int bottom = 20 + static_cast<int>(r + 1) * m.lineHeight;
            for (int c = 10; c <= 19; ++c) {
                const bool shaded = std::find(expected.rows[r].shaded.begin(), expected.rows[r].shaded.end(),
                                              c) != expected.rows[r].shaded.end();
                if (expected.rows[r].kind < model::kInfantry)
                    continue;
                // Samples one unit inside the cell's top left corner, clear of the rules on its
                // edges and normally of its text. pixelColor takes device pixels, hence the ratio:
                // with a line height of 16, row 1 ends at 52 and is sampled at y = 37, or 74 at
                // 200%.
                const QPoint at((m.columnX[static_cast<std::size_t>(c)] + 1) * ratio,
                                (bottom - m.lineHeight + 1) * ratio);
                const QColor pixel = image.pixelColor(at);
                QCOMPARE(pixel, shaded ? QColor(224, 224, 224) : QColor(Qt::white));
                ++checked;
            }
        }
        // Without this the test would pass on an army where no row qualifies.
        QVERIFY(checked > 0);
    }

    // The view's canvas, which keeps laid-out texts and fills one-pixel rules, paints the pixels of a plain
    // canvas: on first sight of the texts, when it keeps them and from what it kept; scrolled, with rows
    // selected and a current row, at 100% and at 200%.
    void theViewsCanvasPaintsThePlainPixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("100%") << qreal(1);
        QTest::newRow("200%") << qreal(2);
    }
    void theViewsCanvasPaintsThePlainPixels() {
        QFETCH(qreal, ratio);
        ArmyView* view = m_frame->armyView();
        document::CDoc& doc = view->document();
        doc.GetElementAt(1)->selected = 1;
        doc.GetElementAt(2)->selected = 1;
        view->setCurrentRow(doc.GetElementAt(2));
        const QSize extent = view->scrollExtent();
        // The offset is no whole number of lines, so the top row is cut through.
        const QPoint scroll(3, view->metrics().lineHeight + 1);
        const auto paint = [&](QImage& image, QtCanvas& canvas) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(-scroll);
            // The canvas outlives the painter, so it borrows one for each pass and gives it back
            // before the painter is destroyed.
            canvas.setPainter(&painter);
            view->DrawRoster(canvas, QRect(scroll, extent));
            canvas.setPainter(nullptr);
        };
        QImage expected(extent * ratio, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(ratio);
        QtCanvas plain(&expected);
        paint(expected, plain);
        // The copy brings the size, format and pixel ratio. Its pixels cannot make the test pass,
        // because each pass first fills the image with white.
        QImage image = expected;
        QtCanvas kept(&image);
        // The same canvas serves all three passes, so what it keeps in one is there for the next.
        kept.enableScreenCaches();
        for (int time = 1; time <= 3; ++time) {
            paint(image, kept);
            QVERIFY2(image == expected, qPrintable(QStringLiteral("paint %1").arg(time)));
        }
    }

    void theWidgetPaintsTheSame() {
        ArmyView* view = m_frame->armyView();
        // Grabbing goes through the widget's own paint event, unlike the tests above, which call
        // DrawRoster themselves.
        const QImage shown = view->viewport()->grab().toImage();
        const roster::RosterMetrics& m = view->metrics();
        // The heading's rule before the unit names is black on the screen, the space below the rows white.
        QCOMPARE(shown.pixelColor(m.columnX[4], 20 + m.lineHeight / 2), QColor(Qt::black));
        // With n elements the rows end at 20 + (n + 1) lines, so this point lies two lines below
        // the last row. It must still be inside the grabbed image for the colour to mean anything.
        const int below = 20 + static_cast<int>(view->document().elementCount() + 3) * m.lineHeight;
        QVERIFY(below < shown.height());
        QCOMPARE(shown.pixelColor(m.columnX[4], below), QColor(Qt::white));
    }

    // The default face resolves to one with Arial's metrics, so the columns measure the same everywhere.
    void arialHasAMetricCompatibleFace() {
        // QFontInfo reports the font the system really chose, where QFont would only repeat the
        // request.
        const QFontInfo info(QtCanvas::fontFor(roster::FontSettings{}));
        QVERIFY2(info.family() == QStringLiteral("Arial") ||
                     info.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 10);
    }

    void scrollExtentFollowsTheArmy() {
        ArmyView* view = m_frame->armyView();
        const int l = view->metrics().lineHeight;
        const std::size_t n = view->document().elementCount();
        // The height is seven lines more than the number of elements: 5 elements give 12 lines,
        // and the new, empty army below gives 7.
        QCOMPARE(view->scrollExtent(), QSize(view->metrics().columnX[22] + 50, static_cast<int>(n + 7) * l));
        CChildFrame* empty = m_app->mainFrame()->OnFileNew();
        QCOMPARE(empty->armyView()->scrollExtent().height(), 7 * empty->armyView()->metrics().lineHeight);
    }

  private:
    std::unique_ptr<ArmyApp> m_app;
    // Borrowed from the program and set again by init; not to be used after cleanup has ended the
    // program.
    CChildFrame* m_frame = nullptr;
};

BREVANE_GUI_TEST_MAIN(RosterPaintTest)
#include "RosterPaintTest.moc"
