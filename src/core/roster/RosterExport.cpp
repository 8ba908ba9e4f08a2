// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterExport.h"

#include "document/CDoc.h"
#include "model/ArmyElement.h"
#include "roster/Columns.h"
#include "roster/HeaderElement.h"
#include "roster/RecordingCanvas.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace brevane::roster {

namespace {

// The morale values run from "<=4" to "14+".
constexpr int kFirstMoraleColumn = kTallyColumn;

constexpr std::string_view kShadedLegend =
    "Morale values in [brackets] are from the unit's CF on (shaded on the roster).";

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

std::string_view kindName(int kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return k.name;
    return {};
}

const std::string& cell(const RecordedRow& row, std::size_t column) {
    return row.cells[column];
}

bool isShaded(const RecordedRow& row, std::size_t column) {
    return std::find(row.shaded.begin(), row.shaded.end(), static_cast<int>(column)) != row.shaded.end();
}

// The column a leader's name is drawn in (1..3), or 0 when the row is no leader row.
std::size_t leaderNameColumn(const RecordedRow& row) {
    if (!model::isLeaderKind(row.kind))
        return 0;
    for (std::size_t column = kFirstLeaderColumn; column <= kDeepestLeaderColumn; ++column)
        if (!row.cells[column].empty())
            return column;
    return static_cast<std::size_t>(row.kind - model::kArmyLeader + kFirstLeaderColumn);
}

std::string rowName(const RecordedRow& row) {
    const std::size_t column = leaderNameColumn(row);
    return column ? row.cells[column] : row.cells[kNameColumn];
}

// Echelon depth of each row after the heading: a leader by its name column, a unit one step below the
// leader above it (0 before the first leader).
std::vector<int> echelonDepths(const RosterSheet& sheet) {
    std::vector<int> depths;
    int leaderDepth = -1;
    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        const std::size_t column = leaderNameColumn(sheet.rows[i]);
        if (column) {
            leaderDepth = static_cast<int>(column) - 1;
            depths.push_back(leaderDepth);
        } else {
            depths.push_back(leaderDepth + 1);
        }
    }
    return depths;
}

// The remark without the separator the roster leaves after its last entry.
std::string tidyRemark(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ';'))
        text.pop_back();
    return text;
}

const RecordedRow& headingOf(const RosterSheet& sheet) {
    static const RecordedRow none;
    return sheet.rows.empty() ? none : sheet.rows.front();
}

std::string headingText(const RosterSheet& sheet, std::size_t column) {
    return headingOf(sheet).cells[column];
}

std::string title(const RosterSheet& sheet) {
    std::string text = sheet.nation.empty() ? std::string("(no nation)") : sheet.nation;
    text += ", " + std::to_string(sheet.year);
    // The nation comes from the army file: a line break in it would end the title line (or the Markdown
    // heading) early and put the rest where the rows belong.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

std::string armyTotal(const RosterSheet& sheet) {
    return "Army total: " + model::FormatPointsValue(sheet.totalPoints) + " pts";
}

bool hasShadedUnit(const RosterSheet& sheet) {
    return std::any_of(sheet.rows.begin(), sheet.rows.end(), [](const RecordedRow& row) {
        return model::isUnitKind(row.kind) && !row.shaded.empty();
    });
}

// ---- tsv -------------------------------------------------------------------------------------------------

std::string tsvField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// ---- csv -------------------------------------------------------------------------------------------------

bool looksNumeric(std::string_view text) {
    if (text.empty())
        return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digit = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            digit = true;
        else if (text[i] != '.')
            return false;
    }
    return digit;
}

std::string csvField(std::string text) {
    // A spreadsheet takes a cell beginning with these as a formula; an army file's names must never run as
    // one. Numbers such as -1 stay numbers.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
        !looksNumeric(text))
        text.insert(0, 1, '\'');
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

void appendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += csvField(fields[i]);
    }
    out += "\r\n";
}

// ---- markdown ---------------------------------------------------------------------------------------------

std::string markdownText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool tagStart = c == '<' && (std::isalpha(static_cast<unsigned char>(next)) || next == '/' ||
                                           next == '!' || next == '?');
        if (std::string_view("\\|*_`[]&").find(c) != std::string_view::npos || tagStart)
            out += '\\';
        out += c;
    }
    return out;
}

