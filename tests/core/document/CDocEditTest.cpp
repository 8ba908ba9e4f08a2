// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace brevane::document::test {
namespace {

// A document holding the units named in `list` (blank-separated), in that order.
class CDocEdit : public ::testing::Test {
  protected:
    // The count at the start is kept for comparison, so the check in TearDown doesn't rely on it
    // being zero. The document already exists by now but holds no elements yet.
    void SetUp() override { m_live = liveElements(); }
    // The document goes first, because its list and its history own elements that would otherwise
    // still be counted. The locals of the test body are gone by then, so any difference left comes
    // from an element lost or destroyed once too often. GoogleTest also runs this after a failed
    // ASSERT.
    void TearDown() override {
        m_doc.reset();
        EXPECT_EQ(liveElements(), m_live) << "elements leaked or destroyed twice";
    }
    CDoc& doc() { return *m_doc; }
    // Each name is an append of its own and so an undo step of its own: "A B C" leaves three
    // steps, which the tests that count steps or call Undo once rely on.
    void fill(const std::string& list) {
        std::istringstream in(list);
        std::string name;
        while (in >> name)
            append(doc(), name);
    }
    // Finds a row by its name at the time of the call, so the lists use each name once, and a
    // renamed row has to be reached through a pointer taken earlier.
    model::ArmyElement* e(const std::string& name) { return byName(doc(), name); }

