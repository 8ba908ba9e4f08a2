// SPDX-License-Identifier: GPL-3.0-or-later
// The nation file lint: each mistake is one finding on the line of its element.
#include "CatalogTestSupport.h"

#include "catalog/NationLint.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using brevane::catalog::LintFinding;
using brevane::catalog::NationLint;
using brevane::catalog::test::fixture;
using Findings = std::vector<std::pair<int, std::string>>;

namespace {

// Runs the lint over fixture files and texts written here and compares line, wording and order of
// the findings. findingsOf turns them into pairs that can be compared in one step, and nation()
// puts table contents into a frame that, with the sound tables below, gives no findings itself.
// Tests in which the lines or the frame matter write the whole text instead. One NationLint can
// take several texts in turn; its findings and its error are then those of the latest one.
Findings findingsOf(const NationLint& lint) {
    Findings out;
    for (const LintFinding& f : lint.findings())
        out.emplace_back(f.line, f.message);
    return out;
}

// A small sound nation around the given leaders, random table and morale table.
std::string nation(const std::string& leaders, const std::string& random, const std::string& morale) {
    return "<NATION>\n"
           "  <INFANTRY><INFTYPE NAME=\"Line\"><INFDATA YMIN=\"1800\" YMAX=\"1810\" "
           "MORALE=\"Vet\"/></INFTYPE>"
           "</INFANTRY>\n"
           "  <LEADERS>\n"
           "    <HISTORICALLEADERS>" +
           leaders +
           "</HISTORICALLEADERS>\n"
           "    <RANDOM>" +
           random +
           "</RANDOM>\n"
           "  </LEADERS>\n"
           "  <MORALE>" +
           morale +
           "</MORALE>\n"
           "</NATION>\n";
}

// This table and the next cover the years of the unit above in one period, with no gap and no
// overlap.
const std::string kRandom = R"(<PERIOD YMIN="1800" YMAX="1810" MODIFIER="0"/>)";
const std::string kMorale = R"(<PERIOD YMIN="1800" YMAX="1810" NORMALMORALE="50" DEFENSEMORALE="60"/>)";

} // namespace

TEST(NationLint, EveryMistakeIsAFindingOnItsLine) {
    NationLint lint;
    // The result tells whether the file could be read, not whether it is sound: a file full of
    // mistakes still gives true.
    ASSERT_TRUE(lint.lintFile(fixture("lint-mistakes.xml")));
    // The list is in line order, and one line may have several findings. An overlap is told on the
    // later element and names the earlier one: 1805-1808 against 1800-1806 shares 1805-1806. A
    // career without years counts as the whole span 1792-1815.
    const Findings expected = {
        {7, "INFTYPE \"Line\": INFDATA 1805-1808 overlaps INFDATA 1800-1806 of line 6: listed twice in "
            "1805-1806"},
        {8, "INFTYPE \"Line\": INFDATA: YMIN 1812 is after YMAX 1810: no year is covered"},
        {9, "INFTYPE \"Line\": INFDATA: YMIN 1790 is outside the years 1792-1815"},
        {10, "INFTYPE \"Line\": INFDATA: YMIN \"18o9\" is not a whole number"},
        {10, "INFTYPE \"Line\": INFDATA: YMAX is missing"},
        {11, "INFTYPE \"Line\": INFDATA: MORALE is missing: left out of the catalog"},
        {13, "INFTYPE without NAME: left out of the catalog"},
        {16, "INFTYPE \"Empty\" has no INFDATA: never listed"},
        {26, "LDRDATA \"Twice\": ARMY from 1805 overlaps 1800-1806 of line 25: offered twice in 1805-1806"},
        {26, "LDRDATA \"Twice\": offered in 1812, in which the nation fields no units"},
        {27, "LDRDATA \"Unrated\": CORP \"b\" is not a rating A to H: not offered at that echelon"},
        {27, "LDRDATA \"Unrated\" rates no echelon (ARMY, CORP, DIVISION): never offered"},
        {28, "LDRDATA \"Reversed\": YMIN 1810 is after YMAX 1801: no year is covered"},
        {29, "LDRDATA without NAME: left out of the catalog"},
        {30, "LDRDATA \"Same\": offered in 1812, in which the nation fields no units"},
        {31,
         "LDRDATA \"Same\": DIVISION every year overlaps every year of line 30: offered twice in 1792-1815"},
        {31, "LDRDATA \"Same\": offered in 1812, in which the nation fields no units"},
        {33, "RANDOM: no period covers 1792-1799, in which the nation fields units"},
        {35, "RANDOM: PERIOD: MODIFIER 9 is outside -5 to 5"},
        {35, "RANDOM: PERIOD 1805-1806 overlaps 1800-1805 of line 34 in 1805: the first period decides"},
        {36,
         "RANDOM: a comment among the periods: readers that stop at the first child that is not an element "
         "miss the periods after it"},
        {37, "RANDOM: PERIOD: MODIFIER \"x\" is not a whole number"},
        {37, "RANDOM: no period covers 1807-1808"},
        {40, "MORALE: no period covers 1792-1799, in which the nation fields units"},
        {40, "MORALE: no period covers 1815, in which the nation fields units"},
        {41, "MORALE: PERIOD: NORMALMORALE 150 is outside 0 to 100"},
        {41, "MORALE: PERIOD: DEFENSEMORALE \"6O\" is not a whole number"},
        {42, "MORALE: PERIOD: NORMALMORALE is missing"},
    };
    EXPECT_EQ(findingsOf(lint), expected);
}

