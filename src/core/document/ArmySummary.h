// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/ElementList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brevane::document {

// One line of the army's summary: a command (a commander with everything under him, as his command
// total counts it), the units outside any command, or the whole army.
struct CommandSummary {
    enum class Level { Army, Corps, Division, Outside, Whole };
    Level level = Level::Whole;
    std::size_t row = 0; // the commander's roster row (1 for the first element); 0 for the other lines
    std::string name;    // the commander's name, or the line's own text
    double points = 0;
    int battalions = 0; // infantry rows
    int regiments = 0;  // cavalry rows
    int batteries = 0;  // artillery rows
    int commanders = 0; // the commander himself and those under him
    double share = 0;   // percent of the whole army's points; 0 when the army counts none
};

// Every command in roster order, then the units outside any command (when there are any), then the
// whole army. A command holds what follows its commander up to the next commander of its echelon or
// above; units before the first commander are outside any command.
struct ArmySummary {
    std::vector<CommandSummary> lines;
    const CommandSummary& whole() const { return lines.back(); }
};

ArmySummary summarizeArmy(const ElementList& elements);

// "Army Total" and "Outside any command": the texts of the lines that are no command.
inline constexpr const char* kSummaryWholeText = "Army Total";
inline constexpr const char* kSummaryOutsideText = "Outside any command";

// The summary as a plain table to paste into a post or a mail: a heading line, then one line per
// command indented by echelon, the numbers right-aligned under their headings; lines end in LF.
std::string summaryText(const ArmySummary& summary);
// RFC 4180 with CRLF line ends: a header record, then one record per line of the summary with its level
// ("army", "corps", "division", "outside", "total"), row (empty for none), name and numbers.
std::string summaryCsv(const ArmySummary& summary);

// A share as the summary shows it: one decimal and a percent sign ("42.5%").
std::string formatShare(double share);

} // namespace brevane::document
