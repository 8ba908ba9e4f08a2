// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/YearRules.h"

#include "catalog/WholeNumber.h"
#include "xml/Escape.h"

#include <array>
#include <climits>

namespace brevane::catalog {

namespace {

// The rating roll: the first die (plus modifier) picks the row, the second decides between its letters.
struct RatingRow {
    long long firstAtMost;
    long long secondAtMost;
    char letterAtOrBelow;
    char letterAbove;
};
// The rows are searched from the top, so firstAtMost must ascend. The LLONG_MAX row catches every
// higher number, and a number below 1, from a negative modifier, still lands in the A/B row.
constexpr std::array<RatingRow, 4> kRatingRows{{
    {1, 2, 'A', 'B'},
    {2, 3, 'C', 'D'},
    {5, 3, 'E', 'F'},
    {LLONG_MAX, 3, 'G', 'H'},
}};

// For example, first 4 passes over the limits 1 and 2 and stops at 5; second 3 then gives 'E',
// second 4 gives 'F'.
char ratingLetter(long long first, long long second) {
    for (const RatingRow& row : kRatingRows)
        if (first <= row.firstAtMost)
            return second <= row.secondAtMost ? row.letterAtOrBelow : row.letterAbove;
    // Not reached while the last row's limit is LLONG_MAX; it gives every path a return value.
    return kRatingRows.back().letterAbove;
}

int randomModifier(int year, xml::Element random) {
    for (xml::Element period : xml::children(random)) {
        const std::optional<Period> p = readPeriod(period);
        if (!p || !p->covers(year))
            continue;
        // A covering period whose MODIFIER is unusable does not end the search: a later one may
        // still supply it.
        if (const std::optional<int> modifier = wholeNumberAttribute(period, "MODIFIER"))
            return *modifier;
    }
    return 0;
}

// Quotes the years as they stand in the file, not as parsed, so that a malformed value can be
// recognised in the message.
std::string describe(xml::Element element) {
    std::string text = element.name();
    if (const std::optional<std::string> ymin = element.attribute("YMIN"))
        text += " YMIN=\"" + *ymin + "\"";
    if (const std::optional<std::string> ymax = element.attribute("YMAX"))
        text += " YMAX=\"" + *ymax + "\"";
    return text;
}

} // namespace

// The order of the years is not checked: a period from 1815 to 1805 is returned, but covers no
// year.
std::optional<Period> readPeriod(xml::Element element) {
    const std::optional<int> ymin = wholeNumberAttribute(element, "YMIN");
    const std::optional<int> ymax = wholeNumberAttribute(element, "YMAX");
    if (!ymin || !ymax)
        return std::nullopt;
    return Period{*ymin, *ymax};
}

void GetNationMorale(const xml::Document& nation, int year, std::string& text) {
    text.clear();
    const xml::Element root = nation.root();
    if (!root || root.name() != "NATION")
        return;
    for (xml::Element period : xml::children(root.child("MORALE"))) {
        const std::optional<Period> p = readPeriod(period);
        if (!p || !p->covers(year))
            continue;
        const std::optional<int> normal = wholeNumberAttribute(period, "NORMALMORALE");
        if (!normal)
            continue;
        // Assigning starts the text afresh, so a DEFENSEMORALE from an earlier covering period is
        // not carried over. The number is written as parsed: " +07 " becomes "7".
        text = "NORMALMORALE=\"" + std::to_string(*normal) + "\"";
        if (const std::optional<std::string> defense = period.attribute("DEFENSEMORALE"))
            text += " DEFENSEMORALE=\"" + xml::escapeAttribute(*defense) + "\"";
    }
}

void RollRandomRating(int year, xml::Element random, std::string& text, Dice& dice) {
    // In 64 bits, so that a modifier near the 32-bit limits cannot overflow.
    const long long modifier = randomModifier(year, random);
    // Separate statements fix the order of the rolls. With modifier 1, dice of 1 and 2 become 2
    // and 3, which gives 'C'.
    const long long first = dice.rollDie() + modifier;
    const long long second = dice.rollDie() + modifier;
    text = std::string(1, ratingLetter(first, second));
}

// Uses the same readers as the lookups above, so what it reports is what they pass over. Entries
// are appended, so several tables can share one list.
void checkPeriods(xml::Element table, std::string_view valueName, int year,
                  std::vector<std::string>& skipped) {
    const std::string where = table.name() + ": ";
    for (xml::Element period : xml::children(table)) {
        const std::optional<Period> p = readPeriod(period);
        if (!p) {
            skipped.push_back(where + describe(period) + ": YMIN or YMAX is missing or not a whole number");
            continue;
        }
        if (p->covers(year) && !wholeNumberAttribute(period, valueName))
            skipped.push_back(where + describe(period) + ": " + std::string(valueName) +
                              " is missing or not a whole number");
    }
}

} // namespace brevane::catalog
