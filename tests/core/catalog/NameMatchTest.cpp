// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NameMatch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevane::catalog;
using Outcome = NameMatch::Outcome;

// Tests the forgiving comparison of names from its building blocks up to the decision. foldName
// removes differences of case, accents and blanks, withoutSuffix drops the bracketed rating or
// morale, and editDistance measures how far two names are apart. matchName tries its rules from
// strict to loose and returns one index or a list of candidates, and closestNames ranks names for
// suggestions. Indexes count from 0 in the list of names given.
TEST(NameMatch, FoldsCaseAccentsAndBlanks) {
    // Folding can change the length, as ß becomes ss and Æ becomes ae, so positions in the folded
    // text do not fit the original. A no-break space counts as a blank, runs of blanks shrink to
    // one and the ends are trimmed. The signs × and ÷ lie among the accented Latin letters in
    // Unicode but are no letters, so they stay.
    const struct {
        std::string text, folded;
    } cases[] = {
        {"Masséna", "massena"},
        {"MASSÉNA", "massena"},
        {"Kléber", "kleber"},
        {"Chasseurs à Cheval", "chasseurs a cheval"},
        {"Gd Gendarmes d'Élite", "gd gendarmes d'elite"},
        {"d\u2019Erlon", "d'erlon"},
        {"Großherzogtum", "grossherzogtum"},
        {"Æbeltoft Œuvre", "aebeltoft oeuvre"},
        {"Poniatowski Łódź", "poniatowski lodz"},
        {"Blücher", "blucher"},
        {"Ney\u00a0 (E)", "ney (e)"},
        {"  Line \t Infantry  ", "line infantry"},
        {"Mass\u0065\u0301na", "massena"}, // e and a combining acute accent
        {"Naïve ÿ × ÷", "naive y × ÷"},
        {"\xff\xfe bytes", "\xff\xfe bytes"}, // not UTF-8: kept as it is
        {"Ἀθῆναι", "Ἀθῆναι"},                 // not a Latin letter: kept
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(foldName(c.text), c.folded);
    }
}

TEST(NameMatch, EditDistanceCountsCodePoints) {
    // é and e differ by 1 although é takes two bytes. Swapped neighbours cost 2, as catalgo shows,
    // since a swap is no single edit here. A byte that is not UTF-8 counts as one character.
    const struct {
        std::string a, b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},
        {"abc", "", 3},
        {"", "abc", 3},
        {"massena", "massena", 0},
        {"masena", "massena", 1},
        {"rostr", "roster", 1},
        {"catalgo", "catalog", 2},
        {"é", "e", 1},
        {"kitten", "sitting", 3},
        {"\xff", "a", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(editDistance(c.a, c.b), c.distance);
        // The distance must not depend on which text comes first.
        EXPECT_EQ(editDistance(c.b, c.a), c.distance);
    }
}

TEST(NameMatch, SuffixIsTheLastBracketedWord) {
    EXPECT_EQ(withoutSuffix("Napoleon (A)"), "Napoleon");
    EXPECT_EQ(withoutSuffix("Line Infantry (Veteran)"), "Line Infantry");
    EXPECT_EQ(withoutSuffix("Kellermann (Valmy) (D)"), "Kellermann (Valmy)");
    EXPECT_EQ(withoutSuffix("Random Leader"), "Random Leader");
    // The suffix needs a word in the brackets, a name before it and a blank between them. Without
    // one of these the text is returned whole, so a name is not cut down to nothing.
    EXPECT_EQ(withoutSuffix("Odd ()"), "Odd ()");
    EXPECT_EQ(withoutSuffix(" (A)"), " (A)");
    EXPECT_EQ(withoutSuffix("x(A)"), "x(A)");
}

