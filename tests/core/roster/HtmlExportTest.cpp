// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterTestSupport.h"

#include "document/CDoc.h"
#include "roster/Columns.h"
#include "roster/HtmlPrintStyle.h"
#include "roster/PageFooter.h"
#include "roster/RosterExport.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>

using namespace brevane;
using namespace brevane::roster;

namespace {

// The page parsed back: every table's rows as their cell texts, each cell's classes beside it.
struct ParsedPage {
    std::vector<std::vector<std::vector<std::string>>> tables; // table, row, cell texts
    std::vector<std::vector<std::string>> classes;             // body rows' cell classes, in order
    std::vector<std::string> tableClasses;
};

ParsedPage parse(const std::string& html) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_string(html.c_str(), pugi::parse_default | pugi::parse_doctype);
    EXPECT_TRUE(result) << result.description() << " at " << result.offset;
    ParsedPage page;
    for (const pugi::xpath_node t : doc.select_nodes("//table")) {
        page.tableClasses.push_back(t.node().attribute("class").value());
        auto& rows = page.tables.emplace_back();
        for (const pugi::xpath_node tr : t.node().select_nodes(".//tr")) {
            auto& cells = rows.emplace_back();
            std::vector<std::string> rowClasses;
            for (const pugi::xml_node cell : tr.node().children()) {
                cells.push_back(cell.text().get());
                rowClasses.push_back(cell.attribute("class").value());
            }
            if (std::string(tr.node().parent().name()) == "tbody")
                page.classes.push_back(rowClasses);
        }
    }
    return page;
}

} // namespace

TEST(HtmlExport, TheCellsAreTheRostersAndTheHeadingStartsEveryPage) {
    test::Roster r("a b c d");
    r.row("c")->FormFeed = 1;
    r.row("a")->FormFeed = 1; // on the first row: no page of its own
    r.row("b")->name = "B & <Co>";
    const RosterSheet sheet = recordRoster(r.doc, 0);
    const std::string html = toHtml(sheet);
    const ParsedPage page = parse(html);

    ASSERT_EQ(page.tables.size(), 2u);
    EXPECT_EQ(page.tableClasses, (std::vector<std::string>{"roster", "roster page"}));
    // Every table opens with the heading line; the rows follow in order, none lost or repeated.
    std::vector<std::string> names;
    for (const auto& table : page.tables) {
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.front()[3], "Unitname");
        for (std::size_t i = 1; i < table.size(); ++i)
            names.push_back(table[i][3]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "B & <Co>", "c", "d"}));
    EXPECT_EQ(page.tables[1][1][3], "c");

    // Each row's cells are the tsv export's texts of roster columns 1 to 21.
    std::size_t row = 1;
    for (const auto& table : page.tables)
        for (std::size_t i = 1; i < table.size(); ++i, ++row)
            for (std::size_t column = 1; column < 22; ++column)
                EXPECT_EQ(table[i][column - 1], sheet.rows[row].cells[column])
                    << "row " << row << " column " << column;
}

TEST(HtmlExport, ACellIsEscapedWhereverItsSpecialCharactersFall) {
    // Texts of lengths around the sixteen-byte blocks a cell is written in, with a character to escape
    // at each place near a block's edge, in runs, and none at all.
    const std::string specials = "&<>\"'\t\r\n";
    std::vector<std::string> names;
    std::size_t k = 0;
    for (const std::size_t length : {1, 2, 15, 16, 17, 31, 32, 33, 47, 60}) {
        names.push_back(std::string(length, 'x'));
        for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{14}, std::size_t{15},
                                     std::size_t{16}, std::size_t{17}, std::size_t{31}, length - 1})
            if (at < length) {
                std::string name(length, 'y');
                name[at] = specials[k++ % specials.size()];
                names.push_back(name);
            }
        std::string many(length, 'z');
        for (std::size_t at = 0; at < length; at += 3)
            many[at] = specials[k++ % specials.size()];
        names.push_back(many);
    }
    names.push_back(specials + specials + specials); // nothing but characters to escape

    test::Roster r("n");
    model::ArmyElement* const first = r.row("n");
    for (std::size_t i = 1; i < names.size(); ++i) {
        std::unique_ptr<model::ArmyElement> unit = first->clone();
        ASSERT_TRUE(r.doc.InsertElementBefore(unit, nullptr));
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        r.doc.elements().at(static_cast<long long>(i))->name = names[i];
    const std::string html = toHtml(recordRoster(r.doc, 0));
    for (const std::string& name : names) {
        std::string escaped;
        for (const char c : name) {
            switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            case '\t':
            case '\r':
            case '\n':
                escaped += ' ';
                break;
            default:
                escaped += c;
            }
        }
        EXPECT_NE(html.find("\">" + escaped + "</td>"), std::string::npos) << escaped;
    }
}

