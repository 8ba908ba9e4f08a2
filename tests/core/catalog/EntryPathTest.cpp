// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogTestSupport.h"

#include "catalog/CatalogTree.h"
#include "catalog/EntryPath.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane::catalog;
using brevane::catalog::test::fixture;
using Problem = EntryPathResult::Problem;
using Texts = std::vector<std::string>;

namespace {

// Checks the text form of catalog entry paths: splitting and escaping it, listing a tree's entries
// as paths, and resolving typed text back to an entry. The plain tests work on strings or build
// their own tree, while the fixture tests share a tree set to 1809 before a nation is loaded into
// it. entryPathOf ties listing and resolving together, since it gives the catalog's own spelling
// of a found item. A result is read by its problem first: with None the item is set, and in the
// failing rows it is null while part, within and suggestions tell why.
class EntryPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The year goes in first and the load then lists the nation for it. The result is not
        // checked, because no nation is loaded yet.
        m_tree.FillTree(1809);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // empty tree.
        ASSERT_TRUE(m_tree.LoadNation(fixture("forgiving-paths.xml"), {}));
    }
    CatalogTree m_tree{3};
};

} // namespace

TEST(EntryPathText, SplitsAtSlashesThatAreNotEscaped) {
    // A backslash escapes a slash or another backslash. In Back\\/x the pair gives one backslash
    // and the slash after it still separates, while a backslash before a blank or at the end of
    // the path stands for itself. Empty parts are dropped, so a path of slashes alone has no
    // parts.
    const struct {
        std::string path;
        Texts texts;
    } cases[] = {
        {"Leaders/Army/Napoleon (A)", {"Leaders", "Army", "Napoleon (A)"}},
        {"Infantry/Foot\\/Line (Vet)", {"Infantry", "Foot/Line (Vet)"}},
        {"Infantry/Back\\\\/x", {"Infantry", "Back\\", "x"}},
        {"Infantry/Back\\ (Elite)", {"Infantry", "Back\\ (Elite)"}},
        {"/Infantry//Line/", {"Infantry", "Line"}},
        {"trailing\\", {"trailing\\"}},
        {"", {}},
        {"/", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(splitEntryPath(c.path), c.texts);
    }
}

TEST(EntryPathText, EscapedTextsSplitBackAsThemselves) {
    for (const std::string text :
         {"Foot/Line (Vet)", "Back\\", "a\\/b", "a\\\\b", "\\", "/", "plain", "a\\b"}) {
        SCOPED_TRACE(text);
        const std::string path = "Infantry/" + escapeEntryText(text) + "/x";
        EXPECT_EQ(splitEntryPath(path), (Texts{"Infantry", text, "x"}));
    }
    // These two pin the written form, which the round trip leaves open: a slash gets its
    // backslash, but a backslash before a blank is not doubled.
    EXPECT_EQ(escapeEntryText("Foot/Line (Vet)"), "Foot\\/Line (Vet)");
    EXPECT_EQ(escapeEntryText("Back\\ (Elite)"), "Back\\ (Elite)");
}

TEST_F(EntryPathTest, ListsEveryEntryOnceAsAPathThatFindsIt) {
    const Texts paths = listEntryPaths(m_tree);
    // Whole vectors are compared, so the order of groups and entries is part of the result, and an
    // entry listed twice would fail as well.
    const Texts expected = {
        "Infantry/Line Infantry (Vet)",
        "Infantry/Line Voltigeurs (Vet)",
        "Infantry/Light Infantry (Crack)",
        "Infantry/Provisional (Con)",
        "Infantry/Provisional (Vet)",
        "Infantry/Foot\\/Line (Vet)",
        "Cavalry/Chasseurs à Cheval (Vet)",
        "Artillery/Foot Artillery 12-pdr (Crack)",
        "Special Units/Infantry/Gd Grenadiers à Pied (OldGuard)",
        "Special Units/Cavalry/Gd Grenadiers à Cheval (OldGuard)",
        "Leaders/Army/Random Leader",
        "Leaders/Army/Napoleon (A)",
        "Leaders/Army/Masséna (B)",
        "Leaders/Army/Marmont (D)",
        "Leaders/Army/Kellermann (Valmy) (D)",
        "Leaders/Corp/Random Leader",
        "Leaders/Corp/Masséna (B)",
        "Leaders/Corp/Marmont (C)",
        "Leaders/Corp/Murat (B)",
        "Leaders/Division/Random Leader",
        "Leaders/Division/Kléber (B)",
    };
    EXPECT_EQ(paths, expected);
    // What the list prints must be accepted as input and lead back to the same spelling.
    // Foot\/Line (Vet) depends on this, because its slash belongs to the name.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const EntryPathResult found = resolveEntryPath(m_tree, path);
        // The item is dereferenced next, so a failed lookup has to end the test here.
        ASSERT_EQ(found.problem, Problem::None);
        EXPECT_EQ(entryPathOf(*found.item), path);
    }
}

