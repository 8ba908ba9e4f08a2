// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterExport.h"
#include "model/ArmyLeaderElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace brevane;
using namespace brevane::roster;

namespace {

// Builds the elements for a sheet and keeps them alive. The references returned by unit() and
// leader() stay valid as more are added, because the vector moves the pointers and not the
// elements.
struct Army {
    std::vector<std::unique_ptr<model::ArmyElement>> owned;

    model::InfantryElement& unit(std::string name, int moraleClass = 4) {
        auto element = std::make_unique<model::InfantryElement>();
        element->name = std::move(name);
        element->moraleClass = moraleClass;
        // Taken before the move, after which the local pointer is null.
        auto& ref = *element;
        owned.push_back(std::move(element));
        return ref;
    }
    template <typename Leader> Leader& leader(std::string name, char rating = 'E') {
        auto element = std::make_unique<Leader>();
        element->name = std::move(name);
        element->rating = rating;
        auto& ref = *element;
        owned.push_back(std::move(element));
        return ref;
    }
    // Rows follow the order in which elements were added, after the heading row.
    RosterSheet sheet(unsigned short scale = 0) const {
        std::vector<const model::ArmyElement*> elements;
        for (const auto& e : owned)
            elements.push_back(e.get());
        return recordRoster(elements, scale, "Bavaria", 1812);
    }
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline yields no empty last piece after a final separator, so it is added here: "a\n"
    // splits into "a" and "". Tests can therefore count a closing line end. An empty text gives no
    // parts.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

} // namespace

TEST(RosterExport, ParsesFormatNames) {
    ExportFormat format = ExportFormat::Csv;
    EXPECT_TRUE(parseExportFormat("tsv", format));
    EXPECT_EQ(format, ExportFormat::Tsv);
    EXPECT_TRUE(parseExportFormat("markdown", format));
    EXPECT_EQ(format, ExportFormat::Markdown);
    // Names must match exactly, including case and blanks.
    for (const char* bad : {"", "TSV", "md", "text ", "pdf"})
        EXPECT_FALSE(parseExportFormat(bad, format)) << bad;
    // The failed parses must leave the last good value in place.
    EXPECT_EQ(format, ExportFormat::Markdown);
}

TEST(RosterExport, RecordsTheHeadingAndEveryElement) {
    Army army;
    army.leader<model::ArmyLeaderElement>("ArmyCommand: Wrede", 'D').CommandTotal = 23;
    army.unit("Inf: Line");       // 4
    army.unit("Inf: Militia", 0); // 0.5
    const RosterSheet sheet = army.sheet();
    EXPECT_EQ(sheet.nation, "Bavaria");
    EXPECT_EQ(sheet.year, 1812);
    // The leader's points cell shows 23 but it adds 14 to the total, so the sum is not that of the
    // cells: 14 + 4 + 0.5 = 18.5.
    EXPECT_DOUBLE_EQ(sheet.totalPoints, 14 + 4 + 0.5);
    // One heading row plus three elements.
    ASSERT_EQ(sheet.rows.size(), 4u);
    EXPECT_EQ(sheet.rows[0].kind, 1);
    EXPECT_EQ(sheet.rows[0].cells[4], "Unitname");
    EXPECT_EQ(sheet.rows[1].cells[6], "23");
    EXPECT_EQ(sheet.rows[3].cells[6], "0.5");
}

TEST(RosterExport, TsvFieldsAndEscapes) {
    Army army;
    army.unit("a\\b\tc\rd\ne").FormFeed = 1;
    const std::string tsv = toTsv(army.sheet());
    const std::vector<std::string> lines = split(tsv, '\n');
    ASSERT_EQ(lines.size(), 3u); // heading, unit, and the empty rest after the last LF
    EXPECT_EQ(lines[2], "");
    const std::vector<std::string> fields = split(lines[1], '\t');
    // Two leading fields, the row kind and the page break flag, come before the 23 columns, so
    // column c is field c + 2. A raw tab in the name would raise this count, and a raw LF the line
    // count above.
    ASSERT_EQ(fields.size(), 25u);
    EXPECT_EQ(fields[0], "5");
    EXPECT_EQ(fields[1], "1");
    EXPECT_EQ(fields[2], "");                   // column 0
    // The backslash from the name is doubled, while those that introduce the other escapes stay
    // single.
    EXPECT_EQ(fields[6], "a\\\\b\\tc\\rd\\ne"); // column 4
    EXPECT_EQ(fields[7], "Veteran");
    EXPECT_EQ(fields[24], "19");
    EXPECT_EQ(split(lines[0], '\t').size(), 25u);
    EXPECT_EQ(split(lines[0], '\t')[0], "1");
}

// One special character per name, so that a missing escape cannot be hidden by another one; the
// plain "ab" must come through unchanged.
TEST(RosterExport, TsvEscapesEachCharacterAlone) {
    struct Case {
        std::string name;
        std::string field;
    };
    const Case cases[] = {
        {"a\tb", "a\\tb"}, {"a\\b", "a\\\\b"}, {"a\rb", "a\\rb"},
        {"a\nb", "a\\nb"}, {"\t", "\\t"},      {"ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Army army;
        army.unit(c.name);
        const std::string tsv = toTsv(army.sheet());
        const std::vector<std::string> lines = split(tsv, '\n');
        ASSERT_EQ(lines.size(), 3u);
        const std::vector<std::string> fields = split(lines[1], '\t');
        ASSERT_EQ(fields.size(), 25u);
        EXPECT_EQ(fields[6], c.field);
        EXPECT_EQ(fields[7], "Veteran");
    }
}

TEST(RosterExport, CsvQuotesAndKeepsNamesFromRunningAsFormulas) {
    struct Case {
        std::string name;
        std::string field;
    };
    // A comma, a quote or a line break puts the field in quotes. A leading =, @ or - gets an
    // apostrophe, which goes inside the quotes when both apply. The text +1 reads as a number and
    // stays as it is.
    const Case cases[] = {
        {"Inf: Line", "Inf: Line"},
        {"Inf: Line, 1st", "\"Inf: Line, 1st\""},
        {"Inf: \"Old\"", "\"Inf: \"\"Old\"\"\""},
        {"Inf: a\nb", "\"Inf: a\nb\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-Inf", "'-Inf"},
        {"+1", "+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Army army;
        army.unit(c.name, 3);
        const std::string csv = toCsv(army.sheet());
        const std::string expected = "Infantry," + c.field +
                                     ",Conscript,3,,<2=50% / <5=45% / <9=35% / <12=15%," +
                                     "52,48,42,38,34,28,24,19,15,12,10,,,12 13 14+\r\n";
        // Cuts off the heading up to its CRLF and compares the whole rest, so an extra row would
        // fail too. The line break inside a name is a bare LF and does not end the record.
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), expected);
    }
    Army unset;
    unset.unit("Inf: ?", -1);
    // The -1 values carry no apostrophe, unlike the name -Inf above.
    EXPECT_NE(toCsv(unset.sheet()).find(",???,-1,,????,-1,-1,"), std::string::npos); // numbers stay numbers
}

// Each echelon indents by two blanks and troops stand one step inside their leader. The division
// under the army is still at four blanks, as if a corps stood between, and the corps after it
// returns to two.
TEST(RosterExport, TextIndentsByEchelon) {
    Army army;
    army.unit("Inf: Unattached");
    army.leader<model::ArmyLeaderElement>("ArmyCommand: A");
    army.unit("Inf: Army troops");
    army.leader<model::DivisionLeaderElement>("DivisionCommand: D"); // a division directly under the army
    army.unit("Inf: Division troops");
    army.leader<model::CorpLeaderElement>("CorpCommand: C").level = 40; // drawn as a corps
    army.unit("Inf: Corps troops");
    const std::vector<std::string> lines = split(toText(army.sheet()), '\n');
    // Title, total, legend and a blank line, then seven rows, then the empty part after the last
    // LF make 12, which also covers the highest index used below.
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Bavaria, 1812");
    EXPECT_EQ(lines[1], "Army total: 52 pts");
    auto starts = [&](std::size_t i, const std::string& prefix) {
        // substr stops at the end of a short line, so such a line fails the comparison instead of
        // throwing.
        EXPECT_EQ(lines[i].substr(0, prefix.size()), prefix) << lines[i];
    };
    starts(4, "Inf: Unattached | Veteran | 4 pts |");
    starts(5, "ArmyCommand: A (E) | 0 pts | Rating=Career");
    starts(6, "  Inf: Army troops |");
    starts(7, "    DivisionCommand: D (E) |");
    starts(8, "      Inf: Division troops |");
    starts(9, "  CorpCommand: C (E) |");
    starts(10, "    Inf: Corps troops |");
}

TEST(RosterExport, LegendOnlyWhenAUnitHasShadedValues) {
    const std::string legend =
        "Morale values in [brackets] are from the unit's CF on (shaded on the roster).";
    struct Case {
        const char* army;
        int moraleClass; // of the one unit; -1 for a leader alone
        bool legend;
    };
    const Case cases[] = {
        {"a leader alone", -1, false}, {"a Crack unit (CF 15)", 5, false}, {"a Veteran unit", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.army);
        Army army;
        std::string name = "ArmyCommand: A";
        // Here -1 only marks the case with a leader alone; no unit is built with it.
        if (c.moraleClass < 0) {
            army.leader<model::ArmyLeaderElement>(name);
        } else {
            name = "Inf: Line";
            army.unit(name, c.moraleClass);
        }
        const RosterSheet sheet = army.sheet();
        // The row's name is searched for right after this text, so a legend that should be absent
        // breaks the match just as a missing one does.
        const std::string between = c.legend ? "pts\n" + legend + "\n\n" : "pts\n\n";
        const std::string text = toText(sheet);
        EXPECT_NE(text.find(between + name), std::string::npos) << text;
        const std::string md = toMarkdown(sheet);
        // Markdown sets the legend off as a paragraph of its own, with a blank line before it,
        // where the text form puts it directly under the total.
        EXPECT_NE(md.find("pts\n\n" + std::string(c.legend ? legend + "\n\n" : "") + "| Unitname |"),
                  std::string::npos)
            << md;
    }
}

TEST(RosterExport, EmptyArmy) {
    const Army army;
    const RosterSheet sheet = army.sheet();
    EXPECT_EQ(toText(sheet), "Bavaria, 1812\nArmy total: 0 pts\n\n(no elements)\n");
    EXPECT_EQ(toMarkdown(sheet), "## Bavaria, 1812\n\nArmy total: 0 pts\n\n(no elements)\n");
    // The header line and the empty part after its line end.
    EXPECT_EQ(split(toCsv(sheet), '\n').size(), 2u); // the header row only
    EXPECT_EQ(exportRoster(sheet, ExportFormat::Tsv), toTsv(sheet));
}

TEST(RosterExport, MarkdownEscapesEachCharacterAlone) {
    struct Case {
        std::string name;
        std::string cell;
    };
    // A < is escaped only where a letter follows, so "a<" and "a<2" stay as they are. Tab, LF and
    // CR turn into a blank, since a line break would end the table row.
    const Case cases[] = {
        {"a|b", "a\\|b"}, {"a*b", "a\\*b"}, {"a_b", "a\\_b"},   {"a`b", "a\\`b"}, {"a[b", "a\\[b"},
        {"a]b", "a\\]b"}, {"a&b", "a\\&b"}, {"a\\b", "a\\\\b"}, {"<b", "\\<b"},   {"a<", "a<"},
        {"a<2", "a<2"},   {"a\tb", "a b"},  {"a\nb", "a b"},    {"a\rb", "a b"},  {"ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Army army;
        // The same name goes through both row styles: the leader's cell is bold, and the unit's is
        // indented by one &emsp; for standing under the army leader. The LF in front of each
        // searched text pins it to the start of a line.
        army.leader<model::ArmyLeaderElement>(c.name);
        army.unit(c.name);
        const std::string md = toMarkdown(army.sheet());
        EXPECT_NE(md.find("\n| **" + c.cell + "** | **(E)** |"), std::string::npos) << md;
        EXPECT_NE(md.find("\n| &emsp;" + c.cell + " | Veteran | 4 |"), std::string::npos) << md;
    }
}

TEST(RosterExport, MarkdownEscapesWhatWouldBreakTheTable) {
    Army army;
    army.unit("Inf: a|b *c* _d_ <script> <2");
    army.leader<model::ArmyLeaderElement>("ArmyCommand: X\nY");
    const std::string md = toMarkdown(army.sheet());
    EXPECT_NE(md.find("| Inf: a\\|b \\*c\\* \\_d\\_ \\<script> <2 | Veteran | 4 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| **ArmyCommand: X Y** | **(E)** |"), std::string::npos) << md;
    // These brackets mark shading and stay unescaped, unlike brackets that are part of a name.
    EXPECT_NE(md.find("| [12] | |"), std::string::npos) << md; // the shaded 14+ value, then the empty remark
}
