// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterTestSupport.h"

#include "document/Clipboard.h"
#include "model/CorpLeaderElement.h"
#include "model/ElementFactory.h"
#include "roster/Paginate.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brevane;
using namespace brevane::roster;
using namespace brevane::roster::test;

namespace {

using Text = RecordingCanvas::Text;

// The texts drawn in the name column, in order.
std::vector<std::string> nameTexts(const RecordingCanvas& canvas) {
    // Columns 1 to 4 count as the name column, so any text drawn there is kept and the other cells
    // are left out. The heading's "Unitname" passes the filter too, which is why the expected
    // lists in the tests below begin with it.
    std::vector<std::string> out;
    for (const Text& t : canvas.texts())
        if (t.column == 4 || (t.column >= 1 && t.column <= 3))
            out.push_back(t.text);
    return out;
}

// Each recorded operation is a variant holding one kind of drawing call. get_if yields null for
// the other kinds, so the result keeps only Op, still in drawing order, and whole lists can be
// compared with ==.
template <typename Op> std::vector<Op> opsOf(const RecordingCanvas& canvas) {
    std::vector<Op> out;
    for (const auto& op : canvas.operations())
        if (const Op* o = std::get_if<Op>(&op))
            out.push_back(*o);
    return out;
}

// An army of n units named u0 .. u<n-1>, built as one group so the totals are computed once.
void fillArmy(document::CDoc& doc, int n) {
    doc.BeginGroup("fill");
    model::ArmyElement* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<model::ArmyElement> e = document::test::unit("u" + std::to_string(i));
        // The raw pointer is taken before the insertion because InsertElementAfter receives the
        // owning unique_ptr. It becomes the anchor for the next round, which puts u1 after u0, u2
        // after u1 and so on, without an index lookup per row.
        model::ArmyElement* raw = e.get();
        doc.InsertElementAfter(e, previous);
        previous = raw;
    }
    doc.EndGroup();
}

} // namespace

// ---- geometry ------------------------------------------------------------------------------------------

TEST(RosterLayout, HitTestAtTheBoundaries) {
    Roster r("a b c");
    // The pixel numbers in the table are written out for a line height of 17, so another height
    // must stop the test here instead of failing case after case.
    ASSERT_EQ(r.L(), 17);
    struct Case {
        int x, y;
        long long row;
        HitPart part;
    };
    // The heading starts at y 20 and takes one line, so row k starts at 20 + (k + 1) * 17. Row 0
    // covers 37 to 53, row 1 covers 54 to 70, row 2 covers 71 to 87, and 88 is already below the
    // rows. The margin is x 0 to 19; x 20 belongs to the row.
    const Case cases[] = {
        {100, -5, -1, HitPart::AboveRows},
        {100, 20 + 17 - 1, -1, HitPart::AboveRows}, // the heading's last pixel line
        {100, 20 + 17, 0, HitPart::UpperHalf},      // the first row's top
        {100, 20 + 17 + 8, 0, HitPart::UpperHalf},  // remainder L/2 is still the upper half
        {100, 20 + 17 + 8 + 1, 0, HitPart::LowerHalf},
        {100, 20 + 17 + 16, 0, HitPart::LowerHalf},
        {100, 20 + 2 * 17, 1, HitPart::UpperHalf},
        {19, 20 + 17 + 3, 0, HitPart::LeftMargin},
        {20, 20 + 17 + 3, 0, HitPart::UpperHalf},
        {0, 20 + 3 * 17 + 12, 2, HitPart::LeftMargin},
        {100, 20 + 4 * 17 - 1, 2, HitPart::LowerHalf},
        {100, 20 + 4 * 17, -1, HitPart::BelowRows},
        {100, 100000, -1, HitPart::BelowRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        const HitResult hit = r.controller.HitTest({c.x, c.y});
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.part, c.part);
    }
    // The margin reports the half as well, for drops beside a row.
    EXPECT_TRUE(r.controller.HitTest({5, 20 + 17 + 12}).lowerHalf);
    // The offsets within row 0 are 12 and 2. With L / 2 = 8 as the last upper line, 12 is in the
    // lower half and 2 in the upper one.
    EXPECT_FALSE(r.controller.HitTest({5, 20 + 17 + 2}).lowerHalf);
}

// The current row is kept in view with the least scrolling: row k spans 20 + (k+1)L .. 20 + (k+2)L, its
// frame's bottom line included, here with L = 17 in a client of 100 pixels.
TEST(RosterLayout, ScrollToShowARow) {
    // One row is enough although the table goes up to row 40: the two layout functions get the
    // metrics and a row number, not the army, so they cannot check the number against the row
    // count.
    Roster r("a");
    ASSERT_EQ(r.L(), 17);
    const RosterMetrics& m = r.controller.metrics();
    // Row 3 ends at 20 + 5 * 17 = 105, and with the extra pixel for the frame's bottom line a
    // client of 100 has to scroll to 6. Row 1 starts at 54, so a view at 60 goes back to 54. Row 0
    // goes to 0 and not to its own top at 37, which brings the heading back as well.
    const struct {
        long long row;
        int scrollY, clientHeight, expected;
    } cases[] = {
        {0, 0, 100, 0},                         // in view
        {3, 0, 100, 20 + 5 * 17 + 1 - 100},     // below: to the bottom edge
        {2, 0, 100, 0},                         // its bottom line is the client's last
        {2, 1000, 100, 20 + 3 * 17},            // above: to the top edge
        {40, 600, 100, 20 + 42 * 17 + 1 - 100}, // far below
        {5, 0, 10, 20 + 6 * 17},                // a client lower than a line shows the row's top
        {0, 50, 100, 0},                        // the first row with the heading
        {1, 60, 100, 20 + 2 * 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " at " << c.scrollY);
        EXPECT_EQ(layout::scrollToShowRow(m, c.row, c.scrollY, c.clientHeight), c.expected);
        // The two functions have to agree: a row is in view exactly when scrolling to it would
        // leave the position as it is. If one of them changes its edge rule, the other must
        // follow.
        EXPECT_EQ(layout::rowInView(m, c.row, c.scrollY, c.clientHeight), c.expected == c.scrollY);
    }
}

