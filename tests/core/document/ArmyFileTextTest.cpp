// SPDX-License-Identifier: GPL-3.0-or-later
// The army file's text written straight from the elements: the bytes a parsed tree of them prints, and the
// reason for a file that cannot be written.
#include "document/ArmyFileText.h"
#include "document/CDoc.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace brevane;

namespace {

// 40,000 rows: the fixture army's seven rows of every kind again and again, each named apart.
std::vector<std::unique_ptr<model::ArmyElement>> manyRows() {
    document::CDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(BREVANE_FIXTURES_DIR "/document/army.bva", {}));
    std::vector<std::unique_ptr<model::ArmyElement>> rows;
    for (std::size_t i = 0; rows.size() < 40'000; ++i)
        for (const model::ArmyElement& element : doc.elements()) {
            rows.push_back(element.clone());
            rows.back()->name += " " + std::to_string(i);
            rows.back()->FormFeed = (i % 5 == 0) ? 1 : 0;
        }
    return rows;
}

std::vector<const model::ArmyElement*>
pointers(const std::vector<std::unique_ptr<model::ArmyElement>>& rows) {
    std::vector<const model::ArmyElement*> out;
    for (const auto& row : rows)
        out.push_back(row.get());
    return out;
}

} // namespace

TEST(ArmyFileText, WritesEveryRowOfALargeArmy) {
    const auto rows = manyRows();
    const auto view = pointers(rows);
    const document::ArmyFileText file = document::armyFileText(view, "France", 1809);
    ASSERT_TRUE(file.written) << file.reason;
    EXPECT_TRUE(file.text.starts_with("<BV_ARMY NATION=\"France\" YEAR=\"1809\"><BV_ARMYLEADER NAME="));
    EXPECT_TRUE(file.text.ends_with("/></BV_ARMY>"));
    xml::Document parsed;
    ASSERT_TRUE(parsed.parse(file.text));
    std::size_t count = 0;
    for (xml::Element row = parsed.root().firstChildElement(); row; row = row.nextSiblingElement())
        ++count;
    EXPECT_EQ(count, rows.size());
}

TEST(ArmyFileText, NamesTheFirstValueThatNoFileCanHold) {
    auto rows = manyRows();
    rows[30'001]->name = "late\x01";
    rows[25'000]->name = "early\x02";
    const auto view = pointers(rows);
    const document::ArmyFileText badRow = document::armyFileText(view, "France", 1809);
    EXPECT_FALSE(badRow.written);
    EXPECT_EQ(badRow.reason,
              "the NAME of the row \"early\x02\" holds a character that an XML file cannot hold");
    const document::ArmyFileText badArmy = document::armyFileText(view, "Fr\x03", 1809);
    EXPECT_EQ(badArmy.reason, "the NATION of the army holds a character that an XML file cannot hold");
}

// The file is written straight from the elements: the same bytes as the elements' army form appended to
// a parsed tree and printed, for every kind and for values that need escaping.
TEST(ArmyFileText, IsWhatTheTreeOfTheElementsPrints) {
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(BREVANE_FIXTURES_DIR "/document/army.bva", {}));
    std::vector<std::unique_ptr<model::ArmyElement>> rows;
    const char* const names[] = {"plain",
                                 "a & b < c > d",
                                 "\"quoted\" 'single'",
                                 "tab\tline\ncr\r",
                                 "Légère \xE2\x82\xAC \xF0\x9F\x8E\x96",
                                 "",
                                 "cut\0after"};
    // Every byte from the blank to DEL, each alone and all together (copied whole or escaped), then the
    // names above.
    std::vector<std::string> all;
    std::string ascii;
    for (int c = 0x20; c < 0x80; ++c) {
        ascii += static_cast<char>(c);
        all.emplace_back(1, static_cast<char>(c));
    }
    all.push_back(ascii);
    all.insert(all.end(), std::begin(names), std::end(names));
    for (const std::string& name : all)
        for (const model::ArmyElement& element : doc.elements()) {
            rows.push_back(element.clone());
            rows.back()->name = name;
        }
    rows.back()->name = std::string("cut\0after", 9); // a value ends at a NUL byte, as in the tree
    const auto view = pointers(rows);

    xml::Document tree;
    xml::Element root = tree.createRoot("BV_ARMY");
    root.setAttribute("NATION", "Fr&nce\t\"<x>\"");
    root.setAttribute("YEAR", "1809");
    for (const model::ArmyElement* row : view) {
        xml::Element written;
        ASSERT_TRUE(row->WriteXml(root, written));
    }
    const document::ArmyFileText file = document::armyFileText(view, "Fr&nce\t\"<x>\"", 1809);
    ASSERT_TRUE(file.written) << file.reason;
    EXPECT_EQ(file.text, tree.xml());

    // No rows: the root element alone, closed in its own tag.
    xml::Document empty;
    xml::Element emptyRoot = empty.createRoot("BV_ARMY");
    emptyRoot.setAttribute("NATION", "France");
    emptyRoot.setAttribute("YEAR", "-3");
    EXPECT_EQ(document::armyFileText({}, "France", -3).text, empty.xml());
}

TEST(ArmyFileText, RefusesMalformedUtf8AndControlCharacters) {
    auto rows = manyRows();
    rows.resize(10);
    const auto view = pointers(rows);
    for (const std::string bad : {"\x7F ok but \xC3", "\xED\xA0\x80", "\xEF\xBF\xBE", "\x1F", "\xFF"}) {
        rows[3]->name = "row " + bad;
        const document::ArmyFileText file = document::armyFileText(view, "France", 1809);
        EXPECT_FALSE(file.written) << bad;
        EXPECT_EQ(file.reason,
                  "the NAME of the row \"row " + bad + "\" holds a character that an XML file cannot hold");
    }
}
