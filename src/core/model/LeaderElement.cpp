// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LeaderElement.h"

#include "model/AttributeIO.h"
#include "model/GroundScale.h"
#include "model/LeaderRating.h"
#include "model/PropertyEditor.h"
#include "model/RemarkLabels.h"

namespace brevane::model {

// Derives a commander's points, action points, command radius and morale note from its rating
// letter, which is looked up in the rating table on each call, so a changed letter takes effect at
// once. The letter arrives from a catalog fragment, an army-form attribute or the properties
// dialog, and is written back as an attribute. For a letter outside the table the lookups give
// zero or empty text. The activation roll is computed from the letter's code without the table.
double LeaderElement::GetPoints() const {
    const LeaderRating* r = FindLeaderRating(rating);
    return r ? r->points : 0.0;
}

bool LeaderElement::EditProperties(PropertyEditor& editor) {
    // Built from the kind alone, so the copy's morale figures and CommandTotal hold their
    // defaults; the dialog must not be expected to show them.
    LeaderElement copy(kind);
    copy.name = name;
    copy.rating = rating;
    copy.level = level;
    copy.fanatic = fanatic;
    copy.cavalry = cavalry;
    if (!editor.editLeader(copy))
        return false;
    // The dialog has no control for the level: it passes through and is not taken back.
    name = copy.name;
    rating = copy.rating;
    takeDialogFlags(*this, copy, kLeaderFlags);
    return true;
}

bool LeaderElement::readAttribute(std::string_view attributeName, std::string_view value) {
    if (attributeName == "RATING")
        rating = ParseLetter(value);
    else if (attributeName == "LEVEL")
        level = ParseDecimal(value);
    else if (attributeName == "NORMALMORALE")
        normalMorale = ParseDecimal(value);
    else if (attributeName == "DEFENSEMORALE")
        defenseMorale = ParseDecimal(value);
    else if (!readFlag(*this, kLeaderFlags, attributeName, value))
        return ArmyElement::readAttribute(attributeName, value);
    // Also reached for a flag: readFlag has already stored it while the last condition was being
    // tested.
    return true;
}

void LeaderElement::WriteAttributes(AttributeSink& out) const {
    ArmyElement::WriteAttributes(out);
    WriteLetter("RATING", rating, out);
    WriteNumber("LEVEL", level, out);
    WriteNumber("NORMALMORALE", normalMorale, out);
    WriteNumber("DEFENSEMORALE", defenseMorale, out);
    writeFlags(*this, kLeaderFlags, out);
}

std::string LeaderElement::GetRemark() const {
    std::string text;
    appendFlagLabels(*this, kLeaderFlags, text);
    return text;
}

std::unique_ptr<ArmyElement> LeaderElement::clone() const {
    // Copies the LeaderElement part only, so a derived class that inherits this gets back a plain
    // LeaderElement.
    return std::make_unique<LeaderElement>(*this);
}

bool LeaderElement::ReadFromCatalogAs(xml::Element data, std::string_view levelWord) {
    // A fragment without LDRDATA is never built by the catalog; such a leader stays as created.
    if (!data)
        return true;
    name = std::string(levelWord) + "Command: " + data.attribute("NAME").value_or(std::string());
    // The word "Army" gives the name prefix "ArmyCommand: " and the rating attribute "ARMY". Only
    // a to z are shifted, so the result does not depend on the locale.
    std::string ratingAttribute(levelWord);
    for (char& c : ratingAttribute)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    ReadLetter(ratingAttribute, rating, data);
    // The fragment root carries the nation's leader morale for the army's year.
    const xml::Element root = data.parent();
    // Both figures are cleared before reading, so that values held from before are not the
    // starting point.
    normalMorale = -1;
    ReadNumber("NORMALMORALE", normalMorale, root);
    defenseMorale = -1;
    ReadNumber("DEFENSEMORALE", defenseMorale, root);
    return true;
}

std::string LeaderElement::GetRatingName() const {
    const LeaderRating* r = FindLeaderRating(rating);
    return r ? std::string(r->name) : std::string();
}

int LeaderElement::GetActionPoints() const {
    const LeaderRating* r = FindLeaderRating(rating);
    if (!r)
        return 0;
    // The kind picks the column: rating 'C' gives a corps commander 11 points and a division
    // commander 9. A kind outside the three echelons gets 0.
    if (kind == kArmyLeader || kind == kCorpLeader)
        return r->actionPointsArmyCorps;
    if (kind == kDivisionLeader)
        return r->actionPointsDivision;
    return 0;
}

int LeaderElement::GetActivationRoll() const {
    // 'C' has code 67 and so gives 7; a better rating gives a higher number.
    return 74 - static_cast<unsigned char>(rating);
}

int LeaderElement::GetCommandRadius() const {
    const LeaderRating* r = FindLeaderRating(rating);
    if (!r)
        return 0;
    return r->commandRadius + (kind == kArmyLeader ? kArmyCommanderExtraRadius : 0);
}

std::string LeaderElement::FormatCommandRadius(int scale) const {
    // The army commander's extra 10 inches are added before scaling, so they are converted too. An
    // army commander rated 'C' has 24 + 10 = 34 inches, which at factor 1.5 becomes 51.50001 and
    // is cut to "51cm".
    return std::to_string(ScaleDistance(scale, GetCommandRadius())) + std::string(DistanceUnit(scale));
}

std::string LeaderElement::GetMoraleNote() const {
    const LeaderRating* r = FindLeaderRating(rating);
    return r ? std::string(r->moraleNote) : std::string();
}

std::string LeaderElement::FormatCommandPoints() const {
    // Formats the stored total without summing anything, so it shows 0 points until CommandTotal
    // has been filled.
    return FormatPointsValue(CommandTotal);
}

} // namespace brevane::model
