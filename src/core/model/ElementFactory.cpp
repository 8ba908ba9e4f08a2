// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ElementFactory.h"

#include "InputLimits.h"

#include "model/ArmyLeaderElement.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"
#include "xml/Document.h"
#include "xml/Namespaces.h"

namespace brevane::model {

namespace {

template <typename T> bool hasTag(std::string_view name, bool armyForm) {
    return name == (armyForm ? T::kArmyTag : T::kCatalogTag);
}

// A new element of the kind whose army tag (or catalog tag) is `name`, with its creation defaults; none
// for any other name. Tags compare exactly.
std::unique_ptr<ArmyElement> createByTag(std::string_view name, bool armyForm) {
    if (hasTag<InfantryElement>(name, armyForm))
        return std::make_unique<InfantryElement>();
    if (hasTag<CavalryElement>(name, armyForm))
        return std::make_unique<CavalryElement>();
    if (hasTag<ArtilleryElement>(name, armyForm))
        return std::make_unique<ArtilleryElement>();
    if (hasTag<ArmyLeaderElement>(name, armyForm))
        return std::make_unique<ArmyLeaderElement>();
    if (hasTag<CorpLeaderElement>(name, armyForm))
        return std::make_unique<CorpLeaderElement>();
    if (hasTag<DivisionLeaderElement>(name, armyForm))
        return std::make_unique<DivisionLeaderElement>();
    return nullptr;
}

} // namespace

std::unique_ptr<ArmyElement> CreateElementFromCatalog(xml::Element node) {
    if (!node)
        return nullptr;
    std::unique_ptr<ArmyElement> e = createByTag(node.name(), false);
    if (!e)
        return nullptr;
    // Leaders read their LDRDATA child, units the whole fragment. The result says nothing the caller uses.
    e->ReadFromCatalog(isLeaderKind(e->kind) ? node.child("LDRDATA") : node);
    return e;
}

std::unique_ptr<ArmyElement> CreateElementFromArmyXml(xml::Element node, ReadMode mode,
                                                      const Reporter& reporter, bool* moraleUnrecognised) {
    if (!node)
        return nullptr;
    const std::string_view tag = node.tagName();
    std::unique_ptr<ArmyElement> e = createByTag(tag, true);
    if (!e) {
        if (mode == ReadMode::Load)
            report(reporter, "unbekannter Knoten " + brevane::quotedText(tag) + " wird ignoriert");
        return nullptr;
    }
    // Only a unit's unrecognised MORALE makes the read fail. Such a unit is kept with its class unset
    // rather than dropped, so that opening and saving a file never loses a row.
    if (!e->ReadAttributes(node) && mode == ReadMode::Load && moraleUnrecognised)
        *moraleUnrecognised = true;
    return e;
}

bool ToXmlText(const ArmyElement& element, std::string& text) {
    xml::Document doc;
    return ToXmlText(element, text, doc);
}

bool ToXmlText(const ArmyElement& element, std::string& text, xml::Document& scratch) {
    xml::Element root = scratch.root();
    if (!root)
        root = scratch.createRoot("root");
    xml::Element written;
    const bool ok = element.WriteXml(root, written) && written;
    if (ok)
        text = xml::StripNamespaceDeclarations(written.xml());
    // Whatever the element wrote goes, so that the next one starts from an empty root.
    root.removeChildNodes();
    return ok;
}

bool LoadFromXmlText(ArmyElement& element, std::string_view text) {
    xml::Document doc;
    if (!doc.parse(text))
        return false;
    // A unit snapshot of an unset class carries MORALE "???", which reads back as the unset class: every
    // attribute is restored even though the morale read reports no match, so that is not a failure here.
    element.ReadAttributes(doc.root());
    return true;
}

} // namespace brevane::model
