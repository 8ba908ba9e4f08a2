// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/PageFooter.h"
#include "document/CDoc.h"
#include "roster/RosterExport.h"

#include <gtest/gtest.h>

#include <string>

using namespace brevane;
using namespace brevane::roster;

TEST(PageFooter, OneLineWithTitleNationYearPointsAndPage) {
    struct Case {
        PageFooter footer;
        int page, pages;
        const char* text;
    };
    const Case cases[] = {
        {{"III Corps", "France", 1805, 1234.5},
         2,
         7,
         "III Corps - France 1805 - 1234.5 points - Page 2 of 7"},
        // Points as the roster shows them: a whole number without a fraction.
        {{"army.bva", "Britain", 1815, 200.0004}, 1, 1, "army.bva - Britain 1815 - 200 points - Page 1 of 1"},
        {{"New Army", "", 1815, 0.0}, 1, 12, "New Army - (no nation) 1815 - 0 points - Page 1 of 12"},
        {{"", "Prussia", 1813, 12.5}, 3, 4, "Prussia 1813 - 12.5 points - Page 3 of 4"},
        // Text from the army file or the file's name never breaks the line.
        {{"two\nlines\r", "Upper\tLower", 1809, 3.5},
         10,
         10,
         "two lines  - Upper Lower 1809 - 3.5 points - Page 10 of 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.footer.text(c.page, c.pages), c.text);
        EXPECT_EQ(c.footer.lead() + std::to_string(c.page) + std::string(PageFooter::kBetween) +
                      std::to_string(c.pages),
                  c.text);
    }
}

TEST(PageFooter, OfADocumentIsItsFileNationYearAndTotal) {
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(BREVANE_FIXTURES_DIR "/roster/every-kind.bva", {}));
    const PageFooter footer = PageFooter::of(doc);
    EXPECT_EQ(footer.title, "every-kind.bva");
    EXPECT_EQ(footer.nation, "France");
    EXPECT_EQ(footer.year, 1809);
    // The total the exports head the roster with.
    EXPECT_DOUBLE_EQ(footer.points, recordRoster(doc, 0).totalPoints);
    EXPECT_GT(footer.points, 0.0);

    // The army's own title, where it has one, before the file's name.
    ASSERT_TRUE(doc.SetArmySettings(0, "Armee du Nord"));
    EXPECT_EQ(PageFooter::of(doc).title, "Armee du Nord");
    ASSERT_TRUE(doc.SetArmySettings(0, ""));
    EXPECT_EQ(PageFooter::of(doc).title, "every-kind.bva");

    document::CDoc empty;
    ASSERT_TRUE(empty.OnNewDocument());
    EXPECT_EQ(PageFooter::of(empty).text(1, 1), "New Army - (no nation) 1815 - 0 points - Page 1 of 1");
}
