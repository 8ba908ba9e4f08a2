// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/RemarkLabels.h"
#include "model/UnitElement.h"
#include "model/UnitFlags.h"
#include "model/UnitType.h"

#include <array>
#include <string_view>

namespace brevane::model {

class ArtilleryElement : public UnitElement {
  public:
    static constexpr std::string_view kCatalogTag = "ARTILLERY";
    static constexpr std::string_view kArmyTag = "BV_ARTILLERY";
    static constexpr std::array<UnitType, 5> kTypes{{
        {'L', "Light", 5},
        {'M', "Medium", 8},
        {'H', "Heavy", 12},
        {'S', "Siege", 16},
        {'R', "Rockets", 8},
    }};

    ArtilleryElement()
        : UnitElement(kArtillery) {}
    ArtilleryElement(const ArtilleryElement&) = default;
    ArtilleryElement& operator=(const ArtilleryElement&) = default;

    // The class, the type's points (0 for a letter not in kTypes) and the points of the set flags
    // (kArtilleryFlags).
    double GetPoints() const override;
    // The fire table of the type letter with converted ranges; empty for a letter not in kTypes.
    std::string GetSmallArms(int scale) const override;
    // Licorne and fanatic are labelled; shock and horse are not.
    std::string GetRemark() const override;
    // From an ARTILLERY fragment's ARITYPE and ARIDATA: "Ari: %s" with the suffix (Shock).
    bool ReadFromCatalog(xml::Element node) override;
    // Edits name, type, morale class and the flags with a check box (horse, licorne, fanatic); shock
    // keeps its value.
    bool EditProperties(PropertyEditor& editor) override;
    std::string_view ArmyTag() const override { return kArmyTag; }
    void WriteAttributes(AttributeSink& out) const override;
    std::unique_ptr<ArmyElement> clone() const override;

    int shock = 0;
    int horse = 0;
    int fanatic = 0;
    int licorne = 0;
    char typeLetter = '\0'; // 0 = no type

  protected:
    // The flags and KIND, then the unit's attributes.
    bool readAttribute(std::string_view attributeName, std::string_view value) override;
};

// Shock and horse cost points but the remark never lists them; shock has no check box in the dialog.
inline constexpr UnitFlagTable<ArtilleryElement, 4> kArtilleryFlags{
    {{
        {&ArtilleryElement::shock, "SHOCK", 6, "", "(Shock)", "", ""},
        {&ArtilleryElement::horse, "HORSE", 4, "", "", "Horse", "horse"},
        {&ArtilleryElement::fanatic, "FANATIC", 6, remark::kFanatic, "", "Fanatic", "fanatic"},
        {&ArtilleryElement::licorne, "LICORNE", 4, remark::kLicorne, "", "Licorne", "licorne"},
    }},
    {0, 1, 2, 3}, // catalog: shock, horse, fanatic, licorne
    {3, 2, 0, 1}, // remark: licorne, then fanatic
    {1, 3, 2, 0}, // dialog: horse, licorne, fanatic
};
static_assert(isFlagTable(kArtilleryFlags));

} // namespace brevane::model
