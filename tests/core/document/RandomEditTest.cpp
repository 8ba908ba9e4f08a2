// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace brevane::document::test {
namespace {

// Random sequences of edits, groups, undo, redo and saves, checked after every step against a plain
// model of the army: a vector of rows, and the history as a stack of whole army states.
struct Row {
    int id; // the element's identity, which a property edit of its name keeps
    int kind;
    std::string name;
    double points;
};
using Army = std::vector<Row>;

// One undo or redo step: the army it leads back to, and the elements that a group inserted on the way,
// which its commands keep alive although neither army holds them.
struct Step {
    Army army;
    std::vector<int> passing;
};

// Any kind that is not one of the three leaders becomes a plain unit. The only such kind that
// insert rolls is infantry.
std::unique_ptr<model::ArmyElement> makeElement(const Row& r) {
    switch (r.kind) {
    case model::kArmyLeader:
        return std::make_unique<TestArmyLeader>(r.name, r.points);
    case model::kCorpLeader:
        return std::make_unique<TestCorpLeader>(r.name, r.points);
    case model::kDivisionLeader:
        return std::make_unique<TestDivisionLeader>(r.name, r.points);
    default:
        return unit(r.name, r.points);
    }
}

// A leader commands what follows it up to the next leader of its echelon or a higher one.
double expectedTotal(const Army& army, std::size_t i) {
    // Adds points until the next leader that ends the command. For a corps leader with 5, a
    // division leader with 3, infantry with 4 and then another corps leader, the first gets 5 + 3
    // + 4 = 12 and the division leader 3 + 4 = 7; the second corps leader stops both sums because
    // a lower kind value is a higher echelon.
    double total = army[i].points;
    for (std::size_t j = i + 1; j < army.size(); ++j) {
        const int k = army[j].kind;
        if (model::isLeaderKind(k) && k <= army[i].kind)
            break;
        total += army[j].points;
    }
    return total;
}

// Makes each random edit twice, once on the document and once on plain rows, and lets check
// compare the two. Random choices all come from m_rng, so a seed that fails can be run again with
// the same choices. An operation must update the model in the same call, since check runs right
// after it.
class Runner {
  public:
    Runner(unsigned seed, const std::string& folder)
        : m_rng(seed)
        , m_folder(folder)
        , m_path(folder + "/army.bva") {
        m_doc.AttachRosterPane(&m_roster);
        // The seeds share one folder. Without this, a run would start with the army of the seed
        // before, and a failing first save could not be seen to leave no file at all.
        std::filesystem::remove(m_path);
        // Members are initialized before this body runs, so the count already includes m_outside.
        // Taking it off leaves the elements that lived before the runner, and expectedLive adds it
        // back.
        m_baseLive = liveElements() - 1; // m_outside
    }
    // m_roster is declared after m_doc and so is destroyed first. Detaching here keeps the
    // document from being left with a pane that no longer exists.
    ~Runner() { m_doc.DetachRosterPane(&m_roster); }

    void step() {
        // The limits are cumulative: a roll of 40 is past 36 and below 46, so it is a data change.
        // Inserts get 22 + 10 of the 100 values against 14 for erasing. Saves get only 2, because
        // a successful one empties the history that undo and redo need.
        const int choice = pick(100);
        if (choice < 22)
            insert(pick(2) == 0);
        else if (choice < 36)
            erase();
        else if (choice < 46)
            dataChange();
        else if (choice < 60)
            undo();
        else if (choice < 70)
            redo();
        else if (choice < 76)
            beginGroup();
        else if (choice < 84)
            endGroup(pick(3) == 0);
        else if (choice < 86)
            save(pick(2) == 0);
        else if (choice < 90)
            m_roster.current =
                m_army.empty() ? nullptr : m_doc.GetElementAt(pick(static_cast<int>(m_army.size())));
        else
            insert(pick(2) == 0); // a second share, so that armies grow
        check();
    }

    // Must come after the last step. Taking back an open group lets the final check compare the
    // leader totals too, which it skips while a group is open.
    void finish() {
        if (m_grouped)
            endGroup(true);
        check();
    }

