// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace brevane::roster;

// Checks the canvas that records drawing calls in place of showing them, so that tests can compare
// what was painted. Text widths come from a fixed width per character, and the calls go into one
// ordered list from which lines(), fills() and texts() pick their kind. A column announced before
// a fill or a text is stored with it and then forgotten.
TEST(RecordingCanvas, WidthCountsCodePointsPerFont) {
    RecordingCanvas canvas(96, 7);
    FontSettings normal;
    FontSettings bold;
    bold.weight = 700;
    EXPECT_EQ(canvas.textWidth("", normal), 0);
    // Four characters at 7 pixels make 28. Bold adds one pixel to each, so the same text takes 4 *
    // 8 = 32.
    EXPECT_EQ(canvas.textWidth(" 99 ", normal), 28);
    EXPECT_EQ(canvas.textWidth(" 99 ", bold), 32);
    EXPECT_EQ(canvas.textWidth("Württemberg", normal), 11 * 7); // ü is two bytes, one glyph
    EXPECT_EQ(canvas.textWidth("\xE2\x80\x94", normal), 7);     // an em dash, three bytes
    EXPECT_EQ(canvas.dpiX(), 96);
    EXPECT_EQ(canvas.dpiY(), 96);
    RecordingCanvas printer(600, 300, 40);
    EXPECT_EQ(printer.dpiX(), 600);
    EXPECT_EQ(printer.dpiY(), 300);
}

TEST(RecordingCanvas, KeepsEveryOperationInOrder) {
    RecordingCanvas canvas;
    FontSettings bold;
    bold.weight = 700;
    const Pen pen{{0, 0, 0}, 2, true};
    canvas.drawLine(1, 2, 3, 4, pen);
    canvas.cellShaded(12);
    canvas.fillRect({1, 2, 3, 4}, {9, 8, 7});
    canvas.fillRect({5, 6, 7, 8}, {1, 1, 1}); // the column applies to one fill only
    canvas.cellText(8);
    canvas.drawText({0, 0, 10, 10}, HAlign::Right, "x", bold);
    canvas.drawText({0, 0, 10, 10}, HAlign::Left, "y", FontSettings{});
    canvas.invertRect({2, 2, 4, 4});
    canvas.drawIcon(2, 40, 16, 16, Icon::PageBreak);

    using C = RecordingCanvas;
    // The text keeps a bold flag in place of the font: weight 700 gives true, the default font
    // false. The column is -1 where none was announced, as for the second fill and the second
    // text.
    const std::vector<C::Operation> expected = {
        C::Line{1, 2, 3, 4, pen},
        C::Fill{{1, 2, 3, 4}, {9, 8, 7}, 12},
        C::Fill{{5, 6, 7, 8}, {1, 1, 1}, -1},
        C::Text{{0, 0, 10, 10}, HAlign::Right, "x", true, 8},
        C::Text{{0, 0, 10, 10}, HAlign::Left, "y", false, -1},
        C::Invert{{2, 2, 4, 4}},
        C::IconDraw{2, 40, 16, 16, Icon::PageBreak},
    };
    EXPECT_EQ(canvas.operations(), expected);
    EXPECT_EQ(canvas.lines().size(), 1u);
    EXPECT_EQ(canvas.fills().size(), 2u);
    EXPECT_EQ(canvas.texts().size(), 2u);
    canvas.clear();
    EXPECT_TRUE(canvas.operations().empty());
}
