// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogTestSupport.h"

#include "catalog/CatalogTree.h"
#include "document/CDoc.h"
#include "model/ArmyLeaderElement.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/ElementFactory.h"
#include "model/InfantryElement.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace brevane;
using catalog::CatalogTree;
using catalog::test::fixture;

namespace {

// The army element that the factory makes of an entry's fragment.
std::unique_ptr<model::ArmyElement> elementOf(CatalogTree& tree, const std::vector<std::string>& path) {
    // The entry takes the same way as in the program's data: the tree writes it as XML text, the
    // text is parsed, and the factory reads the root. A group has no fragment and so gives null,
    // as does text that does not parse, which is why the tests check the result before they use
    // it.
    std::string text;
    if (tree.BuildFragment(tree.findItem(path), text) == catalog::kNoFragment)
        return nullptr;
    xml::Document doc;
    if (!doc.parse(text))
        return nullptr;
    // The parsed document ends with this function and the tests read the element afterwards, so
    // the element must own what it took from the XML.
    return model::CreateElementFromCatalog(doc.root());
}

// Gives null both for a missing element and for one of another class, so a single ASSERT_TRUE
// covers both. The pointer is borrowed: the unique_ptr has to be kept in a variable while it is
// used, because one made from a temporary dangles after the statement.
template <class T> const T* as(const std::unique_ptr<model::ArmyElement>& e) {
    return dynamic_cast<const T*>(e.get());
}

} // namespace

TEST(CatalogFragmentElement, UnitEntriesBecomeUnits) {
    CatalogTree tree(3);
    tree.FillTree(1813);
    ASSERT_TRUE(tree.LoadNation(fixture("Testland.xml"), {}));

    // The suffix of the entry becomes the morale class and does not show in the element's name.
    // Across this test Con gives 3, Vet 4, Crack 5, Elite 6 and Gdr 7.
    const auto line = elementOf(tree, {"Infantry", "Line (Crack)"});
    const auto* inf = as<model::InfantryElement>(line);
    ASSERT_TRUE(inf);
    EXPECT_EQ(inf->name, "Inf: Line(Shock)");
    EXPECT_EQ(inf->moraleClass, 5); // Crack
    EXPECT_EQ(inf->shock, 1);
    EXPECT_EQ(inf->skirmish, 0);
    EXPECT_EQ(inf->FormFeed, 0);

    // Special units lie one level deeper, under their own Infantry, Cavalry and Artillery groups,
    // but must become the same classes as the ordinary entries.
    const auto sappers = elementOf(tree, {"Special Units", "Infantry", "Sappers (Gdr)"});
    ASSERT_TRUE(as<model::InfantryElement>(sappers));
    EXPECT_EQ(as<model::InfantryElement>(sappers)->engineer, 1);
    EXPECT_EQ(as<model::InfantryElement>(sappers)->moraleClass, 7); // Grenadier

    // The type letter is set per entry and not per class: Hussars get L and Mamelukes M, both as
    // cavalry.
    const auto hussars = elementOf(tree, {"Cavalry", "Hussars (Vet)"});
    const auto* cav = as<model::CavalryElement>(hussars);
    ASSERT_TRUE(cav);
    EXPECT_EQ(cav->name, "Cav: Hussars(S)");
    EXPECT_EQ(cav->typeLetter, 'L');
    EXPECT_EQ(cav->skirmish, 1);
    EXPECT_EQ(cav->moraleClass, 4);

    const auto mamelukes = elementOf(tree, {"Special Units", "Cavalry", "Mamelukes (Crack)"});
    ASSERT_TRUE(as<model::CavalryElement>(mamelukes));
    EXPECT_EQ(as<model::CavalryElement>(mamelukes)->fanatic, 1);
    EXPECT_EQ(as<model::CavalryElement>(mamelukes)->typeLetter, 'M');

    // L appears here as well as for the hussars, so a type letter has to be read together with the
    // class of its element.
    const auto horse = elementOf(tree, {"Artillery", "Horse 6pdr (Elite)"});
    const auto* ari = as<model::ArtilleryElement>(horse);
    ASSERT_TRUE(ari);
    EXPECT_EQ(ari->name, "Ari: Horse 6pdr");
    EXPECT_EQ(ari->horse, 1);
    EXPECT_EQ(ari->typeLetter, 'L');
    EXPECT_EQ(ari->moraleClass, 6);

    const auto rockets = elementOf(tree, {"Special Units", "Artillery", "Rockets (Con)"});
    ASSERT_TRUE(as<model::ArtilleryElement>(rockets));
    EXPECT_EQ(as<model::ArtilleryElement>(rockets)->typeLetter, 'R');
    EXPECT_EQ(as<model::ArtilleryElement>(rockets)->moraleClass, 3);
}

