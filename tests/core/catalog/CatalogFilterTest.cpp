// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogTestSupport.h"

#include "catalog/CatalogFilter.h"
#include "catalog/CatalogTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane;
using catalog::CatalogItem;
using catalog::CatalogTree;
using Lines = std::vector<std::string>;

namespace {

// The shown items as the tree would list them: two blanks per depth, then the text.
Lines shownFor(const CatalogTree& tree, const std::string& typed) {
    Lines lines;
    for (const CatalogItem* item : catalog::filterCatalog(tree, catalog::filterWords(typed))) {
        // Counts the ancestors below the root. The root has no parent, which ends the loop before
        // it is counted: "Infantry" gets 0, and "Masséna (B)" under Leaders and Army gets 2, so
        // four blanks.
        int depth = 0;
        for (const CatalogItem* up = item->parent; up && up->parent; up = up->parent)
            ++depth;
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + item->text);
    }
    return lines;
}

} // namespace

TEST(CatalogFilter, SplitsAndFoldsTheTypedWords) {
    // Blanks and tabs at the ends or in a row give no empty words.
    EXPECT_EQ(catalog::filterWords("  Chass  À\tCH "), (Lines{"chass", "a", "ch"}));
    EXPECT_EQ(catalog::filterWords(""), Lines{});
    EXPECT_EQ(catalog::filterWords("   "), Lines{});
    EXPECT_TRUE(catalog::holdsEveryWord("Chasseurs à Cheval (Vet)", {"ch", "chass", "a"}));
    // With no words there is nothing to miss, so the text passes.
    EXPECT_TRUE(catalog::holdsEveryWord("anything", {}));
    EXPECT_FALSE(catalog::holdsEveryWord("Chasseurs à Pied", {"chass", "cheval"}));
}

TEST(CatalogFilter, ShowsTheEntriesHoldingEveryWordWithTheirGroups) {
    CatalogTree tree(1);
    tree.FillTree(1809);
    ASSERT_TRUE(tree.LoadNation(catalog::test::fixture("find.xml"), {}));

    // shown lists the groups above each entry as well as the entry itself, in tree order.
    struct Case {
        const char* typed;
        Lines shown;
    };
    // A typed word may be met inside a word, and one word may meet several: in "Chasseurs de la
    // Garde (Gdr)" both "chass" and "ch" are found in the first word, and "a" is found although no
    // word begins with it.
    const Case cases[] = {
        {"chass a ch",
         {"Infantry", "  Chasseurs à Pied (Vet)", "Cavalry", "  Chasseurs à Cheval (Vet)",
          "  Chasseurs à Cheval (Elite)", "Special Units", "  Cavalry", "    Chasseurs de la Garde (Gdr)"}},
        {"chass a chev", {"Cavalry", "  Chasseurs à Cheval (Vet)", "  Chasseurs à Cheval (Elite)"}},
        {"CHASSEURS À PIED", {"Infantry", "  Chasseurs à Pied (Vet)"}},
        {"elite", {"Cavalry", "  Chasseurs à Cheval (Elite)"}},
        // Accents typed or not, the words may come in any order.
        {"massena", {"Leaders", "  Army", "    Masséna (B)", "  Corp", "    Masséna (A)"}},
        {"a (a) MASS", {"Leaders", "  Corp", "    Masséna (A)"}},
        // A group's own text finds nothing: "Artillery" is no entry.
        {"artillery", {}},
        {"random",
         {"Leaders", "  Army", "    Random Leader", "  Corp", "    Random Leader", "  Division",
          "    Random Leader"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(shownFor(tree, c.typed), c.shown);
    }
    // No words: the whole tree as it is.
    EXPECT_EQ(shownFor(tree, "  "), catalog::test::render(tree));
}

TEST(CatalogFilter, AnEmptyTreeShowsNothing) {
    // No nation is loaded, so even the empty search, which otherwise gives the whole tree, has
    // nothing to give.
    CatalogTree tree(1);
    EXPECT_EQ(shownFor(tree, "line"), Lines{});
    EXPECT_EQ(shownFor(tree, ""), Lines{});
}
