// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogTree.h"

#include "InputLimits.h"

#include "catalog/NationFile.h"
#include "catalog/NationsFolder.h"
#include "catalog/WholeNumber.h"
#include "catalog/YearRules.h"
#include "document/CDoc.h"
#include "xml/Namespaces.h"

#include <algorithm>
#include <array>
#include <optional>

namespace brevane::catalog {

namespace {

// Turns a parsed nation document into a tree of labelled items for one year, and turns a chosen
// entry back into an XML fragment for the army. A load replaces m_document and then runs FillTree,
// which empties the root and has the Add methods append entries that refer to elements of that
// document. BuildFragment reads those elements again and, for leaders, the entry's parent, so an
// entry's place in the tree matters too. The year selects entries, army morale and the rating
// roll, while each random leader advances the shared dice. Entries lacking required data become
// lines in m_skipped and do not stop the fill.
constexpr std::string_view kInfantry = "Infantry";
constexpr std::string_view kCavalry = "Cavalry";
constexpr std::string_view kArtillery = "Artillery";
constexpr std::string_view kSpecialUnits = "Special Units";
constexpr std::string_view kLeaders = "Leaders";
constexpr std::string_view kRandomLeader = "Random Leader";

// The three unit kinds: group text, section of the nation file, element prefix, fragment root.
struct UnitKind {
    std::string_view group;
    std::string_view section;
    std::string_view prefix;
    std::string_view fragmentRoot;
};
constexpr std::array<UnitKind, 3> kUnitKinds{{
    {kInfantry, "INFANTRY", "INF", "INFANTRY"},
    {kCavalry, "CAVALRY", "CAV", "CAVALRY"},
    {kArtillery, "ARTILLERY", "ARI", "ARTILLERY"},
}};

// The leader echelons in the order of the groups: code, group text, rating attribute, fragment root.
struct EchelonKind {
    int code;
    std::string_view group;
    std::string_view ratingAttribute;
    std::string_view fragmentRoot;
};
constexpr std::array<EchelonKind, 3> kEchelons{{
    {kArmy, "Army", "ARMY", "ARMYLEADER"},
    {kCorp, "Corp", "CORP", "CORPLEADER"},
    {kDivision, "Division", "DIVISION", "DIVISIONLEADER"},
}};

// Leader entries carry kNoEchelon themselves, so BuildFragment passes their parent here. Null, a
// plain group or an unlisted code gives null, and the caller then builds no fragment.
const EchelonKind* echelonOf(const CatalogItem* item) {
    if (!item || item->type != CatalogItem::Type::Echelon)
        return nullptr;
    for (const EchelonKind& e : kEchelons)
        if (e.code == item->code)
            return &e;
    return nullptr;
}

// The name must be exactly prefix plus "DATA": "INFDATA" gives the infantry kind, while "INFTYPE"
// and "INFDATA2" give null.
const UnitKind* unitKindOfData(std::string_view dataName) {
    for (const UnitKind& k : kUnitKinds)
        if (dataName.starts_with(k.prefix) && dataName.substr(k.prefix.size()) == "DATA")
            return &k;
    return nullptr;
}

// A rating counts only when it starts with a capital A to H; the whole value is shown.
bool isRating(const std::optional<std::string>& value) {
    return value && !value->empty() && (*value)[0] >= 'A' && (*value)[0] <= 'H';
}

std::string quoted(const std::optional<std::string>& value) {
    return value ? brevane::quotedText(*value) : "(none)";
}

std::string describeData(xml::Element data) {
    return data.name() + " YMIN=" + quoted(data.attribute("YMIN")) +
           " YMAX=" + quoted(data.attribute("YMAX")) + " MORALE=" + quoted(data.attribute("MORALE"));
}

// Visits a parent before its children and siblings in stored order, which is the display order.
// The item passed in is not visited itself, so forEachItem can start at the invisible root and
// still report the top groups at depth 0.
void visitItems(const CatalogItem& item, int depth,
                const std::function<void(const CatalogItem& item, int depth)>& visit) {
    for (const std::unique_ptr<CatalogItem>& child : item.children) {
        visit(*child, depth);
        visitItems(*child, depth + 1, visit);
    }
}

} // namespace

CatalogTree::CatalogTree() = default;

CatalogTree::CatalogTree(std::uint64_t seed)
    : m_dice(seed) {}

bool CatalogTree::LoadNation(const std::string& path, const Reporter& reporter) {
    // The items go first because their elements refer to the document that the next call replaces.
    // This also leaves the tree empty when the load fails.
    DeleteItems(&m_root);
    m_skipped.clear();
    if (!LoadNationDocument(m_document, path, reporter))
        return false;
    return FillTree(m_year);
}

bool CatalogTree::LoadNationNamed(const std::string& nationsFolder, const std::string& nation,
                                  const Reporter& reporter) {
    std::string path;
    std::string reason;
    if (nationFilePath(nationsFolder, nation, path, reason))
        return LoadNation(path, reporter);
    DeleteItems(&m_root);
    m_skipped.clear();
    // Forget the previous nation too, so that a change of year does not bring it back.
    m_document.parse({});
    report(reporter, reason);
    return false;
}

bool CatalogTree::FillTree(int year) {
    // Must be set before the groups are filled: AddSpecialUnits and AddLeaders read m_year, not
    // the parameter.
    m_year = year;
    DeleteItems(&m_root);
    m_skipped.clear();
    const xml::Element nation = m_document.root();
    if (!nation)
        return false;
    // The results of the Add methods are ignored on purpose of the layout: a missing section
    // leaves its top group in place but without children, so a loaded nation shows all five top
    // groups.
    for (const UnitKind& kind : kUnitKinds) {
        CatalogItem* group = m_root.appendChild(CatalogItem::Type::Group, std::string(kind.group));
        AddUnitTypes(group, nation.child(kind.section), year, kind.prefix);
    }
    AddSpecialUnits(m_root.appendChild(CatalogItem::Type::Group, std::string(kSpecialUnits)),
                    nation.child("SPECIALUNITS"));
    const xml::Element leaders = nation.child("LEADERS");
    AddLeaders(m_root.appendChild(CatalogItem::Type::Group, std::string(kLeaders)), leaders);
    if (leaders) {
        // Every leader fragment takes the army morale of the year from /NATION/MORALE.
        const xml::Element morale = nation.name() == "NATION" ? nation.child("MORALE") : xml::Element();
        if (!morale)
            m_skipped.push_back("no army morale table /NATION/MORALE: leaders carry no morale");
        else
            checkPeriods(morale, "NORMALMORALE", year, m_skipped);
        if (const xml::Element random = leaders.child("RANDOM"))
            checkPeriods(random, "MODIFIER", year, m_skipped);
    }
    return true;
}

// Filters the section's children by element name, so the prefix "INF" accepts only "INFTYPE". That
// lets AddSpecialUnits pass one mixed section three times and get each kind into its own
// sub-group. A type without NAME is reported and skipped with all its data, since the name is the
// label of its entries.
bool CatalogTree::AddUnitTypes(CatalogItem* group, xml::Element section, int year, std::string_view prefix) {
    if (!section || !group)
        return false;
    const std::string typeName = std::string(prefix) + "TYPE";
    for (xml::Element type : xml::children(section)) {
        if (type.name() != typeName)
            continue;
        const std::optional<std::string> name = type.attribute("NAME");
        if (!name) {
            m_skipped.push_back(section.name() + ": " + typeName + " without NAME");
            continue;
        }
        AddUnitEntries(*name, group, type, year, prefix);
    }
    group->expanded = true;
    return true;
}

bool CatalogTree::AddUnitEntries(const std::string& typeName, CatalogItem* group, xml::Element type, int year,
                                 std::string_view prefix) {
    if (!type || !group)
        return false;
    const std::string dataName = std::string(prefix) + "DATA";
    for (xml::Element data : xml::children(type)) {
        if (data.name() != dataName)
            continue;
        const std::optional<Period> period = readPeriod(data);
        const std::optional<std::string> morale = data.attribute("MORALE");
        // Checked before the year, so a defective element is reported whichever year is shown. If
        // the period and MORALE are both unusable, the reason names only the period, though
        // describeData still prints all three attributes.
        if (!period || !morale) {
            m_skipped.push_back(
                type.name() + " " + brevane::quotedText(typeName) + ": " + describeData(data) + ": " +
                (period ? "MORALE is missing" : "YMIN or YMAX is missing or not a whole number"));
            continue;
        }
        // One type can give several entries when periods overlap, each with its own morale. A type
        // "Line" with MORALE "B" reads "Line (B)".
        if (period->covers(year))
            group->appendChild(CatalogItem::Type::Entry, typeName + " (" + *morale + ")", kNoEchelon, data);
    }
    return true;
}

bool CatalogTree::AddSpecialUnits(CatalogItem* group, xml::Element section) {
    if (!group)
        return false;
    // The sub-groups are created even when the section is empty, so "Special Units" has the same
    // three children for every nation.
    for (const UnitKind& kind : kUnitKinds)
        AddUnitTypes(group->appendChild(CatalogItem::Type::Group, std::string(kind.group)), section, m_year,
                     kind.prefix);
    group->expanded = true;
    return true;
}

bool CatalogTree::AddLeaders(CatalogItem* group, xml::Element leaders) {
    if (!leaders || !group)
        return false;
    // These pointers stay valid while entries are added: each item is held by a unique_ptr, so a
    // growing children vector moves the pointers and not the items.
    std::array<CatalogItem*, kEchelons.size()> echelonGroups{};
    for (std::size_t i = 0; i < kEchelons.size(); ++i)
        echelonGroups[i] = group->appendChild(CatalogItem::Type::Echelon, std::string(kEchelons[i].group),
                                              kEchelons[i].code);
    for (xml::Element leader : xml::children(leaders.child("HISTORICALLEADERS"))) {
        if (leader.name() != "LDRDATA")
            continue;
        const std::optional<std::string> name = leader.attribute("NAME");
        if (!name) {
            m_skipped.push_back("HISTORICALLEADERS: LDRDATA without NAME");
            continue;
        }
        // A historical leader is offered only in the years of his career at the echelons of this entry.
        const std::optional<Period> career = readCareer(leader);
        if (!career) {
            m_skipped.push_back("HISTORICALLEADERS: LDRDATA " + brevane::quotedText(*name) +
                                " YMIN=" + quoted(leader.attribute("YMIN")) + " YMAX=" +
                                quoted(leader.attribute("YMAX")) + ": YMIN or YMAX is not a whole number");
            continue;
        }
        if (!career->covers(m_year))
            continue;
        // One leader can appear under several echelons, with all entries sharing the same element.
        // ARMY="B", CORP="A" and no DIVISION gives "Name (B)" under Army, "Name (A)" under Corp
        // and nothing under Division. A leader without a usable rating gets no entry and no
        // skipped line.
        for (std::size_t i = 0; i < kEchelons.size(); ++i) {
            const std::optional<std::string> rating = leader.attribute(kEchelons[i].ratingAttribute);
            if (isRating(rating))
                echelonGroups[i]->appendChild(CatalogItem::Type::Entry, *name + " (" + *rating + ")",
                                              kNoEchelon, leader);
        }
    }
    // Added last but shown first. Without a RANDOM table the entry stays, but gives no fragment.
    const xml::Element random = leaders.child("RANDOM");
    if (!random)
        m_skipped.push_back("LEADERS without RANDOM: \"Random Leader\" gives no leader");
    for (CatalogItem* echelon : echelonGroups) {
        echelon->prependChild(CatalogItem::Type::Entry, std::string(kRandomLeader), kNoEchelon, random);
        echelon->expanded = true;
    }
    group->expanded = true;
    return true;
}

// Erases from item to the end of its parent's children, so for siblings A, B, C a call with B
// leaves only A. The pointer passed in is dangling afterwards, unless it is the root, which is a
// member and loses only its children. Null and an item without a parent change nothing and still
// return true.
bool CatalogTree::DeleteItems(CatalogItem* item) {
    if (!item)
        return true;
    if (item == &m_root) {
        m_root.children.clear();
        return true;
    }
    CatalogItem* owner = item->parent;
    if (!owner)
        return true;
    auto first = std::find_if(owner->children.begin(), owner->children.end(),
                              [item](const std::unique_ptr<CatalogItem>& c) { return c.get() == item; });
    owner->children.erase(first, owner->children.end());
    return true;
}

// The element's name, not the item's label, decides the kind of fragment. Not const because a
// RANDOM entry consumes dice: calling this merely to test an entry changes the later rolls of a
// seeded tree. Text is cleared once the item proves to be an entry with an element, so a later
// kNoFragment leaves it empty.
FragmentKind CatalogTree::BuildFragment(const CatalogItem* item, std::string& text) {
    if (!item || item->type != CatalogItem::Type::Entry || !item->element)
        return kNoFragment;
    const xml::Element element = item->element;
    const std::string name = element.name();
    text.clear();
    FragmentKind kind = kNoFragment;
    if (name == "RANDOM" || name == "LDRDATA") {
        // The same LDRDATA or RANDOM element hangs under several echelon groups, so only the
        // parent tells whether an army, corps or division leader is wanted.
        const EchelonKind* echelon = echelonOf(item->parent);
        if (!echelon)
            return kNoFragment;
        std::string morale;
        GetNationMorale(m_document, m_year, morale);
        const std::string root(echelon->fragmentRoot);
        std::string data;
        if (name == "RANDOM") {
            // One roll fills all three rating attributes, so the leader has the same rating at
            // whichever echelon reads it.
            std::string rating;
            RollRandomRating(m_year, element, rating, m_dice);
            data = "<LDRDATA NAME=\"" + std::string(kRandomLeader) + "\" ARMY=\"" + rating + "\" CORP=\"" +
                   rating + "\" DIVISION=\"" + rating + "\"/>";
        } else {
            data = element.xml();
        }
        // With no morale the start tag keeps its blank: "<ARMYLEADER >".
        text = "<" + root + " " + morale + ">" + data + "</" + root + ">";
        kind = kLeaderFragment;
    } else if (const UnitKind* unit = unitKindOfData(name)) {
        const std::string root(unit->fragmentRoot);
        // The data element comes first, then its whole parent, the type element. For an INFDATA
        // entry the result is "<INFANTRY>", the INFDATA, its INFTYPE and "</INFANTRY>". Special
        // units get the same root as ordinary ones, because the kind comes from the prefix.
        text = "<" + root + ">" + element.xml() + element.parent().xml() + "</" + root + ">";
        kind = kUnitFragment;
    } else {
        return kNoFragment;
    }
    // Done on the joined text, so that every serialized piece is covered in one pass.
    text = xml::StripNamespaceDeclarations(text);
    return kind;
}

std::string CatalogTree::whyNoFragment(const CatalogItem* item) const {
    if (!item || item->type != CatalogItem::Type::Entry || item->element)
        return {};
    // Comparing the label is enough to recognize the random entry, since a historical leader's
    // label ends in a rating such as " (A)".
    if (item->text == kRandomLeader)
        return "\"" + std::string(kRandomLeader) +
               "\" gives no leader: the nation file has no RANDOM table to roll the rating from.";
    return "\"" + item->text + "\" gives nothing: the nation file has no data for it.";
}

// The document is touched only when a fragment was built. A random leader is rolled here, so
// inserting the same entry twice can give two different ratings.
InsertOutcome CatalogTree::InsertSelection(const CatalogItem* selected, document::CDoc& doc,
                                           document::RosterPane* acting) {
    std::string fragment;
    if (BuildFragment(selected, fragment) == kNoFragment)
        return InsertOutcome::NothingToInsert;
    return doc.InsertCatalogFragment(fragment, acting) ? InsertOutcome::Inserted : InsertOutcome::Failed;
}

void CatalogTree::forEachItem(const std::function<void(const CatalogItem& item, int depth)>& visit) const {
    visitItems(m_root, 0, visit);
}

// Follows the first match at each level without backtracking: if two siblings share a text, the
// children of the second are not searched. An empty list gives null, so the root is never
// returned.
const CatalogItem* CatalogTree::findItem(const std::vector<std::string>& texts) const {
    const CatalogItem* item = &m_root;
    for (const std::string& text : texts) {
        auto found = std::find_if(item->children.begin(), item->children.end(),
                                  [&text](const std::unique_ptr<CatalogItem>& c) { return c->text == text; });
        if (found == item->children.end())
            return nullptr;
        item = found->get();
    }
    return item == &m_root ? nullptr : item;
}

} // namespace brevane::catalog