TEST(CatalogFragmentElement, LeaderEntriesBecomeCommandersOfTheirGroup) {
    CatalogTree tree(3);
    tree.FillTree(1805);
    ASSERT_TRUE(tree.LoadNation(fixture("Testland.xml"), {}));
    struct Case {
        std::vector<std::string> path;
        int kind;
        std::string name;
        char rating;
        int level;
        int formFeed;
    };
    // The group in the path decides the kind, the name's prefix, the level and the form feed: Army
    // gives 0 and 0, Corp 1 and 1, Division 2 and 1. Nord is listed twice with different ratings,
    // so the rating must come from the group as well. Ouest has the word Gallant as its suffix and
    // ends up with the letter G.
    const Case cases[] = {
        {{"Leaders", "Army", "Nord (B)"}, model::kArmyLeader, "ArmyCommand: Nord", 'B', 0, 0},
        {{"Leaders", "Division", "Nord (C)"}, model::kDivisionLeader, "DivisionCommand: Nord", 'C', 2, 1},
        {{"Leaders", "Corp", "Est (A)"}, model::kCorpLeader, "CorpCommand: Est", 'A', 1, 1},
        {{"Leaders", "Division", "Ouest (Gallant)"},
         model::kDivisionLeader,
         "DivisionCommand: Ouest",
         'G',
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto element = elementOf(tree, c.path);
        // The cast goes to the common base so that one loop serves all three echelons; the kind
        // then tells which leader it is.
        const auto* leader = as<model::LeaderElement>(element);
        ASSERT_TRUE(leader);
        EXPECT_EQ(leader->kind, c.kind);
        EXPECT_EQ(leader->name, c.name);
        EXPECT_EQ(leader->rating, c.rating);
        EXPECT_EQ(leader->level, c.level);
        EXPECT_EQ(leader->FormFeed, c.formFeed);
        // The army morale comes from the year and not from the leader, so all the entries carry
        // the same 60 and 75 for 1805.
        EXPECT_EQ(leader->normalMorale, 60);
        EXPECT_EQ(leader->defenseMorale, 75);
    }
    for (const char* echelon : {"Army", "Corp", "Division"}) {
        SCOPED_TRACE(echelon);
        const auto element = elementOf(tree, {"Leaders", echelon, "Random Leader"});
        const auto* leader = as<model::LeaderElement>(element);
        ASSERT_TRUE(leader);
        EXPECT_EQ(leader->name, std::string(echelon) + "Command: Random Leader");
        // The rating of a random leader is drawn, so the test can only hold it to the range A to
        // H.
        EXPECT_GE(leader->rating, 'A');
        EXPECT_LE(leader->rating, 'H');
    }
    // Without army morale the leader keeps "none".
    tree.FillTree(1791);
    // The entry is looked up again after the refill, so nothing from the 1805 list is reused. The
    // value -1 cannot be mistaken for a morale, as those start at 0.
    const auto early = elementOf(tree, {"Leaders", "Army", "Nord (B)"});
    ASSERT_TRUE(as<model::LeaderElement>(early));
    EXPECT_EQ(as<model::LeaderElement>(early)->normalMorale, -1);
    EXPECT_EQ(as<model::LeaderElement>(early)->defenseMorale, -1);
}

TEST(CatalogFragmentElement, AwkwardDefenceMoraleStillGivesALeader) {
    CatalogTree tree(3);
    ASSERT_TRUE(tree.LoadNation(fixture("awkward-morale.xml"), {}));
    // The ampersand must be escaped when the fragment is written. Left bare it would be malformed
    // XML, the parse would fail and elementOf would return null.
    const auto element = elementOf(tree, {"Leaders", "Corp", "Nord (B)"});
    const auto* leader = as<model::CorpLeaderElement>(element);
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->rating, 'B');
    EXPECT_EQ(leader->normalMorale, 60);
    EXPECT_EQ(leader->defenseMorale, 7); // the leader reads the leading digits of "7&5 ..."
}