    std::unique_ptr<CDoc> m_doc = std::make_unique<CDoc>();
    int m_live = 0;
};

TEST_F(CDocEdit, InsertPositions) {
    fill("A B C");
    struct Case {
        const char* name;
        bool before;
        const char* reference; // nullptr: none
        const char* expected;
    };
    // Without a reference, "after" means the end of the list and "before" means its start.
    const Case cases[] = {
        {"after B", false, "B", "A B X C"},        {"after last", false, "C", "A B C X"},
        {"after none", false, nullptr, "A B C X"}, {"before B", true, "B", "A X B C"},
        {"before first", true, "A", "X A B C"},    {"before none", true, nullptr, "X A B C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<model::ArmyElement> x = unit("X");
        const model::ArmyElement* ref = c.reference ? e(c.reference) : nullptr;
        // The insert takes the pointer by reference and empties it only on success, which the next
        // check confirms.
        ASSERT_TRUE(c.before ? doc().InsertElementBefore(x, ref) : doc().InsertElementAfter(x, ref));
        EXPECT_EQ(x, nullptr);
        EXPECT_EQ(names(doc()), c.expected);
        // Besides testing the undo, this gives the next case its "A B C" back.
        ASSERT_TRUE(doc().Undo());
        EXPECT_EQ(names(doc()), "A B C");
    }
}

TEST_F(CDocEdit, InsertWithAReferenceOutsideTheListFailsAndTheCallerKeepsTheElement) {
    fill("A B");
    // A real element that is in no document: the reference isn't null, so it can be refused only
    // because it isn't found in the list.
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    for (const bool before : {false, true}) {
        std::unique_ptr<model::ArmyElement> x = unit("X");
        model::ArmyElement* raw = x.get();
        EXPECT_FALSE(before ? doc().InsertElementBefore(x, outside.get())
                            : doc().InsertElementAfter(x, outside.get()));
        EXPECT_EQ(x.get(), raw);
    }
    std::unique_ptr<model::ArmyElement> none;
    EXPECT_FALSE(doc().InsertElementAfter(none, nullptr));
    EXPECT_EQ(names(doc()), "A B");
    // These two steps are the ones from fill; a refused insert leaves none.
    EXPECT_EQ(doc().history().undoCount(), 2u);
}

TEST_F(CDocEdit, DeleteAndUndoRestoreThePlace) {
    fill("A B C");
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(doc().DeleteElement(e(name)));
        EXPECT_EQ(doc().elementCount(), 2u);
        ASSERT_TRUE(doc().Undo());
        EXPECT_EQ(names(doc()), "A B C");
    }
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    EXPECT_FALSE(doc().DeleteElement(outside.get()));
    EXPECT_FALSE(doc().DeleteElement(nullptr));
}

TEST_F(CDocEdit, NewEditAfterUndoDestroysTheUndoneInsertion) {
    const int before = liveElements();
    append(doc(), "A");
    EXPECT_EQ(liveElements(), before + 1);
    doc().Undo();
    EXPECT_EQ(liveElements(), before + 1); // held by the undone command
    // A new edit drops the redo step and with it "A", while "B" comes in. One element goes and one
    // arrives, so the count stays at one more than before.
    append(doc(), "B");
    EXPECT_EQ(liveElements(), before + 1);
    EXPECT_EQ(names(doc()), "B");
    EXPECT_FALSE(doc().CanRedo());
}

TEST_F(CDocEdit, DeletingASelectionIsOneStep) {
    fill("A B C D E");
    // The pointers are taken before the first deletion and stay valid, since a deleted row is held
    // by its undo step and not destroyed.
    std::vector<const model::ArmyElement*> selection{e("B"), e("C"), e("E")};
    ASSERT_TRUE(doc().BeginGroup("Delete"));
    for (const model::ArmyElement* s : selection)
        ASSERT_TRUE(doc().DeleteElement(s));
    ASSERT_TRUE(doc().EndGroup());
    EXPECT_EQ(names(doc()), "A D");
    ASSERT_TRUE(doc().Undo());
    EXPECT_EQ(names(doc()), "A B C D E");
    ASSERT_TRUE(doc().Redo());
    EXPECT_EQ(names(doc()), "A D");
}

TEST_F(CDocEdit, MoveWithoutDropLeavesArmyAndHistoryAsTheyWere) {
    fill("A B C");
    // Of the three steps, two are left to undo and "C" is left to redo.
    doc().Undo(); // leaves a redo step
    const std::size_t undo = doc().history().undoCount();
    ASSERT_TRUE(doc().BeginGroup("Move"));
    std::unique_ptr<model::ArmyElement> copy = unit("A2");
    // An insert outside a group would discard the redo step. Inside a group that is aborted it
    // must not, so "C" can still be redone below.
    ASSERT_TRUE(doc().InsertElementAfter(copy, e("B")));
    ASSERT_TRUE(doc().AbortGroup());
    EXPECT_EQ(names(doc()), "A B");
    EXPECT_EQ(doc().history().undoCount(), undo);
    EXPECT_TRUE(doc().CanRedo());
}

TEST_F(CDocEdit, FailedDeleteInAGroupRollsBackTheGroup) {
    fill("A B C");
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    doc().BeginGroup("Delete");
    doc().DeleteElement(e("A"));
    // The failing edit takes back the deletion of "A" at once: the list is whole again before the
    // group is closed.
    EXPECT_FALSE(doc().DeleteElement(outside.get()));
    EXPECT_EQ(names(doc()), "A B C");
    doc().EndGroup();
}

// Many rows deleted as one command: each goes from where it is and comes back to it, first and last rows
// and neighbours included; a row that is not in the army makes it delete none. The fixture counts the
// elements, so a row lost or destroyed twice on the way fails it.
TEST_F(CDocEdit, DeletingManyRowsAtOnceTakesThemAllOrNone) {
    fill("A B C D E F");
    ASSERT_TRUE(doc().DeleteElements({e("A"), e("C"), e("D"), e("F")}));
    EXPECT_EQ(names(doc()), "B E");
    // The second round undoes a deletion that was made by redo, so the places noted for the rows
    // have to hold for that one as well.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc().Undo());
        EXPECT_EQ(names(doc()), "A B C D E F");
        ASSERT_TRUE(doc().Redo());
        EXPECT_EQ(names(doc()), "B E");
    }
    ASSERT_TRUE(doc().Undo());
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    // The row outside the army comes after two valid ones. Deleting row by row until the first
    // failure would already have taken out "B" and "C".
    EXPECT_FALSE(doc().DeleteElements({e("B"), e("C"), outside.get(), e("E")}));
    EXPECT_EQ(names(doc()), "A B C D E F");
    EXPECT_TRUE(doc().DeleteElements({e("A"), e("B"), e("C"), e("D"), e("E"), e("F")}));
    EXPECT_EQ(names(doc()), "");
    // A redo step dropped while its rows are in the army, and a done step destroyed with its rows.
    ASSERT_TRUE(doc().Undo());
    ASSERT_TRUE(doc().DeleteElements({e("E")}));
    EXPECT_EQ(names(doc()), "A B C D F");
}

