// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogTestSupport.h"

#include "catalog/CatalogTree.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace brevane;
using catalog::CatalogItem;
using catalog::CatalogTree;
using catalog::test::childTexts;
using catalog::test::fixture;
using catalog::test::render;
using Lines = std::vector<std::string>;

namespace {

// Checks CatalogTree against fixture files: what it lists for a year, which XML fragments it
// builds, and what it does with broken files, missing sections and refused names. Most tests start
// from Loaded, which sets a year, loads one file and collects the messages. They then reach items
// by paths of texts, compare lists through render and childTexts, and get XML through fragmentOf.
// The year and the nation are separate state: LoadNation fills the tree for the year last set, and
// FillTree filters the loaded nation again for another year.
struct Loaded {
    // A fixed seed, so the random leaders come out the same in each run.
    CatalogTree tree{99};
    std::vector<std::string> messages;
    bool ok = false;

    explicit Loaded(const std::string& file, int year = 1815) {
        tree.FillTree(year); // sets the year only: nothing is loaded yet
        // A fatal gtest assertion cannot be used in a constructor, so the result is kept for the
        // test to assert.
        ok = tree.LoadNation(fixture(file), [this](const std::string& m) { messages.push_back(m); });
    }
};

// Builds the fragment of the item at path. A path that leads nowhere gives a null item, for which
// BuildFragment leaves the text alone, so the result is then empty and kind is kNoFragment.
std::string fragmentOf(CatalogTree& tree, const std::vector<std::string>& path, int* kind = nullptr) {
    std::string text;
    const int k = tree.BuildFragment(tree.findItem(path), text);
    if (kind)
        *kind = k;
    return text;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// Pins the whole listing with its order and depth. Artillery under Special Units is listed
// although it has no entry in 1805, and a leader stands under each echelon he has a rating for:
// Nord under Army and Division, but not under Corp.
TEST(CatalogTree, ListsTheNationAsItWasInTheYear) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    EXPECT_TRUE(n.messages.empty());
    EXPECT_EQ(n.tree.year(), 1805);
    const Lines expected{
        "Infantry",
        "  Line (Vet)",
        "Cavalry",
        "  Hussars (Vet)",
        "  Cuirassiers (Elite)",
        "Artillery",
        "  Foot 12pdr (Vet)",
        "Special Units",
        "  Infantry",
        "    Sappers (Gdr)",
        "  Cavalry",
        "    Mamelukes (Crack)",
        "  Artillery",
        "Leaders",
        "  Army",
        "    Random Leader",
        "    Nord (B)",
        "  Corp",
        "    Random Leader",
        "    Est (A)",
        "    Ouest (H)",
        "  Division",
        "    Random Leader",
        "    Nord (C)",
        "    Sud (D)",
        "    Ouest (Gallant)",
    };
    EXPECT_EQ(render(n.tree), expected);
    EXPECT_TRUE(n.tree.skipped().empty());
}

// Both ends of a period are included: "Line (Vet)" is there in 1805 and in 1812, but not in 1804
// or 1813. The years are chosen on either side of such borders, and one load serves them all
// because FillTree filters afresh each time.
TEST(CatalogTree, UnitEntriesFollowTheirPeriods) {
    Loaded n("Testland.xml");
    ASSERT_TRUE(n.ok);
    struct Case {
        int year;
        Lines infantry;
    };
    const Case cases[] = {
        {1791, {}},
        {1792, {"Line (Con)"}},
        {1804, {"Line (Con)"}},
        {1805, {"Line (Vet)"}},
        {1809, {"Line (Vet)", "Light (Elite)"}}, // YMIN = YMAX: that year only
        {1810, {"Line (Vet)", "Line (Crack)"}},  // overlapping periods: once each, side by side
        {1812, {"Line (Vet)", "Line (Crack)"}},
        {1813, {"Line (Crack)"}},
        {1815, {"Line (Crack)"}},
        {1816, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ASSERT_TRUE(n.tree.FillTree(c.year));
        EXPECT_EQ(n.tree.year(), c.year);
        EXPECT_EQ(childTexts(n.tree, {"Infantry"}), c.infantry);
        // Leaders are not filtered by year.
        EXPECT_EQ(childTexts(n.tree, {"Leaders", "Army"}), (Lines{"Random Leader", "Nord (B)"}));
    }
}

// The rebuild also resets the expanded flags, so a branch that was collapsed is open again after a
// change of year.
TEST(CatalogTree, ChangingTheYearRebuildsWithoutReadingTheFile) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    // Collapse something, as the user may have done.
    n.tree.findItem({"Leaders", "Army"})->expanded = false;
    ASSERT_TRUE(n.tree.FillTree(1812));
    EXPECT_EQ(childTexts(n.tree, {"Artillery"}), (Lines{"Foot 12pdr (Vet)", "Horse 6pdr (Elite)"}));
    EXPECT_EQ(childTexts(n.tree, {"Infantry"}), (Lines{"Line (Vet)", "Line (Crack)"}));
    std::vector<std::string> collapsed;
    n.tree.forEachItem([&collapsed](const CatalogItem& item, int) {
        if (item.type != CatalogItem::Type::Entry && !item.expanded)
            collapsed.push_back(item.text);
    });
    // gtest evaluates the streamed text only when the check fails, and then collapsed has a
    // front().
    EXPECT_TRUE(collapsed.empty()) << collapsed.front();
    // A new load keeps the year.
    ASSERT_TRUE(n.tree.LoadNation(fixture("Testland.xml"), {}));
    EXPECT_EQ(n.tree.year(), 1812);
}

// An item carries its type, its echelon code, its parent and the XML element it was made from; the
// top groups have no element and the code kNoEchelon.
TEST(CatalogTree, ItemsCarryTheirKindAndElement) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    const CatalogItem& root = n.tree.root();
    ASSERT_EQ(root.children.size(), 5u);
    for (const auto& group : root.children) {
        EXPECT_EQ(group->type, CatalogItem::Type::Group);
        EXPECT_EQ(group->code, catalog::kNoEchelon);
        EXPECT_FALSE(group->element);
        EXPECT_EQ(group->parent, &root);
    }
    const CatalogItem* leaders = n.tree.findItem({"Leaders"});
    ASSERT_EQ(leaders->children.size(), 3u);
    // Echelon codes count from 1 in listing order: Army 1, Corp 2, Division 3. Each echelon begins
    // with its random entry, which refers to the RANDOM element.
    for (int i = 0; i < 3; ++i) {
        const CatalogItem& echelon = *leaders->children[static_cast<std::size_t>(i)];
        EXPECT_EQ(echelon.type, CatalogItem::Type::Echelon);
        EXPECT_EQ(echelon.code, i + 1);
        EXPECT_TRUE(echelon.expanded);
        const CatalogItem& random = *echelon.children.front();
        EXPECT_EQ(random.text, "Random Leader");
        EXPECT_EQ(random.element.name(), "RANDOM");
    }
    const CatalogItem* line = n.tree.findItem({"Infantry", "Line (Vet)"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, CatalogItem::Type::Entry);
    EXPECT_EQ(line->element.name(), "INFDATA");
    EXPECT_EQ(*line->element.attribute("MORALE"), "Vet");
    // Nord has a single element behind two items, so the echelon of a fragment has to come from
    // the item's place in the tree, not from the element.
    EXPECT_EQ(n.tree.findItem({"Leaders", "Division", "Nord (C)"})->element,
              n.tree.findItem({"Leaders", "Army", "Nord (B)"})->element);
}

// The first character decides, and it must be a capital: the H of Ouest in Corp still counts,
// while "Ix", which starts with the next letter, does not. What is shown in brackets is the
// attribute's full text.
TEST(CatalogTree, RatingsDecideTheEchelonsOfALeader) {
    Loaded n("Testland.xml");
    ASSERT_TRUE(n.ok);
    // Nord: ARMY "B", CORP "", DIVISION "C". Sud: "a" and "1" are no ratings. Ouest: "Ix" is none, "Gallant"
    // begins with G and is shown whole.
    EXPECT_EQ(childTexts(n.tree, {"Leaders", "Army"}), (Lines{"Random Leader", "Nord (B)"}));
    EXPECT_EQ(childTexts(n.tree, {"Leaders", "Corp"}), (Lines{"Random Leader", "Est (A)", "Ouest (H)"}));
    EXPECT_EQ(childTexts(n.tree, {"Leaders", "Division"}),
              (Lines{"Random Leader", "Nord (C)", "Sud (D)", "Ouest (Gallant)"}));
}

// The five top groups are there whatever the file lacks. The two files differ below Leaders: the
// first still gets its three echelons with a random leader each, the second gets no echelons at
// all.
TEST(CatalogTree, MissingSectionsLeaveTheirGroupsEmpty) {
    Loaded sparse("sparse.xml");
    ASSERT_TRUE(sparse.ok);
    EXPECT_EQ(render(sparse.tree),
              (Lines{"Infantry", "Cavalry", "Artillery", "Special Units", "  Infantry", "  Cavalry",
                     "  Artillery", "Leaders", "  Army", "    Random Leader", "  Corp", "    Random Leader",
                     "  Division", "    Random Leader"}));
    // A group left without a section starts collapsed.
    EXPECT_FALSE(sparse.tree.findItem({"Infantry"})->expanded);

    Loaded units("units-only.xml");
    ASSERT_TRUE(units.ok);
    EXPECT_EQ(render(units.tree), (Lines{"Infantry", "  Line (Vet)", "Cavalry", "Artillery", "Special Units",
                                         "  Infantry", "  Cavalry", "  Artillery", "Leaders"}));
    EXPECT_TRUE(units.tree.skipped().empty());
}

// A failed load does not fall back to the nation loaded before: the tree is emptied and stays
// empty until a load succeeds.
TEST(CatalogTree, ABrokenFileIsReportedAndLeavesTheTreeEmpty) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    ASSERT_FALSE(n.tree.root().children.empty());