TEST(NationLint, SoundFilesHaveNoFindings) {
    // These texts go up to the limits without crossing them. A career ending in 1804 and the next
    // from 1805 share no year, and leader "A" may hold DIVISION and CORP in the same years because
    // overlaps count per echelon. MODIFIER -5 and 5 and NORMALMORALE 0 and 100 are still allowed,
    // a period may last one year, and DEFENSEMORALE may be left out.
    const std::vector<std::string> texts = {
        nation("", kRandom, kMorale),
        // Careers that follow one another, one leader at several echelons, a trailing comment.
        nation(R"(<LDRDATA NAME="A" DIVISION="C" YMIN="1800" YMAX="1804"/>)"
               R"(<LDRDATA NAME="A" DIVISION="B" YMIN="1805"/>)"
               R"(<LDRDATA NAME="A" CORP="B" ARMY="C" YMIN="1805" YMAX="1810"/>)"
               R"(<LDRDATA NAME="B" ARMY="D"/>)",
               kRandom + "<!-- last -->", kMorale),
        // Periods that meet end to end, whatever their order in the file.
        nation(
            "",
            R"(<PERIOD YMIN="1806" YMAX="1810" MODIFIER="5"/><PERIOD YMIN="1800" YMAX="1805" MODIFIER="-5"/>)",
            R"(<PERIOD YMIN="1800" YMAX="1800" NORMALMORALE="0"/><PERIOD YMIN="1801" YMAX="1810" NORMALMORALE="100"/>)"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        NationLint lint;
        ASSERT_TRUE(lint.lintText(text));
        EXPECT_EQ(findingsOf(lint), Findings{});
    }
}

TEST(NationLint, LeadersOfferedInYearsWithoutUnits) {
    // Units 1800-1803 and 1806-1810; an open side of a career ends at the nation's first or last year.
    NationLint lint;
    // Special units count as units too, so the gap is only 1804-1805. "Open" runs from 1802 to
    // 1810 and meets that gap. "Beyond" runs from 1792 to 1813 and gets one finding for each
    // stretch without units: 1792-1799, 1804-1805 and 1811-1813. "Always" has no years at all and
    // is taken as 1800-1810, so it meets the gap alone.
    ASSERT_TRUE(lint.lintText(
        "<NATION>\n"
        "<INFANTRY><INFTYPE NAME=\"Line\"><INFDATA YMIN=\"1800\" YMAX=\"1803\" MORALE=\"Vet\"/></INFTYPE>"
        "</INFANTRY>\n"
        "<SPECIALUNITS><CAVTYPE NAME=\"Guard\"><CAVDATA YMIN=\"1806\" YMAX=\"1810\" MORALE=\"Elite\"/>"
        "</CAVTYPE></SPECIALUNITS>\n"
        "<LEADERS><HISTORICALLEADERS>\n"
        "<LDRDATA NAME=\"Gap\" DIVISION=\"C\" YMIN=\"1800\" YMAX=\"1810\"/>\n"
        "<LDRDATA NAME=\"Open\" ARMY=\"B\" YMIN=\"1802\"/>\n"
        "<LDRDATA NAME=\"Beyond\" CORP=\"D\" YMIN=\"1792\" YMAX=\"1813\"/>\n"
        "<LDRDATA NAME=\"Fits\" CORP=\"E\" YMIN=\"1806\" YMAX=\"1810\"/>\n"
        "<LDRDATA NAME=\"Always\" DIVISION=\"E\"/>\n"
        "<LDRDATA NAME=\"Unrated\" DIVISION=\"\" YMIN=\"1811\" YMAX=\"1812\"/>\n"
        "</HISTORICALLEADERS>\n"
        "<RANDOM><PERIOD YMIN=\"1800\" YMAX=\"1810\" MODIFIER=\"0\"/></RANDOM></LEADERS>\n"
        "<MORALE><PERIOD YMIN=\"1800\" YMAX=\"1810\" NORMALMORALE=\"50\"/></MORALE>\n"
        "</NATION>\n"));
    const std::string none = ", in which the nation fields no units";
    EXPECT_EQ(findingsOf(lint), (Findings{
                                    {5, "LDRDATA \"Gap\": offered in 1804-1805" + none},
                                    {6, "LDRDATA \"Open\": offered in 1804-1805" + none},
                                    {7, "LDRDATA \"Beyond\": offered in 1792-1799" + none},
                                    {7, "LDRDATA \"Beyond\": offered in 1804-1805" + none},
                                    {7, "LDRDATA \"Beyond\": offered in 1811-1813" + none},
                                    {9, "LDRDATA \"Always\": offered in 1804-1805" + none},
                                    {10, "LDRDATA \"Unrated\" rates no echelon (ARMY, CORP, DIVISION): "
                                         "never offered"},
                                }));
}

TEST(NationLint, TablesAndLeadersThatAreMissing) {
    NationLint lint;
    ASSERT_TRUE(
        lint.lintText("<NATION>\n<INFANTRY><INFTYPE NAME=\"Line\"><INFDATA YMIN=\"1800\" YMAX=\"1810\" "
                      "MORALE=\"Vet\"/></INFTYPE></INFANTRY>\n<LEADERS/>\n</NATION>"));
    // A missing table has no line of its own, so both findings stand on the line of LEADERS.
    EXPECT_EQ(findingsOf(lint), (Findings{
                                    {3, "LEADERS without RANDOM: \"Random Leader\" gives no leader"},
                                    {3, "no army morale table MORALE: leaders carry no morale"},
                                }));
    // The same object takes a second text, and the findings of the first must not come back.
    ASSERT_TRUE(lint.lintText("<ARMY>\n<MORALE/>\n</ARMY>"));
    // A table that is there but empty is told on its own line, unlike a missing one. That LEADERS
    // is absent altogether gives no finding.
    EXPECT_EQ(findingsOf(lint),
              (Findings{
                  {1, "the root element is ARMY, not NATION: leaders would carry no army morale"},
                  {2, "MORALE has no periods"},
              }));
}

TEST(NationLint, ProcessingInstructionsAndTextAmongPeriodsAreFindingsToo) {
    NationLint lint;
    // The periods meet without a gap between 1805 and 1806, so only what stands between them is
    // left to find.
    ASSERT_TRUE(lint.lintText(nation("",
                                     R"(<PERIOD YMIN="1800" YMAX="1805" MODIFIER="0"/><?pi x?>)"
                                     R"(<PERIOD YMIN="1806" YMAX="1810" MODIFIER="0"/>)",
                                     R"(<PERIOD YMIN="1800" YMAX="1805" NORMALMORALE="50"/>stray)"
                                     R"(<PERIOD YMIN="1806" YMAX="1810" NORMALMORALE="50"/>)")));
    const Findings found = findingsOf(lint);
    // The test has to stop on another count, because the two elements are read by index below.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, 5);
    // rfind at position 0 compares only the beginning, which leaves the rest of the wording open.
    EXPECT_EQ(found[0].second.rfind("RANDOM: a processing instruction among the periods", 0), 0u);
    EXPECT_EQ(found[1].first, 7);
    EXPECT_EQ(found[1].second.rfind("MORALE: text among the periods", 0), 0u);
}

// An instruction is no element, whatever it is named: the tables after one named like them are checked.
TEST(NationLint, InstructionsNamedLikeElementsAreNoElements) {
    NationLint lint;
    ASSERT_TRUE(lint.lintText(
        "<NATION>\n<?INFANTRY x?><INFANTRY><INFTYPE NAME=\"Line\"><?INFDATA y?>\n"
        "<INFDATA YMIN=\"1800\" YMAX=\"1810\" MORALE=\"Vet\"/></INFTYPE></INFANTRY>\n"
        "<LEADERS><HISTORICALLEADERS><?LDRDATA z?></HISTORICALLEADERS>\n"
        "<?RANDOM note?><RANDOM><PERIOD YMIN=\"1800\" YMAX=\"1812\" MODIFIER=\"0\"/></RANDOM></LEADERS>\n"
        "<MORALE><PERIOD YMIN=\"1800\" YMAX=\"1810\" NORMALMORALE=\"150\"/></MORALE>\n"
        "</NATION>\n"));
    EXPECT_EQ(findingsOf(lint), (Findings{{6, "MORALE: PERIOD: NORMALMORALE 150 is outside 0 to 100"}}));
}

TEST(NationLint, LinesAreCountedInTheFilesOwnEncoding) {
    // Enough non-ASCII letters ahead of the elements that a miscounted byte would move them by lines.
    std::string accents;
    // One letter of two bytes in UTF-8, forty times: 80 bytes there, but 40 in Latin-1.
    for (int i = 0; i < 40; ++i)
        accents += "\xC3\xA9";
    const std::string body =
        "\n<!-- " + accents +
        " -->\n<NATION>\n<LEADERS>\n<HISTORICALLEADERS>\n<LDRDATA NAME=\"\xC3\xA9\xC3\xA9\"/>\n"
        "</HISTORICALLEADERS>\n</LEADERS>\n</NATION>\n";
    // The same file in UTF-8, in Latin-1 (é is one byte there) and in UTF-16 with a byte order mark.
    std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A two-byte letter becomes the single byte E9, and the extra step skips its second byte.
        if (body.compare(i, 2, "\xC3\xA9") == 0) {
            latin1 += '\xE9';
            ++i;
        } else {
            latin1 += body[i];
        }
    }
    // The mark FF FE stands for little endian, so the low byte of each unit is written first and
    // the zero after it.
    std::string utf16 = "\xFF\xFE";
    const std::string ascii16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body;
    for (std::size_t i = 0; i < ascii16.size(); ++i) {
        if (ascii16.compare(i, 2, "\xC3\xA9") == 0) {
            // The length is needed because of the zero byte: without it the string would end after
            // E9 and the units that follow would be shifted by one byte.
            utf16 += std::string("\xE9\x00", 2);
            ++i;
        } else {
            utf16 += ascii16[i];
            utf16 += '\0';
        }
    }
    for (const std::string& text : {"<?xml version=\"1.0\"?>" + body, latin1, utf16}) {
        NationLint lint;
        ASSERT_TRUE(lint.lintText(text));
        ASSERT_EQ(lint.findings().size(), 3u);
        EXPECT_EQ(lint.findings()[0].line, 4) << lint.findings()[0].message; // LEADERS without RANDOM
        EXPECT_EQ(lint.findings()[1].line, 4) << lint.findings()[1].message; // nor MORALE
        EXPECT_EQ(lint.findings()[2].line, 6) << lint.findings()[2].message;
        // Messages are in UTF-8 whatever the encoding of the file.
        EXPECT_EQ(lint.findings()[2].message,
                  "LDRDATA \"\xC3\xA9\xC3\xA9\" rates no echelon (ARMY, CORP, DIVISION): never offered");
    }
}

TEST(NationLint, AFileThatCannotBeReadIsNoFinding) {
    NationLint lint;
    EXPECT_FALSE(lint.lintFile(fixture("broken-line12.xml")));
    EXPECT_EQ(lint.error().line, 12);
    EXPECT_TRUE(lint.findings().empty());
    // The same object again: the error now has to name the second file.
    EXPECT_FALSE(lint.lintFile(fixture("no-such-nation.xml")));
    EXPECT_EQ(lint.error().url, fixture("no-such-nation.xml"));
    EXPECT_FALSE(lint.error().reason.empty());
    // The root is never closed, so the text is not well-formed XML and fails as a file would.
    EXPECT_FALSE(lint.lintText("<NATION>"));
}
