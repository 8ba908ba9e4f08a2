// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NameMatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace brevane::catalog {

namespace {

// The plain letters of U+00C0 to U+00FF; null where the character is no letter (× and ÷).
constexpr std::array<const char*, 64> kLatin1Letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",  // À..Ï
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "ss", // Ð..ß
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",  // à..ï
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "y",  // ð..ÿ
};

// The plain letters of U+0100 to U+017F (Latin Extended-A), upper and lower case alike.
constexpr std::array<const char*, 128> kLatinExtendedALetters = {
    "a", "a", "a",  "a",  "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d", // Ā..ď
    "d", "d", "e",  "e",  "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g", // Đ..ğ
    "g", "g", "g",  "g",  "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i", // Ġ..į
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l", // İ..Ŀ
    "l", "l", "l",  "n",  "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o", // ŀ..ŏ
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s", // Ő..ş
    "s", "s", "t",  "t",  "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u", // Š..ů
    "u", "u", "u",  "u",  "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s", // Ű..ſ
};

// How many close names an unknown text is answered with.
constexpr std::size_t kClosestNames = 3;

// Keeps a stray byte apart from the character with the same number: a lone byte 0xE9 becomes
// 0x1100E9, not U+00E9, so it is not folded to "e".
constexpr std::uint32_t kInvalidByteBase = 0x110000; // above every code point

// Decodes the code point at text[i] and moves i past it. A byte that does not start a valid, shortest
// UTF-8 sequence is returned as kInvalidByteBase plus the byte, one byte at a time.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t least = 0;
    // The lead byte gives the length and the top bits. For "é", bytes C3 A9, the lead leaves 3,
    // and the loop below makes (3 << 6) | 0x29 = 0xE9. C0 and C1 are excluded because they could
    // only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        least = 0x10000;
    }
    // Tested before any following byte is read, so a sequence cut off at the end of the text
    // cannot cause a read past it.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kInvalidByteBase + lead;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            ++i;
            return kInvalidByteBase + lead;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Catches what the lead byte cannot show: overlong forms such as E0 80 80, surrogates, and
    // values above U+10FFFF from lead F4.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalidByteBase + lead;
    }
    i += length;
    return cp;
}

std::vector<std::uint32_t> codePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        points.push_back(nextCodePoint(text, i));
    return points;
}

bool isBlank(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f' || cp == '\v' || cp == 0xA0;
}

// The folded form of one letter, or null when the code point is kept as it is.
const char* plainLetter(std::uint32_t cp) {
    // The range checks match the table sizes of 64 and 128, so the index stays in bounds. A null
    // slot, as for ×, means that foldName keeps the character.
    if (cp >= 0xC0 && cp <= 0xFF)
        return kLatin1Letters[cp - 0xC0];
    if (cp >= 0x100 && cp <= 0x17F)
        return kLatinExtendedALetters[cp - 0x100];
    switch (cp) {
    case 0x218: // Ș ș
    case 0x219:
        return "s";
    case 0x21A: // Ț ț
    case 0x21B:
        return "t";
    case 0x2018: // the typographic apostrophes, as a keyboard types them
    case 0x2019:
        return "'";
    default:
        return nullptr;
    }
}

bool isCombiningMark(std::uint32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

// Indexes of names whose text the predicate accepts, one per distinct text.
template <typename Accept>
std::vector<std::size_t> distinctMatches(const std::vector<std::string>& names, Accept accept) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!accept(i))
            continue;
        // Compares the original texts, not the folded ones: "Guard" twice counts once, but "Guard"
        // and "guard" are two matches. The index kept is that of the first occurrence.
        const bool seen =
            std::any_of(found.begin(), found.end(), [&](std::size_t k) { return names[k] == names[i]; });
        if (!seen)
            found.push_back(i);
    }
    return found;
}

struct Spelling {
    std::string_view typed; // folded
    std::string_view name;  // folded
};

// Other spellings of the catalog's own words: the leader group is "Corp", players write "Corps".
constexpr std::array<Spelling, 1> kOtherSpellings = {{{"corps", "corp"}}};

} // namespace

// Makes the form in which names are compared: lower case, without accents, with each run of blanks
// reduced to one space. "  Old   Garde " becomes "old garde". An "e" followed by a combining
// accent folds like the single character "é", because the mark is dropped. Other characters and
// invalid bytes are copied unchanged.
std::string foldName(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    bool pendingBlank = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::uint32_t cp = nextCodePoint(text, i);
        if (isBlank(cp)) {
            // A blank is only remembered here and written before the next kept character, which
            // drops trailing blanks. The test for an empty result drops leading ones.
            pendingBlank = !folded.empty();
            continue;
        }
        if (isCombiningMark(cp))
            continue;
        if (pendingBlank) {
            folded += ' ';
            pendingBlank = false;
        }
        if (cp >= 'A' && cp <= 'Z')
            folded += static_cast<char>(cp - 'A' + 'a');
        else if (const char* plain = plainLetter(cp))
            folded += plain;
        else
            folded.append(text.substr(start, i - start));
    }
    return folded;
}

