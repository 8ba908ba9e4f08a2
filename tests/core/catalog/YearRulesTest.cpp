// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/YearRules.h"
#include "catalog/Dice.h"
#include "xml/Document.h"
#include "xml/Escape.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace brevane;
using catalog::Dice;

namespace {

// Checks how a year selects data from a nation's XML: period bounds, the morale attributes of the
// year and the random leader rating. Small XML snippets are parsed and handed to the catalog
// functions, and the results are compared with fixed texts or with ruleLetter, a separate
// statement of the rating rule. The rating tests count letters over many rolls or replay the same
// dice by hand. All dice get fixed seeds, so a run gives the same outcome each time.
std::string moraleFor(const std::string& nationXml, int year) {
    xml::Document doc;
    EXPECT_TRUE(doc.parse(nationXml));
    std::string text = "not touched";
    catalog::GetNationMorale(doc, year, text);
    return text;
}

std::string randomTable(const std::string& periods) {
    return "<RANDOM>" + periods + "</RANDOM>";
}

// Letters of `rolls` random ratings for the year from a RANDOM table.
std::map<char, int> rollMany(const std::string& randomXml, int year, int rolls, std::uint64_t seed) {
    xml::Document doc;
    EXPECT_TRUE(doc.parse(randomXml));
    // One Dice serves all rolls, so the sequence moves on; a new one with the same seed inside the
    // loop would repeat the first rating for ever.
    Dice dice(seed);
    std::map<char, int> counts;
    for (int i = 0; i < rolls; ++i) {
        std::string text;
        catalog::RollRandomRating(year, doc.root(), text, dice);
        EXPECT_EQ(text.size(), 1u);
        // An empty text is counted under '?' because it has no first letter to count.
        ++counts[text.empty() ? '?' : text[0]];
    }
    return counts;
}

// The rating rule worked out by hand: the first die (plus modifier) picks the row, the second die the letter.
char ruleLetter(int r1, int r2) {
    // The comparisons are open at both ends because a modifier can push a sum outside 1 to 6. With
    // modifier 3, dice of 2 and 4 give 5 and 7, which is row E/F and letter F.
    if (r1 <= 1)
        return r2 <= 2 ? 'A' : 'B';
    if (r1 == 2)
        return r2 <= 3 ? 'C' : 'D';
    if (r1 <= 5)
        return r2 <= 3 ? 'E' : 'F';
    return r2 <= 3 ? 'G' : 'H';
}

} // namespace

TEST(CatalogYearRules, PeriodBoundsAreIncluded) {
    xml::Document doc;
    ASSERT_TRUE(doc.parse(R"(<INFDATA YMIN="1805" YMAX="1812"/>)"));
    const auto period = catalog::readPeriod(doc.root());
    ASSERT_TRUE(period);
    EXPECT_FALSE(period->covers(1804));
    EXPECT_TRUE(period->covers(1805));
    EXPECT_TRUE(period->covers(1812));
    EXPECT_FALSE(period->covers(1813));
    // With the bounds swapped the period can still be read, but no year is both at least 1812 and
    // at most 1805, so it covers nothing.
    ASSERT_TRUE(doc.parse(R"(<INFDATA YMIN="1812" YMAX="1805"/>)"));
    for (int year = 1792; year <= 1815; ++year)
        EXPECT_FALSE(catalog::readPeriod(doc.root())->covers(year)) << year;
    // A period needs both bounds; without YMAX there is none, instead of one open to the end.
    ASSERT_TRUE(doc.parse(R"(<INFDATA YMIN="1805"/>)"));
    EXPECT_FALSE(catalog::readPeriod(doc.root()));
}

