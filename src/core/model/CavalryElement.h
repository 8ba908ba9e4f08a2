// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/RemarkLabels.h"
#include "model/UnitElement.h"
#include "model/UnitFlags.h"
#include "model/UnitType.h"

#include <array>
#include <string_view>

namespace brevane::model {

class CavalryElement : public UnitElement {
  public:
    static constexpr std::string_view kCatalogTag = "CAVALRY";
    static constexpr std::string_view kArmyTag = "BV_CAVALRY";
    static constexpr std::array<UnitType, 5> kTypes{{
        {'L', "Light", 3},
        {'M', "Medium", 5},
        {'H', "Heavy", 7},
        {'C', "Camel", 5},
        {'E', "Elephant", 10},
    }};

    CavalryElement()
        : UnitElement(kCavalry) {}
    CavalryElement(const CavalryElement&) = default;
    CavalryElement& operator=(const CavalryElement&) = default;

    // The class, the type's points (0 for a letter not in kTypes) and the points of the set flags
    // (kCavalryFlags).
    double GetPoints() const override;
    // "<2=35% / <5=30%" (converted) with bow or carabines, else empty.
    std::string GetSmallArms(int scale) const override;
    std::string GetRemark() const override;
    // From a CAVALRY fragment's CAVTYPE and CAVDATA: "Cav: %s" with the suffixes (S), (Shock), (Lance).
    bool ReadFromCatalog(xml::Element node) override;
    // Edits name, type, morale class and the flags with a check box (skirmish, shock, fanatic, lance,
    // carabines, bow); holy standard keeps its value.
    bool EditProperties(PropertyEditor& editor) override;
    std::string_view ArmyTag() const override { return kArmyTag; }
    void WriteAttributes(AttributeSink& out) const override;
    std::unique_ptr<ArmyElement> clone() const override;

    int shock = 0;
    int skirmish = 0;
    int fanatic = 0;
    int lance = 0;
    int carabines = 0;
    int bow = 0;
    int holyStandard = 0;
    char typeLetter = '\0'; // 0 = no type

  protected:
    // The flags and KIND, then the unit's attributes.
    bool readAttribute(std::string_view attributeName, std::string_view value) override;
};

// The holy standard has no check box in the dialog.
inline constexpr UnitFlagTable<CavalryElement, 7> kCavalryFlags{
    {{
        {&CavalryElement::shock, "SHOCK", 6, remark::kShock, "(Shock)", "Shock", "shock"},
        {&CavalryElement::skirmish, "SKIRMISH", 5, remark::kSkirmisher, "(S)", "Skirmish", "skirmish"},
        {&CavalryElement::fanatic, "FANATIC", 6, remark::kFanatic, "", "Fanatic", "fanatic"},
        {&CavalryElement::lance, "LANCE", 6, remark::kLance, "(Lance)", "Lance", "lance"},
        {&CavalryElement::carabines, "CARABINES", 2, remark::kCarabines, "", "Carabines", "carabines"},
        {&CavalryElement::bow, "BOW", 2, remark::kBow, "", "Bow", "bow"},
        {&CavalryElement::holyStandard, "HOLYSTANDARD", 10, remark::kHolyStandard, "", "", ""},
    }},
    {1, 0, 2, 3, 4, 5, 6}, // catalog: skirmish, shock, fanatic, lance, carabines, bow, holy standard
    {1, 0, 2, 3, 4, 5, 6}, // remark: the same
    {1, 0, 2, 3, 4, 5, 6}, // dialog: skirmish, shock, fanatic / lance, carabines, bow
};
static_assert(isFlagTable(kCavalryFlags));

} // namespace brevane::model