std::string moraleValue(const RecordedRow& row, std::size_t column) {
    const std::string& value = cell(row, column);
    return isShaded(row, column) && !value.empty() ? "[" + value + "]" : value;
}

// ---- html -----------------------------------------------------------------------------------------------

std::string htmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '\t':
        case '\r':
        case '\n':
            out += ' ';
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The page's style: the roster's fixed columns, one line a row, text that runs on over the next columns as
// it does on screen, the shading and the two rule weights; every table after the first starts a page, and
// the heading line repeats on every printed page.
constexpr std::string_view kHtmlStyle =
    "body{font-family:Arial,\"Liberation Sans\",Helvetica,sans-serif;font-size:12px;margin:16px;color:#000;"
    "background:#fff}\n"
    "h1{font-size:16px;margin:0 0 4px}\n"
    "p{margin:0 0 10px}\n"
    "table.roster{border-collapse:collapse;table-layout:fixed;margin:0 0 12px}\n"
    "table.page{break-before:page;page-break-before:always}\n"
    "thead{display:table-header-group}\n"
    "tr{break-inside:avoid;page-break-inside:avoid}\n"
    "td,th{padding:0 "
    "3px;white-space:nowrap;overflow:visible;box-sizing:border-box;font-weight:normal;border-top:1px solid "
    "#000;"
    "border-bottom:1px solid #000;line-height:1.25}\n"
    ".l{text-align:left}.c{text-align:center}.r{text-align:right}\n"
    ".b{font-weight:bold}.s{background:#e0e0e0;-webkit-print-color-adjust:exact;print-color-adjust:exact}\n"
    ".t1{border-left:1px solid #000}.t2{border-left:2px solid #000}.e{border-right:1px solid #000}\n";

const char* alignClass(HAlign align) {
    switch (align) {
    case HAlign::Center:
        return "c";
    case HAlign::Right:
        return "r";
    case HAlign::Left:
        break;
    }
    return "l";
}

// One row of cells for roster columns 1..21 (column 0 has no width).
void appendHtmlRow(std::string& out, const RecordedRow& row, const char* cellTag) {
    out += "<tr>";
    for (std::size_t column = 1; column < static_cast<std::size_t>(kColumnCount); ++column) {
        std::string classes = alignClass(row.align[column]);
        if (row.bold[column] && !row.cells[column].empty())
            classes += " b";
        if (isShaded(row, column))
            classes += " s";
        if (row.rules[column])
            classes += row.rules[column] > 1 ? " t2" : " t1";
        if (column + 1 == static_cast<std::size_t>(kColumnCount) && row.rules[kRightEdge])
            classes += " e";
        out += '<';
        out += cellTag;
        out += " class=\"" + classes + "\">";
        out += htmlText(row.cells[column]);
        out += "</";
        out += cellTag;
        out += '>';
    }
    out += "</tr>\n";
}

void openHtmlTable(std::string& out, const RosterSheet& sheet, bool newPage) {
    const int width = sheet.columnX[kRightEdge] - sheet.columnX[1];
    out += newPage ? "<table class=\"roster page\"" : "<table class=\"roster\"";
    out += " style=\"width:" + std::to_string(width) + "px\">\n<colgroup>";
    for (std::size_t column = 1; column < static_cast<std::size_t>(kColumnCount); ++column)
        out += "<col style=\"width:" + std::to_string(sheet.columnX[column + 1] - sheet.columnX[column]) +
               "px\"/>";
    out += "</colgroup>\n<thead>";
    appendHtmlRow(out, headingOf(sheet), "th");
    out += "</thead>\n<tbody>\n";
}

} // namespace

bool parseExportFormat(std::string_view name, ExportFormat& format) {
    constexpr std::array<std::pair<std::string_view, ExportFormat>, 5> kFormats{{
        {"tsv", ExportFormat::Tsv},
        {"csv", ExportFormat::Csv},
        {"text", ExportFormat::Text},
        {"markdown", ExportFormat::Markdown},
        {"html", ExportFormat::Html},
    }};
    for (const auto& [formatName, value] : kFormats)
        if (formatName == name) {
            format = value;
            return true;
        }
    return false;
}

