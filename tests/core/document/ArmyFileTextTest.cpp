// SPDX-License-Identifier: GPL-3.0-or-later
// A large army's file is written in parts on several threads: the same bytes, and the same reason for a
// file that cannot be written, whatever the number of threads.
#include "document/ArmyFileText.h"
#include "document/CDoc.h"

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

TEST(ArmyFileText, IsTheSameOnAnyNumberOfThreads) {
    const auto rows = manyRows();
    const auto view = pointers(rows);
    const document::ArmyFileText one = document::armyFileText(view, "France", 1809, 1);
    ASSERT_TRUE(one.written) << one.reason;
    EXPECT_TRUE(one.text.starts_with("<BV_ARMY NATION=\"France\" YEAR=\"1809\"><BV_ARMYLEADER NAME="));
    EXPECT_TRUE(one.text.ends_with("/></BV_ARMY>"));
    for (const unsigned threads : {2u, 3u, 8u, 64u}) {
        const document::ArmyFileText many = document::armyFileText(view, "Fr&nce \"<x>\"", 1809, threads);
        const document::ArmyFileText alone = document::armyFileText(view, "Fr&nce \"<x>\"", 1809, 1);
        ASSERT_TRUE(many.written) << many.reason;
        EXPECT_EQ(many.text, alone.text) << threads << " threads";
    }
    EXPECT_EQ(document::armyFileText(view, "France", 1809, 8).text, one.text);
}

TEST(ArmyFileText, NamesTheFirstValueThatNoFileCanHold) {
    auto rows = manyRows();
    rows[30'001]->name = "late\x01";
    rows[25'000]->name = "early\x02";
    const auto view = pointers(rows);
    for (const unsigned threads : {1u, 8u}) {
        const document::ArmyFileText badRow = document::armyFileText(view, "France", 1809, threads);
        EXPECT_FALSE(badRow.written);
        EXPECT_EQ(badRow.reason,
                  "the NAME of the row \"early\x02\" holds a character that an XML file cannot hold")
            << threads << " threads";
        const document::ArmyFileText badArmy = document::armyFileText(view, "Fr\x03", 1809, threads);
        EXPECT_EQ(badArmy.reason, "the NATION of the army holds a character that an XML file cannot hold")
            << threads << " threads";
    }
}
