// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CavalryElement.h"

#include "model/AttributeIO.h"
#include "model/GroundScale.h"
#include "model/PropertyEditor.h"

namespace brevane::model {

namespace {

// Gives cavalry rows their points, missile fire, remark and the catalog, army file and dialog
// handling. The flags all go through kCavalryFlags, while name, type letter and morale class are
// handled one by one. Bow and carabines share the table below: 35% under range 2 and 30% under
// range 5, before conversion.
constexpr std::array<FireRange, 2> kMissileFire{{{2, 35}, {5, 30}}};

} // namespace

double CavalryElement::GetPoints() const {
    // A medium type with shock and lance adds 5 + 6 + 6 = 17 to the morale points.
    return MoralePoints() + UnitTypePoints(kTypes, typeLetter) + flagPoints(*this, kCavalryFlags);
}

std::string CavalryElement::GetSmallArms(int scale) const {
    if (bow == 0 && carabines == 0)
        return {};
    // The cached texts cover only the known ground scales, so any other scale must leave here
    // before it is used as an index.
    if (!isGroundScale(scale))
        return FormatRanges(scale, kMissileFire);
    // Made once per ground scale: the rows of mounted archers and carabiniers show it.
    static const auto texts = [] {
        std::array<std::string, kGroundScaleCount> made;
        for (int s = 0; s < kGroundScaleCount; ++s)
            made[static_cast<std::size_t>(s)] = FormatRanges(s, kMissileFire);
        return made;
    }();
    return texts[static_cast<std::size_t>(scale)];
}

std::string CavalryElement::GetRemark() const {
    std::string text = UnitElement::GetRemark();
    appendFlagLabels(*this, kCavalryFlags, text);
    return text;
}

bool CavalryElement::ReadFromCatalog(xml::Element node) {
    const xml::Element type = node.child("CAVTYPE");
    const xml::Element data = node.child("CAVDATA");
    // Set before the catalog flags are read, which add suffixes such as (Lance) to this name.
    name = "Cav: " + type.attribute("NAME").value_or(std::string());
    ReadLetter("CAVKIND", typeLetter, type);
    readCatalogFlags(*this, kCavalryFlags, type);
    ReadCatalogMorale(data, true);
    return true;
}

bool CavalryElement::EditProperties(PropertyEditor& editor) {
    CavalryElement copy(*this);
    if (!editor.editCavalry(copy))
        return false;
    name = copy.name;
    typeLetter = copy.typeLetter;
    moraleClass = copy.moraleClass;
    // The holy standard has no check box, so its value stays as it was.
    takeDialogFlags(*this, copy, kCavalryFlags);
    return true;
}

bool CavalryElement::readAttribute(std::string_view attributeName, std::string_view value) {
    // Flags and KIND are taken here; any other name goes to the unit level, whose result is passed
    // on.
    if (readFlag(*this, kCavalryFlags, attributeName, value))
        return true;
    if (attributeName == "KIND") {
        typeLetter = ParseLetter(value);
        return true;
    }
    return UnitElement::readAttribute(attributeName, value);
}

void CavalryElement::WriteAttributes(AttributeSink& out) const {
    UnitElement::WriteAttributes(out);
    writeFlags(*this, kCavalryFlags, out);
    WriteLetter("KIND", typeLetter, out);
}

std::unique_ptr<ArmyElement> CavalryElement::clone() const {
    return std::make_unique<CavalryElement>(*this);
}

} // namespace brevane::model