TEST(CatalogYearRules, NationMoraleOfTheYear) {
    struct Case {
        const char* name;
        std::string periods;
        int year;
        std::string expected;
    };
    // The expected text is a piece of attribute markup, ready to be placed inside a tag. In the
    // first case 1805 lies in both periods and the later one wins; the rating table below goes the
    // other way and takes the first covering period.
    const Case cases[] = {
        {"the last covering period decides",
         R"(<P YMIN="1792" YMAX="1805" NORMALMORALE="5"/><P YMIN="1805" YMAX="1815" NORMALMORALE="4"/>)",
         1805, R"(NORMALMORALE="4")"},
        {"an earlier period alone",
         R"(<P YMIN="1792" YMAX="1805" NORMALMORALE="5"/><P YMIN="1806" YMAX="1815" NORMALMORALE="4"/>)",
         1792, R"(NORMALMORALE="5")"},
        {"defence morale follows after a blank",
         R"(<P YMIN="1792" YMAX="1815" NORMALMORALE="60" DEFENSEMORALE="75"/>)", 1800,
         R"(NORMALMORALE="60" DEFENSEMORALE="75")"},
        {"the normal value is rewritten, the defence text copied as written",
         R"(<P YMIN="1792" YMAX="1815" NORMALMORALE=" 060" DEFENSEMORALE=" 075"/>)", 1800,
         R"(NORMALMORALE="60" DEFENSEMORALE=" 075")"},
        {"a comment between periods hides nothing",
         "<P YMIN=\"1792\" YMAX=\"1805\" NORMALMORALE=\"5\"/><!-- later --><?pi x?>text"
         "<P YMIN=\"1806\" YMAX=\"1815\" NORMALMORALE=\"7\"/>",
         1810, R"(NORMALMORALE="7")"},
        {"no period covers the year", R"(<P YMIN="1792" YMAX="1805" NORMALMORALE="5"/>)", 1806, ""},
        {"a covering period without a usable NORMALMORALE is passed over",
         R"(<P YMIN="1792" YMAX="1815" NORMALMORALE="50"/><P YMIN="1792" YMAX="1815" NORMALMORALE="lots"/>)"
         R"(<P YMIN="1792" YMAX="1815"/>)",
         1800, R"(NORMALMORALE="50")"},
        {"characters that would break the fragment are escaped",
         R"(<P YMIN="1792" YMAX="1815" NORMALMORALE="1" DEFENSEMORALE="7&amp;5 &quot;x&quot; &lt;y&gt; 'z'"/>)",
         1800, R"(NORMALMORALE="1" DEFENSEMORALE="7&amp;5 &quot;x&quot; &lt;y&gt; &apos;z&apos;")"},
        {"tab, line feed and carriage return stay character references",
         R"(<P YMIN="1792" YMAX="1815" NORMALMORALE="1" DEFENSEMORALE="&#9;7&#10;5&#13;"/>)", 1800,
         R"(NORMALMORALE="1" DEFENSEMORALE="&#9;7&#10;5&#13;")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moraleFor("<NATION><MORALE>" + c.periods + "</MORALE></NATION>", c.year), c.expected);
    }
    // Read back from a fragment, the defence text is the one of the file, white space included.
    for (const std::string defense : {"7&5 \"x\" <y> 'z'", "\t7\n5\r", " 075 "}) {
        SCOPED_TRACE(defense);
        xml::Document leader;
        // The text makes a full round trip: escaped into the nation file, parsed, written out
        // again by GetNationMorale and parsed once more inside a leader tag. A raw tab or line
        // feed in the fragment would come back as a blank, because XML normalises white space in
        // attributes.
        ASSERT_TRUE(leader.parse("<ARMYLEADER " +
                                 moraleFor(R"(<NATION><MORALE><P YMIN="1792" YMAX="1815" NORMALMORALE="1" )"
                                           R"(DEFENSEMORALE=")" +
                                               xml::escapeAttribute(defense) + R"("/></MORALE></NATION>)",
                                           1800) +
                                 "/>"));
        EXPECT_EQ(leader.root().attribute("DEFENSEMORALE"), defense);
    }
    // The table is looked up at /NATION/MORALE only.
    EXPECT_EQ(
        moraleFor(R"(<COUNTRY><MORALE><P YMIN="1792" YMAX="1815" NORMALMORALE="5"/></MORALE></COUNTRY>)",
                  1800),
        "");
    EXPECT_EQ(moraleFor("<NATION/>", 1800), "");
    xml::Document empty;
    std::string text = "x";
    // The preset "x" must go: without a table the function empties the target, so no old value can
    // linger.
    catalog::GetNationMorale(empty, 1800, text);
    EXPECT_EQ(text, "");
}

