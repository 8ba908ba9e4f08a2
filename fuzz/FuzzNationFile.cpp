// SPDX-License-Identifier: GPL-3.0-or-later
// A nation file as it may lie in the nations folder: any bytes. A file that cannot be read is reported and
// leaves the catalog empty; one that can be read fills the tree for several years, and every entry's
// fragment parses, builds an element of the entry's kind and goes into an army that saves and reopens.
#include "FuzzSupport.h"

#include "catalog/CatalogTree.h"
#include "document/CDoc.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <array>
#include <climits>
#include <vector>

using namespace brevane;

namespace {

// The element kind a fragment of the entry must build: by its top group, or by its echelon group.
int expectedKind(const catalog::CatalogItem& entry) {
    const catalog::CatalogItem* group = entry.parent;
    if (group && group->type == catalog::CatalogItem::Type::Echelon)
        return model::kArmyLeader + group->code - catalog::kArmy;
    if (!group)
        return 0;
    if (group->text == "Infantry")
        return model::kInfantry;
    if (group->text == "Cavalry")
        return model::kCavalry;
    if (group->text == "Artillery")
        return model::kArtillery;
    return 0;
}

std::vector<std::string> itemTexts(const catalog::CatalogTree& tree) {
    std::vector<std::string> texts;
    tree.forEachItem([&texts](const catalog::CatalogItem& item, int depth) {
        texts.push_back(std::to_string(depth) + " " + item.text);
    });
    return texts;
}

// Every entry of the tree into the army, as a double-click inserts it.
void insertEveryEntry(catalog::CatalogTree& tree, document::CDoc& army) {
    std::vector<const catalog::CatalogItem*> entries;
    tree.forEachItem([&entries](const catalog::CatalogItem& item, int) {
        if (item.type == catalog::CatalogItem::Type::Entry)
            entries.push_back(&item);
    });
    for (const catalog::CatalogItem* entry : entries) {
        std::string fragment;
        const catalog::FragmentKind kind = tree.BuildFragment(entry, fragment);
        if (kind == catalog::kNoFragment) {
            // Only a random leader without a RANDOM table has no element to build from.
            fuzz::check(!entry->element, "an entry with an element gives no fragment", entry->text);
            continue;
        }
        xml::Document parsed;
        fuzz::check(parsed.parse(fragment), "a fragment does not parse",
                    fragment + "\n" + parsed.error().reason);
        const std::unique_ptr<model::ArmyElement> element = model::CreateElementFromCatalog(parsed.root());
        fuzz::check(element != nullptr, "a fragment builds no element", fragment);
        fuzz::check(element->kind == expectedKind(*entry), "a fragment builds an element of another kind",
                    entry->text + "\n" + fragment);
        fuzz::check(
            kind == (model::isLeaderKind(element->kind) ? catalog::kLeaderFragment : catalog::kUnitFragment),
            "a fragment of the wrong kind", fragment);

        const std::size_t before = army.elementCount();
        fuzz::check(army.InsertCatalogFragment(fragment) && army.elementCount() == before + 1,
                    "a fragment does not go into the army", fragment);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string nationPath = fuzz::tempPath("nation.xml");
    static const std::string savedPath = fuzz::tempPath("catalog.bva");
    fuzz::writeFile(nationPath, std::string_view(reinterpret_cast<const char*>(data), size));

    catalog::CatalogTree tree(size);
    fuzz::MessageLog log;
    if (!tree.LoadNation(nationPath, log.reporter())) {
        fuzz::check(log.contains("Datafile Error"), "a failed nation load does not say why");
        fuzz::check(tree.root().children.empty() && !tree.isLoaded(), "a failed nation load fills the tree");
        return 0;
    }
    fuzz::checkXmlValues(tree.document(), "a nation file");
    fuzz::check(tree.year() == 1815 && tree.root().children.size() == 5,
                "a loaded nation does not show the five groups");

    const std::vector<std::string> first = itemTexts(tree);
    fuzz::MessageLog again;
    fuzz::check(tree.LoadNation(nationPath, again.reporter()) && itemTexts(tree) == first,
                "loading the same nation twice gives another tree");

    document::CDoc army;
    army.OnNewDocument();
    const std::array<int, 6> years{1815, 1792, 1805, static_cast<int>(1792 + size % 24), INT_MIN, INT_MAX};
    for (const int year : years) {
        fuzz::check(tree.FillTree(year) && tree.year() == year, "the tree cannot be filled for a year");
        army.setYear(year);
        insertEveryEntry(tree, army);
    }
    fuzz::check(army.CanUndo() == (army.elementCount() > 0), "the insertions left no undo step");
    fuzz::checkExports(army, static_cast<int>(size % 5));
    fuzz::checkSaveAndReopen(army, savedPath, fuzz::isUtf8(tree.document().xml()));

    // A broken file loaded after this one leaves the tree empty, for every year, until a good load.
    static const std::string brokenPath = fuzz::tempPath("broken-nation.xml");
    fuzz::writeFile(brokenPath, "<NATION><INFANTRY></NATION>");
    fuzz::MessageLog broken;
    fuzz::check(!tree.LoadNation(brokenPath, broken.reporter()) && broken.contains("Datafile Error"),
                "a broken nation file loads without a message");
    fuzz::check(tree.root().children.empty() && !tree.FillTree(1805) && tree.root().children.empty(),
                "the nation loaded before a broken file comes back");
    return 0;
}
