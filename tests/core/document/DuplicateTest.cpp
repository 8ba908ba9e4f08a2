// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include "model/ElementFactory.h"

#include <gtest/gtest.h>

using namespace brevane;
using namespace brevane::document;
using namespace brevane::document::test;

namespace {

// Checks the document's commands on whole rows: duplicating the selection, clearing page breaks,
// and the breaks given to commanders inserted from the catalog. Rows are found by name and marked
// through their own fields, which adds no undo step; then one command runs and the list, the
// selection, the totals and the number of undo steps are compared. Both editing commands must
// count as one step however many rows they touch, and as none when there is nothing to do.
std::string selectedNames(const CDoc& doc) {
    std::string text;
    for (const model::ArmyElement& e : doc.elements())
        if (e.selected)
            text += (text.empty() ? "" : " ") + e.name;
    return text;
}

} // namespace

TEST(Duplicate, CopiesGoAfterTheLastSelectedRowAsOneStep) {
    struct Case {
        const char* what;
        std::vector<std::string> selected;
        std::string after;
    };
    // The copies go in as one block after the last selected row, not each behind its original:
    // with a and c selected, the copies follow c and give "a b c a c d".
    const Case cases[] = {
        {"one row", {"b"}, "a b b c d"},
        {"rows apart keep their order, after the last", {"a", "c"}, "a b c a c d"},
        {"the last row", {"d"}, "a b c d d"},
        {"every row", {"a", "b", "c", "d"}, "a b c d a b c d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDoc doc;
        for (const char* name : {"a", "b", "c", "d"})
            append(doc, name, 2);
        for (const std::string& name : c.selected)
            byName(doc, name)->selected = 1;
        const std::size_t steps = doc.history().undoCount();
        const std::vector<model::ArmyElement*> copies = doc.DuplicateSelection();
        ASSERT_EQ(copies.size(), c.selected.size());
        EXPECT_EQ(names(doc), c.after);
        // One step more, even for four copies, so that a single Undo takes all of them out.
        EXPECT_EQ(doc.history().undoCount(), steps + 1);
        // Only the copies are selected, and the totals count them.
        for (model::ArmyElement* copy : copies)
            EXPECT_TRUE(copy->selected);
        // Copies bear the names of their originals, so the expected text is the selected names
        // once over. Had the originals stayed selected too, a and c would read "a c a c".
        std::string expectedSelection;
        for (const std::string& name : c.selected)
            expectedSelection += (expectedSelection.empty() ? "" : " ") + name;
        EXPECT_EQ(selectedNames(doc), expectedSelection);
        double copied = 0;
        for (const model::ArmyElement* copy : copies)
            copied += copy->GetPoints();
        // The four rows of 2 points make 8. The copies are asked for their own points, because the
        // fixed value belongs to the test kind, which cannot be copied.
        EXPECT_EQ(doc.totalPoints(), 8 + copied);
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(names(doc), "a b c d");
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(names(doc), c.after);
    }
}

TEST(Duplicate, NothingSelectedChangesNothing) {
    CDoc doc;
    append(doc, "a");
    // Appending has set the flag, so it is cleared first; otherwise the check below could not tell
    // whether the empty duplicate set it.
    doc.SetModifiedFlag(false);
    const std::size_t steps = doc.history().undoCount();
    EXPECT_TRUE(doc.DuplicateSelection().empty());
    EXPECT_EQ(names(doc), "a");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.history().undoCount(), steps);
}

TEST(Duplicate, CopiesOfALeaderKeepHisValuesAndCommandTotals) {
    CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(fixture("document/check-sound.bva"), {}));
    model::ArmyElement* corps = byName(doc, "CorpCommand: Ouest");
    ASSERT_NE(corps, nullptr);
    corps->selected = 1;
    byName(doc, "Inf: Light")->selected = 1;
    const std::vector<model::ArmyElement*> copies = doc.DuplicateSelection();
    ASSERT_EQ(copies.size(), 2u);
    std::string original;
    std::string copy;
    // Comparing the XML text covers the values that are written to a file; CommandTotal is
    // compared on its own after that.
    ASSERT_TRUE(model::ToXmlText(*corps, original));
    ASSERT_TRUE(model::ToXmlText(*copies[0], copy));
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copies[0]->asLeader()->CommandTotal, corps->asLeader()->CommandTotal);
}

TEST(ClearPageBreaks, TakesTheBreaksOfTheRowsAsOneStep) {
    CDoc doc;
    for (const char* name : {"a", "b", "c"})
        append(doc, name)->FormFeed = 1;
    // The breaks were set straight on the elements, so the count holds just the three appends.
    const std::size_t steps = doc.history().undoCount();
    EXPECT_TRUE(doc.ClearPageBreaks({byName(doc, "a"), byName(doc, "c")}));
    // The weights 1, 2 and 4 give each combination of breaks its own sum: 2 means that b alone
    // kept its break, while a break left on a would give 3 and one left on c would give 6.
    EXPECT_EQ(byName(doc, "a")->FormFeed + byName(doc, "b")->FormFeed * 2 + byName(doc, "c")->FormFeed * 4,
              2);
    EXPECT_EQ(doc.history().undoCount(), steps + 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(byName(doc, "a")->FormFeed + byName(doc, "c")->FormFeed, 2);
    // Rows without a break: no step at all.
    byName(doc, "a")->FormFeed = 0;
    // The Undo above brought the count back to its starting value, and a call that finds no break
    // returns false and leaves it there.
    EXPECT_FALSE(doc.ClearPageBreaks({byName(doc, "a")}));
    EXPECT_EQ(doc.history().undoCount(), steps);
}

TEST(NewPageAt, DecidesTheBreaksOfCommandersInsertedFromTheCatalog) {
    const std::string corps = "<CORPLEADER NORMALMORALE=\"60\"><LDRDATA NAME=\"C\" CORP=\"A\"/></CORPLEADER>";
    const std::string division =
        "<DIVISIONLEADER NORMALMORALE=\"60\"><LDRDATA NAME=\"D\" DIVISION=\"A\"/></DIVISIONLEADER>";
    struct Case {
        CDoc::NewPageAt rule;
        int corpsBreak;
        int divisionBreak;
    };
    // From top to bottom the rules grant fewer breaks: both commanders, the corps commander alone,
    // neither.
    const Case cases[] = {
        {CDoc::NewPageAt::CorpsAndDivisionCommanders, 1, 1},
        {CDoc::NewPageAt::CorpsCommanders, 1, 0},
        {CDoc::NewPageAt::Never, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        CDoc doc;
        // The rule is set before the fragments go in, as the breaks are read from the rows just as
        // the insertion left them.
        doc.setNewPageAt(c.rule);
        ASSERT_TRUE(doc.InsertCatalogFragment(corps));
        ASSERT_TRUE(doc.InsertCatalogFragment(division));
        ASSERT_EQ(doc.elementCount(), 2u);
        EXPECT_EQ(doc.GetElementAt(0)->FormFeed, c.corpsBreak);
        EXPECT_EQ(doc.GetElementAt(1)->FormFeed, c.divisionBreak);
    }
}
