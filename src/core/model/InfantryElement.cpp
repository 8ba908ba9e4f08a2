// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InfantryElement.h"

#include "model/AttributeIO.h"
#include "model/MoraleClass.h"
#include "model/PropertyEditor.h"
#include "model/RemarkLabels.h"

#include <array>

namespace brevane::model {

namespace {

// Small-arms percentages per morale class at the base ranges 2, 5, 9 and 12 inches.
constexpr std::array<int, 4> kSmallArmsRanges{2, 5, 9, 12};
constexpr std::array<std::array<int, 4>, kMoraleClassCount> kSmallArmsPercent{{
    {30, 25, 20, 3},
    {35, 30, 25, 5},
    {45, 40, 30, 10},
    {50, 45, 35, 15},
    {60, 55, 40, 20},
    {65, 60, 45, 25},
    {75, 70, 50, 30},
    {85, 80, 65, 35},
    {105, 95, 80, 50},
    {120, 105, 90, 65},
}};

} // namespace

double InfantryElement::GetPoints() const {
    return MoralePoints() + 6 * fanatic + 5 * skirmish + 6 * engineer + 10 * holyStandard;
}

std::string InfantryElement::GetSmallArms(int scale) const {
    if (!isMoraleClass(moraleClass))
        return "????";
    const auto& percent = kSmallArmsPercent[static_cast<std::size_t>(moraleClass)];
    std::array<FireRange, 4> ranges{};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = {kSmallArmsRanges[i], percent[i]};
    return FormatRanges(scale, ranges);
}

std::string InfantryElement::GetRemark() const {
    std::string text = UnitElement::GetRemark();
    AppendLabel(text, skirmish, remark::kSkirmisher);
    AppendLabel(text, shock, remark::kShock);
    AppendLabel(text, fanatic, remark::kFanatic);
    AppendLabel(text, engineer, remark::kEngineer);
    AppendLabel(text, holyStandard, remark::kHolyStandard);
    return text;
}

bool InfantryElement::ReadFromCatalog(xml::Element node) {
    const xml::Element type = node.child("INFTYPE");
    const xml::Element data = node.child("INFDATA");
    name = "Inf: " + type.attribute("NAME").value_or(std::string());
    ReadCatalogFlag(type, "SKIRMISH", skirmish, "(S)");
    ReadCatalogFlag(type, "SHOCK", shock, "(Shock)");
    ReadCatalogFlag(type, "FANATIC", fanatic, "");
    ReadCatalogFlag(type, "ENGINEER", engineer, "");
    ReadCatalogFlag(type, "HOLYSTANDARD", holyStandard, "");
    ReadCatalogMorale(data, false);
    return true;
}

bool InfantryElement::EditProperties(PropertyEditor& editor) {
    InfantryElement copy(*this);
    if (!editor.editInfantry(copy))
        return false;
    name = copy.name;
    moraleClass = copy.moraleClass;
    skirmish = copy.skirmish;
    fanatic = copy.fanatic;
    engineer = copy.engineer;
    holyStandard = copy.holyStandard;
    return true;
}

bool InfantryElement::ReadAttributes(xml::Element element) {
    // The flags are read even when MORALE is not recognised, so that a unit kept with an unset class
    // loses nothing else.
    const bool moraleRead = UnitElement::ReadAttributes(element);
    ReadYesNo("SHOCK", shock, element);
    ReadYesNo("SKIRMISH", skirmish, element);
    ReadYesNo("FANATIC", fanatic, element);
    ReadYesNo("ENGINEER", engineer, element);
    ReadYesNo("HOLYSTANDARD", holyStandard, element);
    return moraleRead;
}

bool InfantryElement::WriteXml(xml::Element parent, xml::Element& element) const {
    xml::Element e = parent.appendChild(kArmyTag);
    if (!e)
        return false;
    UnitElement::WriteXml(parent, e);
    WriteYesNo("SHOCK", shock, e);
    WriteYesNo("SKIRMISH", skirmish, e);
    WriteYesNo("FANATIC", fanatic, e);
    WriteYesNo("ENGINEER", engineer, e);
    WriteYesNo("HOLYSTANDARD", holyStandard, e);
    element = e;
    return true;
}

std::unique_ptr<ArmyElement> InfantryElement::clone() const {
    return std::make_unique<InfantryElement>(*this);
}

} // namespace brevane::model