    std::vector<std::string> messages;
    const auto reporter = [&messages](const std::string& m) { messages.push_back(m); };
    EXPECT_FALSE(n.tree.LoadNation(fixture("broken-line12.xml"), reporter));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Datafile Error:\n" + fixture("broken-line12.xml") +
                               ": Line 12  Column 55\nError: Start-end tags mismatch");
    EXPECT_TRUE(n.tree.root().children.empty());
    EXPECT_FALSE(n.tree.isLoaded());
    // FillTree fails with no nation loaded, yet it keeps the year. The successful load at the end
    // of this test relies on that: it lists "Horse 6pdr (Elite)", which 1805 does not have.
    EXPECT_FALSE(n.tree.FillTree(1806));
    EXPECT_TRUE(n.tree.root().children.empty());

    messages.clear();
    EXPECT_FALSE(n.tree.LoadNation(fixture("no-such-nation.xml"), reporter));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(
                  "Datafile Error:\n" + fixture("no-such-nation.xml") + ": Line 0  Column 0\nError: ", 0),
              0u)
        << messages[0];

    // A good nation fills the tree again, for the year last set.
    messages.clear();
    ASSERT_TRUE(n.tree.LoadNation(fixture("Testland.xml"), reporter));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(n.tree.year(), 1806);
    EXPECT_EQ(childTexts(n.tree, {"Artillery"}), (Lines{"Foot 12pdr (Vet)", "Horse 6pdr (Elite)"}));
}

