// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RowPainters.h"
#include "model/ArmyLeaderElement.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"
#include "roster/HeaderElement.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterMetrics.h"
#include "roster/RowRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace brevane;
using namespace brevane::roster;

namespace {

// Checks what DrawRow puts on the canvas for heading, unit and leader rows: texts, rules, frame,
// shading and tally boxes. The tests look at a row in two ways. Roster::draw paints into a
// recorder, whose lines and texts the helpers reduce to small comparable values such as this one,
// with the text rectangle left out. recordRow instead returns the row's cells by column number,
// with bold flags and shaded columns, and does not touch the recorder. Both use the same metrics,
// so fonts must be set up before either is called.
struct CellText {
    int column;
    std::string text;
    HAlign align;
    bool bold;
    bool operator==(const CellText&) const = default;
};

// Lets the test library print a readable cell when a comparison fails. The alignment is cast
// because a scoped enumeration has no output operator of its own.
std::ostream& operator<<(std::ostream& out, const CellText& c) {
    return out << "{" << c.column << ", \"" << c.text << "\", " << static_cast<int>(c.align) << ", " << c.bold
               << "}";
}

// Screen metrics for character height -13 (L = 17) drawing one row ending at y = 100 into `paper`.
struct Roster {
    RecordingCanvas screen;
    RecordingCanvas paper;
    RosterMetrics m{screen};

    // SetupFonts comes first because the column positions and L depend on it. The scale changes
    // the distances written in the texts, not the geometry, so it can be set afterwards.
    explicit Roster(unsigned short scale = 0) {
        FontSettings font;
        font.height = -13;
        m.SetupFonts(nullptr, font);
        m.scale = scale;
        m.dc = &paper;
        m.cellObserver = &paper;
        m.rowBottom = 100;
    }

    // Passes on what DrawRow returns, which the tests expect to be the row's height, 17.
    int draw(const model::ArmyElement& element) { return DrawRow(m, element); }

    // Keeps the drawing order, so a comparison also fails when the right cells are painted in a
    // different sequence.
    std::vector<CellText> texts() const {
        std::vector<CellText> result;
        for (const auto& t : paper.texts())
            result.push_back({t.column, t.text, t.align, t.bold});
        return result;
    }

    // Full-height vertical rules by column (1..22), with the pen width of each.
    std::map<int, int> rules() const {
        std::map<int, int> result;
        for (const auto& line : paper.lines()) {
            // A column rule runs up from 100 to 100 - 17 - 1 = 82, while the sides of the frame
            // cover only 100 to 83. Without the exact end point the left side, at x = 20, would
            // pass for a rule of column 1.
            if (line.x1 != line.x2 || line.y1 != 100 || line.y2 != 100 - m.lineHeight - 1 || line.pen.dotted)
                continue;
            // The two grey verticals of the tally boxes are as tall as a rule, so they are told
            // apart by colour.
            if (line.pen.color != Rgb{0, 0, 0})
                continue;
            // The search begins at 1 because columnX[0] and columnX[1] are both 20; a rule there
            // belongs to column 1. A line that matches no column is dropped, and a second rule at
            // the same column replaces the width of the first.
            for (int i = 1; i <= RosterMetrics::kColumns; ++i)
                if (m.columnX[i] == line.x1) {
                    result[i] = line.pen.width;
                    break;
                }
        }
        return result;
    }

    // The four lines of the row's outline, in order.
    bool hasFrame() const {
        const Pen thin{{0, 0, 0}, 1, false};
        // The order of the frame lines below matters: left side up, top to the right, right side
        // down, bottom back to the left.
        const int l = m.columnX[0], r = m.columnX[22], t = 100 - m.lineHeight, b = 100;
        const std::vector<RecordingCanvas::Line> frame = {
            {l, b, l, t, thin}, {l, t, r, t, thin}, {r, t, r, b, thin}, {r, b, l, b, thin}};
        const auto lines = paper.lines();
        // The four lines must be adjacent but may stand anywhere among the rules. The bound is
        // written as a sum because lines.size() - frame.size() would wrap around when fewer than
        // four lines were recorded.
        for (std::size_t i = 0; i + frame.size() <= lines.size(); ++i)
            if (std::equal(frame.begin(), frame.end(), lines.begin() + static_cast<std::ptrdiff_t>(i)))
                return true;
        return false;
    }

