// SPDX-License-Identifier: GPL-3.0-or-later
// The army tells its observers once per step: an insertion of many rows, its undo and a paste each come as
// one notice that says what changed, however many rows the step holds.
#include "RosterTestSupport.h"

#include "document/DocumentChange.h"

#include <functional>
#include <gtest/gtest.h>

namespace brevane::roster::test {
namespace {

using document::DocumentChange;

bool hasAll(const DocumentChange& change, unsigned parts) {
    return (change.parts & parts) == parts;
}

class Notices final : public document::DocumentObserver {
  public:
    void onChange(const document::CDoc&, const DocumentChange& change) override { told.push_back(change); }
    std::vector<DocumentChange> told;
};

TEST(ChangeNotices, OneNoticePerStepOfAThousandRows) {
    constexpr std::size_t kRows = 1000;
    Roster r("A");
    Notices notices;
    r.doc.addObserver(&notices);

    // A thousand rows as one step, from an army with nothing to undo.
    ASSERT_TRUE(r.doc.BeginGroup("Insert"));
    for (std::size_t i = 0; i < kRows; ++i) {
        std::unique_ptr<model::ArmyElement> e = document::test::unit("U" + std::to_string(i));
        ASSERT_TRUE(r.doc.InsertElementAfter(e, nullptr));
    }
    EXPECT_TRUE(notices.told.empty());
    ASSERT_TRUE(r.doc.EndGroup());
    ASSERT_EQ(notices.told.size(), 1u);
    const DocumentChange& inserted = notices.told[0];
    EXPECT_TRUE(hasAll(inserted, DocumentChange::kRowsInserted | DocumentChange::kTotals |
                                     DocumentChange::kHistory | DocumentChange::kModified));
    EXPECT_FALSE(inserted.has(DocumentChange::kRowsRemoved));
    EXPECT_EQ(inserted.inserted.size(), kRows);

    // Its undo: one notice of the thousand rows gone.
    notices.told.clear();
    ASSERT_TRUE(r.doc.Undo());
    ASSERT_EQ(notices.told.size(), 1u);
    EXPECT_TRUE(hasAll(notices.told[0], DocumentChange::kRowsRemoved | DocumentChange::kHistory));
    EXPECT_EQ(notices.told[0].removedCount, kRows);
    EXPECT_TRUE(notices.told[0].inserted.empty());

    // A paste of a thousand rows after the current row: one notice at its end of the rows, the new current
    // row and Redo gone unavailable.
    notices.told.clear();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kRows; ++i)
        names.push_back("P" + std::to_string(i));
    r.controller.paste(unitsPayload(names));
    ASSERT_EQ(r.doc.elementCount(), kRows + 1);
    ASSERT_EQ(notices.told.size(), 1u);
    const DocumentChange& pasted = notices.told[0];
    EXPECT_TRUE(
        hasAll(pasted, DocumentChange::kRowsInserted | DocumentChange::kTotals | DocumentChange::kHistory));
    EXPECT_EQ(pasted.inserted.size(), kRows);

    // Duplicate and Delete of the selected rows (the pasted rows select their last): one notice each.
    for (const auto& [step, rowsAfter] :
         {std::pair<std::function<void()>, std::size_t>{[&r] { r.controller.duplicate(); }, kRows + 2},
          {[&r] { r.controller.deleteSelection(); }, kRows + 1}}) {
        notices.told.clear();
        step();
        EXPECT_EQ(r.doc.elementCount(), rowsAfter);
        EXPECT_EQ(notices.told.size(), 1u);
    }

    // Nothing more came while the steps ran, and a removed observer hears nothing.
    r.doc.removeObserver(&notices);
    notices.told.clear();
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_TRUE(notices.told.empty());
}

// The window hears of its current row once per step: undoing a paste of a thousand rows, the last of which
// is current, moves the current row back a row at a time as they go, and told the window at each (the
// menus then asked the whole army again each time: minutes for a large one).
TEST(ChangeNotices, ACurrentRowMovedByAStepIsToldOnce) {
    constexpr std::size_t kRows = 1000;
    Roster r("A");
    r.controller.setCurrentRow(r.row("A"));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kRows; ++i)
        names.push_back("P" + std::to_string(i));
    r.controller.paste(unitsPayload(names));
    ASSERT_EQ(r.controller.currentRow(), r.row("P999"));
    for (const bool undo : {true, false}) {
        r.surface.selectionChanges = 0;
        ASSERT_TRUE(undo ? r.doc.Undo() : r.doc.Redo());
        EXPECT_LE(r.surface.selectionChanges, 1) << (undo ? "undo" : "redo");
    }
    EXPECT_EQ(r.doc.elementCount(), kRows + 1);
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_EQ(r.controller.currentRow(), r.row("A"));
}

// A property edit names the row it changed; nation and year tell their own part; an open replaces the army.
TEST(ChangeNotices, EachPartSaysWhatChanged) {
    Roster r("A B");
    Notices notices;
    r.doc.addObserver(&notices);
    model::ArmyElement* b = r.row("B");
    ASSERT_TRUE(r.doc.BeginElementChange(b));
    b->FormFeed = 1;
    ASSERT_TRUE(r.doc.EndElementChange(b));
    ASSERT_EQ(notices.told.size(), 1u);
    EXPECT_TRUE(hasAll(notices.told[0], DocumentChange::kRowsChanged | DocumentChange::kPageBreaks));
    EXPECT_EQ(notices.told[0].changed, std::vector<const model::ArmyElement*>{b});

    notices.told.clear();
    r.doc.setYear(1812);
    r.doc.setYear(1812); // no change, no notice
    r.doc.setNation("Elsewhere");
    ASSERT_EQ(notices.told.size(), 2u);
    for (const DocumentChange& c : notices.told)
        EXPECT_EQ(c.parts, unsigned{DocumentChange::kNationYear});

    notices.told.clear();
    r.doc.ApplyOptions(2);
    ASSERT_EQ(notices.told.size(), 1u);
    EXPECT_TRUE(hasAll(notices.told[0], DocumentChange::kScale | DocumentChange::kDisplayOptions));
    r.doc.removeObserver(&notices);
}

} // namespace
} // namespace brevane::roster::test
