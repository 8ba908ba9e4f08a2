// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "catalog/CatalogItem.h"
#include "catalog/Dice.h"
#include "model/Years.h"
#include "xml/Document.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevane::document {
class CDoc;
class RosterPane;
} // namespace brevane::document

namespace brevane::catalog {

enum FragmentKind : int {
    kNoFragment = 0,
    kUnitFragment = 1,
    kLeaderFragment = 2,
};

enum class InsertOutcome {
    NothingToInsert, // no item, or a group: nothing happens, no sound
    Inserted,
    Failed, // the fragment gave no element; the army is unchanged and the caller beeps
};

// The content of the catalog pane: a nation file as it was in one year. The tree owns the loaded nation
// document and the items, whose entries refer to elements of that document; every FillTree (a load, a
// change of year) rebuilds the items as a whole, so item pointers are valid only until the next one.
class CatalogTree {
  public:
    CatalogTree();
    explicit CatalogTree(std::uint64_t seed);
    CatalogTree(const CatalogTree&) = delete;
    CatalogTree& operator=(const CatalogTree&) = delete;

    // Loads the nation file and fills the tree for the current year, which stays as it is. A file that
    // cannot be read is reported (Datafile Error) and leaves the tree empty until the next good load.
    bool LoadNation(const std::string& path, const Reporter& reporter);
    // Loads the nation of that name from the nations folder (a name from an army file or the Nation box).
    // A name that is not a plain file name is refused with a message, reads no file and leaves the tree
    // empty, as a failed load does.
    bool LoadNationNamed(const std::string& nationsFolder, const std::string& nation,
                         const Reporter& reporter);
    // Rebuilds every item for the year from the loaded document and sets the tree's year; false, with an
    // empty tree, when no nation is loaded.
    bool FillTree(int year);

    bool AddUnitTypes(CatalogItem* group, xml::Element section, int year, std::string_view prefix);
    bool AddUnitEntries(const std::string& typeName, CatalogItem* group, xml::Element type, int year,
                        std::string_view prefix);
    bool AddSpecialUnits(CatalogItem* group, xml::Element section);
    bool AddLeaders(CatalogItem* group, xml::Element leaders);
    // Deletes item, its following siblings and everything below them; the root stands for all items.
    bool DeleteItems(CatalogItem* item);

    // The army fragment of an entry, ready for the element factory. A random leader is rolled anew on
    // every call. Groups give kNoFragment and leave text alone.
    FragmentKind BuildFragment(const CatalogItem* item, std::string& text);
    // Why an entry gives no fragment ("Random Leader" of a file without a RANDOM table), for the player to
    // read where nothing happens; empty for a group and for an entry that gives one.
    std::string whyNoFragment(const CatalogItem* item) const;
    // Double-click or Return on the selected item: its fragment goes into the army after the current row
    // of the acting window's roster pane (at the end without one).
    InsertOutcome InsertSelection(const CatalogItem* selected, document::CDoc& doc,
                                  document::RosterPane* acting = nullptr);

    // The invisible root; its children are the five top groups.
    const CatalogItem& root() const { return m_root; }
    CatalogItem& root() { return m_root; }
    // Every item in display order with its depth (0 for the top groups).
    void forEachItem(const std::function<void(const CatalogItem& item, int depth)>& visit) const;
    // The first item at each level whose text matches, from a top group down; none when a text is not found.
    const CatalogItem* findItem(const std::vector<std::string>& texts) const;
    CatalogItem* findItem(const std::vector<std::string>& texts) {
        return const_cast<CatalogItem*>(std::as_const(*this).findItem(texts));
    }

    int year() const { return m_year; }
    bool isLoaded() const { return static_cast<bool>(m_document.root()); }
    const xml::Document& document() const { return m_document; }
    Dice& dice() { return m_dice; }
    // What the last FillTree could not use, one reason each: an entry whose required attribute is missing
    // or not a whole number (it is left out), a period of RANDOM or MORALE that cannot serve the year,
    // and a missing RANDOM or army morale table while leaders are offered.
    const std::vector<std::string>& skipped() const { return m_skipped; }

  private:
    xml::Document m_document;
    int m_year = model::kDefaultYear;
    CatalogItem m_root;
    Dice m_dice;
    std::vector<std::string> m_skipped;
};

} // namespace brevane::catalog