TEST(NameMatch, TheFirstRuleThatFitsDecides) {
    // The list is made for clashes: Twin twice with one text, Line with two suffixes, and Mar,
    // which is also how Marmont begins.
    const std::vector<std::string> names = {
        "Random Leader", "Napoleon (A)", "Masséna (B)", "Marmont (D)",  "Murat (B)", "Kellermann (Valmy) (D)",
        "Twin (Con)",    "Twin (Con)",   "Line (Vet)",  "Line (Crack)", "Corp",      "Mar",
    };
    // Line fits two different texts and is ambiguous, but the two Twin entries read the same, so
    // the first is taken. Mar is decided by the exact rule before Marmont is considered. Empty
    // input is not treated as the beginning of all names; it is unknown, and the candidates then
    // start with the shortest name, Mar. Of the two Twin entries just the first is suggested.
    const struct {
        std::string typed;
        Outcome outcome;
        std::vector<std::size_t> indexes; // Found: the one; otherwise the candidates
    } cases[] = {
        {"Napoleon (A)", Outcome::Found, {1}},         // exact
        {"napoleon (a)", Outcome::Found, {1}},         // case
        {"Massena (b)", Outcome::Found, {2}},          // accents
        {"Napoleon", Outcome::Found, {1}},             // the rating left out
        {"MASSENA", Outcome::Found, {2}},              // both
        {"Kellermann (Valmy)", Outcome::Found, {5}},   // only the last bracket is the suffix
        {"Kellermann", Outcome::Found, {5}},           // a beginning
        {"Nap", Outcome::Found, {1}},                  // a beginning
        {"Twin", Outcome::Found, {6}},                 // two items with one text: the first
        {"Corps", Outcome::Found, {10}},               // the other spelling
        {"corp", Outcome::Found, {10}},                // the catalog's own, in another case
        {"Mar", Outcome::Found, {11}},                 // exact beats a beginning
        {"Line", Outcome::Ambiguous, {8, 9}},          // the suffix left out fits two
        {"Ma", Outcome::Ambiguous, {2, 3, 11}},        // a beginning of three
        {"Line (Elite)", Outcome::Unknown, {8, 9, 6}}, // another morale class is not forgiven
        {"Massina", Outcome::Unknown, {2, 3, 6}},      // closest first
        {"", Outcome::Unknown, {11, 6, 8}},            // the shortest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const NameMatch match = matchName(names, c.typed);
        EXPECT_EQ(match.outcome, c.outcome);
        // The index is meaningful for a found name, and the candidates for the other two outcomes,
        // so only one of them is compared.
        if (c.outcome == Outcome::Found)
            EXPECT_EQ(match.index, c.indexes.front());
        else
            EXPECT_EQ(match.candidates, c.indexes);
    }
}

TEST(NameMatch, ClosestNamesPutContainingNamesFirst) {
    const std::vector<std::string> names = {
        "Austria", "Britain", "France", "Prussia", "Duchy of Warsaw", "Kingdom of Naples", "Ottoman Empire"};
    EXPECT_EQ(closestNames(names, "Frnace", 1), std::vector<std::size_t>{2});
    // Duchy of Warsaw is 9 edits away from Warsaw and Austria fewer, yet it comes first because it
    // contains the typed text. The last argument caps the number of results, and 0 gives none.
    EXPECT_EQ(closestNames(names, "Warsaw", 2), (std::vector<std::size_t>{4, 0}));
    EXPECT_EQ(closestNames(names, "prusia", 2), (std::vector<std::size_t>{3, 0}));
    EXPECT_EQ(closestNames(names, "x", 0), std::vector<std::size_t>{});
    EXPECT_EQ(closestNames({}, "x", 3), std::vector<std::size_t>{});
}

// The boxes' prefix search: entries after the first are looked at first, then the first; case, accents
// and runs of blanks do not count.
TEST(NameMatch, PrefixSearchOfTheBoxes) {
    const std::vector<std::string> nations{"Austria", "France", "Prussia", "Prussia Reformed", "Württemberg"};
    const struct {
        std::vector<std::string> entries;
        std::string prefix;
        std::optional<std::size_t> found;
    } cases[] = {
        {nations, "France", 1},
        {nations, "fRANCE", 1},
        {nations, "Pru", 2},
        {nations, "prussia  r", 3},
        {nations, "wurt", 4},
        {nations, "WÜRTTEMBERG", 4},
        {{"Spain", "Spain Bourbon"}, "Spain", 1},
        {{"Austria", "Britain"}, "Aus", 0},
        {nations, "Russia", std::nullopt},
        {nations, "Francexyz", std::nullopt},
        {{}, "France", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(findPrefixEntry(c.entries, c.prefix), c.found);
    }
}