RosterSheet recordRoster(std::span<const model::ArmyElement* const> elements, unsigned short scale,
                         std::string nation, int year) {
    // Only the texts are kept, so any device will do for the layout.
    RecordingCanvas screen;
    RosterMetrics m(screen);
    m.SetupFonts(nullptr, FontSettings{});
    m.scale = scale;

    RosterSheet sheet;
    sheet.nation = std::move(nation);
    sheet.year = year;
    sheet.columnX = m.columnX;
    sheet.lineHeight = m.lineHeight;
    sheet.rows.reserve(elements.size() + 1);
    sheet.rows.push_back(recordRow(HeaderElement{}, m));
    for (const model::ArmyElement* element : elements) {
        if (!element)
            continue;
        sheet.totalPoints += element->GetPoints();
        sheet.rows.push_back(recordRow(*element, m));
    }
    return sheet;
}

RosterSheet recordRoster(const document::CDoc& doc, unsigned short scale) {
    std::vector<const model::ArmyElement*> elements;
    elements.reserve(doc.elementCount());
    for (const model::ArmyElement& element : doc.elements())
        elements.push_back(&element);
    return recordRoster(elements, scale, doc.nation(), doc.year());
}

std::string toTsv(const RosterSheet& sheet) {
    std::string out;
    for (const RecordedRow& row : sheet.rows) {
        out += std::to_string(row.kind);
        out += '\t';
        out += row.FormFeed ? '1' : '0';
        for (const std::string& text : row.cells) {
            out += '\t';
            out += tsvField(text);
        }
        out += '\t';
        for (std::size_t i = 0; i < row.shaded.size(); ++i) {
            if (i)
                out += ',';
            out += std::to_string(row.shaded[i]);
        }
        out += '\n';
    }
    return out;
}

std::string toCsv(const RosterSheet& sheet) {
    std::string out;
    std::vector<std::string> header = {"Kind"};
    for (std::size_t column = kNameColumn; column <= kRemarkColumn; ++column)
        header.push_back(headingText(sheet, column));
    header.push_back("Shaded");
    appendCsvRecord(out, header);

    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        const RecordedRow& row = sheet.rows[i];
        std::vector<std::string> fields = {std::string(kindName(row.kind)), rowName(row)};
        for (std::size_t column = kMoraleColumn; column < kRemarkColumn; ++column)
            fields.push_back(row.cells[column]);
        fields.push_back(tidyRemark(row.cells[kRemarkColumn]));
        std::string shaded;
        for (const int column : row.shaded) {
            if (!shaded.empty())
                shaded += ' ';
            shaded += headingText(sheet, static_cast<std::size_t>(column));
        }
        fields.push_back(shaded);
        appendCsvRecord(out, fields);
    }
    return out;
}

std::string toText(const RosterSheet& sheet) {
    std::string out = title(sheet) + "\n" + armyTotal(sheet) + "\n";
    if (hasShadedUnit(sheet))
        out += std::string(kShadedLegend) + "\n";
    out += "\n";
    if (sheet.rows.size() <= 1)
        out += "(no elements)\n";

    const std::vector<int> depths = echelonDepths(sheet);
    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        const RecordedRow& row = sheet.rows[i];
        std::vector<std::string> parts;
        if (model::isLeaderKind(row.kind)) {
            parts.push_back(rowName(row) + " " + cell(row, kMoraleColumn));
            parts.push_back(cell(row, kPointsColumn) + " pts");
            if (!cell(row, kSmallArmsColumn).empty())
                parts.push_back(cell(row, kSmallArmsColumn));
        } else {
            parts.push_back(rowName(row));
            parts.push_back(cell(row, kMoraleColumn));
            parts.push_back(cell(row, kPointsColumn) + " pts");
            if (!cell(row, kSmallArmsColumn).empty())
                parts.push_back(headingText(sheet, kSmallArmsColumn) + " " + cell(row, kSmallArmsColumn));
            std::string morale;
            for (std::size_t column = kFirstMoraleColumn; column <= kLastMoraleColumn; ++column) {
                if (!morale.empty())
                    morale += ' ';
                const std::string value = headingText(sheet, column) + ":" + cell(row, column);
                morale += isShaded(row, column) ? "[" + value + "]" : value;
            }
            parts.push_back(morale);
        }
        const std::string remark = tidyRemark(cell(row, kRemarkColumn));
        if (!remark.empty())
            parts.push_back(remark);

        std::string line(static_cast<std::size_t>(std::max(depths[i - 1], 0)) * 2, ' ');
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (p)
                line += " | ";
            line += parts[p];
        }
        // A text from the army file never breaks the one-line-per-row layout.
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
        out += line + "\n";
    }
    return out;
}