// Many rows inserted as one command, each after the one before: in place, out again last first, back in
// on redo; with a reference that is not in the army none goes in and the rows stay with the caller.
TEST_F(CDocEdit, InsertingManyRowsAtOnceTakesThemAllOrNone) {
    fill("A B C");
    // The rows are made in the order of the list and belong to the returned vector until an insert
    // takes them.
    const auto rows = [this](const std::string& list) {
        std::vector<std::unique_ptr<model::ArmyElement>> made;
        std::istringstream in(list);
        for (std::string name; in >> name;)
            made.push_back(unit(name));
        return made;
    };
    auto three = rows("X Y Z");
    ASSERT_TRUE(doc().InsertElementsAfter(three, e("A")));
    EXPECT_EQ(names(doc()), "A X Y Z B C");
    auto two = rows("P Q");
    // Without a reference the block goes to the end, as a single row does.
    ASSERT_TRUE(doc().InsertElementsAfter(two, nullptr));
    EXPECT_EQ(names(doc()), "A X Y Z B C P Q");
    ASSERT_TRUE(doc().Undo());
    ASSERT_TRUE(doc().Undo());
    EXPECT_EQ(names(doc()), "A B C");
    // Two steps were undone and redo starts with the older, so the X Y Z block returns and P Q
    // stays out.
    ASSERT_TRUE(doc().Redo());
    EXPECT_EQ(names(doc()), "A X Y Z B C");
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    auto kept = rows("K L");
    EXPECT_FALSE(doc().InsertElementsAfter(kept, outside.get()));
    // The size is asserted before the two rows are used. After a refused insert the vector has to
    // hold both, still in their order.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->name + kept[1]->name, "KL");
    EXPECT_EQ(names(doc()), "A X Y Z B C");
}

TEST_F(CDocEdit, PropertyEditUndoRedo) {
    fill("A B");
    model::ArmyElement* a = e("A");
    // The change is made directly on the element, so Begin has to come before the first
    // assignment: it fixes the state that undo returns to, and End fixes the one for redo. The
    // same element is changed back and forth, so the pointer stays good throughout.
    ASSERT_TRUE(doc().BeginElementChange(a));
    a->name = "Renamed";
    a->FormFeed = 1;
    ASSERT_TRUE(doc().EndElementChange(a));
    EXPECT_FALSE(doc().HasPendingChange());
    ASSERT_TRUE(doc().Undo());
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->FormFeed, 0);
    ASSERT_TRUE(doc().Redo());
    EXPECT_EQ(a->name, "Renamed");
    EXPECT_EQ(a->FormFeed, 1);
}

TEST_F(CDocEdit, PropertyEditOfAUnitWithUnknownMoraleUndoesCompletely) {
    fill("A");
    // The cast relies on the units made by fill being infantry.
    auto* a = static_cast<model::InfantryElement*>(e("A"));
    // Set before Begin, so -1 belongs to the old state and makes no step of its own. Undo has to
    // bring back exactly this value, although it names no known morale class.
    a->moraleClass = -1;
    a->skirmish = 1;
    ASSERT_TRUE(doc().BeginElementChange(a));
    a->moraleClass = 3;
    a->skirmish = 0;
    ASSERT_TRUE(doc().EndElementChange(a));
    ASSERT_TRUE(doc().Undo());
    EXPECT_EQ(a->moraleClass, -1);
    EXPECT_EQ(a->skirmish, 1);
    EXPECT_TRUE(doc().CanRedo());
}