    // Counts lines of the tally box colour: a unit row has three, heading and leader rows none.
    std::size_t greyLines() const {
        std::size_t count = 0;
        for (const auto& line : paper.lines())
            count += line.pen.color == Rgb{192, 192, 192} ? 1 : 0;
        return count;
    }
};

// Builds the map that rules() should return: pen width 1, or 2 for the thick rule of a 96 dpi
// screen. The default of -1 equals no column, so without a second argument every rule is thin.
std::map<int, int> rulesAt(std::initializer_list<int> columns, int thickColumn = -1) {
    std::map<int, int> result;
    for (const int c : columns)
        result[c] = c == thickColumn ? 2 : 1;
    return result;
}

} // namespace

// The heading has a rule at each column from 1 to 21, thick at 10, and its texts are all bold. It
// has neither tally boxes nor shading, unlike the unit rows below it.
TEST(HeadingRow, TextsRulesAndFrame) {
    Roster r;
    HeaderElement header;
    EXPECT_EQ(header.kind, 1);
    EXPECT_TRUE(header.name.empty());
    EXPECT_EQ(header.FormFeed, 0);
    EXPECT_EQ(header.GetRemark(), "");
    EXPECT_EQ(r.draw(header), 17);

    using enum HAlign;
    const std::vector<CellText> expected = {
        {4, "Unitname", Left, true}, {5, "Morale", Center, true},     {6, "Pts", Right, true},
        {7, "LoA", Center, true},    {8, "Small Arms", Center, true}, {9, "<=4", Right, true},
        {10, "5", Center, true},     {11, "6", Center, true},         {12, "7", Center, true},
        {13, "8", Center, true},     {14, "9", Center, true},         {15, "10", Center, true},
        {16, "11", Center, true},    {17, "12", Center, true},        {18, "13", Center, true},
        {19, "14+", Left, true},     {20, ">14", Left, true},         {21, "Remark", Left, true},
    };
    EXPECT_EQ(r.texts(), expected);
    EXPECT_EQ(r.rules(),
              rulesAt({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 10));
    EXPECT_TRUE(r.hasFrame());
    EXPECT_EQ(r.greyLines(), 0u);
    EXPECT_TRUE(r.paper.fills().empty());
    // "<=4" right-aligned keeps clear of the tally strip; "LoA" centred in its column.
    const auto texts = r.paper.texts();
    // The index counts texts in drawing order, not columns. The first text is column 4, so entry 5
    // is column 9 and entry 3 is column 7.
    EXPECT_EQ(texts[5].rect, (Rect{17, 82, 848, 100}));
    EXPECT_EQ(texts[3].rect, (Rect{498, 82, 533, 100}));
}

// A unit's name starts in column 4, so there are no rules at 1 to 3. Columns 7 and 20 have rules
// but no text. Columns 9 to 19 carry the values for morale columns 4 to 14.
TEST(UnitRow, DrawsEveryColumnInPlace) {
    Roster r;
    model::InfantryElement unit;
    unit.name = "Inf: Line(S)";
    unit.moraleClass = 4; // Veteran, CF 14
    unit.skirmish = 1;
    EXPECT_EQ(r.draw(unit), 17);

    using enum HAlign;
    const std::vector<CellText> expected = {
        {4, "Inf: Line(S)", Left, false}, {5, "Veteran", Center, false},
        {6, "9", Right, false},           {8, "<2=60% / <5=55% / <9=40% / <12=20%", Center, false},
        {9, "57", Center, false},         {10, "52", Center, false},
        {11, "48", Center, false},        {12, "42", Center, false},
        {13, "38", Center, false},        {14, "34", Center, false},
        {15, "28", Center, false},        {16, "24", Center, false},
        {17, "19", Center, false},        {18, "15", Center, false},
        {19, "12", Left, false},          {21, "Skirmisher; ", Left, false},
    };
    EXPECT_EQ(r.texts(), expected);
    EXPECT_EQ(r.rules(), rulesAt({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 10));
    EXPECT_TRUE(r.hasFrame());
    EXPECT_EQ(r.greyLines(), 3u); // the tally boxes
    const auto fills = r.paper.fills();
    ASSERT_EQ(fills.size(), 1u);
    // Only column 19 is shaded for this class; the fill starts one pixel past the rule, at 1103 +
    // 1 = 1104, and ends at 1138.
    EXPECT_EQ(fills[0].rect, (Rect{r.m.columnX[19] + 1, 84, r.m.columnX[20], 100}));
}

// For several classes the values are one series shifted by a column: Veteran starts 57, 52, 48,
// Conscript 52, 48, 42 and Crack 60, 57, 52. Unt. Militia and Old Guard have steps of their own.
// Shading depends on the class and not on the value: 15 is shaded in column 17 for Conscript but
// plain in column 18 for Veteran. Class -1 still draws a full row, with -1 in every value cell.
// The classes above Veteran add their CF to the remark.
TEST(UnitRow, ShadingAndValuesByMoraleClass) {
    struct Case {
        int moraleClass;
        std::string morale;
        std::vector<std::string> values; // morale columns 4..14
        std::vector<int> shaded;
        std::string remark;
    };
    const std::vector<Case> cases = {
        {4, "Veteran", {"57", "52", "48", "42", "38", "34", "28", "24", "19", "15", "12"}, {19}, ""},
        {3,
         "Conscript",
         {"52", "48", "42", "38", "34", "28", "24", "19", "15", "12", "10"},
         {17, 18, 19},
         ""},
        {2,
         "Landwehr",
         {"48", "42", "38", "34", "28", "24", "19", "15", "12", "10", "8"},
         {15, 16, 17, 18, 19},
         ""},
        {0,
         "Unt. Militia",
         {"42", "34", "28", "24", "19", "15", "12", "10", "8", "6", "4"},
         {11, 12, 13, 14, 15, 16, 17, 18, 19},
         ""},
        {5, "Crack", {"60", "57", "52", "48", "42", "38", "34", "28", "24", "19", "15"}, {}, "CF=15; "},
        {9, "Old Guard", {"85", "75", "70", "65", "63", "60", "57", "54", "48", "40", "34"}, {}, "CF=20; "},
        {-1,
         "???",
         {"-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morale);
        Roster r;
        model::CavalryElement unit;
        unit.name = "Cav: Hussars";
        unit.moraleClass = c.moraleClass;
        const RecordedRow row = recordRow(unit, r.m);
        EXPECT_EQ(row.kind, 6);
        EXPECT_EQ(row.cells[5], c.morale);
        // Morale column x is kept in roster column x + 5, so 4 to 14 land in cells 9 to 19.
        for (int x = 4; x <= 14; ++x)
            EXPECT_EQ(row.cells[static_cast<std::size_t>(x + 5)], c.values[static_cast<std::size_t>(x - 4)])
                << "morale column " << x;
        EXPECT_EQ(row.shaded, c.shaded);
        EXPECT_EQ(row.cells[21], c.remark);
        EXPECT_EQ(row.cells[7], "");
        EXPECT_EQ(row.cells[20], "");
        EXPECT_EQ(row.cells[8], ""); // no bow or carabines
    }
}

// Scale 1 multiplies each range limit by 1.5 and leaves the percentages alone: the limits 2, 5, 9
// and 12 of scale 0 become 3, 8, 14 and 18, with 7.5 and 13.5 rounded up.
TEST(UnitRow, SmallArmsFollowTheScale) {
    Roster r(1);
    model::InfantryElement infantry;
    infantry.moraleClass = 4;
    EXPECT_EQ(recordRow(infantry, r.m).cells[8], "<3=60% / <8=55% / <14=40% / <18=20%");
    infantry.moraleClass = -1;
    const RecordedRow unset = recordRow(infantry, r.m);
    EXPECT_EQ(unset.cells[8], "????");
    EXPECT_EQ(unset.cells[6], "-1");

    model::ArtilleryElement battery;
    battery.moraleClass = 5;
    battery.typeLetter = 'S';
    battery.licorne = 1;
    const RecordedRow siege = recordRow(battery, r.m);
    EXPECT_EQ(siege.kind, 7);
    EXPECT_EQ(siege.cells[6], "25");
    EXPECT_EQ(siege.cells[8], "<9=45% / <48=30% / <93=15%");
    // Remark parts are joined in a fixed order, each closed by a semicolon and a blank, including
    // the last.
    EXPECT_EQ(siege.cells[21], "CF=15; Licorne; ");
}

// A leader row has few rules, because the name runs from column 1 across the columns before 5 and
// the values run from 8 up to 21. Column 7 has a rule but no text. The remark is the only text
// that is not bold.
TEST(LeaderRow, TextsRulesAndFrame) {
    Roster r(1);
    model::ArmyLeaderElement leader;
    leader.name = "ArmyCommand: Nord";
    leader.rating = 'C';
    leader.normalMorale = 60;
    leader.defenseMorale = 75;
    leader.CommandTotal = 30.5;
    leader.fanatic = 1;
    leader.cavalry = 1;
    EXPECT_EQ(r.draw(leader), 17);

    using enum HAlign;
    const std::vector<CellText> expected = {
        {1, "ArmyCommand: Nord", Left, true},
        {5, "(C)", Center, true},
        {6, "30.5", Right, true},
        {8, "Rating=Inspirational  AP=11  ActivationRoll=7  CommandRadius=51cm  Morale=60% (in Defense=75%)",
         Left, true},
        {21, "Fanatic; Cavalry; ", Left, false},
    };
    EXPECT_EQ(r.texts(), expected);
    EXPECT_EQ(r.rules(), rulesAt({1, 5, 6, 7, 8, 21}));
    EXPECT_TRUE(r.hasFrame());
    EXPECT_EQ(r.greyLines(), 0u);
    EXPECT_TRUE(r.paper.fills().empty());
}

// A morale of -1 means unset and is left out, whereas 0 is a real value and is printed. The
// defence value appears only after a normal one, so -1 with 75 prints neither. The morale bonus
// follows the radius without a blank. A blank rating still gives a complete line, with 0 for AP
// and radius and 42 for the roll.
TEST(LeaderRow, ValuesByRatingAndScale) {
    struct Case {
        int kind;
        char rating;
        int normalMorale, defenseMorale;
        unsigned short scale;
        std::string values;
    };
    const Case cases[] = {
        {4, 'G', -1, -1, 0, "Rating=Apathetic  AP=3  ActivationRoll=3  CommandRadius=12\"(+10 to morale)"},
        {3, 'B', 55, -1, 0, "Rating=Exceptional  AP=14  ActivationRoll=8  CommandRadius=28\"  Morale=55%"},
        {4, 'A', -1, 75, 2, "Rating=Superior  AP=13  ActivationRoll=9  CommandRadius=16\""},
        {2, 'H', 0, 0, 3,
         "Rating=unreliable  AP=3  ActivationRoll=2  CommandRadius=23cm(+15 to morale)  "
         "Morale=0% (in Defense=0%)"},
        {3, 'E', -1, -1, 4, "Rating=Career  AP=7  ActivationRoll=5  CommandRadius=15cm"},
        {2, ' ', -1, -1, 0, "Rating=  AP=0  ActivationRoll=42  CommandRadius=0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        Roster r(c.scale);
        model::LeaderElement leader(c.kind);
        leader.rating = c.rating;
        leader.normalMorale = c.normalMorale;
        leader.defenseMorale = c.defenseMorale;
        const RecordedRow row = recordRow(leader, r.m);
        EXPECT_EQ(row.cells[8], c.values);
        EXPECT_TRUE(row.bold[8]);
        EXPECT_EQ(row.cells[5], std::string("(") + c.rating + ")");
        EXPECT_TRUE(row.shaded.empty());
    }
}

// A level from 0 to 2 goes to column level + 1 whatever the kind: kind 2 at level 2 lands in
// column 3. Otherwise kinds 2, 3 and 4 give columns 1, 2 and 3, and kind 5 gives 1. The extreme
// levels matter because adding 1 to 2147483647 before the range check would overflow.
TEST(LeaderRow, NameColumnByLevel) {
    struct Case {
        int kind;
        int level;
        int column;
    };
    // Levels 0..2 place the name; any other level read from a file falls back to the kind's own level.
    const Case cases[] = {
        {2, 0, 1},  {3, 1, 2},  {4, 2, 3},  {2, 2, 3},          {4, 0, 1},
        {2, 40, 1}, {3, 40, 2}, {4, 40, 3}, {2, -5, 1},         {3, -1, 2},
        {4, -5, 3}, {4, 3, 3},  {3, 21, 2}, {2, 2147483647, 1}, {3, -2147483647 - 1, 2},
        {5, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        Roster r;
        model::LeaderElement leader(c.kind);
        leader.name = "Command: X";
        leader.level = c.level;
        r.draw(leader);
        const auto texts = r.texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].column, c.column);
        EXPECT_EQ(texts[0].text, "Command: X");
        // The rule at the left of the name has to move with it, so it is looked up at the same
        // column as the text.
        EXPECT_EQ(r.rules().count(c.column), 1u);
        EXPECT_EQ(leader.level, c.level); // kept as read
        EXPECT_EQ(recordRow(leader, r.m).cells[static_cast<std::size_t>(c.column)], "Command: X");
    }
}

// A zero byte is dropped, leaving empty brackets, since it could cut the text short. A lone \xC3
// is not valid UTF-8, so the cell gets the three bytes of the replacement character U+FFFD
// instead.
TEST(LeaderRow, RatingByteIsNeverPassedOnRaw) {
    Roster r;
    model::CorpLeaderElement leader;
    leader.rating = '\0';
    EXPECT_EQ(recordRow(leader, r.m).cells[5], "()");
    leader.rating = '\xC3'; // the first byte of a non-ASCII RATING
    EXPECT_EQ(recordRow(leader, r.m).cells[5], "(\xEF\xBF\xBD)");
}

// recordRow borrows the metrics that are passed in, so it has to put back dc, cellObserver and
// rowBottom; otherwise a row painted afterwards would go to the wrong canvas or position.
TEST(RowRecorder, FilesTextsByColumnAndRestoresTheMetrics) {
    Roster r;
    model::DivisionLeaderElement leader;
    leader.name = "DivisionCommand: Ney";
    leader.rating = 'D';
    leader.FormFeed = 1;
    const RecordedRow row = recordRow(leader, r.m);
    EXPECT_EQ(row.kind, 4);
    EXPECT_EQ(row.FormFeed, 1);
    EXPECT_EQ(row.cells[3], "DivisionCommand: Ney");
    EXPECT_TRUE(row.bold[3]);
    EXPECT_EQ(row.cells[5], "(D)");
    EXPECT_EQ(row.cells[6], "0");
    EXPECT_FALSE(row.bold[21]);
    // Cells that received no text read as empty strings, so a caller can index any of these
    // columns without a check.
    for (const int empty : {0, 1, 2, 4, 7, 9, 10, 19, 20, 21})
        EXPECT_EQ(row.cells[static_cast<std::size_t>(empty)], "") << "column " << empty;
    // recordRow draws elsewhere and leaves the caller's painting state as it found it.
    EXPECT_EQ(r.m.dc, &r.paper);
    EXPECT_EQ(r.m.cellObserver, &r.paper);
    EXPECT_EQ(r.m.rowBottom, 100);
    // Nothing may reach the caller's own canvas, even though dc pointed at it when recordRow was
    // called.
    EXPECT_TRUE(r.paper.operations().empty());

    HeaderElement header;
    const RecordedRow heading = recordRow(header, r.m);
    EXPECT_EQ(heading.kind, 1);
    EXPECT_EQ(heading.cells[4], "Unitname");
    EXPECT_EQ(heading.cells[21], "Remark");
    EXPECT_TRUE(heading.shaded.empty());
}