std::string toMarkdown(const RosterSheet& sheet) {
    std::string out = "## " + markdownText(title(sheet)) + "\n\n" + armyTotal(sheet) + "\n\n";
    if (sheet.rows.size() <= 1)
        return out + "(no elements)\n";
    if (hasShadedUnit(sheet))
        out += std::string(kShadedLegend) + "\n\n";

    // LoA and >14 are blank in every row: they are filled in at the table, not shown here.
    std::vector<std::size_t> columns = {kNameColumn, kMoraleColumn, kPointsColumn, kSmallArmsColumn};
    for (std::size_t column = kFirstMoraleColumn; column <= kLastMoraleColumn; ++column)
        columns.push_back(column);
    columns.push_back(kRemarkColumn);

    out += "|";
    for (const std::size_t column : columns)
        out += " " + markdownText(headingText(sheet, column)) + " |";
    out += "\n|";
    for (const std::size_t column : columns) {
        if (column == kPointsColumn)
            out += " --: |";
        else if (column == kMoraleColumn || (column >= kFirstMoraleColumn && column <= kLastMoraleColumn))
            out += " :-: |";
        else
            out += " :-- |";
    }
    out += "\n";

    const std::vector<int> depths = echelonDepths(sheet);
    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        const RecordedRow& row = sheet.rows[i];
        const bool leader = model::isLeaderKind(row.kind);
        auto strong = [leader](const std::string& text) {
            return leader && !text.empty() ? "**" + text + "**" : text;
        };
        std::string indent;
        for (int d = 0; d < depths[i - 1]; ++d)
            indent += "&emsp;";
        out += "|";
        for (const std::size_t column : columns) {
            std::string text;
            if (column == kNameColumn)
                text = indent + strong(markdownText(rowName(row)));
            else if (column == kRemarkColumn)
                text = markdownText(tidyRemark(cell(row, column)));
            else if (column >= kFirstMoraleColumn && column <= kLastMoraleColumn)
                text = moraleValue(row, column);
            else
                text = strong(markdownText(cell(row, column)));
            // A line break would end the table row; a TAB would read as indentation.
            std::replace_if(
                text.begin(), text.end(), [](char ch) { return ch == '\n' || ch == '\r' || ch == '\t'; },
                ' ');
            out += text.empty() ? std::string(" |") : " " + text + " |";
        }
        out += "\n";
    }
    return out;
}

std::string toHtml(const RosterSheet& sheet) {
    const std::string heading = htmlText(title(sheet));
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
                      heading + "</title>\n<style>\n" + std::string(kHtmlStyle) +
                      "</style>\n</head>\n<body>\n<h1>" + heading + "</h1>\n<p>" +
                      htmlText(armyTotal(sheet)) + "</p>\n";
    openHtmlTable(out, sheet, false);
    // A page break on the first row would leave the heading alone on the first page.
    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        const RecordedRow& row = sheet.rows[i];
        if (row.FormFeed && i > 1) {
            out += "</tbody>\n</table>\n";
            openHtmlTable(out, sheet, true);
        }
        appendHtmlRow(out, row, "td");
    }
    out += "</tbody>\n</table>\n</body>\n</html>\n";
    return out;
}

std::string exportRoster(const RosterSheet& sheet, ExportFormat format) {
    switch (format) {
    case ExportFormat::Csv:
        return toCsv(sheet);
    case ExportFormat::Text:
        return toText(sheet);
    case ExportFormat::Markdown:
        return toMarkdown(sheet);
    case ExportFormat::Html:
        return toHtml(sheet);
    case ExportFormat::Tsv:
        break;
    }
    return toTsv(sheet);
}

} // namespace brevane::roster