TEST_F(CDocEdit, PropertyEditProtocolMisuse) {
    fill("A B");
    model::ArmyElement* a = e("A");
    EXPECT_FALSE(doc().EndElementChange(a)); // nothing begun

    ASSERT_TRUE(doc().BeginElementChange(a));
    // Ending with the wrong element not only fails but also closes the edit open on "A", so a
    // caller has to begin again.
    EXPECT_FALSE(doc().EndElementChange(e("B"))); // another element
    EXPECT_FALSE(doc().HasPendingChange());

    ASSERT_TRUE(doc().BeginElementChange(a));
    doc().CancelElementChange();
    EXPECT_FALSE(doc().EndElementChange(a));

    // The element was deleted while its edit was open: End must not touch it.
    ASSERT_TRUE(doc().BeginElementChange(a));
    // Deleting moves the element into the undo step, so the pointer passed to End below still
    // refers to a living object that is no longer in the army.
    doc().DeleteElement(a);
    EXPECT_FALSE(doc().EndElementChange(a));

    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    EXPECT_FALSE(doc().BeginElementChange(outside.get()));
    EXPECT_FALSE(doc().BeginElementChange(nullptr));
    EXPECT_EQ(doc().history().undoCount(), 3u); // two inserts and the delete
}

TEST_F(CDocEdit, ModifiedFlag) {
    doc().OnNewDocument();
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().title(), "New Army");
    EXPECT_EQ(doc().year(), 1815);
    EXPECT_EQ(doc().nation(), "");
    append(doc(), "A");
    EXPECT_TRUE(doc().IsModified());
    // Cleared by hand because the append set it; an undo that marked the document would now show.
    doc().SetModifiedFlag(false);
    doc().Undo();
    EXPECT_FALSE(doc().IsModified()); // undo and redo leave it
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    EXPECT_FALSE(doc().DeleteElement(outside.get()));
    EXPECT_FALSE(doc().IsModified()); // a failed edit is no change
    // Nation and year differ from the points limit and the army title: setting them neither marks
    // the document nor makes an undo step. CanUndo is false below because the one append has been
    // undone already.
    doc().setNation("Austria");
    doc().setYear(1809);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(doc().CanUndo());
}

TEST_F(CDocEdit, Queries) {
    fill("A B C");
    // Three rows have the indexes 0 to 2, so -1 and 3 are the nearest ones outside on either side.
    EXPECT_EQ(doc().GetElementAt(-1), nullptr);
    EXPECT_EQ(doc().GetElementAt(3), nullptr);
    EXPECT_EQ(doc().GetElementAt(0), e("A"));
    EXPECT_EQ(doc().GetElementAt(2), e("C"));
    EXPECT_EQ(doc().GetPrevElement(e("A")), nullptr);
    EXPECT_EQ(doc().GetNextElement(e("C")), nullptr);
    EXPECT_EQ(doc().GetPrevElement(e("B")), e("A"));
    EXPECT_EQ(doc().GetNextElement(e("B")), e("C"));
    std::unique_ptr<model::ArmyElement> outside = unit("Out");
    // An element that isn't in the list gives null just as the first or last row does, so null
    // alone doesn't tell a caller which of the two it was.
    EXPECT_EQ(doc().GetPrevElement(outside.get()), nullptr);
    EXPECT_EQ(doc().GetNextElement(outside.get()), nullptr);
}

TEST_F(CDocEdit, ThousandEditsAllUndo) {
    for (int i = 0; i < 1000; ++i)
        append(doc(), std::to_string(i));
    int undone = 0;
    // Undo returns false when no step is left, which ends the loop. Reaching 1000 shows that the
    // history drops no old steps up to that number.
    while (doc().Undo())
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(doc().elementCount(), 0u);
}

// ---- the roster pane -------------------------------------------------------------------------------------