// Unusable entries do not make the load fail and send nothing to the reporter. They are left out
// of the tree, and each adds a reason to skipped().
TEST(CatalogTree, EntriesWithoutTheirRequiredAttributesAreSkippedAndCounted) {
    Loaded n("missing-attributes.xml", 1800);
    ASSERT_TRUE(n.ok);
    EXPECT_TRUE(n.messages.empty());
    EXPECT_EQ(childTexts(n.tree, {"Infantry"}), (Lines{"Good (Vet)", "Odd (Con)"}));
    EXPECT_EQ(childTexts(n.tree, {"Leaders", "Army"}), (Lines{"Random Leader", "Kept (A)"}));
    // One type without NAME, six unusable INFDATA, one LDRDATA without NAME, two RANDOM and two MORALE
    // periods.
    EXPECT_EQ(n.tree.skipped().size(), 12u);
    for (const std::string& reason : n.tree.skipped())
        EXPECT_FALSE(reason.empty());

    // The unusable periods are passed over: the modifier -9 and the morale 50 are those of the good ones.
    std::set<std::string> fragments;
    // With the modifier -9 each roll ends at A, so fifty fragments shrink to one entry in the set.
    // An unusable period taken by mistake in some rolls would show up as another text.
    for (int i = 0; i < 50; ++i)
        fragments.insert(fragmentOf(n.tree, {"Leaders", "Army", "Random Leader"}));
    EXPECT_EQ(fragments,
              (std::set<std::string>{R"(<ARMYLEADER NORMALMORALE="50"><LDRDATA NAME="Random Leader" )"
                                     R"(ARMY="A" CORP="A" DIVISION="A"/></ARMYLEADER>)"}));
}

