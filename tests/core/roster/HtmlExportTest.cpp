// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterTestSupport.h"

#include "roster/RosterExport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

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
