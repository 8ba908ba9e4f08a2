// SPDX-License-Identifier: GPL-3.0-or-later
// Random sequences of what a player does in a roster (catalog and army-row drops, paste, delete, cut,
// drag-moves, property edits, page breaks, undo and redo) through the controller, checked after every
// step against a plain model: the army as a list of row texts, the history as stacks of whole armies.
// Undoing everything and saving gives back the opened file byte for byte.
#include "RosterTestSupport.h"

#include "document/Clipboard.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

using namespace brevane;
using namespace brevane::roster;

namespace {

using Army = std::vector<std::string>; // each row's army form, top to bottom

// EXPECT_TRUE does not end the function, so a row that fails to serialize marks the test failed
// and still yields whatever text was written.
std::string armyForm(const model::ArmyElement& e) {
    std::string text;
    EXPECT_TRUE(model::ToXmlText(e, text));
    return text;
}

// The index in the result is the row number, the same number that step() passes to GetElementAt.
Army armyOf(const document::CDoc& doc) {
    Army army;
    for (const model::ArmyElement& e : doc.elements())
        army.push_back(armyForm(e));
    return army;
}

// The army form an element built from a fragment or payload text gets.
std::string formOfCatalog(std::string_view fragment) {
    xml::Document doc;
    EXPECT_TRUE(doc.parse(fragment));
    std::unique_ptr<model::ArmyElement> e = model::CreateElementFromCatalog(doc.root());
    // A fragment the factory rejects gives an empty string.
    return e ? armyForm(*e) : std::string();
}

// Drives the real controller and the model side by side. step() applies one random action to the
// controller and works out the expected army by plain list operations on m_army; run() then
// compares the two. The expectation comes from m_army, not from the document's list after the
// edit, otherwise the comparison would prove nothing.
class Sequence {
  public:
    Sequence(unsigned seed, const std::string& path)
        : m_rng(seed) {
        EXPECT_TRUE(m_doc.OnOpenDocument(path, {}));
        m_controller.OnInitialUpdate();
        // Tall enough for every row to stay inside the window, so that presses and moves are never
        // outside it.
        m_surface.client = {1600, 1000000};
        // The model starts from what the document holds after opening, with both history stacks
        // empty.
        m_army = armyOf(m_doc);
        m_catalogForm = formOfCatalog(test::kCatalogInfantry);
    }

