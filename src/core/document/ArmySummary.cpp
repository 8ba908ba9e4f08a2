// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmySummary.h"

#include "model/ArmyElement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace brevane::document {

namespace {

// Turns an army's flat element list into one line of totals per commander and renders those lines
// as an aligned plain-text table or as CSV. One pass over the list keeps the open army, corps and
// division commands and adds each unit or leader to every open one, so a line's figures include
// those of the commands below it. Shares are worked out after that pass, since they need the whole
// army's points. Both renderers take their number columns from the same helper and differ only in
// how they treat names and layout.
constexpr std::array<const char*, 7> kHeadings = {"Command",   "Points",     "Battalions", "Regiments",
                                                  "Batteries", "Commanders", "Share"};

// Points are added whatever the kind, while at most one of the four counters goes up; an element
// that is neither a leader nor one of the three arms adds points alone.
void count(CommandSummary& line, const model::ArmyElement& element) {
    line.points += element.GetPoints();
    switch (element.kind) {
    case model::kInfantry:
        ++line.battalions;
        break;
    case model::kCavalry:
        ++line.regiments;
        break;
    case model::kArtillery:
        ++line.batteries;
        break;
    default:
        if (model::isLeaderKind(element.kind))
            ++line.commanders;
        break;
    }
}

// Meant for leader kinds only: whatever is neither an army nor a corps leader counts as a
// division.
CommandSummary::Level levelOf(int kind) {
    switch (kind) {
    case model::kArmyLeader:
        return CommandSummary::Level::Army;
    case model::kCorpLeader:
        return CommandSummary::Level::Corps;
    default:
        return CommandSummary::Level::Division;
    }
}

int depthOf(CommandSummary::Level level) {
    switch (level) {
    case CommandSummary::Level::Corps:
        return 1;
    case CommandSummary::Level::Division:
        return 2;
    default:
        return 0;
    }
}

const char* levelWord(CommandSummary::Level level) {
    switch (level) {
    case CommandSummary::Level::Army:
        return "army";
    case CommandSummary::Level::Corps:
        return "corps";
    case CommandSummary::Level::Division:
        return "division";
    case CommandSummary::Level::Outside:
        return "outside";
    case CommandSummary::Level::Whole:
        break;
    }
    // The whole army's line breaks out of the switch to here, so every path returns a word.
    return "total";
}

// Counts the bytes that do not continue a UTF-8 character (continuation bytes look like 10xxxxxx),
// so "é", stored as C3 A9, counts once and accented names do not shift the columns.
std::size_t codePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The order must match kHeadings from its second entry on, and the header record in summaryCsv.
std::vector<std::string> cells(const CommandSummary& line) {
    return {model::FormatPointsValue(line.points), std::to_string(line.battalions),
            std::to_string(line.regiments),        std::to_string(line.batteries),
            std::to_string(line.commanders),       formatShare(line.share)};
}

// A line break or a control character would break the table's line: shown as a blank.
std::string oneLine(const std::string& text) {
    std::string line = text;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return line;
}

// Quotes only where a comma, quote or line break demands it, and doubles inner quotes: Guard,
// "Old" becomes "Guard, ""Old""". Line breaks survive here, unlike in the text table.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

ArmySummary summarizeArmy(const ElementList& elements) {
    ArmySummary summary;
    CommandSummary outside;
    outside.level = CommandSummary::Level::Outside;
    outside.name = kSummaryOutsideText;
    CommandSummary whole;
    whole.level = CommandSummary::Level::Whole;
    whole.name = kSummaryWholeText;
    // The open commands of each echelon, as indexes into the lines.
    std::optional<std::size_t> army;
    std::optional<std::size_t> corps;
    std::optional<std::size_t> division;
    std::size_t row = 0;
    for (const model::ArmyElement& element : elements) {
        ++row;
        count(whole, element);
        if (model::isLeaderKind(element.kind)) {
            if (element.kind == model::kArmyLeader)
                army.reset();
            // A new commander closes his own echelon and those below. The comparison relies on the
            // army leader's kind value not exceeding the corps leader's.
            if (element.kind <= model::kCorpLeader)
                corps.reset();
            division.reset();
            CommandSummary line;
            line.level = levelOf(element.kind);
            line.row = row;
            line.name = element.name;
            summary.lines.push_back(std::move(line));
            // An index stays valid when a later push_back moves the lines; a pointer would not.
            const std::size_t at = summary.lines.size() - 1;
            (element.kind == model::kArmyLeader   ? army
             : element.kind == model::kCorpLeader ? corps
                                                  : division) = at;
        } else if (!model::isUnitKind(element.kind)) {
            // Other kinds are already in the whole army's points but belong to no command and not
            // to the outside line.
            continue;
        }
        // Evaluated after a leader has opened his line, so he counts in it and in those above.
        // Army leader, infantry, corps leader, cavalry gives the army 1 battalion, 1 regiment and
        // 2 commanders, the corps 1 regiment and 1 commander.
        const bool inCommand = army || corps || division;
        for (const std::optional<std::size_t>& open : {army, corps, division})
            if (open)
                count(summary.lines[*open], element);
        if (!inCommand)
            count(outside, element);
    }
    if (outside.battalions + outside.regiments + outside.batteries > 0)
        summary.lines.push_back(std::move(outside));
    summary.lines.push_back(std::move(whole));
    // The whole army must be the last line, here and for ArmySummary::whole().
    const double total = summary.lines.back().points;
    // With 400 points in all, a command of 150 gets 37.5. Nested commands overlap, so the shares
    // may add up to more than 100.
    for (CommandSummary& line : summary.lines)
        line.share = total > 0 ? line.points * 100.0 / total : 0.0;
    return summary;
}

std::string formatShare(double share) {
    // std::to_chars ignores the process locale, as the points do.
    std::array<char, 32> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), share, std::chars_format::fixed, 1);
    // Reached when the number does not fit the buffer.
    if (ec != std::errc())
        return "?%";
    return std::string(buffer.data(), end) + "%";
}

