// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RowPainters.h"

#include "model/LeaderElement.h"
#include "model/UnitElement.h"
#include "roster/Columns.h"
#include "roster/RosterMetrics.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <typeinfo>

namespace brevane::roster {

namespace {

constexpr int kLeaderTextColumn =
    kSmallArmsColumn; // the leader's values run on across the small-arms columns

// The leader's name column. A LEVEL read from a file may lie outside 0..2; the name then goes where the
// leader's kind puts it at creation, so the row never reaches past the roster's columns.
int leaderNameColumn(const model::LeaderElement& leader) {
    // A level of 0 to 2 is used as it stands. With a level of 7 and a kind one above kArmyLeader
    // the offset becomes 1; a kind that isLeaderKind rejects gives 0, the first leader column.
    int level = leader.level;
    if (level < 0 || level > 2)
        level = model::isLeaderKind(leader.kind) ? leader.kind - model::kArmyLeader : 0;
    return kFirstLeaderColumn + level;
}

// "(A)". A rating letter that is no printable ASCII character (an empty or non-ASCII RATING in a file) is
// never passed on as a raw byte: nothing shows for NUL, U+FFFD for any other.
std::string ratingText(char rating) {
    std::string text = "(";
    const auto code = static_cast<unsigned char>(rating);
    // The range ends at 0x7E, so DEL and control characters such as a tab count as unprintable
    // too: 'A' gives "(A)", NUL gives "()", and byte 0xE9 gives U+FFFD in parentheses, spelled
    // below as three UTF-8 bytes.
    if (code >= 0x20 && code < 0x7F)
        text += rating;
    else if (code != 0)
        text += "\xEF\xBF\xBD";
    text += ")";
    return text;
}

// A number as std::to_string writes it, appended without a string of its own.
void appendNumber(std::string& text, int value) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}

// The number as std::to_string writes it, in the caller's buffer.
std::string_view numberText(std::array<char, 16>& digits, int value) {
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

std::string leaderValues(const RosterMetrics& m, const model::LeaderElement& leader) {
    std::string text;
    text.reserve(128);
    text += "Rating=";
    text += leader.GetRatingName();
    text += "  AP=";
    appendNumber(text, leader.GetActionPoints());
    text += "  ActivationRoll=";
    appendNumber(text, leader.GetActivationRoll());
    text += "  CommandRadius=";
    text += leader.FormatCommandRadius(m.scale);
    text += leader.GetMoraleNote();
    if (leader.normalMorale >= 0) {
        text += "  Morale=";
        appendNumber(text, leader.normalMorale);
        text += '%';
        if (leader.defenseMorale >= 0) {
            text += " (in Defense=";
            appendNumber(text, leader.defenseMorale);
            text += "%)";
        }
    }
    return text;
}

enum class RowType { Unit, Leader, Other };

RowType castRowType(const model::ArmyElement& element) {
    if (dynamic_cast<const model::UnitElement*>(&element))
        return RowType::Unit;
    if (dynamic_cast<const model::LeaderElement*>(&element))
        return RowType::Leader;
    return RowType::Other;
}

// Which row the element's class draws. A dynamic_cast costs more than the rest of a short row, and an army
// has few classes: each class's answer is kept, by its type_info, for the thread's later rows.
RowType rowTypeOf(const model::ArmyElement& element) {
    struct Seen {
        const std::type_info* type = nullptr;
        RowType row = RowType::Other;
    };
    thread_local std::array<Seen, 8> seen{};
    const std::type_info* const type = &typeid(element);
    for (Seen& s : seen) {
        if (s.type == type)
            return s.row;
        if (!s.type) {
            s = {type, castRowType(element)};
            return s.row;
        }
    }
    return castRowType(element);
}

// Heading and unit rows both choose the rule here, which keeps the thick one on the same column in
// both.
void drawMoraleRule(RosterMetrics& m, int column) {
    if (column == kThickRuleColumn)
        m.DrawThickRule(column);
    else
        m.DrawRule(column);
}

} // namespace

int DrawHeadingRow(RosterMetrics& m) {
    m.DrawRowFrame();
    // The heading has a rule at each leader column and at the name column; a unit row draws only
    // the last of these, a leader row only the one where its name starts.
    for (int column = kFirstLeaderColumn; column <= kNameColumn; ++column)
        m.DrawRule(column);
    m.DrawCellTextBold(kNameColumn, "Unitname", kDefault);
    m.DrawRule(kMoraleColumn);
    m.DrawCellTextBold(kMoraleColumn, "Morale", kDefault);
    m.DrawRule(kPointsColumn);
    m.DrawCellTextBold(kPointsColumn, "Pts", kDefault);
    m.DrawRule(kLoaColumn);
    m.DrawCellTextBold(kLoaColumn, "LoA", kCentred);
    m.DrawRule(kSmallArmsColumn);
    m.DrawCellTextBold(kSmallArmsColumn, "Small Arms", kDefault);
    m.DrawRule(kTallyColumn);
    m.DrawCellTextBold(kTallyColumn, "<=4", kRight);
    // Both ends are left out because their captions are not plain numbers: the first value is the
    // "<=4" above, the last the "14+" below.
    for (int x = kFirstMoraleValue + 1; x < kLastMoraleValue; ++x) {
        drawMoraleRule(m, moraleValueColumn(x));
        m.DrawCellTextBold(moraleValueColumn(x), std::to_string(x), kDefault);
    }
    m.DrawRule(kLastMoraleColumn);
    m.DrawCellTextBold(kLastMoraleColumn, "14+", kDefault);
    m.DrawRule(kOverColumn);
    m.DrawCellTextBold(kOverColumn, ">14", kDefault);
    m.DrawRule(kRemarkColumn);
    m.DrawCellTextBold(kRemarkColumn, "Remark", kLeft);
    return m.lineHeight;
}

int DrawUnitRow(RosterMetrics& m, const model::UnitElement& unit) {
    m.DrawRule(kNameColumn);
    m.DrawCellText(kNameColumn, unit.name, kDefault);
    m.DrawRule(kMoraleColumn);
    m.DrawCellText(kMoraleColumn, unit.GetMoraleName(), kDefault);
    m.DrawRule(kPointsColumn);
    m.DrawCellText(kPointsColumn, unit.FormatPoints(), kDefault);
    m.DrawRule(kLoaColumn);
    m.DrawRule(kSmallArmsColumn);
    m.DrawCellText(kSmallArmsColumn, unit.GetSmallArms(m.scale), kDefault);
    m.DrawRule(kTallyColumn);
    m.DrawTallyBoxes();
    std::array<char, 16> digits;
    m.DrawCellText(kTallyColumn, numberText(digits, unit.GetMoraleValue(kFirstMoraleValue)), kDefault);
    // Cells from the unit's CF on are shaded; "<=4" never is.
    const int cf = unit.GetCF();
    for (int x = kFirstMoraleValue + 1; x <= kLastMoraleValue; ++x) {
        const int column = moraleValueColumn(x);
        drawMoraleRule(m, column);
        if (x >= cf)
            m.ShadeCell(column);
        m.DrawCellText(column, numberText(digits, unit.GetMoraleValue(x)), kDefault);
    }
    m.DrawRule(kOverColumn);
    m.DrawRule(kRemarkColumn);
    m.DrawCellText(kRemarkColumn, unit.GetRemark(), kLeft);
    m.DrawRowFrame();
    return m.lineHeight;
}

int DrawRow(RosterMetrics& m, const model::ArmyElement& element) {
    if (element.kind == model::kHeader)
        return DrawHeadingRow(m);
    switch (rowTypeOf(element)) {
    case RowType::Unit:
        return DrawUnitRow(m, static_cast<const model::UnitElement&>(element));
    case RowType::Leader:
        return DrawLeaderRow(m, static_cast<const model::LeaderElement&>(element));
    case RowType::Other:
        break;
    }
    return m.lineHeight;
}

int DrawLeaderRow(RosterMetrics& m, const model::LeaderElement& leader) {
    const int nameColumn = leaderNameColumn(leader);
    m.DrawRule(nameColumn);
    m.DrawCellTextBold(nameColumn, leader.name, kLeft);
    m.DrawRule(kMoraleColumn);
    // This column shows the leader's rating letter; morale percentages, if present, are part of
    // the long text from leaderValues.
    m.DrawCellTextBold(kMoraleColumn, ratingText(leader.rating), kCentred);
    m.DrawRule(kPointsColumn);
    m.DrawCellTextBold(kPointsColumn, leader.FormatCommandPoints(), kRight);
    m.DrawRule(kLoaColumn);
    m.DrawRule(kLeaderTextColumn);
    m.DrawCellTextBold(kLeaderTextColumn, leaderValues(m, leader), kLeft);
    // No rules are drawn between kLeaderTextColumn and this column, since they would cut through
    // the text that runs across the tally and morale columns.
    m.DrawRule(kRemarkColumn);
    m.DrawCellText(kRemarkColumn, leader.GetRemark(), kLeft);
    m.DrawRowFrame();
    return m.lineHeight;
}

} // namespace brevane::roster
