// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::catalog {

// A name as a person types it, for comparison: letters in lower case, the accents of Latin letters
// dropped ("Masséna" and "MASSENA" both give "massena"; ß gives "ss", Æ "ae", Œ "oe"), runs of blanks
// as one blank and none at either end. Text that is not a Latin letter is kept as it is, invalid UTF-8
// included.
std::string foldName(std::string_view text);

// The number of single-character insertions, deletions and substitutions that turn a into b, counted
// in Unicode code points (a byte that is not valid UTF-8 counts as one).
std::size_t editDistance(std::string_view a, std::string_view b);

// The name without a trailing " (...)", the rating or morale class the catalog adds to an entry's
// text: "Napoleon (A)" gives "Napoleon", "Kellermann (Valmy) (D)" gives "Kellermann (Valmy)". A name
// without such a suffix is returned as it is.
std::string_view withoutSuffix(std::string_view name);

// Which of several names a typed text means. In this order, the first rule that any name meets decides:
//  1. the name is the text exactly;
//  2. the folded name is the folded text;
//  3. the folded name without its suffix is the folded text ("napoleon" for "Napoleon (A)");
//  4. the text is another spelling a player uses for the name ("Corps" for "Corp");
//  5. the folded text begins the folded name ("line inf" for "Line Infantry (Veteran)").
// Several names that meet the deciding rule are ambiguous, unless they are the same text: then the
// first of them counts, as it does for an exact match.
struct NameMatch {
    enum class Outcome { Found, Ambiguous, Unknown };
    Outcome outcome = Outcome::Unknown;
    // Found: the index of the name meant.
    std::size_t index = 0;
    // Ambiguous: the indexes of the names that fit, one per distinct text, in the names' order.
    // Unknown: the indexes of the closest names, closest first (see closestNames).
    std::vector<std::size_t> candidates;
};

NameMatch matchName(const std::vector<std::string>& names, std::string_view typed);

// The entry of a list that a prefix search selects, as the Nation and Year boxes search theirs: the first
// entry after the first one whose folded text begins with the folded prefix, else the first entry when
// it does (case and the accents of Latin letters ignored, as foldName compares). None when no entry
// begins with it.
std::optional<std::size_t> findPrefixEntry(const std::vector<std::string>& entries, std::string_view prefix);

// The indexes of at most `count` names closest to the typed text, closest first: names that contain the
// folded text come before the others, then the smaller edit distance between the folded texts wins
// (each with or without its suffix, whichever is closer, so that "Light (Vet)" is closest to
// "Light (Crack)"); ties keep the names' order. Names with the same text are given once.
std::vector<std::size_t> closestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count);

} // namespace brevane::catalog