std::string summaryText(const ArmySummary& summary) {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> values;
    // Every width is measured before anything is written, because the padding subtractions are
    // unsigned and would wrap around on a cell wider than its column.
    std::size_t nameWidth = codePoints(kHeadings[0]);
    std::array<std::size_t, kHeadings.size()> widths{};
    for (std::size_t c = 1; c < kHeadings.size(); ++c)
        widths[c] = codePoints(kHeadings[c]);
    for (const CommandSummary& line : summary.lines) {
        names.push_back(std::string(static_cast<std::size_t>(depthOf(line.level)) * 2, ' ') +
                        oneLine(line.name));
        nameWidth = std::max(nameWidth, codePoints(names.back()));
        values.push_back(cells(line));
        for (std::size_t c = 1; c < kHeadings.size(); ++c)
            widths[c] = std::max(widths[c], values.back()[c - 1].size());
    }
    std::string text;
    const auto putName = [&](const std::string& name) {
        text += name;
        text.append(nameWidth - codePoints(name), ' ');
    };
    putName(kHeadings[0]);
    for (std::size_t c = 1; c < kHeadings.size(); ++c) {
        // Two blanks part the columns, the rest right-aligns: in a column 6 wide, a 5-character
        // value gets 3 blanks before it.
        text.append(2 + widths[c] - codePoints(kHeadings[c]), ' ');
        text += kHeadings[c];
    }
    text += '\n';
    for (std::size_t i = 0; i < names.size(); ++i) {
        putName(names[i]);
        for (std::size_t c = 1; c < kHeadings.size(); ++c) {
            text.append(2 + widths[c] - values[i][c - 1].size(), ' ');
            text += values[i][c - 1];
        }
        text += '\n';
    }
    return text;
}

std::string summaryCsv(const ArmySummary& summary) {
    std::string text = "Level,Row,Command,Points,Battalions,Regiments,Batteries,Commanders,Share\r\n";
    for (const CommandSummary& line : summary.lines) {
        text += levelWord(line.level);
        text += ',';
        if (line.row > 0)
            text += std::to_string(line.row);
        text += ',';
        text += csvField(line.name);
        for (const std::string& value : cells(line)) {
            text += ',';
            text += value;
        }
        text += "\r\n";
    }
    return text;
}

} // namespace brevane::document
