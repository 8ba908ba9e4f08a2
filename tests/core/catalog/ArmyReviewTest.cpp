// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogTestSupport.h"

#include "catalog/ArmyReview.h"
#include "document/CDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane;
using Lines = std::vector<std::string>;

namespace {

// Compares what reviewArmy finds in one army document, as text. Each test opens the same fixture
// in a CDoc of its own, then changes the year, the nation or the settings on that document and
// reviews it again, so changes carry over from one check to the next. lines() writes a finding as
// "row: text", which lets one list comparison cover the row, the wording, the number of findings
// and their order.
Lines lines(const std::vector<document::ArmyFinding>& findings) {
    Lines out;
    for (const document::ArmyFinding& f : findings)
        out.push_back(std::to_string(f.row) + ": " + f.text);
    return out;
}

// The fixtures' catalog folder holds Testland.xml: it serves as the nations folder.
const std::string kNations = std::string(BREVANE_FIXTURES_DIR) + "/catalog";

} // namespace

TEST(ArmyReview, QuestionsRowsTheNationDoesNotFieldInTheYearAndTheLimit) {
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(catalog::test::fixture("review-1805.bva"), {}));
    ASSERT_TRUE(doc.IsOverLimit());
    const Lines found = lines(catalog::reviewArmy(doc, kNations));
    // Findings on rows come in row order; the one on the whole army comes last, under row 0.
    EXPECT_EQ(found,
              (Lines{
                  "1: commander \"ArmyCommand: Est\" is not fielded by Testland as army commander in 1805",
                  "5: unit \"Inf: Light\" is not fielded by Testland in 1805",
                  "7: commander \"CorpCommand: Sud\" is not fielded by Testland as corps commander in 1805",
                  "9: unit \"Ari: Horse 6pdr\" is not fielded by Testland in 1805",
                  "0: 123 points, over the points limit of 100",
              }));
    // In 1809 the light infantry and the horse guns are there; the echelons stay as they were.
    doc.setYear(1809);
    EXPECT_EQ(lines(catalog::reviewArmy(doc, kNations)),
              (Lines{
                  "1: commander \"ArmyCommand: Est\" is not fielded by Testland as army commander in 1809",
                  "7: commander \"CorpCommand: Sud\" is not fielded by Testland as corps commander in 1809",
                  "0: 123 points, over the points limit of 100",
              }));
}

TEST(ArmyReview, WithoutTheNationsFileOnlyTheArmyItselfIsQuestioned) {
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(catalog::test::fixture("review-1805.bva"), {}));
    // With a limit of 0 the points finding (123 over 100) falls away, so the empty lists below
    // depend on the nation lookup alone.
    doc.SetArmySettings(0, "");
    EXPECT_EQ(lines(catalog::reviewArmy(doc, kNations + "/no-such-folder")), Lines{});
    // The folder exists from here on, but the nation has no file there or no name.
    doc.setNation("Nowhere");
    EXPECT_EQ(lines(catalog::reviewArmy(doc, kNations)), Lines{});
    doc.setNation("");
    EXPECT_EQ(lines(catalog::reviewArmy(doc, kNations)), Lines{});
}
