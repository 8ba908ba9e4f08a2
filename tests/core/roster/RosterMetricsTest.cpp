// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterMetrics.h"
#include "roster/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <array>

using namespace brevane::roster;

namespace {

using Line = RecordingCanvas::Line;

// Checks the geometry that RosterMetrics derives from a font and a device, and the lines, fills
// and texts it draws from that geometry. A test calls SetupFonts first, since that measures the
// sample texts and fills lineHeight, cellMargin and columnX. Drawing then goes to whatever dc
// points at, upwards from rowBottom. Most expected values are plain pixel numbers, so a change to
// a sample text, a margin or the glyph width of the recorder moves many of them at once. The scale
// tests at the end need no font setup.
FontSettings fontOfHeight(int height) {
    FontSettings font;
    font.height = height;
    return font;
}

// A metrics object for the screen with character height -13 (L = 17, M = 3), drawing into its own recorder.
struct ScreenRoster {
    RecordingCanvas screen;
    RecordingCanvas paper;
    // Members are built in declaration order, so screen has to stay above m, which is constructed
    // from it.
    RosterMetrics m{screen};

    // The null printer makes SetupFonts measure on screen. Only afterwards is dc pointed at paper,
    // so recorded drawing holds nothing from the measuring. With rowBottom 100 and L = 17 the top
    // line of the row lies at y = 83.
    ScreenRoster() {
        m.SetupFonts(nullptr, fontOfHeight(-13));
        m.dc = &paper;
        m.rowBottom = 100;
    }
};

} // namespace

// Entry i is the left edge of column i and the right edge of column i - 1; entry 22 closes the
// last column. Columns 0 to 4 come from L alone: 20, 20, 37, 54, 71. From there the sample texts
// count: 71 + 41 * 7 = 358, 358 + 14 * 7 = 456, and column 9 is 4 * 7 + 17 = 45 wide, from 806 to
// 851.
TEST(RosterMetrics, ScreenGeometryFollowsTheSampleTexts) {
    ScreenRoster r;
    EXPECT_EQ(r.m.lineHeight, 17);
    EXPECT_EQ(r.m.cellMargin, 3);
    EXPECT_EQ(r.m.thickPen.width, 2); // 96 / 61 + 1
    EXPECT_EQ(r.m.normalFont.height, -13);
    EXPECT_EQ(r.m.normalFont.weight, 300);
    EXPECT_EQ(r.m.boldFont.weight, 700);
    EXPECT_EQ(r.m.boldFont.faceName, r.m.normalFont.faceName);

    // Normal glyphs are 7 pixels wide. Sample lengths: unit name 41, morale 14, points 6, LoA 5,
    // small arms 39, " 99 " 4 (column 9 adds L = 17), " 99+ " 5, "_____" 5, 34 capital X.
    const std::array<int, 23> expected = {20,  20,  37,  54,  71,   358,  456,  498,  533,  806,  851, 879,
                                          907, 935, 963, 991, 1019, 1047, 1075, 1103, 1138, 1173, 1411};
    EXPECT_EQ(r.m.columnX, expected);
}

// The line height is the character height plus a third of it: 13 + 13 / 3 = 17, 10 + 10 / 3 = 13,
// and 1 + 1 / 3 = 1. Height 0 gives the same result as -10, and 13 the same as -13.
TEST(RosterMetrics, CharacterHeightSetsLineHeightAndMargin) {
    struct Case {
        int height, lineHeight, margin;
    };
    // Divisions truncate toward zero; a zero or positive height is taken as a character height (0 = default).
    const Case cases[] = {{-13, 17, 3}, {-10, 13, 2}, {-12, 16, 3}, {-1, 1, 0}, {0, 13, 2}, {13, 17, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        RecordingCanvas screen;
        RosterMetrics m(screen);
        m.SetupFonts(nullptr, fontOfHeight(c.height));
        EXPECT_EQ(m.lineHeight, c.lineHeight);
        EXPECT_EQ(m.cellMargin, c.margin);
        EXPECT_GT(m.lineHeight, 0);
    }
}

// The screen height is turned into whole points and these into printer pixels: 13 * 72 / 96 =
// 9.75, rounded to 10, then 10 * 600 / 72 = 83. The thick pen follows the printer resolution by
// integer division: 600 / 61 + 1 = 10.
TEST(RosterMetrics, PrinterKeepsThePointSize) {
    struct Case {
        int screenDpi, printerDpi, height, printerHeight, thickWidth;
    };
    const Case cases[] = {
        {96, 600, -13, -83, 10}, // 9.75 -> 10 pt -> 83.3 px
        {96, 120, -10, -13, 2},  // 7.5 -> 8 pt (half away from zero) -> 13.3 px
        {96, 300, -11, -33, 5},  // 8.25 -> 8 pt -> 33.3 px
        {120, 96, -15, -12, 2},  // 9 pt exactly
        {96, 96, -13, -13, 2},   // same device
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printerDpi);
        RecordingCanvas screen(c.screenDpi);
        // The recorder's second argument is the glyph width, 40 instead of the screen's 7, so the
        // column widths reveal which device was measured.
        RecordingCanvas printer(c.printerDpi, 40);
        RosterMetrics m(screen);
        m.SetupFonts(&printer, fontOfHeight(c.height));
        EXPECT_EQ(m.normalFont.height, c.printerHeight);
        EXPECT_EQ(m.boldFont.height, c.printerHeight);
        EXPECT_EQ(m.thickPen.width, c.thickWidth);
        // Both terms are positive because the height is negative, and the division truncates: for
        // -83 it is 83 + 27 = 110.
        const int l = -c.printerHeight - (c.printerHeight / 3);
        EXPECT_EQ(m.lineHeight, l);
        EXPECT_EQ(m.columnX[4], 20 + 3 * l);
        // Measured on the printer, not on the screen.
        EXPECT_EQ(m.columnX[5] - m.columnX[4], 41 * 40);
    }
}

