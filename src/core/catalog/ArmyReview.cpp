// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/ArmyReview.h"

#include "InputLimits.h"
#include "OneLine.h"
#include "xml/Element.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace brevane::catalog {

namespace {

// The unit kinds by the name of their data element: the prefix their army rows' names begin with, and
// the type element of the nation file.
struct UnitNaming {
    std::string_view data;
    std::string_view type;
    std::string_view rowPrefix;
};
constexpr std::array<UnitNaming, 3> kUnitNamings{{
    {"INFDATA", "INFTYPE", "Inf: "},
    {"CAVDATA", "CAVTYPE", "Cav: "},
    {"ARIDATA", "ARITYPE", "Ari: "},
}};

constexpr std::string_view kCommandWord = "Command: ";

std::string_view levelWordOf(int kind) {
    switch (kind) {
    case model::kArmyLeader:
        return "Army";
    case model::kCorpLeader:
        return "Corp";
    case model::kDivisionLeader:
        return "Division";
    default:
        return {};
    }
}

std::string_view echelonText(int kind) {
    switch (kind) {
    case model::kArmyLeader:
        return "army";
    case model::kCorpLeader:
        return "corps";
    default:
        return "division";
    }
}

// What the nation's file offers in the tree's year and what it knows in any year.
struct Offer {
    std::set<std::string> offeredRows;    // the row names an entry of the year gives
    std::set<std::string> offeredLeaders; // leaders' NAMEs offered in the year at any echelon
    std::set<std::string> knownUnitRows;  // the row names of every unit type of the file
    std::set<std::string> knownLeaders;   // every historical leader's NAME
};

Offer offerOf(const CatalogTree& tree) {
    Offer offer;
    tree.forEachItem([&offer](const CatalogItem& item, int) {
        if (item.type != CatalogItem::Type::Entry || !item.element)
            return;
        const std::string data = item.element.name();
        if (data == "LDRDATA") {
            const std::string name = item.element.attribute("NAME").value_or(std::string());
            if (item.parent)
                offer.offeredRows.insert(item.parent->text + std::string(kCommandWord) + name);
            offer.offeredLeaders.insert(name);
            return;
        }
        for (const UnitNaming& naming : kUnitNamings)
            if (data == naming.data)
                offer.offeredRows.insert(std::string(naming.rowPrefix) +
                                         item.element.parent().attribute("NAME").value_or(std::string()));
    });
    const xml::Element nation = tree.document().root();
    for (std::string_view section : {"INFANTRY", "CAVALRY", "ARTILLERY", "SPECIALUNITS"})
        for (xml::Element type : xml::children(nation.child(section)))
            for (const UnitNaming& naming : kUnitNamings)
                if (type.name() == naming.type)
                    if (const std::optional<std::string> name = type.attribute("NAME"))
                        offer.knownUnitRows.insert(std::string(naming.rowPrefix) + *name);
    for (xml::Element leader : xml::children(nation.child("LEADERS").child("HISTORICALLEADERS")))
        if (leader.name() == "LDRDATA")
            if (const std::optional<std::string> name = leader.attribute("NAME"))
                offer.knownLeaders.insert(*name);
    return offer;
}

// As check quotes a row: a name of any length comes as its first characters and its length.
std::string quoted(const std::string& name) {
    return "\"" + oneLineText(shortQuote(name)) + "\"";
}

} // namespace

std::vector<document::ArmyFinding> checkFielded(const document::CDoc& doc, const CatalogTree& tree,
                                                const std::string& nation) {
    std::vector<document::ArmyFinding> findings;
    if (!tree.isLoaded())
        return findings;
    const Offer offer = offerOf(tree);
    const std::string when = " in " + std::to_string(tree.year());
    std::size_t row = 0;
    for (const model::ArmyElement& element : doc.elements()) {
        ++row;
        if (model::isUnitKind(element.kind)) {
            if (offer.knownUnitRows.count(element.name) && !offer.offeredRows.count(element.name))
                findings.push_back(
                    {row, "unit " + quoted(element.name) + " is not fielded by " + nation + when});
            continue;
        }
        const std::string_view level = levelWordOf(element.kind);
        if (level.empty())
            continue;
        const std::string prefix = std::string(level) + std::string(kCommandWord);
        if (!element.name.starts_with(prefix))
            continue;
        const std::string leader = element.name.substr(prefix.size());
        if (!offer.knownLeaders.count(leader) || offer.offeredRows.count(element.name))
            continue;
        if (offer.offeredLeaders.count(leader))
            findings.push_back({row, "commander " + quoted(element.name) + " is not fielded by " + nation +
                                         " as " + std::string(echelonText(element.kind)) + " commander" +
                                         when});
        else
            findings.push_back(
                {row, "commander " + quoted(element.name) + " is not fielded by " + nation + when});
    }
    return findings;
}

std::vector<document::ArmyFinding> reviewArmy(const document::CDoc& doc, const std::string& nationsFolder) {
    std::vector<document::ArmyFinding> findings = document::checkArmy(doc);
    if (!doc.nation().empty() && !nationsFolder.empty()) {
        CatalogTree tree(0);
        tree.FillTree(doc.year()); // the year only: nothing is loaded yet
        // A nation whose file cannot be read is no reason to question a row: the other checks stand.
        if (tree.LoadNationNamed(nationsFolder, doc.nation(), [](const std::string&) {})) {
            const std::vector<document::ArmyFinding> fielded = checkFielded(doc, tree, doc.nation());
            findings.insert(findings.end(), fielded.begin(), fielded.end());
            std::stable_sort(
                findings.begin(), findings.end(),
                [](const document::ArmyFinding& a, const document::ArmyFinding& b) { return a.row < b.row; });
        }
    }
    if (std::optional<document::ArmyFinding> limit = document::checkPointsLimit(doc))
        findings.push_back(std::move(*limit));
    return findings;
}

std::vector<document::ArmyFinding> reviewArmy(const document::CDoc& doc, const NationFolders& folders) {
    return reviewArmy(doc, doc.nation().empty() ? std::string() : folderOfNation(folders, doc.nation()));
}

} // namespace brevane::catalog
