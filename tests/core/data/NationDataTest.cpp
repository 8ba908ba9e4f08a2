// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled nation files: each must load for every year of the Year box without a message or a skipped
// entry, and every entry it offers must turn into a complete army element.
#include "catalog/CatalogTree.h"
#include "catalog/NationsFolder.h"
#include "model/ElementFactory.h"
#include "model/LeaderElement.h"
#include "model/UnitElement.h"
#include "model/Years.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using brevane::catalog::CatalogItem;
using brevane::catalog::CatalogTree;

namespace {

// The macro must expand to a string literal, as it is joined to "/Nations" at compile time.
const std::string kNationsFolder = BREVANE_DATA_DIR "/Nations";
using brevane::model::kFirstYear;
using brevane::model::kLastYear;

// The tests below loop over this list, and an empty one would let those loops pass without
// checking anything. TheNationsAreBundled guards against that by pinning the exact names.
std::vector<std::string> bundledNations() {
    return brevane::catalog::listNations(kNationsFolder);
}

// Walks depth first and appends to out without clearing it; the item passed in is not itself
// considered. The pointers are borrowed from the tree that owns the children, so callers collect
// again after each FillTree.
void collectEntries(const CatalogItem& item, std::vector<const CatalogItem*>& out) {
    for (const auto& child : item.children) {
        if (child->type == CatalogItem::Type::Entry)
            out.push_back(child.get());
        collectEntries(*child, out);
    }
}

// The years a nation fields any unit, from its own listing.
std::set<int> yearsWithUnits(CatalogTree& tree) {
    // Works by filling the tree once for each year, so the tree is left at kLastYear and the
    // caller must fill it again for the year it wants.
    std::set<int> years;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        tree.FillTree(year);
        std::vector<const CatalogItem*> entries;
        collectEntries(tree.root(), entries);
        // Commanders (LDRDATA) and RANDOM entries do not count, so a year in which a nation lists
        // nothing else is left out. One unit settles the year.
        for (const CatalogItem* e : entries)
            if (e->element.name() != "LDRDATA" && e->element.name() != "RANDOM") {
                years.insert(year);
                break;
            }
    }
    return years;
}

} // namespace

TEST(NationData, TheNationsAreBundled) {
    // Order matters as well as content, and it goes by bytes: "Kingdom of Sardinia" precedes
    // "Kingdom of the Netherlands" because a capital S sorts before a small t, and "Württemberg"
    // comes after "Westphalia" because ü begins with a byte above the plain letters. A new nation
    // file needs its name added here.
    const std::vector<std::string> expected = {"Austria",
                                               "Baden",
                                               "Bavaria",
                                               "Berg",
                                               "Bourbon Sicily",
                                               "Britain",
                                               "Denmark-Norway",
                                               "Duchy of Warsaw",
                                               "France",
                                               "Hesse-Darmstadt",
                                               "Kingdom of Italy",
                                               "Kingdom of Naples",
                                               "Kingdom of Sardinia",
                                               "Kingdom of the Netherlands",
                                               "Mysore",
                                               "Ottoman Empire",
                                               "Poland-Lithuania",
                                               "Portugal",
                                               "Prussia",
                                               "Russia",
                                               "Saxony",
                                               "Spain",
                                               "Sweden",
                                               "Westphalia",
                                               "Württemberg"};
    EXPECT_EQ(bundledNations(), expected);
}

