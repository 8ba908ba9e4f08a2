// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyCheck.h"
#include "document/CDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane::document;

namespace {

// BREVANE_FIXTURES_DIR is wrapped in std::string first, because two character pointers could not
// be added with +.
std::string fixture(const std::string& name) {
    return std::string(BREVANE_FIXTURES_DIR) + "/document/" + name;
}

// Flattens each finding to "row: text", so a whole report compares as a list of strings and a
// mismatch prints readably.
std::vector<std::string> findingsOf(const std::string& file) {
    CDoc doc;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a file that fails to open
    // is recorded here and the check still runs.
    EXPECT_TRUE(doc.OnOpenDocument(fixture(file), {}));
    std::vector<std::string> lines;
    for (const ArmyFinding& f : checkArmy(doc))
        lines.push_back(std::to_string(f.row) + ": " + f.text);
    return lines;
}

} // namespace

TEST(ArmyCheck, ASoundArmyHasNoFindings) {
    EXPECT_EQ(findingsOf("check-sound.bva"), std::vector<std::string>{});
    EXPECT_EQ(findingsOf("empty-army.bva"), std::vector<std::string>{});
}

TEST(ArmyCheck, NamesEachFindingWithItsRow) {
    // Order counts: findings come by row, and the three of row 12 in the sequence given. Adjacent
    // literals join into one text, as in "(row 4) and is in no army", and "\\n" stands for a
    // visible backslash and n, not a line break.
    const std::vector<std::string> expected = {
        "1: unit \"Inf: Stragglers\" is in no command: it comes before the first commander",
        "2: commander \"CorpCommand: Vanguard\" comes before the army commander \"ArmyCommand: Nord\" (row "
        "4) "
        "and is in no army",
        "5: commander \"DivisionCommand: Early\" comes before the corps commander \"CorpCommand: Idle\" (row "
        "7) "
        "and is in no corps",
        "7: commander \"CorpCommand: Idle\" commands nothing",
        "9: unit \"Inf: Odd\\nLot\" has no recognised morale class (it shows \"???\")",
        "10: unit \"Cav: Hussars\" has no known type (KIND), which counts no points",
        "11: unit \"Ari: Mortar\" has no known type (KIND), which counts no points",
        "12: commander \"DivisionCommand: Nobody\" commands nothing",
        "12: commander \"DivisionCommand: Nobody\" has no rating A to H",
        "12: commander \"DivisionCommand: Nobody\" has no morale values (NORMALMORALE)",
    };
    EXPECT_EQ(findingsOf("check-findings.bva"), expected);
}