// A unit fragment has a root named after its arm, holding first the data of the chosen period and
// then the type with all its periods. The chosen data therefore appears twice.
TEST(CatalogTree, UnitFragmentsHoldTheDataThenTheWholeType) {
    Loaded n("Testland.xml", 1812);
    ASSERT_TRUE(n.ok);
    int kind = -1;
    const std::string text = fragmentOf(n.tree, {"Infantry", "Line (Vet)"}, &kind);
    EXPECT_EQ(kind, catalog::kUnitFragment);
    EXPECT_EQ(text.rfind(R"(<INFANTRY><INFDATA YMIN="1805" YMAX="1812" MORALE="Vet"/><INFTYPE )", 0), 0u)
        << text;
    EXPECT_EQ(countOf(text, "<INFDATA "), 4) << "the chosen period, then all three inside the type";
    EXPECT_EQ(text.find("xmlns"), std::string::npos) << "namespace declarations are dropped";
    xml::Document doc;
    // Parsing the text again shows that the fragment is well-formed XML on its own.
    ASSERT_TRUE(doc.parse(text)) << text;
    EXPECT_EQ(doc.root().name(), "INFANTRY");
    EXPECT_EQ(*doc.root().child("INFTYPE").attribute("NAME"), "Line");
    // "</INFTYPE>" has 10 characters and "</INFANTRY>" 11, which makes the 21 compared here.
    EXPECT_EQ(text.substr(text.size() - 21), "</INFTYPE></INFANTRY>");

    EXPECT_EQ(fragmentOf(n.tree, {"Cavalry", "Hussars (Vet)"}, &kind).rfind("<CAVALRY><CAVDATA ", 0), 0u);
    EXPECT_EQ(kind, catalog::kUnitFragment);
    EXPECT_FALSE(n.tree.findItem({"Special Units", "Artillery", "Rockets (Con)"})) << "Rockets come in 1813";
    ASSERT_TRUE(n.tree.FillTree(1813));
    // A special unit is wrapped like a regular one of its arm, with ARTILLERY as the root and
    // ARIDATA first.
    EXPECT_EQ(fragmentOf(n.tree, {"Special Units", "Artillery", "Rockets (Con)"}, &kind)
                  .rfind("<ARTILLERY><ARIDATA ", 0),
              0u);
    EXPECT_EQ(kind, catalog::kUnitFragment);
}

// The leader's element is copied with all its ratings whichever group it is taken from; only the
// root's name follows the echelon. The root's attributes come from the morale period of the
// current year, so FillTree alone changes them.
TEST(CatalogTree, LeaderFragmentsTakeTheirEchelonFromTheGroup) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    int kind = -1;
    // Attribute values are carried over as text: "075" keeps its leading zero, and the empty CORP
    // is written out too.
    EXPECT_EQ(
        fragmentOf(n.tree, {"Leaders", "Army", "Nord (B)"}, &kind),
        R"(<ARMYLEADER NORMALMORALE="60" DEFENSEMORALE="075"><LDRDATA NAME="Nord" ARMY="B" CORP="" DIVISION="C"/>)"
        R"(</ARMYLEADER>)");
    EXPECT_EQ(kind, catalog::kLeaderFragment);
    EXPECT_EQ(
        fragmentOf(n.tree, {"Leaders", "Division", "Nord (C)"}),
        R"(<DIVISIONLEADER NORMALMORALE="60" DEFENSEMORALE="075"><LDRDATA NAME="Nord" ARMY="B" CORP="" )"
        R"(DIVISION="C"/></DIVISIONLEADER>)");
    EXPECT_EQ(
        fragmentOf(n.tree, {"Leaders", "Corp", "Est (A)"}),
        R"(<CORPLEADER NORMALMORALE="60" DEFENSEMORALE="075"><LDRDATA NAME="Est" CORP="A"/></CORPLEADER>)");
    // 1804: only the first morale period covers the year (the comment after it hides nothing either way).
    ASSERT_TRUE(n.tree.FillTree(1804));
    EXPECT_EQ(fragmentOf(n.tree, {"Leaders", "Corp", "Est (A)"}),
              R"(<CORPLEADER NORMALMORALE="55"><LDRDATA NAME="Est" CORP="A"/></CORPLEADER>)");
    // 1810 is covered by the period after the comment only.
    ASSERT_TRUE(n.tree.FillTree(1810));
    EXPECT_EQ(
        fragmentOf(n.tree, {"Leaders", "Corp", "Est (A)"}),
        R"(<CORPLEADER NORMALMORALE="60" DEFENSEMORALE="075"><LDRDATA NAME="Est" CORP="A"/></CORPLEADER>)");
    // No period covers 1791: the root has no attributes and its start tag keeps the blank.
    ASSERT_TRUE(n.tree.FillTree(1791));
    EXPECT_EQ(fragmentOf(n.tree, {"Leaders", "Army", "Nord (B)"}),
              R"(<ARMYLEADER ><LDRDATA NAME="Nord" ARMY="B" CORP="" DIVISION="C"/></ARMYLEADER>)");
}

