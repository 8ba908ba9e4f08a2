// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CavalryElement.h"

#include "model/AttributeIO.h"
#include "model/PropertyEditor.h"
#include "model/RemarkLabels.h"

namespace brevane::model {

namespace {

constexpr std::array<FireRange, 2> kMissileFire{{{2, 35}, {5, 30}}};

} // namespace

double CavalryElement::GetPoints() const {
    return MoralePoints() + UnitTypePoints(kTypes, typeLetter) + 6 * shock + 5 * skirmish + 6 * fanatic +
           6 * lance + 2 * carabines + 2 * bow + 10 * holyStandard;
}

std::string CavalryElement::GetSmallArms(int scale) const {
    if (bow == 0 && carabines == 0)
        return {};
    return FormatRanges(scale, kMissileFire);
}

std::string CavalryElement::GetRemark() const {
    std::string text = UnitElement::GetRemark();
    AppendLabel(text, skirmish, remark::kSkirmisher);
    AppendLabel(text, shock, remark::kShock);
    AppendLabel(text, fanatic, remark::kFanatic);
    AppendLabel(text, lance, remark::kLance);
    AppendLabel(text, carabines, remark::kCarabines);
    AppendLabel(text, bow, remark::kBow);
    AppendLabel(text, holyStandard, remark::kHolyStandard);
    return text;
}

bool CavalryElement::ReadFromCatalog(xml::Element node) {
    const xml::Element type = node.child("CAVTYPE");
    const xml::Element data = node.child("CAVDATA");
    name = "Cav: " + type.attribute("NAME").value_or(std::string());
    ReadLetter("CAVKIND", typeLetter, type);
    ReadCatalogFlag(type, "SKIRMISH", skirmish, "(S)");
    ReadCatalogFlag(type, "SHOCK", shock, "(Shock)");
    ReadCatalogFlag(type, "FANATIC", fanatic, "");
    ReadCatalogFlag(type, "LANCE", lance, "(Lance)");
    ReadCatalogFlag(type, "CARABINES", carabines, "");
    ReadCatalogFlag(type, "BOW", bow, "");
    ReadCatalogFlag(type, "HOLYSTANDARD", holyStandard, "");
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
    skirmish = copy.skirmish;
    shock = copy.shock;
    fanatic = copy.fanatic;
    lance = copy.lance;
    carabines = copy.carabines;
    bow = copy.bow;
    return true;
}

bool CavalryElement::ReadAttributes(xml::Element element) {
    // As for infantry: a unit kept with an unrecognised MORALE still gets its flags and type.
    const bool moraleRead = UnitElement::ReadAttributes(element);
    ReadYesNo("SHOCK", shock, element);
    ReadYesNo("SKIRMISH", skirmish, element);
    ReadYesNo("FANATIC", fanatic, element);
    ReadYesNo("LANCE", lance, element);
    ReadYesNo("CARABINES", carabines, element);
    ReadYesNo("BOW", bow, element);
    ReadYesNo("HOLYSTANDARD", holyStandard, element);
    ReadLetter("KIND", typeLetter, element);
    return moraleRead;
}

bool CavalryElement::WriteXml(xml::Element parent, xml::Element& element) const {
    xml::Element e = parent.appendChild(kArmyTag);
    if (!e)
        return false;
    UnitElement::WriteXml(parent, e);
    WriteYesNo("SHOCK", shock, e);
    WriteYesNo("SKIRMISH", skirmish, e);
    WriteYesNo("FANATIC", fanatic, e);
    WriteYesNo("LANCE", lance, e);
    WriteYesNo("CARABINES", carabines, e);
    WriteYesNo("BOW", bow, e);
    WriteYesNo("HOLYSTANDARD", holyStandard, e);
    WriteLetter("KIND", typeLetter, e);
    element = e;
    return true;
}

std::unique_ptr<ArmyElement> CavalryElement::clone() const {
    return std::make_unique<CavalryElement>(*this);
}

} // namespace brevane::model