TEST(CatalogYearRules, RatingLettersForModifierZeroFollowTheRule) {
    // The exact distribution, from every outcome of the two dice.
    std::map<char, double> expected;
    // Each of the 36 pairs is equally likely. Letter A needs a first die of 1 and a second of 1 or
    // 2, so 2/36 = 1/18; E needs 3 to 5 and then 1 to 3, so 9/36 = 1/4.
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = 1; d2 <= 6; ++d2)
            expected[ruleLetter(d1, d2)] += 1.0 / 36.0;
    // Written out separately so that a slip in ruleLetter is noticed before its distribution is
    // used to judge the real rolls.
    const std::map<char, double> stated{{'A', 1.0 / 18}, {'B', 1.0 / 9}, {'C', 1.0 / 12}, {'D', 1.0 / 12},
                                        {'E', 1.0 / 4},  {'F', 1.0 / 4}, {'G', 1.0 / 12}, {'H', 1.0 / 12}};
    ASSERT_EQ(expected.size(), stated.size());
    for (const auto& [letter, p] : stated)
        EXPECT_NEAR(expected[letter], p, 1e-12) << letter;

    // No covering period: the modifier is 0.
    constexpr int kRolls = 72000;
    // The year 1800 lies outside the only period, so its modifier 4 must have no effect. If it
    // were applied, both sums would be at least 5 and only F and H could appear.
    const std::map<char, int> counts =
        rollMany(randomTable(R"(<P YMIN="1700" YMAX="1750" MODIFIER="4"/>)"), 1800, kRolls, 20240611);
    // Each letter adds its squared deviation divided by its expected count. For F, 18000 are
    // expected, so 18200 observed would add 200 * 200 / 18000, about 2.2.
    double chiSquare = 0;
    int total = 0;
    for (const auto& [letter, p] : expected) {
        const double e = p * kRolls;
        const int observed = counts.count(letter) ? counts.at(letter) : 0;
        chiSquare += (observed - e) * (observed - e) / e;
        // Only the eight known letters are summed, so an empty or foreign rating leaves the total
        // short of kRolls.
        total += observed;
    }
    EXPECT_EQ(total, kRolls) << "every roll gives one of the eight letters";
    // 7 degrees of freedom; 24.32 is the 0.999 quantile.
    EXPECT_LT(chiSquare, 24.32);
}