// The total height is the row count plus seven lines: 7 * 17 = 119 for no rows and 107 * 17 = 1819
// for 100 rows. The width is the right edge of the table plus 50, whatever the number of rows.
TEST(RosterLayout, ScrollSizesOfAnEmptyAndAFullArmy) {
    Roster empty;
    const int right = empty.controller.metrics().columnX[22];
    EXPECT_EQ(empty.controller.scrollSizes().total, (Size{right + 50, 7 * 17}));
    EXPECT_EQ(empty.controller.scrollSizes().page, (Size{1600, 1000 + 17}));
    EXPECT_EQ(empty.controller.scrollSizes().line, (Size{20 * 17, 17}));

    Roster full;
    fillArmy(full.doc, 100);
    EXPECT_EQ(full.controller.scrollSizes().total, (Size{right + 50, 107 * 17}));
    // The initial sizes take no army and no metrics, so they are fixed numbers and do not depend
    // on the two rosters above.
    EXPECT_EQ(layout::initialScrollSizes().total, (Size{200, 30000}));
}

// Checks the row range twice for each clip: as layout::visibleRows computes it, and as the texts a
// real paint leaves on the canvas. A paint that went through rows outside the range would show up
// as extra names.
TEST(RosterLayout, APaintDrawsOnlyTheRowsNearTheClipInAHundredThousandRowArmy) {
    Roster r;
    fillArmy(r.doc, 100000);
    struct Case {
        int top, bottom;
        long long first, end;
    };
    // Row k covers 37 + 17k to 54 + 17k. For a clip starting at 850000 the first row to touch it
    // is 49997, ending at 850003; the range begins two rows earlier, at 49995. Row 50057 starts at
    // 851006, below the clip, so it is the excluded end. A clip past the army gives an empty range
    // at the row count, not a negative one.
    const Case cases[] = {
        {0, 1000, 0, 57},                   // row 56 ends at 1006, within a line of 1000
        {850000, 851000, 49995, 50057},     // from the row whose bottom is a line above the clip
        {2000000, 2001000, 100000, 100000}, // past the end: nothing
        {20 + 100000 * 17, 20 + 100001 * 17, 99996, 100000}, // the last rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.top << ".." << c.bottom);
        const Rect clip{0, c.top, 1600, c.bottom};
        const RowRange range = layout::visibleRows(r.controller.metrics(), r.doc.elementCount(), clip);
        EXPECT_EQ(range, (RowRange{c.first, c.end}));

        const RecordingCanvas canvas = r.paint(clip);
        // The heading is expected for each clip, even one two million pixels down where no row is
        // drawn.
        std::vector<std::string> expected{"Unitname"};
        for (long long k = c.first; k < c.end; ++k)
            expected.push_back("u" + std::to_string(k));
        EXPECT_EQ(nameTexts(canvas), expected);
    }
}

// ---- painting ------------------------------------------------------------------------------------------

TEST(RosterPaint, TheScreenShowsTheMarkerTheInvertedBandAndTheFrameOfTheCurrentRow) {
    Roster r("a b c");
    // Building the roster sets no current row. The paint below does that, so this check has to
    // come before it.
    EXPECT_EQ(r.controller.currentRow(), nullptr);
    // The flags are set straight on the element, without the controller, so that the paint alone
    // is under test and b and c carry different marks: b the icon and the band, c the frame.
    r.row("b")->FormFeed = 1;
    r.row("b")->selected = 1;

    RecordingCanvas canvas;
    r.controller.DrawRoster(canvas, {0, 0, 1600, 1000});
    // The first paint makes the last row current.
    EXPECT_EQ(r.current(), "c");

    const int right = r.controller.metrics().columnX[22];
    // The heading and row a lie above b, so b starts at 20 + 2 * 17 = 54 and c at 71. The band
    // covers 54 to 71, exactly b's line, and the icon at x 2 stays in the margin left of 20.
    const int topB = 20 + 2 * 17;
    const int topC = 20 + 3 * 17;
    EXPECT_EQ(opsOf<RecordingCanvas::IconDraw>(canvas),
              (std::vector<RecordingCanvas::IconDraw>{{2, topB, 16, 16, Icon::PageBreak}}));
    EXPECT_EQ(opsOf<RecordingCanvas::Invert>(canvas),
              (std::vector<RecordingCanvas::Invert>{{{20, topB, right, topB + 17}}}));

    // The current row's frame: four lines in white, then the same four dotted in black.
    std::vector<RecordingCanvas::Line> frame;
    // The grid is drawn with lines as well. White or dotted pens mark the lines of the frame, so
    // these two properties are enough to pick them out while keeping their order.
    for (const RecordingCanvas::Line& line : canvas.lines())
        if (line.pen.color == Rgb{255, 255, 255} || line.pen.dotted)
            frame.push_back(line);
    // The loop below reads entries 0 to 7, so a wrong count has to end the test before the
    // indexing.
    ASSERT_EQ(frame.size(), 8u);
    const Pen white{{255, 255, 255}, 1, false};
    const Pen dotted{{0, 0, 0}, 1, true};
    // The four lines form a closed path: top, right side, bottom, left side. The bottom one lies
    // at topC + 17, one pixel line past the row, which is why scrolling and repainting a row must
    // allow for an extra pixel.
    const std::vector<RecordingCanvas::Line> box = {
        {20, topC, right, topC, white},
        {right, topC, right, topC + 17, white},
        {right, topC + 17, 20, topC + 17, white},
        {20, topC + 17, 20, topC, white},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frame[i], box[i]);
        RecordingCanvas::Line again = box[i];
        again.pen = dotted;
        EXPECT_EQ(frame[i + 4], again);
    }

    // The marks come after the row they belong to: the band inverts b's drawn texts.
    const auto& ops = canvas.operations();
    const auto invertAt = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
        return std::holds_alternative<RecordingCanvas::Invert>(op);
    });
    const auto bName = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
        const Text* t = std::get_if<Text>(&op);
        return t && t->text == "b";
    });
    // Inverting acts on what is already drawn, so the band has to follow b's name. If the name
    // were never drawn, its position would be the end of the list and the comparison would fail.
    EXPECT_LT(bName - ops.begin(), invertAt - ops.begin());
}

