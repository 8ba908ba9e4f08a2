// SPDX-License-Identifier: GPL-3.0-or-later
// Historical leaders are offered in the years of their careers; random leaders and leaders without years
// in every year.
#include "CatalogTestSupport.h"

#include "catalog/CatalogTree.h"
#include "catalog/YearRules.h"
#include "xml/Document.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane;
using catalog::CatalogTree;
using catalog::test::childTexts;
using catalog::test::fixture;
using Lines = std::vector<std::string>;

// Loads one nation with careers and refills the tree for one year after another, comparing the
// leader lists of the three echelons. childTexts reads whatever year FillTree set last, so the
// fill has to come before the lists are read. The other tests take the same file to check the note
// for a faulty bound and the exact fragment text, and the last one calls readCareer directly on
// single elements.
TEST(LeaderCareer, EachEntryIsOfferedInItsYearsOnly) {
    struct Case {
        int year;
        Lines army;
        Lines corp;
        Lines division;
    };
    // The years sit around the edges of the careers, and the last year counts: Span is offered in
    // 1800 and gone in 1801, Until is there in 1799 and gone in 1800. One Year shows up in 1809
    // but in neither 1805 nor 1810. Risen has a career per echelon, starting in 1793 in Division,
    // by 1805 in Corp and in 1809 in Army.
    const std::vector<Case> cases = {
        {1792, {"Always (C)"}, {"Always (C)"}, {"Always (C)", "Until (E)"}},
        {1793, {"Always (C)"}, {"Always (C)"}, {"Always (C)", "Until (E)", "Risen (C)"}},
        {1796, {"Always (C)", "Span (B)"}, {"Always (C)"}, {"Always (C)", "Until (E)", "Risen (C)"}},
        {1799, {"Always (C)", "Span (B)"}, {"Always (C)"}, {"Always (C)", "Until (E)", "Risen (C)"}},
        {1800, {"Always (C)", "Span (B)"}, {"Always (C)"}, {"Always (C)", "Risen (C)"}},
        {1801, {"Always (C)"}, {"Always (C)"}, {"Always (C)", "Risen (C)"}},
        {1805, {"Always (C)"}, {"Always (C)", "From (D)", "Risen (B)"}, {"Always (C)", "Risen (C)"}},
        {1809,
         {"Always (C)", "Risen (B)"},
         {"Always (C)", "From (D)", "One Year (F)", "Risen (B)"},
         {"Always (C)", "Risen (C)"}},
        {1810,
         {"Always (C)", "Risen (B)"},
         {"Always (C)", "From (D)", "Risen (B)"},
         {"Always (C)", "Risen (C)"}},
    };
    CatalogTree tree(5);
    std::vector<std::string> messages;
    ASSERT_TRUE(
        tree.LoadNation(fixture("careers.xml"), [&](const std::string& m) { messages.push_back(m); }));
    // The file holds an entry with a faulty bound, yet the load reports no message: such entries
    // are told through skipped().
    EXPECT_TRUE(messages.empty());
    // One tree serves all the years, so an entry left over from the year before would show up as a
    // difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ASSERT_TRUE(tree.FillTree(c.year));
        auto offered = [&](const char* echelon) {
            Lines texts = childTexts(tree, {"Leaders", echelon});
            EXPECT_FALSE(texts.empty());
            // EXPECT does not stop, and front() and erase() need an element. ASSERT cannot be used
            // here, because it returns without a value and the lambda returns one.
            if (!texts.empty()) {
                EXPECT_EQ(texts.front(), "Random Leader");
                texts.erase(texts.begin());
            }
            return texts;
        };
        EXPECT_EQ(offered("Army"), c.army);
        EXPECT_EQ(offered("Corp"), c.corp);
        EXPECT_EQ(offered("Division"), c.division);
    }
}

TEST(LeaderCareer, ABoundThatIsNotANumberLeavesTheEntryOutWithAReason) {
    CatalogTree tree(5);
    ASSERT_TRUE(tree.LoadNation(fixture("careers.xml"), {}));
    ASSERT_TRUE(tree.FillTree(1800));
    // Loading and then filling for a year must leave one note, not one for each pass.
    ASSERT_EQ(tree.skipped().size(), 1u);
    EXPECT_EQ(
        tree.skipped().front(),
        "HISTORICALLEADERS: LDRDATA \"Odd\" YMIN=\"17x0\" YMAX=(none): YMIN or YMAX is not a whole number");
    for (const char* echelon : {"Army", "Corp", "Division"})
        for (const std::string& text : childTexts(tree, {"Leaders", echelon}))
            EXPECT_NE(text.rfind("Odd", 0), 0u) << echelon;
}

TEST(LeaderCareer, TheFragmentCarriesTheEntryAsWritten) {
    CatalogTree tree(5);
    ASSERT_TRUE(tree.LoadNation(fixture("careers.xml"), {}));
    ASSERT_TRUE(tree.FillTree(1809));
    std::string text;
    ASSERT_EQ(tree.BuildFragment(tree.findItem({"Leaders", "Army", "Risen (B)"}), text),
              catalog::kLeaderFragment);
    // The morale of 1809 goes on the wrapper, which is named after the group, while the leader's
    // own attributes are passed on unchanged, career years included.
    EXPECT_EQ(text, "<ARMYLEADER NORMALMORALE=\"50\" DEFENSEMORALE=\"60\">"
                    "<LDRDATA NAME=\"Risen\" ARMY=\"B\" YMIN=\"1809\" YMAX=\"1815\"/></ARMYLEADER>");
}

TEST(LeaderCareer, ReadCareerOpensAMissingBound) {
    struct Case {
        const char* element;
        bool valid;
        int ymin;
        int ymax;
    };
    // A missing attribute opens its side, but an empty one is faulty. Blanks around a number are
    // accepted. One faulty bound voids the whole career even if the other is sound, as with 1800
    // and 18o5.
    const std::vector<Case> cases = {
        {R"(<LDRDATA NAME="a"/>)", true, INT_MIN, INT_MAX},
        {R"(<LDRDATA NAME="a" YMIN="1796"/>)", true, 1796, INT_MAX},
        {R"(<LDRDATA NAME="a" YMAX=" 1799 "/>)", true, INT_MIN, 1799},
        {R"(<LDRDATA NAME="a" YMIN="1800" YMAX="1805"/>)", true, 1800, 1805},
        {R"(<LDRDATA NAME="a" YMIN=""/>)", false, 0, 0},
        {R"(<LDRDATA NAME="a" YMIN="1800" YMAX="18o5"/>)", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        xml::Document doc;
        ASSERT_TRUE(doc.parse(c.element));
        const std::optional<catalog::Period> career = catalog::readCareer(doc.root());
        // Fatal on a mismatch, and the bounds are compared only when there is a career, so the
        // zeros in the invalid rows are fillers.
        ASSERT_EQ(career.has_value(), c.valid);
        if (career) {
            EXPECT_EQ(career->ymin, c.ymin);
            EXPECT_EQ(career->ymax, c.ymax);
        }
    }
}