TEST(CatalogFragmentElement, InsertSelectionPutsTheEntryIntoTheArmy) {
    CatalogTree tree(3);
    tree.FillTree(1805);
    ASSERT_TRUE(tree.LoadNation(fixture("Testland.xml"), {}));
    document::CDoc doc;
    // The document is started as a new one before anything is inserted, which gives the
    // unmodified, empty state that the checks below build on.
    doc.OnNewDocument();

    // Three selections hold nothing to insert: none at all, a group of units and a group of
    // leaders.
    EXPECT_EQ(tree.InsertSelection(nullptr, doc), catalog::InsertOutcome::NothingToInsert);
    EXPECT_EQ(tree.InsertSelection(tree.findItem({"Infantry"}), doc),
              catalog::InsertOutcome::NothingToInsert);
    EXPECT_EQ(tree.InsertSelection(tree.findItem({"Leaders", "Army"}), doc),
              catalog::InsertOutcome::NothingToInsert);
    EXPECT_EQ(doc.elementCount(), 0u);
    // A refused insert must not mark the document as changed, or closing it would look like losing
    // work.
    EXPECT_FALSE(doc.IsModified());

    EXPECT_EQ(tree.InsertSelection(tree.findItem({"Leaders", "Army", "Nord (B)"}), doc),
              catalog::InsertOutcome::Inserted);
    EXPECT_EQ(tree.InsertSelection(tree.findItem({"Infantry", "Line (Vet)"}), doc),
              catalog::InsertOutcome::Inserted);
    // Fatal, since the next lines index both elements. Their positions show that the second insert
    // lands behind the first.
    ASSERT_EQ(doc.elementCount(), 2u);
    EXPECT_EQ(doc.GetElementAt(0)->kind, model::kArmyLeader);
    EXPECT_EQ(doc.GetElementAt(1)->kind, model::kInfantry);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
}

TEST(CatalogFragmentElement, RandomLeaderWithoutTableInsertsNothing) {
    CatalogTree tree(3);
    ASSERT_TRUE(tree.LoadNation(fixture("no-random.xml"), {}));
    // The entry is still shown, and first in its group, although it cannot give a leader. The tree
    // records the reason as its one skipped note.
    EXPECT_EQ(tree.findItem({"Leaders", "Army"})->children.front()->text, "Random Leader");
    EXPECT_EQ(tree.skipped().size(), 1u);
    document::CDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(tree.InsertSelection(tree.findItem({"Leaders", "Army", "Random Leader"}), doc),
              catalog::InsertOutcome::NothingToInsert);
    // The refusal before this concerns one entry only: the same tree and document still take a
    // historical leader, and the count of 1 shows that the random one left nothing behind.
    EXPECT_EQ(tree.InsertSelection(tree.findItem({"Leaders", "Army", "Nord (B)"}), doc),
              catalog::InsertOutcome::Inserted);
    EXPECT_EQ(doc.elementCount(), 1u);
}