TEST(CatalogTree, RandomLeadersAreRolledForEachFragment) {
    Loaded n("Testland.xml", 1810);
    ASSERT_TRUE(n.ok);
    // The \1 demands the same letter three times: one roll fills all three ratings, whatever the
    // echelon. The second literal needs the delimiter re because the pattern itself contains a
    // bracket followed by a quote, which would end a plain raw string.
    const std::regex pattern(
        R"(<CORPLEADER NORMALMORALE="60" DEFENSEMORALE="075"><LDRDATA NAME="Random Leader" )"
        R"re(ARMY="([A-H])" CORP="\1" DIVISION="\1"/></CORPLEADER>)re");
    std::set<std::string> letters;
    for (int i = 0; i < 100; ++i) {
        int kind = -1;
        const std::string text = fragmentOf(n.tree, {"Leaders", "Corp", "Random Leader"}, &kind);
        EXPECT_EQ(kind, catalog::kLeaderFragment);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, pattern)) << text;
        letters.insert(m[1]);
    }
    EXPECT_GT(letters.size(), 1u) << "each fragment rolls anew";

    // A seed repeats the rolls.
    CatalogTree a(5);
    CatalogTree b(5);
    ASSERT_TRUE(a.LoadNation(fixture("Testland.xml"), {}));
    ASSERT_TRUE(b.LoadNation(fixture("Testland.xml"), {}));
    // Both trees have had the same seed, load and calls, so their rolls stay in step and can be
    // compared one by one.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fragmentOf(a, {"Leaders", "Army", "Random Leader"}),
                  fragmentOf(b, {"Leaders", "Army", "Random Leader"}));

    // The root that is not NATION has no army morale.
    Loaded sparse("sparse.xml");
    EXPECT_EQ(fragmentOf(sparse.tree, {"Leaders", "Division", "Random Leader"})
                  .rfind("<DIVISIONLEADER ><LDRDATA ", 0),
              0u);
    EXPECT_EQ(sparse.tree.skipped().size(), 1u) << "the missing army morale is noted";
}

// An item that is no entry yields kNoFragment and leaves the caller's string as it was, which the
// preset text makes visible.
TEST(CatalogTree, GroupsGiveNoFragment) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    const std::vector<std::vector<std::string>> groups{
        {"Infantry"}, {"Special Units"},   {"Special Units", "Cavalry"},
        {"Leaders"},  {"Leaders", "Army"}, {"Leaders", "Division"}};
    for (const auto& path : groups) {
        SCOPED_TRACE(path.back());
        std::string text = "unchanged";
        // Without this check a misspelt path would pass unnoticed, since a null item gives
        // kNoFragment as well.
        ASSERT_TRUE(n.tree.findItem(path));
        EXPECT_EQ(n.tree.BuildFragment(n.tree.findItem(path), text), catalog::kNoFragment);
        EXPECT_EQ(text, "unchanged");
    }
    std::string text = "unchanged";
    EXPECT_EQ(n.tree.BuildFragment(nullptr, text), catalog::kNoFragment);
    EXPECT_EQ(text, "unchanged");
}