  private:
    // Gives 0 to n - 1, both included. n must be at least 1, so callers first rule out an empty
    // army or add one to its size.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // The element at i, or sometimes one that is not in the army, or none (i == size).
    const model::ArmyElement* reference(int& index) {
        // With three rows the index runs from 0 to 3, and 3 means no element. An empty army always
        // gives index 0 and a null pointer.
        index = pick(static_cast<int>(m_army.size()) + 1);
        return index < static_cast<int>(m_army.size()) ? m_doc.GetElementAt(index) : nullptr;
    }

    // Books the result of an edit in the model. Outside a group, a success becomes an undo step
    // back to the army before it and drops what could be redone. Inside a group only the modified
    // flag is set, since endGroup records the whole group as one step.
    void changed(bool ok, const Army& before) {
        if (ok) {
            m_modified = true;
            if (!m_grouped) {
                m_undo.push_back({before, {}});
                m_redo.clear();
            }
            return;
        }
        // A failed edit changes nothing, except that inside a group it takes the group back.
        m_army = m_grouped ? m_groupBase : before;
        // The group stays open after the failure but is empty again, so the elements it had
        // inserted must no longer count as alive.
        m_groupPassing.clear();
    }

    void insert(bool before) {
        // Of 20 values, 2 give an army leader, 2 a corps leader, 3 a division leader and the other
        // 13 infantry.
        const int roll = pick(20);
        const int kind = roll < 2   ? model::kArmyLeader
                         : roll < 4 ? model::kCorpLeader
                         : roll < 7 ? model::kDivisionLeader
                                    : model::kInfantry;
        const int id = m_next++;
        // Points are whole numbers from 0 to 20, so sums of them are exact in a double and check
        // can compare totals with plain equality.
        const Row row{id, kind, "e" + std::to_string(id), static_cast<double>(pick(21))};
        int index = 0;
        const model::ArmyElement* ref = reference(index);
        const bool outside = pick(15) == 0;
        if (outside)
            ref = m_outside.get();
        std::unique_ptr<model::ArmyElement> e = makeElement(row);
        // Kept because a successful insert empties e. After a refused one it shows that the caller
        // got back the very same element.
        model::ArmyElement* raw = e.get();
        const Army old = m_army;
        const bool ok = before ? m_doc.InsertElementBefore(e, ref) : m_doc.InsertElementAfter(e, ref);
        EXPECT_EQ(ok, !outside);
        EXPECT_EQ(ok, e == nullptr);
        if (!ok) {
            EXPECT_EQ(e.get(), raw); // back with the caller
        }
        if (ok) {
            const auto size = static_cast<int>(m_army.size());
            // Without a reference, before means the front and after means the end. With a
            // reference at index 1, before inserts at 1 and after at 2.
            const int at = !ref ? (before ? 0 : size) : (before ? index : index + 1);
            m_army.insert(m_army.begin() + at, row);
            if (m_grouped)
                m_groupPassing.push_back(row.id);
        }
        changed(ok, old);
    }

    void erase() {
        int index = 0;
        const model::ArmyElement* target = reference(index);
        // A null target, which is the only possible one in an empty army, is replaced by the
        // outside element, so DeleteElement is never given null here.
        const bool outside = !target || pick(15) == 0;
        if (outside)
            target = m_outside.get();
        // The current element and the target's predecessor are read before the deletion, because
        // afterwards the target is no longer in the army and the selection may have moved.
        const model::ArmyElement* current = m_roster.current;
        model::ArmyElement* previous = outside ? nullptr : m_doc.GetPrevElement(target);
        const Army old = m_army;
        const bool ok = m_doc.DeleteElement(target);
        EXPECT_EQ(ok, !outside);
        if (ok) {
            m_army.erase(m_army.begin() + index);
            // Deleting the current element moves the selection to the one before it, or to the new
            // first element if the first was deleted.
            if (current == target) {
                EXPECT_EQ(m_roster.current, previous ? previous : m_doc.GetElementAt(0));
            }
        }
        changed(ok, old);
    }