    // An ASSERT that fails inside step() returns only from step(), so the loop has to look at
    // HasFailure itself to stop before more edits pile on a broken state.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            step();
            ASSERT_EQ(armyOf(m_doc), m_army) << "after step " << i << ": " << m_last;
            ASSERT_EQ(m_doc.CanUndo(), !m_undo.empty()) << m_last;
            ASSERT_EQ(m_doc.CanRedo(), !m_redo.empty()) << m_last;
            if (testing::Test::HasFailure())
                return;
        }
    }

    // Everything undone: the army as opened, with nothing left to undo.
    void undoAll() {
        while (m_doc.CanUndo())
            ASSERT_TRUE(m_doc.Undo());
        // The front of m_undo is the army before the oldest edit still recorded. The first push
        // happens while nothing is undoable, so that entry is the opened army. m_army is not wound
        // back here, so it no longer matches the document afterwards.
        EXPECT_TRUE(m_undo.empty() || armyOf(m_doc) == m_undo.front());
    }

    document::CDoc& doc() { return m_doc; }
    const Army& opened() const { return m_opened; }
    // Has to run before run(), or edits would be taken for the opened state.
    void rememberOpened() { m_opened = armyOf(m_doc); }

  private:
    // Uniform over 0 to n - 1, so n must be at least 1. Every random choice draws from the one
    // generator, so adding or reordering a call changes what the rest of a seed does.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    int rows() const { return static_cast<int>(m_army.size()); }

    // Mirrors one undoable edit: the present army goes on the undo stack before it is replaced,
    // and a new edit drops whatever could have been redone. Callers build next from m_army first.
    void record(Army next) {
        m_undo.push_back(m_army);
        m_redo.clear();
        m_army = std::move(next);
    }

    // Exactly these rows selected, by Ctrl+clicks from a cleared selection.
    std::vector<int> select() {
        // Rows left selected by an earlier step would otherwise take part in the action without
        // being in chosen.
        m_controller.DeselectAll();
        std::vector<int> chosen;
        for (int k = 0; k < rows(); ++k)
            if (pick(3) == 0)
                chosen.push_back(k);
        // Guarantees at least one row whenever the army has any, so cut, delete and drag have
        // something to work on. The loop above leaves chosen in ascending order, which rowsAt
        // relies on to return rows in list order.
        if (chosen.empty() && rows() > 0)
            chosen.push_back(pick(rows()));
        for (const int k : chosen) {
            m_controller.press(pointOf(k, false, 100), kControl);
            m_controller.release(pointOf(k, false, 100));
        }
        return chosen;
    }

    Point pointOf(long long k, bool lower, int x) const {
        // Gives 2 pixels below the row's top for the upper half and 2 above its bottom for the
        // lower half; with a line height of 17 that is top + 2 and top + 15. No scroll offset is
        // subtracted, as this class does not scroll the surface.
        const int top = static_cast<int>(layout::rowTop(m_controller.metrics(), k));
        return {x, top + (lower ? m_controller.metrics().lineHeight - 2 : 2)};
    }

    // A drop point anywhere on the roster and the list position the new rows take there.
    std::pair<Point, int> dropPoint() {
        const int n = rows();
        // With no rows only the heading and the space below can come up, which keeps pick(n)
        // further down from being called with 0.
        const int where = pick(n > 0 ? 6 : 2);
        if (where == 0)
            return {{100, 25}, 0}; // the heading
        if (where == 1)
            return {{100, static_cast<int>(layout::rowTop(m_controller.metrics(), n)) + 3}, n}; // below
        const int k = pick(n);
        const bool lower = where == 3 || where == 5;
        const bool margin = where >= 4;
        // The upper half of row k inserts before it and the lower half after it, in the margin as
        // well as in the name column: the lower half of row 2 gives position 3.
        return {pointOf(k, lower, margin ? 5 : 100), lower ? k + 1 : k};
    }

    // Valid for at from 0 to the army's size, where the size appends. Putting x at 1 into a, b, c
    // gives a, x, b, c.
    static Army inserted(const Army& army, int at, const Army& rowsIn) {
        Army next(army.begin(), army.begin() + at);
        next.insert(next.end(), rowsIn.begin(), rowsIn.end());
        next.insert(next.end(), army.begin() + at, army.end());
        return next;
    }

    // The indices refer to the army as passed in, before anything is removed.
    static Army without(const Army& army, const std::vector<int>& chosen) {
        const std::set<int> gone(chosen.begin(), chosen.end());
        Army next;
        for (int k = 0; k < static_cast<int>(army.size()); ++k)
            if (!gone.contains(k))
                next.push_back(army[static_cast<std::size_t>(k)]);
        return next;
    }

    static Army rowsAt(const Army& army, const std::vector<int>& chosen) {
        Army out;
        for (const int k : chosen)
            out.push_back(army[static_cast<std::size_t>(k)]);
        return out;
    }

    void step() {
        const int n = rows();
        // Undo takes two of the eleven numbers and redo one, so the histories are walked often
        // while edits still outnumber undos.
        switch (pick(11)) {
        case 0: { // a catalog entry dropped
            const auto [point, at] = dropPoint();
            m_last = "catalog drop at " + std::to_string(at);
            ASSERT_TRUE(m_controller.drop(point, std::string_view(test::kCatalogInfantry), std::nullopt));
            record(inserted(m_army, at, {m_catalogForm}));
            break;
        }
        case 1: { // rows from another army dropped
            const auto [point, at] = dropPoint();
            m_last = "army rows drop at " + std::to_string(at);
            // The counter makes the names differ from drop to drop, so rows landing in the wrong
            // place or order show up in the comparison.
            const std::string name = "in" + std::to_string(m_counter++);
            const std::string payload = test::unitsPayload({name + "a", name + "b"});
            ASSERT_TRUE(m_controller.drop(point, std::nullopt, std::string_view(payload)));
            // The expected texts come from reading the payload a second time in Paste mode, apart
            // from the document.
            xml::Document parsed;
            ASSERT_TRUE(parsed.parse(payload));
            Army rowsIn;
            for (const xml::Element child : xml::children(parsed.root()))
                rowsIn.push_back(
                    armyForm(*model::CreateElementFromArmyXml(child, model::ReadMode::Paste, {})));
            record(inserted(m_army, at, rowsIn));
            break;
        }
        case 2: { // copy, or cut
            if (n == 0)
                return;
            const std::vector<int> chosen = select();
            // Taken before a cut removes the rows from m_army. A copy calls no record(), so it
            // must leave both army and history alone.
            const Army copied = rowsAt(m_army, chosen);
            ClipboardRows rows;
            if (pick(2) == 0) {
                m_last = "copy";
                ASSERT_TRUE(m_controller.copy(rows));
            } else {
                m_last = "cut";
                ASSERT_TRUE(m_controller.cut(rows));
                record(without(m_army, chosen));
            }
            m_clipboard = rows.payload;
            m_clipboardRows = copied;
            break;
        }
        case 3: { // paste after a row, or at the end
            // Nothing is recorded here, so run() checks that the paste changed neither the rows
            // nor the history.
            if (!m_clipboard) {
                m_last = "paste of nothing";
                m_controller.paste(std::nullopt);
                return;
            }
            // Ranges from -1 to n - 1, where -1 stands for no current row and so for the end. With
            // 3 rows, after = 1 inserts at 2 and after = -1 inserts at 3.
            const int after = n > 0 ? pick(n + 1) - 1 : -1;
            m_controller.setCurrentRow(after >= 0 ? m_doc.GetElementAt(after) : nullptr);
            m_last = "paste after " + std::to_string(after);
            m_controller.paste(std::string_view(*m_clipboard));
            record(inserted(m_army, after >= 0 ? after + 1 : n, m_clipboardRows));
            break;
        }
        case 4: { // delete the selection
            if (n == 0)
                return;
            const std::vector<int> chosen = select();
            m_last = "delete";
            ASSERT_TRUE(m_controller.canEditSelection());
            m_controller.deleteSelection();
            record(without(m_army, chosen));
            break;
        }
        case 5: { // drag the selection within the army, or let the drag end without a drop
            if (n == 0)
                return;
            const std::vector<int> chosen = select();
            const auto [point, at] = dropPoint();
            const bool drop = pick(4) != 0;
            m_last = drop ? "move to " + std::to_string(at) : "drag without a drop";
            // Stands in for the drag loop: FakeSurface calls it from runDragMove, and its result
            // tells the controller whether a drop took the rows. The drop thus happens while the
            // drag is still running.
            m_surface.onDrag = [&, point = point, drop](std::string_view payload) {
                return drop && m_controller.drop(point, std::nullopt, payload);
            };
            // The pressed row is picked independently of the selection, yet the chosen rows are
            // the ones expected to move.
            const Point press = pointOf(pick(n), false, 300);
            m_controller.press(press, kNoModifier);
            m_controller.move({press.x + 8, press.y + 3});
            m_surface.onDrag = nullptr;
            // A drop back onto the same place is recorded too, even though the order stays the
            // same.
            if (drop) {
                const Army moved = rowsAt(m_army, chosen);
                Army next = inserted(m_army, at, moved);
                // The originals go; those at or after the insertion point have moved down.
                std::vector<int> originals;
                // Moving rows 0 and 2 of a, b, c, d to position 2 first gives a, b, a, c, c, d.
                // The originals are then at 0 and 2 + 2 = 4, and removing them leaves b, a, c, d.
                for (const int k : chosen)
                    originals.push_back(k < at ? k : k + static_cast<int>(moved.size()));
                record(without(next, originals));
            }
            break;
        }
        case 6: { // the properties of a row, confirmed or cancelled
            if (n == 0)
                return;
            const int k = pick(n);
            const bool ok = pick(3) != 0;
            const std::string name = pick(4) == 0 ? "" : "p" + std::to_string(m_counter++);
            const int morale = pick(10);
            const char rating = static_cast<char>('A' + pick(8));
            // The name applies to any element, but the morale class only to units and the rating
            // only to leaders. An empty name means the old one is kept.
            const auto change = [name, morale, rating](model::ArmyElement& e) {
                if (!name.empty())
                    e.name = name;
                if (auto* unit = dynamic_cast<model::UnitElement*>(&e))
                    unit->moraleClass = morale;
                if (auto* leader = dynamic_cast<model::LeaderElement*>(&e))
                    leader->rating = rating;
            };
            // The fake editor alters the working copy even when it answers Cancel, so a Cancel
            // also checks that the altered copy is thrown away.
            m_surface.editor.ok = ok;
            m_surface.editor.change = change;
            m_last = std::string(ok ? "properties OK on " : "properties Cancel on ") + std::to_string(k);
            // What the row would be with the change: the working copy's fields that the dialogs take over
            // are those changed here.
            std::unique_ptr<model::ArmyElement> edited = m_doc.GetElementAt(k)->clone();
            change(*edited);
            m_controller.doubleClick(pointOf(k, pick(2) == 0, 100));
            m_surface.editor.change = nullptr;
            if (ok) {
                const std::string before = m_army[static_cast<std::size_t>(k)];
                const std::string after = armyForm(*edited);
                // OK without a change records nothing.
                if (after != before) {
                    Army next = m_army;
                    next[static_cast<std::size_t>(k)] = after;
                    record(next);
                }
            }
            break;
        }
        case 7: { // the page break before a row
            if (n == 0)
                return;
            const int k = pick(n);
            m_last = "page break on " + std::to_string(k);
            // Toggling a clone gives the expected text without touching the document's own row.
            std::unique_ptr<model::ArmyElement> toggled = m_doc.GetElementAt(k)->clone();
            toggled->FormFeed = !toggled->FormFeed;
            const Point margin = pointOf(k, pick(2) == 0, 5);
            m_controller.press(margin, kNoModifier);
            m_controller.release(margin);
            Army next = m_army;
            next[static_cast<std::size_t>(k)] = armyForm(*toggled);
            record(next);
            break;
        }
        case 8:
        case 9: { // undo
            m_last = "undo";
            // Undo must report success exactly when the model has something to undo, so it is
            // compared before the model's stacks change.
            ASSERT_EQ(m_doc.Undo(), !m_undo.empty());
            if (!m_undo.empty()) {
                m_redo.push_back(m_army);
                m_army = m_undo.back();
                m_undo.pop_back();
            }
            break;
        }
        default: { // redo
            m_last = "redo";
            ASSERT_EQ(m_doc.Redo(), !m_redo.empty());
            if (!m_redo.empty()) {
                m_undo.push_back(m_army);
                m_army = m_redo.back();
                m_redo.pop_back();
            }
            break;
        }
        }
    }

    std::mt19937 m_rng;
    document::CDoc m_doc;
    test::FakeSurface m_surface;
    // Declared after the document and the surface because it is built with references to both, and
    // members are constructed in declaration order and destroyed in reverse.
    RosterController m_controller{m_doc, m_surface};
    Army m_army;
    Army m_opened;
    // The back of each stack is the army that the next undo or redo restores.
    std::vector<Army> m_undo;
    std::vector<Army> m_redo;
    std::optional<std::string> m_clipboard;
    Army m_clipboardRows;
    std::string m_catalogForm;
    std::string m_last;
    int m_counter = 0;
};

} // namespace

TEST(RosterEditSequence, RandomEditsMatchAPlainListAndUndoGivesBackTheOpenedFile) {
    const std::string fixture = document::test::fixture("document/army.bva");
    const std::string original = document::test::readFile(fixture);
    ASSERT_FALSE(original.empty());
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        document::test::TempFolder folder;
        const std::string path = folder.file("army.bva");
        // Each seed works on its own copy in a temporary folder, so the save below overwrites that
        // copy and not the fixture.
        document::test::writeFile(path, original);
        Sequence sequence(seed, path);
        sequence.rememberOpened();
        sequence.run(120);
        // Stops at the first failing seed, since run() returning early does not end this test.
        if (HasFailure())
            return;
        sequence.undoAll();
        EXPECT_EQ(armyOf(sequence.doc()), sequence.opened());
        ASSERT_TRUE(sequence.doc().OnSaveDocument(path, {}));
        EXPECT_EQ(document::test::readFile(path), original);
        if (HasFailure())
            return;
    }
}