TEST(NationData, EveryNationLoadsForEveryYearWithoutSkippedEntries) {
    for (const std::string& nation : bundledNations()) {
        SCOPED_TRACE(nation);
        // Declared before the tree so that it outlives it, since the callback holds a reference to
        // it. It is checked only after the year loop, which also catches a message raised while
        // filling.
        std::vector<std::string> messages;
        CatalogTree tree(1);
        ASSERT_TRUE(tree.LoadNationNamed(kNationsFolder, nation,
                                         [&](const std::string& m) { messages.push_back(m); }));
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            SCOPED_TRACE(year);
            ASSERT_TRUE(tree.FillTree(year));
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(tree.skipped().empty()) << tree.skipped().front();
        }
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

TEST(NationData, EveryEntryBuildsACompleteElementInEveryYearTheNationFields) {
    for (const std::string& nation : bundledNations()) {
        SCOPED_TRACE(nation);
        CatalogTree tree(7);
        // No message callback is given: the test above already listens for messages, and here the
        // result alone matters.
        ASSERT_TRUE(tree.LoadNationNamed(kNationsFolder, nation, {}));
        // Restricted to years with troops because the leader checks below expect an army morale,
        // which a year without any units need not give.
        const std::set<int> years = yearsWithUnits(tree);
        // Without this, a nation that never fields a unit would skip the loop and pass.
        ASSERT_FALSE(years.empty());
        for (int year : years) {
            SCOPED_TRACE(year);
            // Needed even for the first year, as yearsWithUnits has left the tree at the last one.
            tree.FillTree(year);
            std::vector<const CatalogItem*> entries;
            collectEntries(tree.root(), entries);
            // Commanders and RANDOM entries stay in this list, though yearsWithUnits passes over
            // them, so they have to build too.
            for (const CatalogItem* entry : entries) {
                SCOPED_TRACE(entry->text);
                std::string fragment;
                ASSERT_NE(tree.BuildFragment(entry, fragment), brevane::catalog::kNoFragment);
                // A document of its own for each entry; the nodes handed to the factory belong to
                // it, so it has to live through that call.
                brevane::xml::Document doc;
                ASSERT_TRUE(doc.parse(fragment)) << fragment;
                auto element = brevane::model::CreateElementFromCatalog(doc.root());
                ASSERT_TRUE(element);
                // Two outcomes are accepted: a unit with a known morale and a price above zero, or
                // a leader rated A to H. An element of some other type fails the ASSERT in the
                // second branch.
                if (auto* unit = dynamic_cast<brevane::model::UnitElement*>(element.get())) {
                    EXPECT_NE(unit->moraleClass, -1) << "morale text not recognised";
                    EXPECT_GT(unit->GetPoints(), 0.0);
                } else {
                    auto* leader = dynamic_cast<brevane::model::LeaderElement*>(element.get());
                    ASSERT_TRUE(leader);
                    EXPECT_GE(leader->rating, 'A');
                    EXPECT_LE(leader->rating, 'H');
                    // The army morale of the year reaches every leader of a year the nation fields troops.
                    EXPECT_GE(leader->normalMorale, 0);
                    EXPECT_GE(leader->defenseMorale, 0);
                }
            }
        }
    }
}

TEST(NationData, HistoryBookArmies) {
    struct Case {
        const char* nation;
        int year;
        std::vector<std::string> present; // entry texts, prefix match
        std::vector<std::string> absent;
    };
    // The texts read "Name (grade)", and the prefixes stop after the opening bracket: the name
    // must match in full while its grade is left open.
    const std::vector<Case> cases = {
        {"France",
         1805,
         {"Guard Grenadiers à Pied (", "Cuirassiers (", "Hussars (", "Horse Artillery ("},
         {"Line Lancers (", "Guard Polish Lancers ("}},
        {"France", 1812, {"Line Lancers (", "Young Guard Tirailleurs ("}, {}},
        {"Britain", 1815, {"Foot Guards (", "95th Rifles (", "Union Brigade (", "Rocket Troop RHA ("}, {}},
        {"Duchy of Warsaw", 1805, {}, {"("}},
        {"Duchy of Warsaw", 1806, {"Legion Infantry (", "Uhlans ("}, {"Line Infantry ("}},
        {"Duchy of Warsaw", 1815, {}, {"("}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nation) + " " + std::to_string(c.year));
        CatalogTree tree(3);
        ASSERT_TRUE(tree.LoadNationNamed(kNationsFolder, c.nation, {}));
        tree.FillTree(c.year);
        std::vector<const CatalogItem*> entries;
        collectEntries(tree.root(), entries);
        std::vector<std::string> unitTexts;
        // Leaders are dropped first, so a commander's name cannot satisfy a prefix meant for a
        // unit.
        for (const CatalogItem* e : entries)
            if (e->element.name() != "LDRDATA" && e->element.name() != "RANDOM")
                unitTexts.push_back(e->text);
        // The match is at the start only: "Hussars (" does not find a text that begins "Guard
        // Hussars (".
        auto listed = [&](const std::string& prefix) {
            for (const std::string& t : unitTexts)
                if (t.starts_with(prefix))
                    return true;
            return false;
        };
        for (const std::string& p : c.present)
            EXPECT_TRUE(listed(p)) << p;
        for (const std::string& a : c.absent)
            EXPECT_FALSE(listed(a)) << a;
    }
}

TEST(NationData, EveryFlagAndTypeLetterIsUsedAcrossTheSet) {
    // Keyed by the element's tag, not by the section it stands in, so a special unit counts toward
    // the same tag as its ordinary kin.
    std::map<std::string, std::set<std::string>> used; // "INFTYPE SKIRMISH" etc.
    for (const std::string& nation : bundledNations()) {
        brevane::xml::Document doc;
        // Reads the raw file and not a CatalogTree, so units of all years are seen together,
        // whatever year they serve in.
        ASSERT_TRUE(doc.loadFile(kNationsFolder + "/" + nation + ".xml"));
        for (const char* sectionName : {"INFANTRY", "CAVALRY", "ARTILLERY", "SPECIALUNITS"})
            for (brevane::xml::Element type : brevane::xml::children(doc.root().child(sectionName))) {
                // Walks whatever attributes are present: one that says "yes" is noted by its name,
                // while the kinds are noted with their value, as in "CAVKIND=H".
                for (pugi::xml_attribute a : type.node().attributes()) {
                    if (std::string(a.value()) == "yes")
                        used[type.name()].insert(a.name());
                    if (std::string(a.name()) == "CAVKIND" || std::string(a.name()) == "ARIKIND")
                        used[type.name()].insert(std::string(a.name()) + "=" + a.value());
                }
            }
    }
    // Not every flag has a unit of the period that earns it: no battery charges home (artillery SHOCK),
    // and the one Holy Standard of the set is carried on foot (cavalry HOLYSTANDARD).
    const std::map<std::string, std::vector<std::string>> expected = {
        {"INFTYPE", {"SKIRMISH", "SHOCK", "FANATIC", "ENGINEER", "HOLYSTANDARD"}},
        {"CAVTYPE",
         {"SKIRMISH", "SHOCK", "FANATIC", "LANCE", "CARABINES", "BOW", "CAVKIND=L", "CAVKIND=M", "CAVKIND=H",
          "CAVKIND=C", "CAVKIND=E"}},
        {"ARITYPE",
         {"HORSE", "FANATIC", "LICORNE", "ARIKIND=L", "ARIKIND=M", "ARIKIND=H", "ARIKIND=S", "ARIKIND=R"}},
    };
    // Each expected value must occur somewhere in the set, but extra ones do no harm. A tag that
    // was never seen gets an empty set from operator[], so its values are reported as missing.
    for (const auto& [tag, values] : expected)
        for (const std::string& v : values)
            EXPECT_TRUE(used[tag].count(v)) << tag << " " << v;
}