// The right edge goes to the page width less 5, but never to the left: 1000 and 1416 leave it at
// 1411, while 1500 moves it to 1495.
TEST(RosterMetrics, ExtendToPageWidthOnlyWidens) {
    ScreenRoster r;
    // This is a copy, so it keeps the old edges while the metrics change.
    const auto before = r.m.columnX;
    r.m.ExtendToPageWidth(1000);
    EXPECT_EQ(r.m.columnX, before);
    r.m.ExtendToPageWidth(1416); // 1411 is not below 1416 - 5
    EXPECT_EQ(r.m.columnX[22], 1411);
    r.m.ExtendToPageWidth(1500);
    EXPECT_EQ(r.m.columnX[22], 1495);
    // The loop stops before 22 because only the right edge may move; the columns before the last
    // one keep their places.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(r.m.columnX[i], before[i]);
    // Columns are measured anew for each setup, so a later screen setup drops the widening.
    r.m.SetupFonts(nullptr, fontOfHeight(-13));
    EXPECT_EQ(r.m.columnX[22], 1411);
}

// The frame runs from bottom left up, across, down and back, between y = 100 and 83. Column rules
// go one pixel further, to 100 - 17 - 1 = 82. The tally boxes sit at the left of column 9:
// verticals at 806 + 8 and 806 + 17, and a horizontal at 100 - 8 = 92. The order of the expected
// lines is the order of the calls.
TEST(RosterMetrics, LinesOfTheRow) {
    ScreenRoster r;
    const Pen thin{{0, 0, 0}, 1, false};
    const Pen thick{{0, 0, 0}, 2, false};
    const Pen grey{{192, 192, 192}, 1, false};

    r.m.DrawRowFrame();
    r.m.DrawRule(5);
    r.m.DrawThickRule(10);
    r.m.DrawTallyBoxes();
    const std::vector<Line> expected = {
        {20, 100, 20, 83, thin},    {20, 83, 1411, 83, thin},  {1411, 83, 1411, 100, thin},
        {1411, 100, 20, 100, thin}, {358, 100, 358, 82, thin}, {851, 100, 851, 82, thick},
        {814, 100, 814, 82, grey},  {823, 100, 823, 82, grey}, {806, 92, 823, 92, grey},
    };
    EXPECT_EQ(r.paper.lines(), expected);
}

// The fill begins one pixel right of the column's rule and one below the top line, so it does not
// paint over them: 991 + 1 = 992 and 83 + 1 = 84.
TEST(RosterMetrics, ShadeCellFillsBetweenTheRules) {
    ScreenRoster r;
    r.m.ShadeCell(15);
    r.m.ShadeCell(22); // no column after the right edge
    r.m.ShadeCell(-1);
    const auto fills = r.paper.fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{992, 84, 1019, 100}));
    EXPECT_EQ(fills[0].color, (Rgb{224, 224, 224}));
}

