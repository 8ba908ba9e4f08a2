// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include "document/ArmySummary.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"

#include <gtest/gtest.h>

using namespace brevane;
using namespace brevane::document;
using namespace brevane::document::test;

namespace {

using TestCavalry = Counted<model::CavalryElement>;
using TestArtillery = Counted<model::ArtilleryElement>;

// An army with a unit before the first commander, a division directly under the army, two corps, a
// division in the second, and a second army.
void buildArmy(CDoc& doc) {
    // Rows count from 1 in the order they are appended: Stragglers is row 1, Nord 2 and Dragoons
    // 13. The row numbers expected below depend on this order.
    doc.BeginGroup("build");
    append(doc, "Inf: Stragglers", 3);
    appendElement(doc, std::make_unique<TestArmyLeader>("ArmyCommand: Nord", 10));
    appendElement(doc, std::make_unique<TestDivisionLeader>("DivisionCommand: Vedette", 4));
    appendElement(doc, std::make_unique<TestCavalry>("Cav: Hussars", 20));
    // A corps ends the division before it, so Vedette keeps 4 + 20 = 24 and nothing of Est, which
    // has 6 + 12.5 + 12.5 = 31.
    appendElement(doc, std::make_unique<TestCorpLeader>("CorpCommand: Est", 6));
    append(doc, "Inf: Line", 12.5);
    append(doc, "Inf: Line", 12.5);
    appendElement(doc, std::make_unique<TestCorpLeader>("CorpCommand: Ouest", 6));
    appendElement(doc, std::make_unique<TestArtillery>("Ari: Foot 12pdr", 15));
    // This division lies inside Ouest, so its 5 + 11 = 16 count for both: Ouest has 6 + 15 + 16 =
    // 37.
    appendElement(doc, std::make_unique<TestDivisionLeader>("DivisionCommand: Friant", 5));
    append(doc, "Inf: Light", 11);
    appendElement(doc, std::make_unique<TestArmyLeader>("ArmyCommand: Sud", 8));
    appendElement(doc, std::make_unique<TestCavalry>("Cav: Dragoons", 7));
    doc.EndGroup();
}

} // namespace

TEST(ArmySummary, CountsEveryCommandAsItsTotalDoes) {
    CDoc doc;
    buildArmy(doc);
    const ArmySummary summary = summarizeArmy(doc.elements());
    using L = CommandSummary::Level;
    struct Expected {
        L level;
        std::size_t row;
        std::string name;
        double points;
        int battalions, regiments, batteries, commanders;
    };
    // Commands come in row order, then the units outside any command, then the whole army, the
    // last two with row 0. A command includes those below it and its own commander: Nord is 10 +
    // 24 + 31 + 37 = 102 with 5 commanders. The lines therefore overlap, and the whole is 102 + 15
    // + 3 = 120, not the sum of all lines.
    const std::vector<Expected> expected = {
        {L::Army, 2, "ArmyCommand: Nord", 102, 3, 1, 1, 5},
        {L::Division, 3, "DivisionCommand: Vedette", 24, 0, 1, 0, 1},
        {L::Corps, 5, "CorpCommand: Est", 31, 2, 0, 0, 1},
        {L::Corps, 8, "CorpCommand: Ouest", 37, 1, 0, 1, 2},
        {L::Division, 10, "DivisionCommand: Friant", 16, 1, 0, 0, 1},
        {L::Army, 12, "ArmyCommand: Sud", 15, 0, 1, 0, 1},
        {L::Outside, 0, kSummaryOutsideText, 3, 1, 0, 0, 0},
        {L::Whole, 0, kSummaryWholeText, 120, 4, 2, 1, 6},
    };
    ASSERT_EQ(summary.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const CommandSummary& line = summary.lines[i];
        EXPECT_EQ(line.level, expected[i].level);
        EXPECT_EQ(line.row, expected[i].row);
        EXPECT_EQ(line.name, expected[i].name);
        EXPECT_DOUBLE_EQ(line.points, expected[i].points);
        EXPECT_EQ(line.battalions, expected[i].battalions);
        EXPECT_EQ(line.regiments, expected[i].regiments);
        EXPECT_EQ(line.batteries, expected[i].batteries);
        EXPECT_EQ(line.commanders, expected[i].commanders);
        // The share is a percentage of the whole army, so Nord has 102 * 100 / 120 = 85. Shares
        // overlap just as the points do.
        EXPECT_DOUBLE_EQ(line.share, expected[i].points * 100 / 120);
        // Each command's points are the command total its commander shows.
        if (line.row > 0) {
            // Summary rows count from 1 and GetElementAt from 0, so row 2 is element 1. Row 0
            // stands for no commander and is skipped above.
            EXPECT_DOUBLE_EQ(doc.GetElementAt(static_cast<long long>(line.row) - 1)->asLeader()->CommandTotal,
                             line.points);
        }
    }
    EXPECT_DOUBLE_EQ(summary.whole().points, doc.totalPoints());
}

TEST(ArmySummary, AnEmptyArmyHasOnlyItsTotalWithNoShare) {
    CDoc doc;
    const ArmySummary summary = summarizeArmy(doc.elements());
    // With no rows there is no line for units outside a command either, only the total.
    ASSERT_EQ(summary.lines.size(), 1u);
    EXPECT_EQ(summary.whole().points, 0);
    // Dividing 0 points by 0 would give a NaN, which equals nothing, so the share has to be a
    // plain 0.
    EXPECT_EQ(summary.whole().share, 0);
}

TEST(ArmySummary, TextAndCsv) {
    CDoc doc;
    doc.BeginGroup("build");
    append(doc, "Inf: Stray", 2);
    appendElement(doc, std::make_unique<TestArmyLeader>("ArmyCommand: Nord", 10));
    appendElement(doc, std::make_unique<TestCorpLeader>("CorpCommand: \"Est\", Masséna", 6));
    append(doc, "Inf: Line", 12.5);
    doc.EndGroup();
    const ArmySummary summary = summarizeArmy(doc.elements());
    // The whole is 2 + 10 + 6 + 12.5 = 30.5, and the corps has 18.5 of it, 60.66 rounded to 60.7%.
    // The corps is indented below its army, and the é takes one column of the padding although it
    // is two bytes in UTF-8.
    EXPECT_EQ(
        summaryText(summary),
        "Command                        Points  Battalions  Regiments  Batteries  Commanders   Share\n"
        "ArmyCommand: Nord                28.5           1          0          0           2   93.4%\n"
        "  CorpCommand: \"Est\", Masséna    18.5           1          0          0           1   60.7%\n"
        "Outside any command                 2           1          0          0           0    6.6%\n"
        "Army Total                       30.5           2          0          0           2  100.0%\n");
    // The corps name holds a comma and quotes, so its field is quoted and the inner quotes are
    // doubled. The level has a column of its own in place of the indent, the row is left empty
    // where the summary has 0, and lines end in CR LF.
    EXPECT_EQ(summaryCsv(summary),
              "Level,Row,Command,Points,Battalions,Regiments,Batteries,Commanders,Share\r\n"
              "army,2,ArmyCommand: Nord,28.5,1,0,0,2,93.4%\r\n"
              "corps,3,\"CorpCommand: \"\"Est\"\", Masséna\",18.5,1,0,0,1,60.7%\r\n"
              "outside,,Outside any command,2,1,0,0,0,6.6%\r\n"
              "total,,Army Total,30.5,2,0,0,2,100.0%\r\n");
}