TEST_F(CDocEdit, DeletingTheCurrentRowMovesIt) {
    struct Case {
        const char* list;
        const char* current;
        const char* deleted;
        const char* expected; // "" for none
    };
    const Case cases[] = {
        {"A B C", "B", "B", "A"}, // the element before it
        {"A B C", "A", "A", "B"}, // the first was current: the new first
        {"A", "A", "A", ""},      // the only one: none
        {"A B C", "C", "A", "C"}, // another row: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " delete " + c.deleted);
        m_doc = std::make_unique<CDoc>();
        FakeRosterPane pane;
        doc().AttachRosterPane(&pane);
        fill(c.list);
        pane.current = e(c.current);
        // Filling the list may have asked for repaints too; only those caused by the deletion are
        // to be counted.
        pane.invalidatedRows.clear();
        ASSERT_TRUE(doc().DeleteElement(e(c.deleted)));
        EXPECT_EQ(pane.current, *c.expected ? e(c.expected) : nullptr);
        // Only a deletion of the current row has to repaint a row. When the only row is deleted,
        // the one entry is null, as the current row then is.
        if (std::string(c.current) == c.deleted) {
            ASSERT_EQ(pane.invalidatedRows.size(), 1u);
            EXPECT_EQ(pane.invalidatedRows[0], pane.current);
        }
        // Undo puts the element back but leaves the current row.
        model::ArmyElement* now = pane.current;
        doc().Undo();
        EXPECT_EQ(pane.current, now);
        // The document belongs to the fixture and outlives this pane, so without the detach it
        // would keep a pointer to a destroyed object.
        doc().DetachRosterPane(&pane);
    }
}

TEST_F(CDocEdit, UndoingTheInsertionOfTheCurrentRowMovesIt) {
    FakeRosterPane pane;
    doc().AttachRosterPane(&pane);
    fill("A B");
    pane.current = e("B");
    // The last step is the append of "B", the current row; taking it out moves the current row to
    // the one before, as a deletion does.
    doc().Undo();
    EXPECT_EQ(pane.current, e("A"));
    doc().DetachRosterPane(&pane);
}

// Taking back a pasted block whose last row is current moves the current row once per pasted row; the
// pane repaints a row by finding it in the list, so it is asked once, for where the row ends up.
TEST_F(CDocEdit, TakingBackABlockRepaintsTheCurrentRowOnce) {
    enum How { UndoGroup, AbortGroup, FailedEditInGroup };
    for (const How how : {UndoGroup, AbortGroup, FailedEditInGroup}) {
        SCOPED_TRACE(how);
        m_doc = std::make_unique<CDoc>();
        FakeRosterPane pane;
        doc().AttachRosterPane(&pane);
        fill("A B");
        ASSERT_TRUE(doc().BeginGroup("Paste"));
        // Each new row goes in after the one before it, so P0 to P49 end up in order between "A"
        // and "B".
        model::ArmyElement* last = e("A");
        for (int i = 0; i < 50; ++i) {
            std::unique_ptr<model::ArmyElement> p = unit("P" + std::to_string(i));
            // The insert empties the owning pointer, so the address is taken first to serve as the
            // next reference.
            model::ArmyElement* raw = p.get();
            ASSERT_TRUE(doc().InsertElementAfter(p, last));
            last = raw;
        }
        // Taking the block back last row first moves the current row from P49 to P48 and so on
        // down to P0 and then "A": 50 moves, for which one repaint of "A" is expected.
        pane.current = last;
        if (how == UndoGroup) {
            ASSERT_TRUE(doc().EndGroup());
            // Cleared only after EndGroup, so that the repaints counted are those of the undo
            // alone.
            pane.invalidatedRows.clear();
            ASSERT_TRUE(doc().Undo());
        } else if (how == AbortGroup) {
            pane.invalidatedRows.clear();
            ASSERT_TRUE(doc().AbortGroup());
        } else {
            // Cleared before the failing deletion, since the rollback happens within that call and
            // not in the AbortGroup after it.
            pane.invalidatedRows.clear();
            std::unique_ptr<model::ArmyElement> outside = unit("Out");
            EXPECT_FALSE(doc().DeleteElement(outside.get()));
            doc().AbortGroup();
        }
        EXPECT_EQ(names(doc()), "A B");
        EXPECT_EQ(pane.current, e("A"));
        EXPECT_EQ(pane.invalidatedRows, std::vector<const model::ArmyElement*>{e("A")});
        doc().DetachRosterPane(&pane);
    }
}

