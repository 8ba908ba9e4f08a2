// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InfantryElement.h"

#include "model/GroundScale.h"
#include "model/MoraleClass.h"
#include "model/PropertyEditor.h"

#include <array>

namespace brevane::model {

namespace {

// Small-arms percentages per morale class at the base ranges 2, 5, 9 and 12 inches.
constexpr std::array<int, 4> kSmallArmsRanges{2, 5, 9, 12};
// Rows are indexed by morale class and columns line up with kSmallArmsRanges, so row 4 (Veteran)
// gives 60% at 2 inches and 20% at 12. A row left out would be zero-filled, not rejected.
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

// A Veteran (class 4) with skirmish scores 4 + 5 = 9. The result is fractional only for class 0,
// which counts 0.5.
double InfantryElement::GetPoints() const {
    return MoralePoints() + flagPoints(*this, kInfantryFlags);
}

std::string InfantryElement::GetSmallArms(int scale) const {
    if (!isMoraleClass(moraleClass))
        return "????";
    const auto format = [](std::size_t moraleIndex, int groundScale) {
        const auto& percent = kSmallArmsPercent[moraleIndex];
        std::array<FireRange, 4> ranges{};
        for (std::size_t i = 0; i < ranges.size(); ++i)
            ranges[i] = {kSmallArmsRanges[i], percent[i]};
        return FormatRanges(groundScale, ranges);
    };
    const auto moraleIndex = static_cast<std::size_t>(moraleClass);
    // An index outside the scale list has no slot in the cached table, so its text is built on
    // each call, with the distances left in rule inches.
    if (!isGroundScale(scale))
        return format(moraleIndex, scale);
    // Every infantry row of the roster shows one of these: each is made once.
    static const auto texts = [&format] {
        // Filled once, on the first call with a valid class and scale: 10 classes by 5 scales, 50
        // strings. The enclosing lambda borrows `format` by reference, which is sound because it
        // runs at once and is not kept.
        std::array<std::array<std::string, kGroundScaleCount>, kMoraleClassCount> made;
        for (std::size_t c = 0; c < made.size(); ++c)
            for (int s = 0; s < kGroundScaleCount; ++s)
                made[c][static_cast<std::size_t>(s)] = format(c, s);
        return made;
    }();
    return texts[moraleIndex][static_cast<std::size_t>(scale)];
}

std::string InfantryElement::GetRemark() const {
    // The CF part comes first, then the labels in remark order: a Guard skirmisher reads "CF=18;
    // Skirmisher; ".
    std::string text = UnitElement::GetRemark();
    appendFlagLabels(*this, kInfantryFlags, text);
    return text;
}

bool InfantryElement::ReadFromCatalog(xml::Element node) {
    const xml::Element type = node.child("INFTYPE");
    const xml::Element data = node.child("INFDATA");
    // The name has to be assigned before the flags are read, because readCatalogFlags appends its
    // suffixes to it. A type named "Line" with both flags ends as "Inf: Line(S)(Shock)".
    name = "Inf: " + type.attribute("NAME").value_or(std::string());
    readCatalogFlags(*this, kInfantryFlags, type);
    ReadCatalogMorale(data, false);
    return true;
}

bool InfantryElement::EditProperties(PropertyEditor& editor) {
    InfantryElement copy(*this);
    if (!editor.editInfantry(copy))
        return false;
    // Reached only after OK; a cancelled dialog has changed nothing but the copy.
    name = copy.name;
    moraleClass = copy.moraleClass;
    takeDialogFlags(*this, copy, kInfantryFlags);
    return true;
}

bool InfantryElement::readAttribute(std::string_view attributeName, std::string_view value) {
    return readFlag(*this, kInfantryFlags, attributeName, value) ||
           UnitElement::readAttribute(attributeName, value);
}

void InfantryElement::WriteAttributes(AttributeSink& out) const {
    UnitElement::WriteAttributes(out);
    writeFlags(*this, kInfantryFlags, out);
}

std::unique_ptr<ArmyElement> InfantryElement::clone() const {
    return std::make_unique<InfantryElement>(*this);
}

} // namespace brevane::model