    void dataChange() {
        if (m_army.empty())
            return;
        const int index = pick(static_cast<int>(m_army.size()));
        model::ArmyElement* e = m_doc.GetElementAt(index);
        ASSERT_TRUE(m_doc.BeginElementChange(e));
        e->name = "r" + std::to_string(m_next++);
        // One change in four is cancelled. It adds no step and leaves the model as it was.
        if (pick(4) == 0) {
            m_doc.CancelElementChange();
            e->name = m_army[static_cast<std::size_t>(index)].name; // the caller puts its edit back
            return;
        }
        // The old army is copied before the row is renamed, as it is the state that undo must lead
        // back to. The row keeps its id, so a rename adds no element to the live count.
        const Army old = m_army;
        m_army[static_cast<std::size_t>(index)].name = e->name;
        const bool ok = m_doc.EndElementChange(e);
        EXPECT_TRUE(ok);
        changed(ok, old);
    }

    void undo() {
        if (m_grouped) {
            EXPECT_FALSE(m_doc.Undo());
            return;
        }
        EXPECT_EQ(m_doc.Undo(), !m_undo.empty());
        if (m_undo.empty())
            return;
        Step step = std::move(m_undo.back());
        m_undo.pop_back();
        // The step changes sides: the army now shown becomes the one to return to, and passing
        // goes along because the group's commands still hold those elements. With e0 and e1 shown
        // and a step back to e0 alone, redo receives the army of both.
        m_redo.push_back({m_army, step.passing});
        m_army = std::move(step.army);
    }

    void redo() {
        if (m_grouped) {
            EXPECT_FALSE(m_doc.Redo());
            return;
        }
        EXPECT_EQ(m_doc.Redo(), !m_redo.empty());
        if (m_redo.empty())
            return;
        Step step = std::move(m_redo.back());
        m_redo.pop_back();
        // Unlike a new edit, a redo leaves the remaining redo steps in place.
        m_undo.push_back({m_army, step.passing});
        m_army = std::move(step.army);
    }

    void beginGroup() {
        EXPECT_EQ(m_doc.BeginGroup("Random"), !m_grouped);
        // Groups do not nest. A second begin is refused and must not overwrite the base of the
        // open group.
        if (!m_grouped) {
            m_grouped = true;
            m_groupBase = m_army;
        }
    }

    void endGroup(bool abort) {
        EXPECT_EQ(abort ? m_doc.AbortGroup() : m_doc.EndGroup(), m_grouped);
        if (!m_grouped)
            return;
        m_grouped = false;
        if (abort) {
            m_army = m_groupBase;
        } else {
            // However many edits the group held, even none, it becomes exactly one undo step.
            m_undo.push_back({m_groupBase, m_groupPassing});
            m_redo.clear();
        }
        m_groupPassing.clear();
    }

    void save(bool failing) {
        if (m_grouped)
            return;
        const bool existed = std::filesystem::exists(m_path);
        const std::string old = existed ? readFile(m_path) : std::string();
        std::unique_ptr<FailingFileOps> ops;
        if (failing)
            ops = std::make_unique<FailingFileOps>(FailingFileOps::Write, ENOSPC);
        const bool ok = m_doc.OnSaveDocument(m_path, {});
        // The failure must end before the checks below, which read files themselves.
        ops.reset();
        EXPECT_EQ(ok, !failing);
        EXPECT_EQ(TempFolder::entriesOf(m_folder),
                  (existed || ok) ? std::vector<std::string>{"army.bva"} : std::vector<std::string>{});
        if (!ok) {
            EXPECT_EQ(std::filesystem::exists(m_path), existed);
            if (existed) {
                EXPECT_EQ(readFile(m_path), old);
            }
            return;
        }
        // A successful save ends the history, so elements that only undo or redo kept alive must
        // be gone by the next check.
        m_undo.clear();
        m_redo.clear();
        m_modified = false;
        // The file holds the army in order.
        CDoc reopened;
        Messages messages;
        ASSERT_TRUE(reopened.OnOpenDocument(m_path, messages.reporter()));
        EXPECT_TRUE(messages.list.empty());
        ASSERT_EQ(reopened.elementCount(), m_army.size());
        std::size_t i = 0;
        for (const model::ArmyElement& e : reopened.elements()) {
            EXPECT_EQ(e.name, m_army[i].name);
            EXPECT_EQ(e.kind, m_army[i].kind);
            ++i;
        }
    }

