// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UnitElement.h"

#include "model/AttributeIO.h"
#include "model/GroundScale.h"
#include "model/MoraleClass.h"

#include <charconv>

namespace brevane::model {

namespace {

// Turns a unit's morale class index into its name, percentages, CF and base points, and reads and
// writes that class as text. The getters for name, percentage and CF go through one checked
// lookup, whose null result for an index outside the table becomes their fallback value. Range
// texts are built here too, from figures the caller supplies.
const MoraleClass* classAt(int index) {
    return isMoraleClass(index) ? &kMoraleClasses[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

std::string UnitElement::GetMoraleName() const {
    const MoraleClass* c = classAt(moraleClass);
    return c ? std::string(c->name) : std::string("???");
}

int UnitElement::GetMoraleValue(int x) const {
    const MoraleClass* c = classAt(moraleClass);
    if (!c || x < kFirstMoraleColumn || x > kLastMoraleColumn)
        return -1;
    // Column 4 sits at index 0, so column 6 for Crack reads index 2, which is 52.
    return c->moraleValues[static_cast<std::size_t>(x - kFirstMoraleColumn)];
}

int UnitElement::GetCF() const {
    const MoraleClass* c = classAt(moraleClass);
    return c ? c->CF : 0;
}

bool UnitElement::ReadAttributes(xml::Element element) {
    moraleClass = -1; // an absent MORALE is no class
    ArmyElement::ReadAttributes(element);
    // Tests the class left by the read. The reset has to stay ahead of the base call, or it would
    // wipe what was just read.
    return isMoraleClass(moraleClass);
}

bool UnitElement::readAttribute(std::string_view attributeName, std::string_view value) {
    if (attributeName == "MORALE") {
        moraleClass = MoraleClassFromName(value);
        return true;
    }
    return ArmyElement::readAttribute(attributeName, value);
}

void UnitElement::WriteAttributes(AttributeSink& out) const {
    ArmyElement::WriteAttributes(out);
    const MoraleClass* c = classAt(moraleClass);
    out.add("MORALE", c ? c->name : std::string_view("???"));
}

std::string UnitElement::GetRemark() const {
    const int cf = GetCF();
    // Crack (15) is the lowest class that shows; Veteran, at exactly 14, does not.
    return cf > 14 ? "CF=" + std::to_string(cf) + "; " : std::string();
}

double UnitElement::MoralePoints() const {
    return moraleClass == 0 ? 0.5 : moraleClass;
}

void UnitElement::ReadCatalogMorale(xml::Element data, bool acceptSpacedMilitia) {
    const auto value = data.attribute("MORALE");
    if (!value)
        return;
    const int index = MoraleClassFromCatalog(*value, acceptSpacedMilitia);
    if (index >= 0)
        moraleClass = index;
}

std::string UnitElement::FormatRanges(int scale, std::span<const FireRange> ranges) {
    // Written digit by digit into one buffer: every roster row of a unit draws this text.
    std::string text;
    text.reserve(ranges.size() * 12);
    // An int needs at most 11 characters with its sign, so the conversion cannot run out of room
    // and `ec` is left unchecked.
    char digits[16];
    const auto appendNumber = [&](int value) {
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, end);
    };
    for (const FireRange& r : ranges) {
        if (!text.empty())
            text += " / ";
        text += '<';
        // Only the distance is scaled, and no unit is added. At factor 1.5 a Veteran's infantry
        // ranges read "<3=60% / <8=55% / <14=40% / <18=20%".
        appendNumber(ScaleDistance(scale, r.inches));
        text += '=';
        appendNumber(r.percent);
        text += '%';
    }
    return text;
}

} // namespace brevane::model
