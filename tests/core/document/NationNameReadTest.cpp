// SPDX-License-Identifier: GPL-3.0-or-later
// An army's NATION reaches the nation-name check whole: a NUL cannot cut it short (a file that holds
// one is not XML and does not open), and a line break written as a reference is read and refused there.
#include "DocumentTestSupport.h"

#include "catalog/CatalogTree.h"

#include <gtest/gtest.h>

namespace brevane::document::test {
namespace {

TEST(NationNameRead, ANulNeverCutsTheNation) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    struct Case {
        std::string nation;
        int column;
    };
    const Case cases[] = {
        {"France&#0;/../../etc/passwd", 24},
        {"France&#x0;", 24},
        {std::string("Fr\0ance", 7), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nation);
        writeFile(path, "<BV_ARMY NATION=\"" + c.nation + "\" YEAR=\"1805\"/>");
        CDoc doc;
        Messages messages;
        EXPECT_FALSE(doc.OnOpenDocument(path, messages.reporter()));
        ASSERT_EQ(messages.list.size(), 1u);
        const std::string where = ": Line 1  Column " + std::to_string(c.column) + "\nError: ";
        EXPECT_EQ(messages.list[0].find("Datafile Error:\n" + path + where), 0u) << messages.list[0];
        EXPECT_EQ(doc.nation(), "");
    }
}

TEST(NationNameRead, TheWholeNameMeetsTheNameRules) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    struct Case {
        const char* written;
        std::string read;
        const char* problem;
    };
    const Case cases[] = {
        {"Fr&#10;ance", "Fr\nance", "the nation name contains a control character"},
        {"..France", "..France", "the nation name contains \"..\""},
        {"C:x", "C:x", "the nation name contains a colon"},
        {"a&#x2F;b", "a/b", "the nation name contains a path separator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        writeFile(path, std::string("<BV_ARMY NATION=\"") + c.written + "\" YEAR=\"1805\"/>");
        CDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path, {}));
        EXPECT_EQ(doc.nation(), c.read);
        catalog::CatalogTree tree;
        Messages messages;
        EXPECT_FALSE(tree.LoadNationNamed(folder.path(), doc.nation(), messages.reporter()));
        ASSERT_EQ(messages.list.size(), 1u);
        EXPECT_EQ(messages.list[0], "Cannot load the nation \"" + c.read + "\": " + c.problem);
    }
}

} // namespace
} // namespace brevane::document::test