// Counts insertions, deletions and replacements by code point, so a replaced two-byte letter costs
// 1 and not 2. "napolean" and "napoleon" are 1 apart; against an empty text the distance is the
// other text's length.
std::size_t editDistance(std::string_view a, std::string_view b) {
    const std::vector<std::uint32_t> x = codePoints(a);
    const std::vector<std::uint32_t> y = codePoints(b);
    // One row of the classic table at a time.
    std::vector<std::size_t> row(y.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // Saved before it is overwritten: this value from the previous row is the diagonal
            // neighbour of the next column.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// Removes only the last " (...)" at the very end: "Guard (Old) (A)" gives "Guard (Old)". The
// result is a view into name, so it must not outlive that text.
std::string_view withoutSuffix(std::string_view name) {
    if (name.size() < 4 || name.back() != ')')
        return name;
    const std::size_t open = name.rfind(" (");
    // Keeps names that would become empty, such as " (A)", and those with empty brackets. For "X
    // (A)" open is 1 and 4 > 4 fails, so the suffix goes; for "X ()" 4 > 3 holds and the name
    // stays whole.
    if (open == std::string_view::npos || open == 0 || open + 3 > name.size() - 1)
        return name;
    return name.substr(0, open);
}

NameMatch matchName(const std::vector<std::string>& names, std::string_view typed) {
    const std::string text = foldName(typed);
    std::vector<std::string> folded;
    std::vector<std::string> foldedBare;
    folded.reserve(names.size());
    foldedBare.reserve(names.size());
    for (const std::string& name : names) {
        folded.push_back(foldName(name));
        foldedBare.push_back(foldName(withoutSuffix(name)));
    }
    std::string_view otherSpelling;
    for (const Spelling& s : kOtherSpellings)
        if (text == s.typed)
            otherSpelling = s.name;

    // From strictest to loosest, and the order decides the result: an item really named "Corps"
    // wins over the "Corp" spelling, and a full name wins over a longer one that begins with it.
    // The checks for empty text matter most in the last tier, where an empty beginning would fit
    // every name.
    const std::vector<std::vector<std::size_t>> tiers = {
        distinctMatches(names, [&](std::size_t i) { return names[i] == typed; }),
        distinctMatches(names, [&](std::size_t i) { return !text.empty() && folded[i] == text; }),
        distinctMatches(names, [&](std::size_t i) { return !text.empty() && foldedBare[i] == text; }),
        distinctMatches(names,
                        [&](std::size_t i) { return !otherSpelling.empty() && folded[i] == otherSpelling; }),
        distinctMatches(names, [&](std::size_t i) { return !text.empty() && folded[i].starts_with(text); }),
    };
    NameMatch match;
    for (const std::vector<std::size_t>& tier : tiers) {
        if (tier.empty())
            continue;
        // The first tier with a match settles the answer, even an ambiguous one. With "Ney (A)"
        // and "Ney (B)", typing "ney" stops at the tier without suffixes and offers both, without
        // trying beginnings.
        if (tier.size() == 1) {
            match.outcome = NameMatch::Outcome::Found;
            match.index = tier.front();
        } else {
            match.outcome = NameMatch::Outcome::Ambiguous;
            match.candidates = tier;
        }
        return match;
    }
    match.outcome = NameMatch::Outcome::Unknown;
    match.candidates = closestNames(names, typed, kClosestNames);
    return match;
}

// Ranks every distinct name, however distant, so fewer than count indexes come back only when
// there are fewer distinct names.
std::vector<std::size_t> closestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count) {
    const std::string text = foldName(typed);
    // A name typed with a wrong suffix is closest to the same name with the right one.
    const std::string textBare = foldName(withoutSuffix(typed));
    struct Ranked {
        std::size_t index;
        bool contains;
        std::size_t distance;
    };
    std::vector<Ranked> ranked;
    for (const std::size_t i : distinctMatches(names, [](std::size_t) { return true; })) {
        const std::string full = foldName(names[i]);
        const std::string bare = foldName(withoutSuffix(names[i]));
        // With "Napolean (B)" typed, "Napoleon (A)" is 2 away in full but 1 away once both
        // suffixes are removed, so it ranks with 1.
        ranked.push_back(
            {i, !text.empty() && full.find(text) != std::string::npos,
             std::min({editDistance(text, full), editDistance(text, bare), editDistance(textBare, bare)})});
    }
    // Names containing the typed text come before all others, whatever their distance. The stable
    // sort keeps list order among equals, so suggestions do not change between calls.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.contains != b.contains)
            return a.contains;
        return a.distance < b.distance;
    });
    std::vector<std::size_t> closest;
    for (std::size_t k = 0; k < ranked.size() && k < count; ++k)
        closest.push_back(ranked[k].index);
    return closest;
}

// Searches from the second entry and tries the first one last: three entries are checked as 1, 2,
// 0. An empty list skips the loop, which also avoids the division by zero in the modulo. An empty
// prefix fits the first entry checked.
std::optional<std::size_t> findPrefixEntry(const std::vector<std::string>& entries, std::string_view prefix) {
    const std::string folded = foldName(prefix);
    for (std::size_t i = 1; i <= entries.size(); ++i) {
        const std::size_t index = i % entries.size();
        if (foldName(entries[index]).starts_with(folded))
            return index;
    }
    return std::nullopt;
}

} // namespace brevane::catalog