TEST_F(CDocEdit, CatalogInsertionGoesBelowTheCurrentRowAndBecomesCurrent) {
    FakeRosterPane pane;
    doc().AttachRosterPane(&pane);
    const std::string fragment = R"(<INFANTRY><INFTYPE NAME="Line"/><INFDATA MORALE="Vet"/></INFANTRY>)";
    ASSERT_TRUE(doc().InsertCatalogFragment(fragment, &pane));
    ASSERT_EQ(doc().elementCount(), 1u);
    model::ArmyElement* first = doc().GetElementAt(0);
    EXPECT_EQ(pane.current, first);
    fill("B");
    // Makes the first row current again whatever the append did, so the next insertion must land
    // between it and "B", at index 1.
    pane.current = first;
    ASSERT_TRUE(doc().InsertCatalogFragment(fragment, &pane));
    EXPECT_EQ(doc().GetElementAt(1), pane.current);
    EXPECT_EQ(doc().GetElementAt(2)->name, "B");
    // Only the last row repainted is checked; earlier requests may have come from the steps
    // before.
    EXPECT_EQ(pane.invalidatedRows.back(), pane.current);
    EXPECT_GT(pane.invalidateAllCount, 0);

    // The first fragment is not closed and the second is well formed but of an unknown kind. Both
    // are refused and leave the three rows as they are.
    EXPECT_FALSE(doc().InsertCatalogFragment("<INFANTRY>"));
    EXPECT_FALSE(doc().InsertCatalogFragment("<SOMETHING/>"));
    EXPECT_EQ(doc().elementCount(), 3u);
    doc().DetachRosterPane(&pane);
}

TEST_F(CDocEdit, CatalogInsertionWithoutAPaneAppends) {
    fill("A");
    ASSERT_TRUE(
        doc().InsertCatalogFragment(R"(<CORPLEADER><LDRDATA NAME="Davout" CORPS="A"/></CORPLEADER>)"));
    ASSERT_EQ(doc().elementCount(), 2u);
    EXPECT_EQ(doc().GetElementAt(1)->kind, model::kCorpLeader);
    // The fragment says nothing of a form feed; the inserted corps leader has it set all the same.
    EXPECT_EQ(doc().GetElementAt(1)->FormFeed, 1);
}

TEST_F(CDocEdit, ScaleAndOptionsReachEveryRosterPane) {
    FakeRosterPane first;
    FakeRosterPane second;
    doc().AttachRosterPane(&first);
    doc().AttachRosterPane(&second);
    // The pane attached last is the one returned. When it is detached below, the earlier one takes
    // its place, and with none left the result is null.
    EXPECT_EQ(doc().rosterPane(), &second);
    doc().ApplyOptions(3);
    EXPECT_EQ(doc().scale(), 3);
    for (const FakeRosterPane* p : {&first, &second}) {
        EXPECT_EQ(p->scale, 3);
        // Each pane gets the hint once, not once for every pane attached.
        ASSERT_EQ(p->hints.size(), 1u);
        EXPECT_EQ(p->hints[0], kUpdateDisplayOptions);
    }
    doc().DetachRosterPane(&second);
    EXPECT_EQ(doc().rosterPane(), &first);
    doc().Undo();
    EXPECT_EQ(first.hints.back(), kUpdateContent); // the after-history step, even without a step
    doc().DetachRosterPane(&first);
    EXPECT_EQ(doc().rosterPane(), nullptr);
}

TEST(CDocScale, TwoDocumentsTakeTheNewScale) {
    CDoc a(1);
    CDoc b(1);
    FakeRosterPane pa;
    FakeRosterPane pb;
    a.AttachRosterPane(&pa);
    b.AttachRosterPane(&pb);
    // The scale is kept by each document, so each has to be told, and each passes it on to its own
    // pane.
    for (CDoc* d : {&a, &b})
        d->ApplyOptions(2);
    EXPECT_EQ(a.scale(), 2);
    EXPECT_EQ(b.scale(), 2);
    EXPECT_EQ(pa.scale, 2);
    EXPECT_EQ(pb.scale, 2);
}

} // namespace
} // namespace brevane::document::test
