// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/export/SheetWriter.h"

#include <algorithm>

namespace brevane::roster::exports {

namespace {

constexpr std::string_view kShadedLegend =
    "Morale values in [brackets] are from the unit's CF on (shaded on the roster).";

bool isLineBreakOrTab(char c) {
    return c == '\n' || c == '\r' || c == '\t';
}

struct KindName {
    int kind;
    std::string_view name;
};
constexpr std::array<KindName, 7> kKindNames{{
    {model::kHeader, "Heading"},
    {model::kArmyLeader, "Army commander"},
    {model::kCorpLeader, "Corps commander"},
    {model::kDivisionLeader, "Division commander"},
    {model::kInfantry, "Infantry"},
    {model::kCavalry, "Cavalry"},
    {model::kArtillery, "Artillery"},
}};

} // namespace

std::string_view kindName(int kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return k.name;
    return {};
}

// Leader columns start at 1, which leaves 0 free to mean "no leader". The first filled cell
// decides, so a leader's depth in Echelons follows where the name stands, not the kind.
std::size_t leaderNameColumn(const RecordedRow& row) {
    if (!model::isLeaderKind(row.kind))
        return 0;
    for (std::size_t column = kFirstLeaderColumn; column <= kDeepestLeaderColumn; ++column)
        if (!row.cells[column].empty())
            return column;
    // With no name in any leader column the kind picks the column: kArmyLeader gives
    // kFirstLeaderColumn, a kind one higher the next column. This relies on the leader kinds being
    // numbered in echelon order without gaps.
    return static_cast<std::size_t>(row.kind - model::kArmyLeader + kFirstLeaderColumn);
}

const std::string& rowName(const RecordedRow& row) {
    const std::size_t column = leaderNameColumn(row);
    return column ? row.cells[column] : row.cells[kNameColumn];
}

std::string_view tidyRemark(std::string_view text) {
    // Strips any mix of the two from the end, so "a; ; " gives "a". The result is a view into the
    // caller's text and lives no longer than it.
    while (!text.empty() && (text.back() == ' ' || text.back() == ';'))
        text.remove_suffix(1);
    return text;
}

void blankLineBreaks(std::string& out, std::size_t from) {
    std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), isLineBreakOrTab, ' ');
}

void appendNumber(std::string& out, int value) {
    // Room for the longest 32-bit int, 11 characters with its sign, so ec needs no check.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

std::size_t cellBytes(const RecordedRow& row) {
    std::size_t bytes = 0;
    for (const std::string& text : row.cells)
        bytes += text.size();
    return bytes;
}

std::uint32_t shadedBits(const RecordedRow& row) {
    std::uint32_t bits = 0;
    for (const int column : row.shaded)
        if (column >= 0 && column < RosterMetrics::kColumns)
            bits |= std::uint32_t{1} << column;
    return bits;
}

void blankLineBreaks(std::span<char> written) {
    // Replaces byte for byte, so the length and the span's write position stay valid.
    if (holdsAny<'\n', '\r', '\t'>(std::string_view(written.data(), written.size())))
        std::replace_if(written.begin(), written.end(), isLineBreakOrTab, ' ');
}

std::string title(const SheetHead& head) {
    std::string text = head.nation.empty() ? std::string("(no nation)") : std::string(head.nation);
    text += ", " + std::to_string(head.year);
    // The nation comes from the army file: a line break in it would end the title line (or the Markdown
    // heading) early and put the rest where the rows belong.
    blankLineBreaks(text, 0);
    return text;
}

std::string armyTotal(const SheetHead& head) {
    return "Army total: " + model::FormatPointsValue(head.totalPoints) + " pts";
}

void LegendPlace::keep(std::string& out, std::string_view after) {
    // An offset, not a pointer: out may reallocate as rows are appended.
    m_at = out.size();
    out += kShadedLegend;
    out += after;
    m_length = out.size() - m_at;
}

void LegendPlace::settle(std::string& out) const {
    // The offset holds only while nothing before the legend changes length. Call this once: a
    // second erase would cut into the rows that moved up.
    if (!m_needed)
        out.erase(m_at, m_length);
}

} // namespace brevane::roster::exports