    // The elements that must be alive: those of the army, of every state the history can lead back to,
    // and those a recorded or open group inserted on the way.
    int expectedLive() const {
        // An element can appear in many states but is one object, so ids are counted once. With
        // ids 1 and 2 in the army, 1 in an undo state and 3 as passing, three elements must live.
        std::set<int> ids;
        const auto add = [&ids](const Army& army, const std::vector<int>& passing) {
            for (const Row& r : army)
                ids.insert(r.id);
            ids.insert(passing.begin(), passing.end());
        };
        add(m_army, {});
        for (const std::vector<Step>* stack : {&m_undo, &m_redo})
            for (const Step& step : *stack)
                add(step.army, step.passing);
        if (m_grouped)
            add(m_groupBase, m_groupPassing);
        return m_baseLive + 1 + static_cast<int>(ids.size());
    }

    void check() {
        // The sizes must agree before the loop below may use i as an index into the model. A
        // failed assertion leaves only this function, so the test's loop looks for fatal failures
        // itself.
        ASSERT_EQ(m_doc.elementCount(), m_army.size());
        double points = 0;
        for (const Row& r : m_army)
            points += r.points;
        ASSERT_EQ(m_doc.totalPoints(), points);
        std::size_t i = 0;
        for (const model::ArmyElement& e : m_doc.elements()) {
            const Row& r = m_army[i];
            ASSERT_EQ(e.name, r.name) << "row " << i;
            ASSERT_EQ(e.kind, r.kind);
            const auto* l = dynamic_cast<const model::LeaderElement*>(&e);
            // Leader totals are compared only while no group is open.
            if (l && !m_grouped) {
                ASSERT_EQ(l->CommandTotal, expectedTotal(m_army, i)) << "leader " << r.name;
            }
            ++i;
        }
        // An open group is not a step yet and leaves both stacks alone; while it is open neither Undo nor
        // Redo is available.
        ASSERT_EQ(m_doc.CanUndo(), !m_grouped && !m_undo.empty());
        ASSERT_EQ(m_doc.CanRedo(), !m_grouped && !m_redo.empty());
        ASSERT_EQ(m_doc.history().undoCount(), m_undo.size());
        ASSERT_EQ(m_doc.history().redoCount(), m_redo.size());
        ASSERT_EQ(m_doc.IsModified(), m_modified);
        ASSERT_TRUE(m_roster.current == nullptr || m_doc.Contains(m_roster.current));
        ASSERT_EQ(liveElements(), expectedLive()) << "elements destroyed too early or kept too long";
    }

    std::mt19937 m_rng;
    std::string m_folder;
    std::string m_path;
    CDoc m_doc;
    FakeRosterPane m_roster;
    std::unique_ptr<model::ArmyElement> m_outside = unit("outside");
    int m_baseLive = 0;
    Army m_army;
    Army m_groupBase;
    std::vector<int> m_groupPassing;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    bool m_grouped = false;
    // Only a successful save clears this. Undoing every edit or aborting a group leaves it set.
    bool m_modified = false;
    // Numbers both new elements and renames, so no name is given twice in a run.
    int m_next = 0;
};

TEST(RandomEdits, MatchTheReferenceModel) {
    TempFolder folder;
    const int live = liveElements();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        {
            // The inner scope destroys the runner, with its document and history, before the live
            // elements are counted again.
            Runner runner(seed, folder.path());
            for (int s = 0; s < 400 && !::testing::Test::HasFatalFailure(); ++s)
                runner.step();
            runner.finish();
        }
        ASSERT_EQ(liveElements(), live) << "elements leaked or destroyed twice";
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace brevane::document::test
