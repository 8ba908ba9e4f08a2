// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RowRecorder.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::document {
class CDoc;
}
namespace brevane::model {
class ArmyElement;
}

namespace brevane::roster {

// An army's roster as its row painters draw it: the heading row, then one row per element in list order.
// Every export is made from this, so no export can disagree with the screen.
struct RosterSheet {
    std::string title; // the army's title or its file's name, for the printed page's footer
    std::string nation;
    int year = 0;
    double totalPoints = 0.0; // the points of every element of the army
    std::vector<RecordedRow> rows;
    // The geometry the rows were recorded with, in pixels of a 96 dpi screen.
    std::array<int, RosterMetrics::kColumns + 1> columnX{};
    int lineHeight = 0;
};

enum class ExportFormat { Tsv, Csv, Text, Markdown, Html };

// "tsv", "csv", "text", "markdown" or "html"; false for any other name.
bool parseExportFormat(std::string_view name, ExportFormat& format);

// Draws the heading row and every element at the ground scale (FigureScale index). Leaders show the command
// totals they hold, so the caller recomputes them first when the army has changed.
RosterSheet recordRoster(std::span<const model::ArmyElement* const> elements, int scale,
                         std::string nation = {}, int year = 0);
RosterSheet recordRoster(const document::CDoc& doc, int scale);

// The roster as data, one line per row ending in LF, 25 TAB-separated fields: the kind code (1 for the
// heading), FormFeed 0 or 1, the texts of roster columns 0 to 21, the shaded columns ascending and
// comma-separated. Backslash, TAB, CR and LF inside a text are written as \\ \t \r \n.
std::string toTsv(const RosterSheet& sheet);
// RFC 4180 with CRLF line ends, for spreadsheets: a header row with the column headings, then one record
// per element: its kind, the texts under each heading and the headings of its shaded columns.
std::string toCsv(const RosterSheet& sheet);
// A plain list to paste into a post or a mail: nation, year and army total, then one line per element,
// indented by echelon.
std::string toText(const RosterSheet& sheet);
// The same as a Markdown table.
std::string toMarkdown(const RosterSheet& sheet);

// One self-contained web page that looks like the roster: the heading line, the rules, the shaded cells,
// bold leaders and their indentation. Printed from a browser it breaks pages at the rows that start a page
// and repeats the heading line on every page; on paper it is landscape, as wide as the page at most and
// has the page footer (appendHtmlPrintStyle).
std::string toHtml(const RosterSheet& sheet);

std::string exportRoster(const RosterSheet& sheet, ExportFormat format);

// The army's export in that format appended to out, each row drawn and written before the next is drawn:
// no sheet is kept, only one row. The same bytes as exportRoster(recordRoster(doc, scale), format).
void exportRoster(const document::CDoc& doc, int scale, ExportFormat format, std::string& out);
// The same bytes handed to `write` in pieces as they are made, of about `pieceBytes` each, so that a large
// export is never held whole. Text and Markdown put a legend above the rows when a row has shaded values:
// they are held until the first such row, and to the end when none has.
void exportRoster(const document::CDoc& doc, int scale, ExportFormat format,
                  const std::function<void(std::string_view)>& write, std::size_t pieceBytes = 1 << 20);

} // namespace brevane::roster
