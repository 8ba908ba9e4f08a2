// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/RemarkLabels.h"
#include "model/UnitElement.h"
#include "model/UnitFlags.h"

#include <string_view>

namespace brevane::model {

class InfantryElement : public UnitElement {
  public:
    static constexpr std::string_view kCatalogTag = "INFANTRY";
    static constexpr std::string_view kArmyTag = "BV_INFANTRY";

    InfantryElement()
        : UnitElement(kInfantry) {}
    InfantryElement(const InfantryElement&) = default;
    InfantryElement& operator=(const InfantryElement&) = default;

    // The class (0.5 for the lowest, -1 unset) plus the points of the set flags (kInfantryFlags).
    double GetPoints() const override;
    // "<2=60% / <5=55% / <9=40% / <12=20%" (a Veteran at the first scale); "????" for an unset class.
    std::string GetSmallArms(int scale) const override;
    std::string GetRemark() const override;
    // From an INFANTRY fragment's INFTYPE and INFDATA: "Inf: %s" with the suffixes (S) and (Shock).
    bool ReadFromCatalog(xml::Element node) override;
    // Edits name, morale class and the flags with a check box (skirmish, fanatic, engineer, holy
    // standard); shock keeps its value.
    bool EditProperties(PropertyEditor& editor) override;
    std::string_view ArmyTag() const override { return kArmyTag; }
    void WriteAttributes(AttributeSink& out) const override;
    std::unique_ptr<ArmyElement> clone() const override;

    int shock = 0;
    int skirmish = 0;
    int fanatic = 0;
    int engineer = 0;
    int holyStandard = 0;

  protected:
    // The flags, then the unit's attributes.
    bool readAttribute(std::string_view attributeName, std::string_view value) override;
};

// Shock costs nothing and, like skirmish, shows in a catalog unit's name; the dialog has no check box for it.
inline constexpr UnitFlagTable<InfantryElement, 5> kInfantryFlags{
    {{
        {&InfantryElement::shock, "SHOCK", 0, remark::kShock, "(Shock)", "", ""},
        {&InfantryElement::skirmish, "SKIRMISH", 5, remark::kSkirmisher, "(S)", "Skirmish", "skirmish"},
        {&InfantryElement::fanatic, "FANATIC", 6, remark::kFanatic, "", "Fanatic", "fanatic"},
        {&InfantryElement::engineer, "ENGINEER", 6, remark::kEngineer, "", "Engineer", "engineer"},
        {&InfantryElement::holyStandard, "HOLYSTANDARD", 10, remark::kHolyStandard, "", "Holy Standard",
         "holyStandard"},
    }},
    {1, 0, 2, 3, 4}, // catalog: skirmish, shock, fanatic, engineer, holy standard
    {1, 0, 2, 3, 4}, // remark: the same
    {1, 2, 3, 4, 0}, // dialog: skirmish, fanatic / engineer, holy standard
};
static_assert(isFlagTable(kInfantryFlags));

} // namespace brevane::model