// The value holds the characters that XML has to escape. It is compared after parsing, so the test
// asks only that the value survives, not which form of escape is written.
TEST(CatalogTree, DefenceMoraleArrivesExactlyAsWritten) {
    Loaded n("awkward-morale.xml");
    ASSERT_TRUE(n.ok);
    const std::string text = fragmentOf(n.tree, {"Leaders", "Army", "Nord (C)"});
    xml::Document doc;
    ASSERT_TRUE(doc.parse(text)) << text;
    EXPECT_EQ(*doc.root().attribute("DEFENSEMORALE"), "7&5 \"x\" <y> 'z'");
    EXPECT_EQ(*doc.root().attribute("NORMALMORALE"), "60");
}

TEST(CatalogTree, DeleteItemsTakesTheItemAndTheSiblingsAfterIt) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    CatalogItem* cavalry = n.tree.findItem({"Special Units", "Cavalry"});
    // Artillery comes after Cavalry and goes with it, so only Infantry is left. The pointer must
    // not be used after this call, as its item is gone.
    ASSERT_TRUE(n.tree.DeleteItems(cavalry));
    EXPECT_EQ(childTexts(n.tree, {"Special Units"}), (Lines{"Infantry"}));
    // Null is accepted as nothing to delete: the call succeeds and the five groups remain.
    EXPECT_TRUE(n.tree.DeleteItems(nullptr));
    EXPECT_EQ(n.tree.root().children.size(), 5u);
    // For the root only the children go; the root itself stays and can still be read.
    EXPECT_TRUE(n.tree.DeleteItems(&n.tree.root()));
    EXPECT_TRUE(n.tree.root().children.empty());
}

TEST(CatalogTree, FindItemTakesTheFirstOfEqualTexts) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    EXPECT_EQ(n.tree.findItem({"Infantry"}), n.tree.root().children[0].get());
    EXPECT_EQ(n.tree.findItem({"Leaders", "Army", "Random Leader"}),
              n.tree.findItem({"Leaders", "Army"})->children.front().get());
    // A path is matched level by level from the top, with no search further down: the Sappers
    // belong to Special Units and are not found under the plain Infantry group.
    EXPECT_EQ(n.tree.findItem({"Infantry", "Sappers (Gdr)"}), nullptr);
    EXPECT_EQ(n.tree.findItem({"Special Units", "Infantry", "Sappers (Gdr)"})->element.name(), "INFDATA");
    // An empty path names nothing and does not stand for the root.
    EXPECT_EQ(n.tree.findItem({}), nullptr);
    EXPECT_EQ(n.tree.findItem({"Nothing"}), nullptr);
}

// A name is accepted only when it is a plain file name. Paths, "..", the empty name, a drive
// prefix and a backslash are each refused with one message, and a refusal still unloads the
// current nation.
TEST(CatalogTree, NationsAreLoadedByNameOnlyFromTheNationsFolder) {
    Loaded n("Testland.xml", 1805);
    ASSERT_TRUE(n.ok);
    std::vector<std::string> messages;
    const auto reporter = [&messages](const std::string& m) { messages.push_back(m); };
    const std::string folder = std::string(BREVANE_FIXTURES_DIR) + "/catalog";
    // "../catalog/Testland" would name a real nation file, through the folder's parent.
    for (const std::string name : {"../catalog/Testland", "..", "", "/etc/hostname", "C:Testland", "a\\b"}) {
        SCOPED_TRACE(name);
        messages.clear();
        EXPECT_FALSE(n.tree.LoadNationNamed(folder, name, reporter));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].find("Cannot load the nation"), 0u) << messages[0];
        EXPECT_TRUE(n.tree.root().children.empty());
        EXPECT_FALSE(n.tree.FillTree(1805)) << "the previous nation is gone";
    }
    messages.clear();
    ASSERT_TRUE(n.tree.LoadNationNamed(folder, "Testland", reporter));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(childTexts(n.tree, {"Infantry"}), (Lines{"Line (Vet)"}));
    // An acceptable name without a file gets past the name check, so the message is the loader's
    // "Datafile Error" with the full path and not "Cannot load the nation". The count of one holds
    // because the load before it reported nothing.
    EXPECT_FALSE(n.tree.LoadNationNamed(folder, "Nowhere", reporter));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Datafile Error:\n" + folder + "/Nowhere.xml: ", 0), 0u) << messages[0];
}
