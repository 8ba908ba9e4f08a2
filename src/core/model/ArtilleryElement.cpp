// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ArtilleryElement.h"

#include "model/AttributeIO.h"
#include "model/GroundScale.h"
#include "model/PropertyEditor.h"

namespace brevane::model {

namespace {

// The fire table by type letter; rockets have two ranges, the guns three.
struct FireTable {
    char letter;
    // Only the first count entries of ranges are real; the {0, 0} that fills the rockets' third
    // place must not be printed.
    std::size_t count;
    std::array<FireRange, 3> ranges;
};

// Each pair is a range before conversion and a percentage. The letters must match those of
// ArtilleryElement::kTypes, or a type would cost points yet show no fire.
constexpr std::array<FireTable, 5> kFireTables{{
    {'L', 3, {{{3, 15}, {12, 10}, {18, 5}}}},
    {'M', 3, {{{4, 25}, {18, 15}, {35, 7}}}},
    {'H', 3, {{{5, 35}, {24, 20}, {42, 10}}}},
    {'S', 3, {{{6, 45}, {32, 30}, {62, 15}}}},
    {'R', 2, {{{20, 10}, {40, 5}, {0, 0}}}},
}};

} // namespace

double ArtilleryElement::GetPoints() const {
    // A heavy type with horse and fanatic set adds 12 + 4 + 6 = 22 to the morale points.
    return MoralePoints() + UnitTypePoints(kTypes, typeLetter) + flagPoints(*this, kArtilleryFlags);
}

std::string ArtilleryElement::GetSmallArms(int scale) const {
    const auto format = [](const FireTable& t, int groundScale) {
        return FormatRanges(groundScale, std::span<const FireRange>(t.ranges.data(), t.count));
    };
    // Every artillery row of the roster shows one of these: each is made once.
    static const auto texts = [&format] {
        std::array<std::array<std::string, kGroundScaleCount>, kFireTables.size()> made;
        for (std::size_t t = 0; t < made.size(); ++t)
            for (int s = 0; s < kGroundScaleCount; ++s)
                made[t][static_cast<std::size_t>(s)] = format(kFireTables[t], s);
        return made;
    }();
    // The position in kFireTables is also the first index of texts. A scale outside the known
    // ground scales would overrun the inner array, so its text is formatted on each call.
    for (std::size_t t = 0; t < kFireTables.size(); ++t)
        if (kFireTables[t].letter == typeLetter)
            return isGroundScale(scale) ? texts[t][static_cast<std::size_t>(scale)]
                                        : format(kFireTables[t], scale);
    return {};
}

std::string ArtilleryElement::GetRemark() const {
    std::string text = UnitElement::GetRemark();
    appendFlagLabels(*this, kArtilleryFlags, text);
    return text;
}

bool ArtilleryElement::ReadFromCatalog(xml::Element node) {
    const xml::Element type = node.child("ARITYPE");
    const xml::Element data = node.child("ARIDATA");
    // A missing NAME leaves just the prefix. This comes before the catalog flags are read, because
    // assigning the name later would wipe the suffix they add.
    name = "Ari: " + type.attribute("NAME").value_or(std::string());
    ReadLetter("ARIKIND", typeLetter, type);
    readCatalogFlags(*this, kArtilleryFlags, type);
    ReadCatalogMorale(data, true);
    return true;
}

bool ArtilleryElement::EditProperties(PropertyEditor& editor) {
    // The dialog works on a copy, so a cancelled edit leaves this element untouched.
    ArtilleryElement copy(*this);
    if (!editor.editArtillery(copy))
        return false;
    name = copy.name;
    typeLetter = copy.typeLetter;
    moraleClass = copy.moraleClass;
    // Takes over only flags that have a check box, so shock survives the edit.
    takeDialogFlags(*this, copy, kArtilleryFlags);
    return true;
}

bool ArtilleryElement::readAttribute(std::string_view attributeName, std::string_view value) {
    if (readFlag(*this, kArtilleryFlags, attributeName, value))
        return true;
    if (attributeName == "KIND") {
        typeLetter = ParseLetter(value);
        return true;
    }
    return UnitElement::readAttribute(attributeName, value);
}

void ArtilleryElement::WriteAttributes(AttributeSink& out) const {
    // The base attributes go first to keep the file order: the unit's, then the flags, then KIND.
    UnitElement::WriteAttributes(out);
    writeFlags(*this, kArtilleryFlags, out);
    WriteLetter("KIND", typeLetter, out);
}

std::unique_ptr<ArmyElement> ArtilleryElement::clone() const {
    return std::make_unique<ArtilleryElement>(*this);
}

} // namespace brevane::model