TEST(HtmlExport, RulesShadingAndBoldFollowThePainters) {
    test::Roster r("a");
    std::unique_ptr<model::ArmyElement> leader = std::make_unique<model::LeaderElement>(model::kArmyLeader);
    leader->name = "Chief";
    static_cast<model::LeaderElement&>(*leader).rating = 'A';
    ASSERT_TRUE(r.doc.InsertElementBefore(leader, nullptr));
    const RosterSheet sheet = recordRoster(r.doc, 0);
    const ParsedPage page = parse(toHtml(sheet));
    ASSERT_EQ(page.classes.size(), 2u);
    const std::vector<std::string>& unit = page.classes[1];
    // The unit row: the name column's rule, the thick rule before morale column 5, the frame's right side.
    EXPECT_NE(unit[3].find("t1"), std::string::npos);
    EXPECT_NE(unit[9].find("t2"), std::string::npos);
    EXPECT_NE(unit[20].find(" e"), std::string::npos);
    // A Veteran's CF is 14: only the 14+ cell is shaded.
    for (std::size_t column = 9; column <= 19; ++column)
        EXPECT_EQ(unit[column - 1].find(" s") != std::string::npos, column == 19) << column;
    // The commander's name is bold, in the first step of the indentation.
    EXPECT_NE(page.classes[0][0].find(" b"), std::string::npos);
}

namespace {

// The page's style sheet: the text of its one <style> element.
std::string styleOf(const std::string& html) {
    const std::size_t open = html.find("<style>");
    const std::size_t close = html.find("</style>");
    EXPECT_NE(open, std::string::npos);
    EXPECT_NE(close, std::string::npos);
    return html.substr(open + 7, close - open - 7);
}

} // namespace

TEST(HtmlExport, PrintsLandscapeWithTheFooterAndNarrowsTheColumnsToThePage) {
    xml::Document file;
    ASSERT_TRUE(file.parse("<BV_ARMY NATION=\"France\" YEAR=\"1805\">"
                           "<BV_INFANTRY NAME=\"Inf: Line\" MORALE=\"Veteran\"/></BV_ARMY>",
                           "in.bva"));
    document::CDoc doc;
    // A file's name may hold what neither a style sheet's string nor the page's markup may hold as it is.
    ASSERT_TRUE(doc.OnOpenDocument(file, "/armies/\"III\" <Corps> & 'co'\\.bva", {}));
    const RosterSheet sheet = recordRoster(doc, 0);
    const std::string html = toHtml(sheet);
    parse(html); // still well-formed
    std::string streamed;
    exportRoster(doc, 0, ExportFormat::Html, streamed);
    EXPECT_EQ(streamed, html);

    const std::string style = styleOf(html);
    const PageFooter footer = PageFooter::of(doc);
    EXPECT_EQ(footer.text(1, 2), "\"III\" <Corps> & 'co'\\.bva - France 1805 - " +
                                     model::FormatPointsValue(sheet.totalPoints) + " points - Page 1 of 2");
    EXPECT_NE(style.find("@page{size:landscape;@bottom-center{content:" + cssString(footer.lead()) +
                         " counter(page) \" of \" counter(pages);"),
              std::string::npos)
        << style;
    EXPECT_NE(
        style.find("content:\"\\22 III\\22  \\3c Corps\\3e  \\26  \\27 co\\27 \\5c .bva - France 1805 - "),
        std::string::npos)
        << style;

    // On paper the roster is as wide as the page at most, each column keeping its share of the width.
    const int width = sheet.columnX[kRightEdge] - sheet.columnX[1];
    EXPECT_NE(style.find("table.roster{width:min(100%," + std::to_string(width) + "px)!important}"),
              std::string::npos);
    double shares = 0.0;
    for (int column = 1; column < kColumnCount; ++column) {
        const std::string rule = "col:nth-child(" + std::to_string(column) + "){width:";
        const std::size_t at = style.find(rule);
        ASSERT_NE(at, std::string::npos) << column;
        const double share = std::stod(style.substr(at + rule.size()));
        EXPECT_NEAR(share, 100.0 * (sheet.columnX[column + 1] - sheet.columnX[column]) / width, 0.0001)
            << column;
        shares += share;
    }
    EXPECT_NEAR(shares, 100.0, 0.01);
    EXPECT_NE(style.find("calc(1200vw/" + std::to_string(width) + ")"), std::string::npos);
}

TEST(HtmlExport, CssStringsEscapeWhatAPageMayNotHoldAsItIs) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "\"\""},
        {"Masséna - 1809", "\"Masséna - 1809\""},
        {"a\"b\\c'd", "\"a\\22 b\\5c c\\27 d\""},
        {"</style><b>&amp;", "\"\\3c /style\\3e \\3c b\\3e \\26 amp;\""},
        // A control character, a byte that is no UTF-8 and a character XML does not allow.
        {std::string_view("\x01x\xff\x7f\0z", 6), "\"\\1 x\\fffd \\7f \\fffd z\""},
        {"\xef\xbf\xbe!", "\"\\fffe !\""},
        // The blank that ends an escape is not the text's own: a hex digit after it stays a character.
        {"<a", "\"\\3c a\""},
    };
    for (const auto& [text, css] : cases)
        EXPECT_EQ(cssString(text), css) << text;
}
