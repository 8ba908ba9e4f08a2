// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"
#include "model/RemarkLabels.h"
#include "model/UnitFlags.h"

#include <string>
#include <string_view>

namespace brevane::model {

// A commander: the base of the three echelons. Instantiated itself only as the working copy of the
// leader properties dialog.
class LeaderElement : public ArmyElement {
  public:
    explicit LeaderElement(int elementKind)
        : ArmyElement(elementKind) {}
    LeaderElement(const LeaderElement&) = default;
    LeaderElement& operator=(const LeaderElement&) = default;

    LeaderElement* asLeader() override { return this; }
    // The rating's points; 0 outside 'A'..'H'.
    double GetPoints() const override;
    // Edits name, rating, fanatic and cavalry on a plain LeaderElement working copy; level, the morale
    // values and CommandTotal are untouched.
    bool EditProperties(PropertyEditor& editor) override;
    // NAME, FormFeed, RATING, LEVEL, NORMALMORALE, DEFENSEMORALE, FANATIC, CAVALRY.
    void WriteAttributes(AttributeSink& out) const override;
    // "Fanatic; " and "Cavalry; " for the set flags.
    std::string GetRemark() const override;
    std::unique_ptr<ArmyElement> clone() const override;

    // Fills the leader from a catalog LDRDATA element: name "<word>Command: <NAME>", the rating from the
    // attribute named by the word in capitals, the morale figures from the fragment root. An empty data
    // element leaves the leader as it is.
    virtual bool ReadFromCatalogAs(xml::Element data, std::string_view levelWord);

    // Empty outside 'A'..'H'.
    std::string GetRatingName() const;
    // Army and corps commanders take the army/corps column, division commanders the division column.
    int GetActionPoints() const;
    // 74 minus the rating's character code: 9 for A down to 2 for H.
    int GetActivationRoll() const;
    // Rule inches; an army commander adds 10. 0 outside 'A'..'H'.
    int GetCommandRadius() const;
    // The command radius at the ground scale (FigureScale index) with its unit: "51cm", "12\"".
    std::string FormatCommandRadius(int scale) const;
    // "(+10 to morale)" for G, "(+15 to morale)" for H, else empty.
    std::string GetMoraleNote() const;
    std::string FormatCommandPoints() const;

    char rating = ' '; // 'A'..'H'; a blank means none
    int level = 0;     // 0 army, 1 corps, 2 division: the name's indentation step
    int normalMorale = -1;
    int defenseMorale = -1;
    double CommandTotal = 0.0; // own points plus all commanded; computed by the document, never saved
    int fanatic = 0;
    int cavalry = 0;

  protected:
    // Reads RATING, LEVEL, NORMALMORALE, DEFENSEMORALE, FANATIC, CAVALRY (besides FormFeed and NAME);
    // absent ones keep their values. A LEVEL outside 0..2 is kept as read.
    bool readAttribute(std::string_view attributeName, std::string_view value) override;
};

// A leader's flags cost nothing and are never read from a nation file's type element (the catalog reads
// leaders by their data element).
inline constexpr UnitFlagTable<LeaderElement, 2> kLeaderFlags{
    {{
        {&LeaderElement::fanatic, "FANATIC", 0, remark::kFanatic, "", "Fanatic", "fanatic"},
        {&LeaderElement::cavalry, "CAVALRY", 0, remark::kCavalry, "", "Cavalry", "cavalry"},
    }},
    {0, 1}, // catalog: not read
    {0, 1}, // remark: fanatic, cavalry
    {1, 0}, // dialog: cavalry, fanatic
};
static_assert(isFlagTable(kLeaderFlags));

} // namespace brevane::model
