// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop tells of a nation file with mistakes, once per file and run, and why an entry gives
// nothing.
#include "catalog/LintNotices.h"
#include "CatalogTestSupport.h"
#include "catalog/CatalogTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane::catalog;
using brevane::catalog::test::fixture;

// Checks how mistakes in a nation file are put into words for the user. lintNotice builds the text
// from a list of findings, LintNotices adds the memory of which files were already told, and
// CatalogTree gives the reason for a single entry. The first is tested with made-up findings, the
// other two with fixture files.
TEST(LintNotices, TheFirstFindingsAndHowManyMore) {
    std::vector<LintFinding> findings;
    EXPECT_EQ(lintNotice("a.xml", findings), "");
    // Seven findings against a limit of 2: two are written out and 7 - 2 = 5 are only counted.
    for (int line = 1; line <= 7; ++line)
        findings.push_back({line * 10, "mistake " + std::to_string(line)});
    EXPECT_EQ(lintNotice("/n/a.xml", findings, 2),
              "The nation file /n/a.xml has mistakes; its catalog shows what "
              "can be used:\nLine 10: mistake 1\nLine 20: mistake 2\nand 5 "
              "more.\nbrevane-cli lint \"/n/a.xml\" lists every one.");
    // As many findings as the limit allows: the count of further ones must go.
    findings.resize(2);
    EXPECT_EQ(lintNotice("a.xml", findings, 2),
              "The nation file a.xml has mistakes; its catalog shows what can "
              "be used:\nLine 10: mistake 1\nLine 20: mistake 2\nbrevane-cli "
              "lint \"a.xml\" lists every one.");
}

TEST(LintNotices, EachFileIsToldOnce) {
    // The memory lives in the object, so one object has to serve the whole run.
    LintNotices notices;
    const std::string mistakes = fixture("lint-mistakes.xml");
    const std::string notice = notices.noticeOnce(mistakes);
    EXPECT_NE(notice.find("Line 7: INFTYPE \"Line\": INFDATA 1805-1808 overlaps"), std::string::npos)
        << notice;
    // The lint gives 28 findings for this fixture, so without a limit in the call five are shown:
    // 28 - 5 = 23.
    EXPECT_NE(notice.find("and 23 more."), std::string::npos) << notice;
    EXPECT_EQ(notices.noticeOnce(mistakes), "");
    // Another run tells it again.
    EXPECT_EQ(LintNotices().noticeOnce(mistakes), notice);
    // A file without findings, and one that cannot be read (its load tells why), say nothing.
    EXPECT_EQ(notices.noticeOnce(BREVANE_DATA_DIR "/Nations/France.xml"), "");
    EXPECT_EQ(notices.noticeOnce(fixture("missing.xml")), "");
    EXPECT_NE(notices.noticeOnce(fixture("no-random.xml")), "");
}

TEST(LintNotices, WhyAnEntryGivesNothing) {
    CatalogTree tree;
    ASSERT_TRUE(tree.LoadNation(fixture("no-random.xml"), {}));
    const CatalogItem* random = tree.findItem({"Leaders", "Army", "Random Leader"});
    // The entry is listed although it gives nothing. A null item would only get an empty text
    // below, so the test stops here if it is missing.
    ASSERT_TRUE(random);
    EXPECT_EQ(
        tree.whyNoFragment(random),
        "\"Random Leader\" gives no leader: the nation file has no RANDOM table to roll the rating from.");
    // A rated leader, a group and no item at all have nothing to explain.
    EXPECT_EQ(tree.whyNoFragment(tree.findItem({"Leaders", "Army", "Nord (B)"})), "");
    EXPECT_EQ(tree.whyNoFragment(tree.findItem({"Leaders"})), "");
    EXPECT_EQ(tree.whyNoFragment(nullptr), "");
    ASSERT_TRUE(tree.LoadNation(fixture("Testland.xml"), {}));
    EXPECT_EQ(tree.whyNoFragment(tree.findItem({"Leaders", "Army", "Random Leader"})), "");
}