// Gives the army all three screen marks, a page break, a selection and a current row, and then
// prints it, so an empty result means that printing leaves them out and not that there was nothing
// to mark.
TEST(RosterPaint, APrintedPageShowsNoScreenMarks) {
    Roster r("a b c");
    r.row("b")->FormFeed = 1;
    r.row("b")->selected = 1;
    r.controller.setCurrentRow(r.row("c"));
    PageStarts pages;
    // At a height of 10000 three rows fit on one page by far, so the second page can come only
    // from b's flag.
    ASSERT_EQ(Paginate(r.controller.metrics(), 10000, r.doc.elements(), pages), 2);

    RecordingCanvas paper;
    // The observer belongs to the metrics and not to the canvas, so it is pointed at the canvas
    // about to be drawn on. The same is done again for the second canvas below.
    r.controller.metrics().cellObserver = &paper;
    RosterController::drawPage(paper, r.controller.metrics(), r.doc.elements(), pages, 2);
    EXPECT_TRUE(opsOf<RecordingCanvas::IconDraw>(paper).empty());
    EXPECT_TRUE(opsOf<RecordingCanvas::Invert>(paper).empty());
    for (const RecordingCanvas::Line& line : paper.lines())
        EXPECT_FALSE(line.pen.dotted || line.pen.color == (Rgb{255, 255, 255}));
    // Page numbers start at 1: page 2 begins with the flagged row b and runs to the end of the
    // army, and page 1 holds only a. Both repeat the heading.
    EXPECT_EQ(nameTexts(paper), (std::vector<std::string>{"Unitname", "b", "c"}));

    RecordingCanvas first;
    r.controller.metrics().cellObserver = &first;
    RosterController::drawPage(first, r.controller.metrics(), r.doc.elements(), pages, 1);
    EXPECT_EQ(nameTexts(first), (std::vector<std::string>{"Unitname", "a"}));
}

// ---- pagination ----------------------------------------------------------------------------------------