TEST(EntryPathList, LeavesOutEntriesThatGiveNoElement) {
    CatalogTree tree;
    ASSERT_TRUE(tree.LoadNation(fixture("no-random.xml"), {}));
    // Random Leader stays in the tree, but without a random table it yields no element, so the
    // list must not offer it.
    EXPECT_EQ(listEntryPaths(tree), Texts{"Leaders/Army/Nord (B)"});
    // Still found by path, to be refused when it is added.
    EXPECT_EQ(resolveEntryPath(tree, "Leaders/Army/Random").problem, Problem::None);
}

TEST_F(EntryPathTest, ForgivesWhatAPlayerCannotKnow) {
    // Parts are matched one level at a time. Lead/Div/Kleb goes to Leaders, then Division, then
    // Kléber (B), as each part is the beginning of a single name at its level. The typed Foot/Line
    // (Vet) splits into two parts that must be taken together again to fit one entry. A path may
    // also end at a group.
    const struct {
        std::string typed, found;
    } cases[] = {
        {"Leaders/Army/Napoleon (A)", "Leaders/Army/Napoleon (A)"},         // exact
        {"leaders/ARMY/napoleon (a)", "Leaders/Army/Napoleon (A)"},         // case
        {"Leaders/Army/Massena (B)", "Leaders/Army/Masséna (B)"},           // accents
        {"Leaders/Army/Napoleon", "Leaders/Army/Napoleon (A)"},             // rating left out
        {"Leaders/Corps/Massena", "Leaders/Corp/Masséna (B)"},              // Corps, accents, rating
        {"Leaders/Corp/Marmont", "Leaders/Corp/Marmont (C)"},               // the same name in another group
        {"Leaders/Army/Kellermann", "Leaders/Army/Kellermann (Valmy) (D)"}, // a beginning
        {"Lead/Div/Kleb", "Leaders/Division/Kléber (B)"},                   // beginnings all the way
        {"Infantry/Line Infantry", "Infantry/Line Infantry (Vet)"},         // morale left out
        {"infantry/line inf", "Infantry/Line Infantry (Vet)"},
        {"Infantry/Provisional (Vet)", "Infantry/Provisional (Vet)"},
        {"Infantry/Foot\\/Line", "Infantry/Foot\\/Line (Vet)"},
        {"Infantry/Foot/Line (Vet)", "Infantry/Foot\\/Line (Vet)"}, // the slash not escaped
        {"Infantry/foot/line", "Infantry/Foot\\/Line (Vet)"},
        {"Cavalry/Chasseurs a Cheval", "Cavalry/Chasseurs à Cheval (Vet)"},
        {"Special Units/Infantry/Gd Grenadiers", "Special Units/Infantry/Gd Grenadiers à Pied (OldGuard)"},
        {"special/cav/gd", "Special Units/Cavalry/Gd Grenadiers à Cheval (OldGuard)"},
        {"Leaders/Army/Random Leader", "Leaders/Army/Random Leader"},
        {"Leaders/Division/random", "Leaders/Division/Random Leader"},
        {"Leaders/Corps", "Leaders/Corp"}, // a group
        {"Art", "Artillery"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const EntryPathResult result = resolveEntryPath(m_tree, c.typed);
        ASSERT_EQ(result.problem, Problem::None);
        // The expected text is the catalog's spelling with its accents, suffix and escapes, which
        // shows that the item itself was found and not just the typed text echoed.
        EXPECT_EQ(entryPathOf(*result.item), c.found);
    }
}

TEST_F(EntryPathTest, NamesThePartThatFailsAndWhatIsClose) {
    // The part is quoted as typed, but within is the path resolved so far in the catalog's
    // spelling: Leaders/Corps/Ney fails at Ney within Leaders/Corp. An ambiguous part suggests the
    // entries it fits, an unknown one the closest names at that level. Leaders/Ma/Murat stops at
    // Ma, so Murat is not looked at. Below an entry such as Napoleon (A) there is nothing to
    // suggest, and at the top level within is empty.
    const struct {
        std::string typed;
        Problem problem;
        std::string part, within;
        Texts suggestions;
    } cases[] = {
        {"Leaders/Army/Masena",
         Problem::Unknown,
         "Masena",
         "Leaders/Army",
         {"Leaders/Army/Masséna (B)", "Leaders/Army/Marmont (D)", "Leaders/Army/Napoleon (A)"}},
        {"Leaders/Corps/Ney",
         Problem::Unknown,
         "Ney",
         "Leaders/Corp",
         {"Leaders/Corp/Murat (B)", "Leaders/Corp/Masséna (B)", "Leaders/Corp/Marmont (C)"}},
        {"Infantry/Line",
         Problem::Ambiguous,
         "Line",
         "Infantry",
         {"Infantry/Line Infantry (Vet)", "Infantry/Line Voltigeurs (Vet)"}},
        {"Infantry/Provisional",
         Problem::Ambiguous,
         "Provisional",
         "Infantry",
         {"Infantry/Provisional (Con)", "Infantry/Provisional (Vet)"}},
        {"Infantry/Light Infantry (Vet)",
         Problem::Unknown,
         "Light Infantry (Vet)",
         "Infantry",
         {"Infantry/Light Infantry (Crack)", "Infantry/Line Infantry (Vet)",
          "Infantry/Line Voltigeurs (Vet)"}},
        {"Leaders/Ma/Murat",
         Problem::Unknown,
         "Ma",
         "Leaders",
         {"Leaders/Army", "Leaders/Corp", "Leaders/Division"}},
        {"Lead/Army/Napoleon/More", Problem::Unknown, "More", "Leaders/Army/Napoleon (A)", {}},
        {"Horses/Hussars", Problem::Unknown, "Horses", "", {"Leaders", "Cavalry", "Infantry"}},
        {"S/x",
         Problem::Unknown,
         "x",
         "Special Units",
         {"Special Units/Cavalry", "Special Units/Infantry", "Special Units/Artillery"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const EntryPathResult result = resolveEntryPath(m_tree, c.typed);
        EXPECT_EQ(result.problem, c.problem);
        // Even an ambiguous part gives no item, so a caller cannot end up with the first of
        // several fits.
        EXPECT_EQ(result.item, nullptr);
        EXPECT_EQ(result.part, c.part);
        EXPECT_EQ(result.within, c.within);
        EXPECT_EQ(result.suggestions, c.suggestions);
    }
    for (const std::string empty : {"", "/", "//"}) {
        SCOPED_TRACE(empty);
        // These split into no parts at all, which is a problem of its own and not an unknown name.
        EXPECT_EQ(resolveEntryPath(m_tree, empty).problem, Problem::Empty);
    }
}