// Codes 1, 2 and 3 mean left, centred and right; other codes take the column's default. Left and
// right texts keep the margin of 3 on their own side and are open on the other: column 5 starts at
// 358 + 3 = 361, column 6 ends at 498 - 3 = 495. Column 9 also gives up 17 pixels at its left for
// the tally strip, so its centred text starts at 806 + 17 = 823.
TEST(RosterMetrics, GetCellRectByAlignment) {
    ScreenRoster r;
    struct Case {
        int column, alignment;
        Rect rect;
        HAlign align;
    };
    const Case cases[] = {
        {4, 0, {74, 82, 20000, 100}, HAlign::Left},  // default left
        {5, 0, {358, 82, 456, 100}, HAlign::Center}, // default centred
        {6, 0, {0, 82, 495, 100}, HAlign::Right},    // default right
        {5, 1, {361, 82, 20000, 100}, HAlign::Left},
        {4, 2, {71, 82, 358, 100}, HAlign::Center},
        {7, 3, {0, 82, 530, 100}, HAlign::Right},
        {9, 0, {823, 82, 851, 100}, HAlign::Center}, // the tally strip stays free
        {9, 1, {826, 82, 20000, 100}, HAlign::Left},
        {9, 3, {17, 82, 848, 100}, HAlign::Right},
        {21, 0, {0, 82, 1408, 100}, HAlign::Right},
        {21, 7, {0, 82, 1408, 100}, HAlign::Right},     // an unknown code is the default
        {22, 2, {1411, 82, 1411, 100}, HAlign::Center}, // the right edge has no width
        {22, 3, {0, 82, 1408, 100}, HAlign::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " alignment " << c.alignment);
        HAlign align = HAlign::Left;
        EXPECT_EQ(r.m.GetCellRect(c.column, c.alignment, align), c.rect);
        EXPECT_EQ(align, c.align);
    }
}

// The column number in a recorded text depends on cellObserver, which is why the recorder serves
// as both device and observer here.
TEST(RosterMetrics, CellTextUsesTheFontAndReportsTheColumn) {
    ScreenRoster r;
    r.m.cellObserver = &r.paper;
    r.m.DrawCellText(5, "Veteran", 0);
    r.m.DrawCellTextBold(6, "12", 3);
    const auto texts = r.paper.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], (RecordingCanvas::Text{{358, 82, 456, 100}, HAlign::Center, "Veteran", false, 5}));
    EXPECT_EQ(texts[1], (RecordingCanvas::Text{{0, 82, 495, 100}, HAlign::Right, "12", true, 6}));
}

// Column 22 is missing from the list because it is the right edge and still has a valid position;
// 23 is the first index past the end of columnX.
TEST(RosterMetrics, OutOfRangeColumnsDrawNothing) {
    ScreenRoster r;
    for (const int column : {23, 24, 1000, -1, -5, -1000}) {
        r.m.DrawCellText(column, "x", 0);
        r.m.DrawCellTextBold(column, "x", 2);
        r.m.DrawRule(column);
        r.m.DrawThickRule(column);
        r.m.ShadeCell(column);
    }
    EXPECT_TRUE(r.paper.operations().empty());
}

// dc is left unset, and the painting calls must then do nothing. The empty screen record also
// shows that measuring in SetupFonts leaves no drawing behind.
TEST(RosterMetrics, NothingIsDrawnWithoutADevice) {
    RecordingCanvas screen;
    RosterMetrics m(screen);
    m.SetupFonts(nullptr, FontSettings{});
    m.DrawRowFrame();
    m.DrawRule(1);
    m.DrawTallyBoxes();
    m.ShadeCell(10);
    m.DrawCellText(4, "x", 0);
    EXPECT_TRUE(screen.operations().empty());
}

// Scales 1, 2 and 3 multiply by 1.5, 0.5 and 1.25; 0 and 4 keep the number and differ in the unit.
// Halves round up: 3 * 1.5 = 4.5 gives 5, while 5 * 1.25 = 6.25 gives 6. A scale above 4 leaves
// the distance alone and has no unit. Results beyond the range of int stop at its limits instead
// of wrapping.
TEST(RosterMetrics, ScaleDistanceAndUnit) {
    RecordingCanvas screen;
    RosterMetrics m(screen);
    EXPECT_EQ(m.scale, 0);
    struct Case {
        unsigned short scale;
        int distance, result;
        const char* unit;
    };
    const Case cases[] = {
        {0, 12, 12, "\""},
        {1, 12, 18, "cm"},
        {2, 12, 6, "\""},
        {3, 12, 15, "cm"},
        {4, 12, 12, "cm"},
        {3, 5, 6, "cm"},
        {3, 2, 3, "cm"},
        {1, 3, 5, "cm"},
        {2, 9, 5, "\""},
        {2, 1, 1, "\""},
        {1, 0, 0, "cm"},
        {5, 12, 12, ""},
        {65535, 7, 7, ""},
        {1, 2147483647, 2147483647, "cm"},
        {3, -2147483647 - 1, -2147483647 - 1, "cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " at scale " << c.scale);
        m.scale = c.scale;
        EXPECT_EQ(m.ScaleDistance(c.distance), c.result);
        EXPECT_EQ(m.DistanceUnit(), c.unit);
    }
}
