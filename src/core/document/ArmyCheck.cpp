// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyCheck.h"

#include "InputLimits.h"

#include "OneLine.h"

#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/LeaderElement.h"
#include "model/MoraleClass.h"
#include "model/UnitElement.h"

#include <algorithm>
#include <optional>
#include <span>

namespace brevane::document {

namespace {

// Turns the document's elements into a numbered row list and questions it in two passes. The
// structure pass walks the rows in order, with a backward pre-pass telling it which superior still
// follows. The value pass then looks at each row alone. Rows point into the document, so it must
// stay unchanged while a check runs; the findings carry their own text. The points limit is a
// separate check that uses no rows.
struct Row {
    std::size_t number;
    const model::ArmyElement* element;
};

// The name in quotes, on one line: a name may hold a line break.
std::string quoted(const model::ArmyElement& element) {
    return "\"" + oneLineText(shortQuote(element.name)) + "\"";
}

// The echelons from the top: an army commander's kind is the smallest.
bool isLeaderAtOrAbove(const model::ArmyElement& element, int kind) {
    return model::isLeaderKind(element.kind) && element.kind <= kind;
}

bool hasType(std::span<const model::UnitType> types, char letter) {
    return std::any_of(types.begin(), types.end(),
                       [letter](const model::UnitType& t) { return t.letter == letter; });
}

// For every row, the nearest commander after it that would be its superior: for a corps commander the
// next army commander, for a division commander the next corps commander before the next army
// commander. None for other rows.
std::vector<std::optional<std::size_t>> laterSuperiors(const std::vector<Row>& rows) {
    // Walking from the last row up means that, at each row, the two variables describe only what
    // follows it. Indexes here count from 0, unlike the row numbers in the findings.
    std::vector<std::optional<std::size_t>> later(rows.size());
    std::optional<std::size_t> nextArmy;
    std::optional<std::size_t> nextCorps;
    for (std::size_t k = rows.size(); k-- > 0;) {
        const int kind = rows[k].element->kind;
        if (kind == model::kCorpLeader)
            later[k] = nextArmy;
        else if (kind == model::kDivisionLeader)
            later[k] = nextCorps;
        // Updated only after the row has read them, so a commander is never its own superior.
        if (kind == model::kArmyLeader) {
            nextArmy = k;
            // Corps commanders further down belong to this army commander, so rows above must not
            // see them. With division, army, corps in rows 1 to 3, the division gets no later
            // superior.
            nextCorps.reset();
        } else if (kind == model::kCorpLeader) {
            nextCorps = k;
        }
    }
    return later;
}

// The command structure, in one pass forward.
void checkStructure(const std::vector<Row>& rows, std::vector<ArmyFinding>& findings) {
    const std::vector<std::optional<std::size_t>> later = laterSuperiors(rows);
    bool anyLeader = false;
    bool inArmy = false;
    bool inCorps = false;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const model::ArmyElement& element = *rows[at].element;
        const std::size_t row = rows[at].number;
        // Only the first commander matters here: once one has been seen, every later unit counts
        // as commanded.
        if (model::isUnitKind(element.kind) && !anyLeader)
            findings.push_back(
                {row, "unit " + quoted(element) + " is in no command: it comes before the first commander"});
        if (!model::isLeaderKind(element.kind))
            continue;
        anyLeader = true;
        // The last-row test comes first and keeps the next index in range. A corps commander
        // followed by a division commander passes; one followed by another corps commander or an
        // army commander is reported.
        if (at + 1 == rows.size() || isLeaderAtOrAbove(*rows[at + 1].element, element.kind))
            findings.push_back({row, "commander " + quoted(element) + " commands nothing"});

        // A corps commander belongs under an army commander, a division commander under a corps
        // commander: one that comes before its superior, with none above it, is questioned.
        const bool placed =
            element.kind == model::kArmyLeader || (element.kind == model::kCorpLeader ? inArmy : inCorps);
        // Without a later superior nothing is reported, so an army made of a single division
        // raises no finding here.
        if (!placed && later[at]) {
            const std::string word = element.kind == model::kDivisionLeader ? "corps" : "army";
            const Row& superior = rows[*later[at]];
            findings.push_back({row, "commander " + quoted(element) + " comes before the " + word +
                                         " commander " + quoted(*superior.element) + " (row " +
                                         std::to_string(superior.number) + ") and is in no " + word});
        }
        if (element.kind == model::kArmyLeader) {
            inArmy = true;
            // A new army commander ends the corps before it. In army, corps, army, division,
            // corps, the division in row 4 is in no corps and is reported against row 5.
            inCorps = false;
        } else if (element.kind == model::kCorpLeader) {
            inCorps = true;
        }
    }
}

// The casts below rely on the kind matching the element's real class.
void checkValues(const Row& r, std::vector<ArmyFinding>& findings) {
    const model::ArmyElement& element = *r.element;
    if (model::isUnitKind(element.kind)) {
        const auto& unit = static_cast<const model::UnitElement&>(element);
        // The morale class is an index into the table, so both ends of the range are tested.
        if (unit.moraleClass < 0 || unit.moraleClass >= static_cast<int>(model::kMoraleClasses.size()))
            findings.push_back(
                {r.number, "unit " + quoted(element) + " has no recognised morale class (it shows \"???\")"});
        // Stays true for units that are neither cavalry nor artillery, which therefore get no type
        // finding.
        bool typed = true;
        if (element.kind == model::kCavalry)
            typed = hasType(model::CavalryElement::kTypes,
                            static_cast<const model::CavalryElement&>(element).typeLetter);
        else if (element.kind == model::kArtillery)
            typed = hasType(model::ArtilleryElement::kTypes,
                            static_cast<const model::ArtilleryElement&>(element).typeLetter);
        if (!typed)
            findings.push_back(
                {r.number, "unit " + quoted(element) + " has no known type (KIND), which counts no points"});
        return;
    }
    if (!model::isLeaderKind(element.kind))
        return;
    const auto& leader = static_cast<const model::LeaderElement&>(element);
    // Capitals only: a rating of 'a' is reported too.
    if (leader.rating < 'A' || leader.rating > 'H')
        findings.push_back({r.number, "commander " + quoted(element) + " has no rating A to H"});
    // Zero counts as a value; only a negative one reads as unset.
    if (leader.normalMorale < 0)
        findings.push_back(
            {r.number, "commander " + quoted(element) + " has no morale values (NORMALMORALE)"});
}

} // namespace

std::vector<ArmyFinding> checkArmy(const CDoc& doc) {
    std::vector<Row> rows;
    rows.reserve(doc.elementCount());
    for (const model::ArmyElement& element : doc.elements())
        rows.push_back({rows.size() + 1, &element});

    std::vector<ArmyFinding> findings;
    checkStructure(rows, findings);
    std::vector<ArmyFinding> values;
    for (const Row& r : rows)
        checkValues(r, values);
    // Appended last because the stable sort keeps this order within a row: a commander with
    // neither subordinates nor rating is first said to command nothing.
    findings.insert(findings.end(), values.begin(), values.end());
    // Roster order; a row's structure findings before its values.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ArmyFinding& a, const ArmyFinding& b) { return a.row < b.row; });
    return findings;
}

// Row numbers start at 1, so 0 cannot be mistaken for an element.
std::optional<ArmyFinding> checkPointsLimit(const CDoc& doc) {
    if (!doc.IsOverLimit())
        return std::nullopt;
    return ArmyFinding{0, model::FormatPointsValue(doc.totalPoints()) + " points, over the points limit of " +
                              std::to_string(doc.pointsLimit())};
}

} // namespace brevane::document