TEST(Paginate, PagesBreakWhenFullAndAtFlaggedRows) {
    struct Case {
        const char* what;
        int rows;
        std::vector<int> flagged;
        int height;
        std::vector<long long> starts;
        int footerLines = 0;
    };
    // The top 20 and the heading's 17 leave room for 50 rows in 900, since 37 + 50 * 17 = 887
    // while a 51st row would end at 904. A footer line costs 17 more, hence 49. A flag restarts
    // the count: with row 10 flagged the next pages start at 60 and 110. A flag on a row that
    // starts a page anyway adds no page, and a page takes at least one row however low it is, so
    // paging always moves on.
    const Case cases[] = {
        {"120 rows, 50 a page", 120, {}, 900, {0, 50, 100}},
        {"a flag starts a page with room left", 120, {10}, 900, {0, 10, 60, 110}},
        {"a flag on a full page's first row", 120, {50}, 900, {0, 50, 100}},
        {"exactly one page", 50, {}, 900, {0}},
        {"one row more", 51, {}, 900, {0, 50}},
        {"a flag on the first row makes no heading-only page", 3, {0}, 900, {0}},
        {"a page too short for one row holds one row each", 3, {}, 10, {0, 1, 2}},
        {"the footer line takes one row's room", 120, {}, 900, {0, 49, 98}, 1},
        {"a page that the footer fills holds one row each", 3, {}, 40, {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster r;
        fillArmy(r.doc, c.rows);
        for (int k : c.flagged)
            r.doc.GetElementAt(k)->FormFeed = 1;
        PageStarts pages;
        const int count = Paginate(r.controller.metrics(), c.height, r.doc.elements(), pages, c.footerLines);
        std::vector<long long> starts;
        // A page is remembered by the element it starts with, not by a number, so the elements are
        // turned back into row indexes to compare them with the table.
        for (const model::ArmyElement* e : pages)
            starts.push_back(r.doc.elements().indexOf(e));
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(count, static_cast<int>(c.starts.size()));
    }
}

TEST(Paginate, AnEmptyArmyHasNoPagesAndANewCommanderStartsOne) {
    Roster r;
    // The list starts with a stale entry on purpose: Paginate has to clear what it is given, even
    // when there are no rows to add.
    PageStarts pages{nullptr};
    EXPECT_EQ(Paginate(r.controller.metrics(), 900, r.doc.elements(), pages), 0);
    EXPECT_TRUE(pages.empty());
    // On paper it is still one sheet, the heading line alone; an army of pages prints each.
    EXPECT_EQ(PrintedPageCount(0), 1);
    EXPECT_EQ(PrintedPageCount(3), 3);

    fillArmy(r.doc, 3);
    std::unique_ptr<model::ArmyElement> corps = std::make_unique<model::CorpLeaderElement>();
    // Kept because the unique_ptr is handed to the document below, and the element is needed
    // afterwards to identify the page start.
    model::ArmyElement* leader = corps.get();
    ASSERT_TRUE(r.doc.InsertElementAfter(corps, r.doc.GetElementAt(0)));
    // The test sets no page break itself. The rows are u0, the commander, u1, u2, so the first
    // page holds u0 alone and the second starts with the commander.
    EXPECT_EQ(Paginate(r.controller.metrics(), 900, r.doc.elements(), pages), 2);
    EXPECT_EQ(pages[1], leader);
}

// ---- mouse -------------------------------------------------------------------------------------------

TEST(RosterMouse, ClickSequencesSelectAsAPlayerExpects) {
    struct Step {
        const char* row;
        unsigned modifiers;
    };
    struct Case {
        const char* what;
        std::vector<Step> clicks;
        const char* selected;
        const char* current;
    };
    // A plain or Ctrl click sets the anchor that a later Shift click measures from. After a,
    // Ctrl+e and Shift+c the anchor is e, so c to e become selected and a, outside the range, is
    // cleared. The current row is the last one clicked, even when that click deselected it.
    const Case cases[] = {
        {"a click selects the row", {{"b", kNoModifier}}, "b", "b"},
        {"a click on the only selected row deselects it", {{"b", kNoModifier}, {"b", kNoModifier}}, "", "b"},
        {"Ctrl adds a row", {{"b", kNoModifier}, {"d", kControl}}, "b d", "d"},
        {"Ctrl toggles a selected row off", {{"b", kNoModifier}, {"d", kControl}, {"b", kControl}}, "d", "b"},
        {"a click on one of several keeps just that one",
         {{"b", kNoModifier}, {"d", kControl}, {"d", kNoModifier}},
         "d",
         "d"},
        {"Shift selects from the last click down", {{"b", kNoModifier}, {"d", kShift}}, "b c d", "d"},
        {"Shift selects from the last click up", {{"d", kNoModifier}, {"b", kShift}}, "b c d", "b"},
        {"Shift clears what is outside the range",
         {{"a", kNoModifier}, {"e", kControl}, {"c", kShift}},
         "c d e",
         "c"},
        {"Ctrl+Shift toggles like Ctrl", {{"b", kNoModifier}, {"d", kControl | kShift}}, "b d", "d"},
        {"Shift without an earlier click toggles the row", {{"c", kShift}}, "c", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster r("a b c d e");
        for (const Step& s : c.clicks)
            r.click(s.row, s.modifiers);
        EXPECT_EQ(r.selection(), c.selected);
        EXPECT_EQ(r.current(), c.current);
        // A press on a row takes the mouse capture and waits for the release to decide what the
        // click means. Once the click is over, neither the capture nor the pending press may
        // remain.
        EXPECT_FALSE(r.surface.captured);
        EXPECT_FALSE(r.controller.isButtonPending());
    }
}

// Uses y 25, inside the heading, and y 105, below the last row, which ends at 87. Neither point
// hits a row, so the press must not even take the capture, and the earlier click on b stays as it
// was.
TEST(RosterMouse, APressOnTheHeadingOrBelowTheRowsChangesNothing) {
    Roster r("a b c");
    r.click("b");
    for (const Point p : {Point{100, 25}, Point{100, 20 + 5 * 17}}) {
        SCOPED_TRACE(p.y);
        r.controller.press(p, kNoModifier);
        r.controller.release(p);
        EXPECT_EQ(r.selection(), "b");
        EXPECT_EQ(r.current(), "b");
        EXPECT_FALSE(r.surface.captured);
    }
}

TEST(RosterMouse, AClickInTheMarginTogglesThePageBreakAsOneUndoStep) {
    Roster r("a b c");
    r.click("a");
    // The third argument is the x position; 5 is left of the table's edge at 20, so the press
    // falls in c's margin.
    const Point margin = r.pointOf("c", false, 5);
    r.controller.press(margin, kNoModifier);
    r.controller.release(margin);
    EXPECT_EQ(r.row("c")->FormFeed, 1);
    EXPECT_EQ(r.selection(), "a");
    EXPECT_TRUE(r.doc.IsModified());
    ASSERT_TRUE(r.doc.CanUndo());
    EXPECT_TRUE(r.doc.Undo());
    EXPECT_EQ(r.row("c")->FormFeed, 0);
    // One Undo empties the history although a was clicked before, so selecting a row records no
    // step.
    EXPECT_FALSE(r.doc.CanUndo());
}

// The distance is the straight line from the press, and exactly five pixels is still a click: (3,
// 4) gives 5 and no drag, although the offsets add up to 7, while (4, 4) gives about 5.7 and
// starts one.
TEST(RosterMouse, AMoveOfMoreThanFivePixelsStartsADrag) {
    struct Case {
        int dx, dy;
        bool drag;
    };
    for (const Case c : {Case{3, 4, false}, Case{4, 4, true}, Case{0, 5, false}, Case{-6, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Roster r("a b c");
        // A drag needs a selected row to carry. The selection also tells the outcomes apart: a
        // plain click on the only selected row deselects it, while a drag leaves it selected.
        r.row("b")->selected = 1;
        const Point p = r.pointOf("b", false, 200);
        r.controller.press(p, kNoModifier);
        EXPECT_TRUE(r.surface.captured);
        r.controller.move({p.x + c.dx, p.y + c.dy});
        EXPECT_EQ(r.surface.dragged.size(), c.drag ? 1u : 0u);
        r.controller.release({p.x + c.dx, p.y + c.dy});
        // A drag that ends without a drop leaves the army and the history as they were.
        EXPECT_EQ(names(r.doc), "a b c");
        EXPECT_FALSE(r.doc.CanUndo());
        EXPECT_EQ(r.selection(), c.drag ? "b" : "");
        EXPECT_FALSE(r.surface.captured);
    }
}

// Selecting happens on the release, so a press that is cancelled in between leaves the selection
// empty even when the release arrives later. The pressed row stays current all the same.
TEST(RosterMouse, LeavingTheWindowCancelsTheClick) {
    Roster r("a b c");
    const Point p = r.pointOf("b");
    r.controller.press(p, kNoModifier);
    r.controller.move({-1, p.y});
    EXPECT_FALSE(r.surface.captured);
    r.controller.release(p);
    EXPECT_EQ(r.selection(), "");
    EXPECT_EQ(r.current(), "b");
}

TEST(RosterMouse, PointsFollowTheScrollPosition) {
    Roster r;
    fillArmy(r.doc, 1000);
    r.surface.scroll = {0, 500 * 17};
    r.controller.press({100, 42}, kNoModifier); // window y 42 = roster y 8542: row 500
    r.controller.release({100, 42});
    EXPECT_EQ(r.current(), "u500");
    // A repainted row is given in window coordinates.
    r.surface.invalidated.clear();
    r.controller.InvalidateRow(r.row("u500"), roster::RowExtent::RowOnly, false);
    ASSERT_EQ(r.surface.invalidated.size(), 1u);
    // Row 500 covers 8537 to 8554 in the roster, which is 37 to 54 in a window scrolled by 8500.
    // The rectangle goes one pixel further at both ends, 36 to 55, so the current row's frame with
    // its bottom line is repainted too.
    EXPECT_EQ(r.surface.invalidated[0].top, 501 * 17 + 19 - 500 * 17);
    EXPECT_EQ(r.surface.invalidated[0].bottom, 502 * 17 + 21 - 500 * 17);
}

TEST(RosterMouse, DoubleClickAndReturnOpenThePropertiesAndRecordAStepOnlyForAChange) {
    Roster r("a b c");
    // The dialog works on a copy of the element. The document changes only when OK is given and
    // the copy differs, which is what the two halves of this test tell apart.
    r.surface.editor.change = [](model::ArmyElement& copy) { copy.name = "renamed"; };
    r.controller.doubleClick(r.pointOf("b"));
    EXPECT_EQ(r.surface.editor.opened, 1);
    EXPECT_EQ(names(r.doc), "a renamed c");
    EXPECT_EQ(r.current(), "renamed");
    EXPECT_TRUE(r.doc.Undo());
    EXPECT_EQ(names(r.doc), "a b c");

    // OK without a change: no step; Cancel: none either.
    Roster again("a b c");
    // Without a double-click no row has been made current yet, and properties() opens the current
    // row, so one is set first.
    again.controller.setCurrentRow(again.row("a"));
    again.controller.properties();
    again.surface.editor.ok = false;
    again.surface.editor.change = [](model::ArmyElement& copy) { copy.name = "cancelled"; };
    again.controller.properties();
    // The dialog did open both times, so the empty history below comes from the unchanged OK and
    // the Cancel, not from a call that did nothing.
    EXPECT_EQ(again.surface.editor.opened, 2);
    EXPECT_EQ(names(again.doc), "a b c");
    EXPECT_FALSE(again.doc.CanUndo());
    EXPECT_FALSE(again.doc.IsModified());
    // A double-click beside the rows opens nothing.
    again.controller.doubleClick({100, 20 + 10 * 17});
    EXPECT_EQ(again.surface.editor.opened, 2);
}

// ---- keys ------------------------------------------------------------------------------------------------

TEST(RosterKeys, ArrowsSpaceAndTheRangeAnchor) {
    struct Key {
        RosterKey key;
        unsigned modifiers;
    };
    struct Case {
        const char* what;
        const char* clicked; // a click first, or nothing
        std::vector<Key> keys;
        const char* selected;
        const char* current;
    };
    // Shift keeps the anchor and selects anew from it to the current row at each key. From c, Down
    // gives c d, Up gives c, and a second Up gives b c, so d does not stay selected. Ctrl moves
    // the current row and leaves the selection alone, and Space then toggles the row reached.
    const Case cases[] = {
        {"Up on the first row keeps it and selects it alone", "a", {{RosterKey::Up, kNoModifier}}, "a", "a"},
        {"Down moves and selects", "a", {{RosterKey::Down, kNoModifier}}, "b", "b"},
        {"Shift+Down three times selects four rows",
         "b",
         {{RosterKey::Down, kShift}, {RosterKey::Down, kShift}, {RosterKey::Down, kShift}},
         "b c d e",
         "e"},
        {"Shift+Up back over the anchor",
         "c",
         {{RosterKey::Down, kShift}, {RosterKey::Up, kShift}, {RosterKey::Up, kShift}},
         "b c",
         "b"},
        {"Ctrl moves only the current row",
         "b",
         {{RosterKey::Down, kControl}, {RosterKey::Down, kControl}},
         "b",
         "d"},
        {"Ctrl then Space adds the row",
         "b",
         {{RosterKey::Down, kControl}, {RosterKey::Space, kNoModifier}},
         "b c",
         "c"},
        {"Down without a current row takes the last", nullptr, {{RosterKey::Down, kNoModifier}}, "e", "e"},
        {"Up without a current row takes the first", nullptr, {{RosterKey::Up, kNoModifier}}, "a", "a"},
        {"Down on the last row stays", "e", {{RosterKey::Down, kNoModifier}}, "e", "e"},
        {"Space toggles the current row", "b", {{RosterKey::Space, kNoModifier}}, "", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster r("a b c d e");
        // Without a click there is no current row, since nothing is painted here and it is the
        // first paint that would choose one.
        if (c.clicked)
            r.click(c.clicked);
        for (const Key& k : c.keys)
            r.controller.keyDown(k.key, k.modifiers);
        EXPECT_EQ(r.selection(), c.selected);
        EXPECT_EQ(r.current(), c.current);
    }
}

// Keys, properties and painting all have to cope with no rows. The paint matters most: it normally
// makes the last row current, and here there is none to take.
TEST(RosterKeys, AnEmptyArmyHasNoCurrentRow) {
    Roster r;
    r.controller.keyDown(RosterKey::Down, kNoModifier);
    r.controller.keyDown(RosterKey::Space, kNoModifier);
    r.controller.properties();
    EXPECT_EQ(r.controller.currentRow(), nullptr);
    EXPECT_FALSE(r.controller.canProperties());
    EXPECT_EQ(r.surface.editor.opened, 0);
    const RecordingCanvas canvas = r.paint({0, 0, 1600, 1000});
    EXPECT_EQ(r.controller.currentRow(), nullptr);
    EXPECT_EQ(nameTexts(canvas), (std::vector<std::string>{"Unitname"}));
}

TEST(RosterKeys, ADeletedAnchorCountsAsNone) {
    Roster r("a b c d");
    r.click("b");
    r.controller.deleteSelection(); // the anchor b is no longer in the army
    // The deletion may have moved the current row, so it is set to c to give the key a known
    // start.
    r.controller.setCurrentRow(r.row("c"));
    r.controller.keyDown(RosterKey::Down, kShift);
    // With a usable anchor Shift+Down would select a range. As b is gone there is nothing to
    // measure from, so only the row reached, d, is selected.
    EXPECT_EQ(r.selection(), "d");
}

// ---- clipboard -------------------------------------------------------------------------------------------

TEST(RosterClipboard, CopyWritesThePayloadAndTheRowsAsText) {
    Roster r("a b c");
    ClipboardRows rows;
    // With nothing selected copy() reports false and leaves the payload empty, so the caller can
    // tell that there is nothing to put on the clipboard.
    EXPECT_FALSE(r.controller.copy(rows));
    EXPECT_TRUE(rows.payload.empty());

    r.row("a")->selected = 1;
    r.row("c")->selected = 1;
    ASSERT_TRUE(r.controller.copy(rows));
    std::string a, c;
    model::ToXmlText(*r.row("a"), a);
    model::ToXmlText(*r.row("c"), c);
    // The payload is the XML of the selected rows in roster order, joined without any separator
    // inside one root element. Unselected rows between them, here b, leave no trace.
    EXPECT_EQ(rows.payload, "<BrevaneUnits>" + a + c + "</BrevaneUnits>");
    EXPECT_EQ(document::kArmyElementFormat, "Brevane: ArmyElement");
    EXPECT_EQ(document::kNationElementFormat, "Brevane: NationElement");
    // Heading first, then one line per copied row.
    EXPECT_EQ(std::count(rows.text.begin(), rows.text.end(), '\n'), 3);
    EXPECT_TRUE(rows.text.starts_with("1\t0\t"));
    // The tabs on both sides make this match a whole cell; the bare letter could also turn up
    // inside another word.
    EXPECT_NE(rows.text.find("\ta\t"), std::string::npos);
    EXPECT_EQ(rows.text.find("\tb\t"), std::string::npos);
    EXPECT_FALSE(r.doc.CanUndo());
}

// Each case pastes once into a b c with b selected, and checks the rows, the current row, the
// feedback and the history. An empty clipboard beeps, broken XML brings a message, and neither
// records a step.
TEST(RosterClipboard, PastePathsWithGoodAndBrokenPayloads) {
    struct Case {
        const char* what;
        std::optional<std::string> payload;
        const char* current; // before the paste; "-" for none
        const char* rows;
        const char* selected;
        const char* currentAfter;
        int beeps;
        bool message;
        bool step;
    };
    const std::string two = unitsPayload({"x", "y"});
    // Pasted rows keep their order, and the last one ends up current and as the only selected row,
    // so y replaces b in the selection. The NUL is added through a std::string of length one,
    // because a literal "\0" would append nothing. An unknown element is dropped without giving up
    // the rest of the payload.
    const Case cases[] = {
        {"after the current row, in payload order", two, "a", "a x y b c", "y", "y", 0, false, true},
        {"at the end without a current row", two, "-", "a b c x y", "y", "y", 0, false, true},
        {"a trailing NUL from another program", two + std::string(1, '\0'), "c", "a b c x y", "y", "y", 0,
         false, true},
        {"nothing on the clipboard", std::nullopt, "a", "a b c", "", "a", 1, false, false},
        {"not well-formed", std::string("<BrevaneUnits><BV_INFANTRY"), "a", "a b c", "", "a", 0, true, false},
        {"unknown rows are skipped",
         std::string("<BrevaneUnits><BV_WAGON NAME=\"w\"/><BV_INFANTRY NAME=\"x\" "
                     "MORALE=\"Veteran\"/></BrevaneUnits>"),
         "b", "a b x c", "x", "x", 0, false, true},
        {"rows that yield nothing record an empty step", std::string("<BrevaneUnits/>"), "a", "a b c", "",
         "a", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster r("a b c");
        r.row("b")->selected = 1;
        if (std::string(c.current) != "-")
            r.controller.setCurrentRow(r.row(c.current));
        // The view passed to paste() points into the payload held by the case, which outlives the
        // call.
        if (c.payload)
            r.controller.paste(std::string_view(*c.payload));
        else
            r.controller.paste(std::nullopt);
        EXPECT_EQ(names(r.doc), c.rows);
        // The selection is compared only when rows were added. For the cases that leave the rows
        // alone, the selected field in the table is not checked.
        if (std::string(c.rows) != "a b c") {
            EXPECT_EQ(r.selection(), c.selected);
        }
        EXPECT_EQ(r.current(), c.currentAfter);
        EXPECT_EQ(r.surface.beeps, c.beeps);
        EXPECT_EQ(!r.surface.messages.empty(), c.message);
        EXPECT_EQ(r.doc.CanUndo(), c.step);
        if (c.step) {
            EXPECT_TRUE(r.doc.Undo());
            EXPECT_EQ(names(r.doc), "a b c");
        }
    }
}

TEST(RosterClipboard, DeleteAndCutAreOneUndoStep) {
    Roster r("a b c d e");
    // The three rows are not neighbours, so the deletion removes separate pieces and a single Undo
    // has to put each back in its own place.
    for (const char* n : {"a", "c", "e"})
        r.row(n)->selected = 1;
    r.controller.setCurrentRow(r.row("c"));
    r.controller.deleteSelection();
    EXPECT_EQ(names(r.doc), "b d");
    // The current row c was deleted as well, and the current row falls back to b, the remaining
    // row just above it.
    EXPECT_EQ(r.current(), "b");
    EXPECT_TRUE(r.doc.Undo());
    EXPECT_EQ(names(r.doc), "a b c d e");
    EXPECT_TRUE(r.doc.Redo());
    EXPECT_EQ(names(r.doc), "b d");

    Roster cut("a b c");
    cut.row("b")->selected = 1;
    ClipboardRows rows;
    ASSERT_TRUE(cut.controller.cut(rows));
    EXPECT_EQ(names(cut.doc), "a c");
    EXPECT_NE(rows.payload.find("NAME=\"b\""), std::string::npos);
    cut.controller.setCurrentRow(cut.row("c"));
    cut.controller.paste(std::string_view(rows.payload));
    EXPECT_EQ(names(cut.doc), "a c b");
    EXPECT_TRUE(cut.doc.Undo());
    // The first Undo takes back the paste, the second the cut. Copying the rows to the clipboard
    // adds no step of its own.
    EXPECT_TRUE(cut.doc.Undo());
    EXPECT_EQ(names(cut.doc), "a b c");
    EXPECT_FALSE(cut.doc.CanUndo());
}

// ---- drag and drop
// -----------------------------------------------------------------------------------------

TEST(RosterDrop, TheEffectFollowsTheOfferedFormat) {
    // The first format wins when both are offered and gives Copy. The second moves only when it is
    // alone, and without either of them the drop is refused.
    EXPECT_EQ(RosterController::dragEffect(true, false), DropEffect::Copy);
    EXPECT_EQ(RosterController::dragEffect(true, true), DropEffect::Copy);
    EXPECT_EQ(RosterController::dragEffect(false, true), DropEffect::Move);
    EXPECT_EQ(RosterController::dragEffect(false, false), DropEffect::None);
}

TEST(RosterDrop, CatalogEntriesAndArmyRowsGoWhereThePointSays) {
    struct Case {
        const char* what;
        // A function instead of a fixed point, so that the position is worked out from the roster
        // of the case. The lambdas capture nothing, which lets them convert to a plain function
        // pointer.
        Point (*point)(const Roster&);
        const char* catalog; // "I" stands for the catalog unit
        const char* army;
    };
    // The insertion place depends on y alone: the heading means first, anything below the rows
    // means last, and on a row the upper half means before it and the lower half after it. The
    // cases at x 5 show that the margin follows the same rule and does not toggle a page break on
    // a drop.
    const Case cases[] = {
        {"on the heading: first",
         [](const Roster&) {
             return Point{100, 25};
         },
         "I a b c", "x y a b c"},
        {"below the rows: last",
         [](const Roster&) {
             return Point{100, 20 + 8 * 17};
         },
         "a b c I", "a b c x y"},
        {"upper half: before the row", [](const Roster& r) { return r.pointOf("b"); }, "a I b c",
         "a x y b c"},
        {"lower half: after the row", [](const Roster& r) { return r.pointOf("b", true); }, "a b I c",
         "a b x y c"},
        {"the margin's upper half: before", [](const Roster& r) { return r.pointOf("b", false, 5); },
         "a I b c", "a x y b c"},
        {"the margin's lower half: after", [](const Roster& r) { return r.pointOf("b", true, 5); }, "a b I c",
         "a b x y c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster r("a b c");
        r.click("a");
        ASSERT_TRUE(r.controller.drop(c.point(r), std::string_view(kCatalogInfantry), std::nullopt));
        std::string rows = names(r.doc);
        const std::string catalogName = "Inf: Line";
        // Shortens the catalog unit's name so the table can hold a single letter. If the unit had
        // not arrived, find() would give npos and replace() would throw, which fails the test too.
        rows.replace(rows.find(catalogName), catalogName.size(), "I");
        EXPECT_EQ(rows, c.catalog);
        // One step; neither the selection nor the current row changes.
        EXPECT_EQ(r.selection(), "a");
        EXPECT_EQ(r.current(), "a");
        // Undoing here also puts the army back to a b c, so the second drop starts from the same
        // rows and the same point.
        EXPECT_TRUE(r.doc.Undo());
        EXPECT_FALSE(r.doc.CanUndo());

        const std::string payload = unitsPayload({"x", "y"});
        ASSERT_TRUE(r.controller.drop(c.point(r), std::nullopt, std::string_view(payload)));
        EXPECT_EQ(names(r.doc), c.army);
        EXPECT_TRUE(r.doc.Undo());
        EXPECT_EQ(names(r.doc), "a b c");
    }
}

// Covers a drop with no known format, one with broken XML, one with no rows in it and one with an
// unknown catalog element. Unlike a paste, a drop that yields no rows leaves no step behind.
TEST(RosterDrop, RefusedDropsChangeNothing) {
    Roster r("a b c");
    EXPECT_FALSE(r.controller.drop(r.pointOf("b"), std::nullopt, std::nullopt));
    EXPECT_FALSE(r.controller.drop(r.pointOf("b"), std::nullopt, std::string_view("<BrevaneUnits")));
    // Only the broken XML has brought a message so far; the drop without any format was refused
    // silently.
    EXPECT_EQ(r.surface.messages.size(), 1u);
    EXPECT_FALSE(r.controller.drop(r.pointOf("b"), std::nullopt, std::string_view("<BrevaneUnits/>")));
    EXPECT_FALSE(r.controller.drop(r.pointOf("b"), std::string_view("<WAGON/>"), std::nullopt));
    EXPECT_EQ(names(r.doc), "a b c");
    EXPECT_FALSE(r.doc.CanUndo());
    EXPECT_FALSE(r.doc.IsModified());
}

// A move is made of two changes, the drop that inserts the rows and the removal of the originals
// after the drag succeeds. Both have to land in one history step, or a single Undo would leave the
// rows doubled or missing.
TEST(RosterDrop, AMoveWithinTheArmyIsOneUndoStep) {
    Roster r("a b c d e");
    r.click("b");
    r.click("c", kControl);
    // The drag runs; the rows are dropped on d's upper half of the same roster, and Undo is refused
    // meanwhile.
    r.surface.onDrag = [&r](std::string_view payload) {
        EXPECT_FALSE(r.doc.CanUndo());
        EXPECT_FALSE(r.doc.Undo());
        // The point is in e's upper half, so b and c are inserted before e. Once the originals are
        // gone, a b c d e has become a d b c e.
        return r.controller.drop(r.pointOf("e"), std::nullopt, payload);
    };
    const Point p = r.pointOf("b");
    // Pressing on one of several selected rows must not reduce the selection yet. That waits for
    // the release, so the drag still carries both b and c.
    r.controller.press(p, kNoModifier);
    // The whole drag runs inside this call, including the drop in onDrag, so the result can be
    // checked as soon as it returns and no release is needed.
    r.controller.move({p.x + 10, p.y});
    EXPECT_EQ(names(r.doc), "a d b c e");
    EXPECT_EQ(r.selection(), "");
    ASSERT_TRUE(r.doc.CanUndo());
    EXPECT_TRUE(r.doc.Undo());
    EXPECT_EQ(names(r.doc), "a b c d e");
    EXPECT_FALSE(r.doc.CanUndo());
    EXPECT_TRUE(r.doc.Redo());
    EXPECT_EQ(names(r.doc), "a d b c e");
}

// The source removes its rows only when the drag reports that they were accepted, so a refusal
// cannot lose them. Each army keeps its own history, and the two halves of the move are undone
// separately.
TEST(RosterDrop, RowsMovedIntoAnotherArmyLeaveTheSourceOnlyAfterTheyArrived) {
    Roster source("a b c");
    Roster target("t");
    source.row("b")->selected = 1;
    source.row("c")->selected = 1;
    bool accept = false;
    source.surface.onDrag = [&](std::string_view payload) {
        // While accept is false the target's drop() is not called at all, which plays a target
        // that refuses. The flag is captured by reference, so setting it later changes the second
        // drag.
        return accept && target.controller.drop(target.pointOf("t", true), std::nullopt, payload);
    };
    const Point p = source.pointOf("b");
    // Refused by the target: nothing moves.
    source.controller.press(p, kNoModifier);
    source.controller.move({p.x, p.y + 20});
    EXPECT_EQ(names(source.doc), "a b c");
    EXPECT_EQ(names(target.doc), "t");
    EXPECT_FALSE(source.doc.CanUndo());

    accept = true;
    // The source is unchanged after the refused drag, with b and c still selected, so the same
    // point starts the same drag again.
    source.controller.press(p, kNoModifier);
    source.controller.move({p.x, p.y + 20});
    EXPECT_EQ(names(source.doc), "a");
    EXPECT_EQ(names(target.doc), "t b c");
    // One step on each side.
    EXPECT_TRUE(target.doc.Undo());
    EXPECT_EQ(names(target.doc), "t");
    EXPECT_TRUE(source.doc.Undo());
    EXPECT_EQ(names(source.doc), "a b c");
}

// The press makes b current but does not select it, so a move past the drag distance finds nothing
// to carry.
TEST(RosterDrop, NothingSelectedStartsNoDrag) {
    Roster r("a b c");
    const Point p = r.pointOf("b");
    r.controller.press(p, kNoModifier);
    r.controller.move({p.x + 10, p.y});
    EXPECT_TRUE(r.surface.dragged.empty());
    EXPECT_FALSE(r.doc.CanUndo());
}

// ---- duplicate and page breaks ---------------------------------------------------------------------------

TEST(RosterDuplicate, CopiesTheSelectionAfterItAndSelectsTheCopies) {
    Roster r("a b c d");
    r.click("a");
    r.click("c", kControl);
    r.controller.duplicate();
    // The copies go together behind the last selected row, c, and not each behind its own
    // original.
    EXPECT_EQ(names(r.doc), "a b c a c d");
    EXPECT_EQ(r.selection(), "a c");
    // The copies have the same names as their originals, so the index is what proves that the last
    // copy, at 4, is current and not the original c at 2.
    EXPECT_EQ(r.doc.elements().indexOf(r.controller.currentRow()), 4);
    EXPECT_EQ(r.surface.beeps, 0);
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_EQ(names(r.doc), "a b c d");

    Roster none("a");
    none.controller.duplicate();
    // With nothing selected the command beeps and leaves the army alone.
    EXPECT_EQ(none.surface.beeps, 1);
    EXPECT_EQ(names(none.doc), "a");
}

// With a selection the command clears the selected rows only; without one it clears the whole
// army.
TEST(RosterClearPageBreaks, TheSelectedRowsOrEveryRow) {
    Roster r("a b c");
    // Setting the flags directly records no step, so the history holds just the two clear
    // commands.
    for (const char* name : {"a", "b", "c"})
        r.row(name)->FormFeed = 1;
    r.click("b");
    r.controller.clearPageBreaks();
    EXPECT_EQ(r.row("a")->FormFeed + r.row("b")->FormFeed + r.row("c")->FormFeed, 2);
    EXPECT_EQ(r.row("b")->FormFeed, 0);
    r.controller.DeselectAll();
    r.controller.clearPageBreaks();
    EXPECT_EQ(r.row("a")->FormFeed + r.row("c")->FormFeed, 0);
    // One Undo takes back the second command alone, which restores the breaks of a and c together.
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_EQ(r.row("a")->FormFeed + r.row("c")->FormFeed, 2);
}