TEST(CatalogYearRules, ModifiersMoveTheRating) {
    struct Case {
        const char* name;
        std::string periods;
        std::set<char> letters; // exactly these letters appear over many rolls
    };
    // With -5 even a 6 becomes 1, so only A remains. With +3 the sums run from 4 to 9: a first sum
    // of 4 or 5 gives F, a higher one H. At the largest modifier a sum that wrapped round to a
    // negative number would give A in place of H.
    const Case cases[] = {
        {"-5 keeps both dice at 1 or below", R"(<P YMIN="1792" YMAX="1815" MODIFIER="-5"/>)", {'A'}},
        {"+3 keeps the second die above 3", R"(<P YMIN="1792" YMAX="1815" MODIFIER="3"/>)", {'F', 'H'}},
        {"the largest modifier", R"(<P YMIN="1792" YMAX="1815" MODIFIER="2147483647"/>)", {'H'}},
        {"the smallest modifier", R"(<P YMIN="1792" YMAX="1815" MODIFIER="-2147483648"/>)", {'A'}},
        {"the first covering period is used",
         R"(<P YMIN="1792" YMAX="1815" MODIFIER="-5"/><P YMIN="1792" YMAX="1815" MODIFIER="9"/>)",
         {'A'}},
        {"a comment before the covering period hides nothing",
         R"(<P YMIN="1700" YMAX="1750" MODIFIER="9"/><!-- c --><P YMIN="1792" YMAX="1815" MODIFIER="-5"/>)",
         {'A'}},
        {"a covering period with a bad modifier is passed over",
         R"(<P YMIN="1792" MODIFIER="9"/><P YMIN="1792" YMAX="1815" MODIFIER="x"/><P YMIN="1792" YMAX="1815" MODIFIER="9"/>)",
         {'H'}},
        {"no covering period",
         R"(<P YMIN="1700" YMAX="1750" MODIFIER="-5"/>)",
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<char> seen;
        // Even the rarest letter, A at 1/18, is expected about 167 times in 3000 rolls, so every
        // possible letter turns up.
        for (const auto& [letter, count] : rollMany(randomTable(c.periods), 1800, 3000, 7))
            seen.insert(letter);
        EXPECT_EQ(seen, c.letters);
    }
    // Each rating against the same dice rolled by hand: the first die picks the row, the second the letter,
    // both with the modifier of the year; negative sums compare as such.
    for (const int modifier : {-4, -2, -1, 0, 1, 2}) {
        SCOPED_TRACE(modifier);
        xml::Document doc;
        ASSERT_TRUE(doc.parse(
            randomTable(R"(<P YMIN="1792" YMAX="1815" MODIFIER=")" + std::to_string(modifier) + R"("/>)")));
        // Equal seeds make both objects produce the same dice. RollRandomRating must therefore
        // draw exactly two per rating, or the two sequences drift apart.
        Dice rolled(modifier + 100);
        Dice byHand(modifier + 100);
        std::set<char> seen;
        for (int i = 0; i < 500; ++i) {
            std::string text;
            catalog::RollRandomRating(1800, doc.root(), text, rolled);
            // Two statements fix which die is drawn first; as arguments of one call their order
            // would be unspecified.
            const int r1 = byHand.rollDie() + modifier;
            const int r2 = byHand.rollDie() + modifier;
            ASSERT_EQ(text, std::string(1, ruleLetter(r1, r2))) << r1 << " " << r2;
            seen.insert(text[0]);
        }
        // Shows that the comparison did not rest on a single letter. Two is the most that -4
        // allows: its sums run from -3 to 2, which leaves only A and C.
        EXPECT_GE(seen.size(), 2u);
    }
    // With +3, F needs the first die at 1 or 2: a third of the rolls.
    const auto counts =
        rollMany(randomTable(R"(<P YMIN="1792" YMAX="1815" MODIFIER="3"/>)"), 1800, 30000, 11);
    EXPECT_NEAR(counts.at('F') / 30000.0, 1.0 / 3.0, 0.02);
}

TEST(CatalogYearRules, DiceAreFairAndRepeatForASeed) {
    Dice dice(1);
    EXPECT_EQ(dice.RollDice(0), 0);
    EXPECT_EQ(dice.RollDice(-3), 0);
    // Seven slots let a face serve directly as the index, with slot 0 unused. The ASSERTs in the
    // loop leave the test before a wrong face could index outside the array.
    std::array<int, 7> faces{};
    for (int i = 0; i < 6000; ++i) {
        const int face = dice.rollDie();
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++faces[static_cast<std::size_t>(face)];
    }
    // 1000 of each face are expected with a standard deviation of about 29, so 150 allows roughly
    // five deviations.
    for (int face = 1; face <= 6; ++face)
        EXPECT_NEAR(faces[static_cast<std::size_t>(face)], 1000, 150) << face;
    for (int i = 0; i < 200; ++i) {
        const int sum = dice.RollDice(2);
        EXPECT_GE(sum, 2);
        EXPECT_LE(sum, 12);
    }
    Dice a(42);
    Dice b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.RollDice(3), b.RollDice(3));
}
