// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/UndoHistory.h"
#include "document/CommandGroup.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brevane::document {
namespace {

// A command that writes what happens to it into a shared log and fails where told.
struct Log {
    // Calls from all commands sharing the log land in one string, each with a trailing space, so a
    // single comparison checks both which calls were made and their order across commands.
    std::string text;
    // Counts the commands built and not yet destroyed. Tests read it to learn whether the history
    // has let go of a command, which the stack counts alone would not show.
    int alive = 0;
};

// The log is held by reference and the destructor writes to it, so a Log has to outlive every
// command. That is why the tests declare the Log before the history or group that will own the
// commands.
class LoggingCommand : public UndoCommand {
  public:
    LoggingCommand(Log& log, std::string id, bool doFails = false, bool undoFails = false)
        : UndoCommand("Test")
        , m_log(log)
        , m_id(std::move(id))
        , m_doFails(doFails)
        , m_undoFails(undoFails) {
        ++m_log.alive;
    }
    ~LoggingCommand() override { --m_log.alive; }

    // The call is logged before the result is decided, so a failing attempt shows in the text too.
    bool Do() override {
        m_log.text += "do" + m_id + " ";
        return !m_doFails;
    }
    bool Undo() override {
        m_log.text += "undo" + m_id + " ";
        return !m_undoFails;
    }
    Log& m_log;
    std::string m_id;
    // Not const, so that a test can let the first Do succeed and make a later one fail.
    bool m_doFails;
    bool m_undoFails;
};

std::unique_ptr<UndoCommand> cmd(Log& log, const std::string& id, bool doFails = false,
                                 bool undoFails = false) {
    return std::make_unique<LoggingCommand>(log, id, doFails, undoFails);
}

// Execute takes the pointer by reference and empties it only on success. A command that fails
// stays in this parameter and dies with the call, so tests that look at a failed command call
// Execute themselves.
bool run(UndoHistory& h, std::unique_ptr<UndoCommand> command) {
    return h.Execute(command);
}

TEST(UndoHistory, EmptyHistoryHasNothingToUndoOrRedo) {
    UndoHistory h;
    EXPECT_FALSE(h.Undo());
    EXPECT_FALSE(h.Redo());
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
}

TEST(UndoHistory, ExecuteUndoRedoWalkTheStacksAndMarkStates) {
    Log log;
    UndoHistory h;
    auto owned = cmd(log, "A");
    // Execute empties owned, so the state is read through this raw pointer, which stays valid
    // while the history keeps the command on one of its stacks.
    UndoCommand* a = owned.get();
    ASSERT_TRUE(h.Execute(owned));
    EXPECT_EQ(owned, nullptr); // taken by the history
    EXPECT_EQ(a->state(), CommandState::Done);
    EXPECT_TRUE(h.Undo());
    EXPECT_EQ(a->state(), CommandState::Undone);
    EXPECT_TRUE(h.CanRedo());
    EXPECT_FALSE(h.CanUndo());
    EXPECT_TRUE(h.Redo());
    EXPECT_EQ(a->state(), CommandState::Done);
    EXPECT_EQ(log.text, "doA undoA doA ");
}

TEST(UndoHistory, FailedExecuteLeavesTheCommandWithTheCaller) {
    Log log;
    UndoHistory h;
    auto failing = cmd(log, "A", true);
    EXPECT_FALSE(h.Execute(failing));
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(failing->state(), CommandState::New);
    EXPECT_FALSE(h.CanUndo());
}

TEST(UndoHistory, NewCommandDropsTheRedoStack) {
    Log log;
    UndoHistory h;
    run(h, cmd(log, "A"));
    run(h, cmd(log, "B"));
    h.Undo();
    h.Undo();
    EXPECT_EQ(h.redoCount(), 2u);
    run(h, cmd(log, "C"));
    EXPECT_FALSE(h.CanRedo());
    // A and B were on the redo stack and have been destroyed, not just unlinked; only C is left.
    EXPECT_EQ(log.alive, 1);
}

TEST(UndoHistory, FailedUndoOrRedoEmptiesEverything) {
    for (const bool failRedo : {false, true}) {
        SCOPED_TRACE(failRedo ? "redo fails" : "undo fails");
        Log log;
        {
            UndoHistory h;
            run(h, cmd(log, "A"));
            // The last argument makes B's Undo fail in the first pass only. In the second pass B
            // can be undone, and its Do is made to fail further down.
            auto b = std::make_unique<LoggingCommand>(log, "B", false, !failRedo);
            LoggingCommand* raw = b.get();
            // Execute needs an lvalue of the base pointer type, so the derived pointer is moved
            // into one first.
            std::unique_ptr<UndoCommand> command = std::move(b);
            h.Execute(command);
            run(h, cmd(log, "C"));
            // With C undone, A and B are on the undo stack and C is on the redo stack. Both stacks
            // hold something, so the checks below show that one failure clears both.
            ASSERT_TRUE(h.Undo()); // C
            if (failRedo) {
                ASSERT_TRUE(h.Undo()); // B
                // Set only now, because B had to succeed in its first Do to enter the history at
                // all.
                raw->m_doFails = true;
                EXPECT_FALSE(h.Redo());
            } else {
                EXPECT_FALSE(h.Undo());
            }
            EXPECT_FALSE(h.CanUndo());
            EXPECT_FALSE(h.CanRedo());
            // Checked while h still exists, so the commands were destroyed by the failure and not
            // by the history's destructor.
            EXPECT_EQ(log.alive, 0);
        }
    }
}

TEST(UndoHistory, GroupIsOneStep) {
    Log log;
    UndoHistory h;
    ASSERT_TRUE(h.BeginGroup("Delete"));
    EXPECT_FALSE(h.BeginGroup("Other")); // the open group keeps collecting
    run(h, cmd(log, "A"));
    run(h, cmd(log, "B"));
    run(h, cmd(log, "C"));
    EXPECT_FALSE(h.CanUndo()); // nothing recorded before EndGroup
    ASSERT_TRUE(h.EndGroup());
    EXPECT_EQ(h.undoCount(), 1u);
    log.text.clear();
    EXPECT_TRUE(h.Undo());
    EXPECT_EQ(log.text, "undoC undoB undoA ");
    log.text.clear();
    EXPECT_TRUE(h.Redo());
    EXPECT_EQ(log.text, "doA doB doC ");
}

TEST(UndoHistory, EmptyGroupIsStillAStep) {
    Log log;
    UndoHistory h;
    run(h, cmd(log, "A"));
    // Puts A on the redo stack, so there is something for EndGroup to drop.
    h.Undo();
    ASSERT_TRUE(h.BeginGroup("Paste"));
    ASSERT_TRUE(h.EndGroup());
    EXPECT_EQ(h.undoCount(), 1u);
    EXPECT_FALSE(h.CanRedo()); // EndGroup drops the redo stack
    EXPECT_TRUE(h.Undo());
    EXPECT_TRUE(h.Redo());
}

TEST(UndoHistory, GroupCallsWithoutAGroupFail) {
    UndoHistory h;
    EXPECT_FALSE(h.EndGroup());
    EXPECT_FALSE(h.AbortGroup());
    EXPECT_FALSE(h.CanUndo());
}

TEST(UndoHistory, AbortRollsBackAndKeepsTheRedoStack) {
    Log log;
    UndoHistory h;
    run(h, cmd(log, "A"));
    h.Undo();
    h.BeginGroup("Move");
    run(h, cmd(log, "B"));
    run(h, cmd(log, "C"));
    log.text.clear();
    ASSERT_TRUE(h.AbortGroup());
    // Rolling back runs in reverse order, newest command first.
    EXPECT_EQ(log.text, "undoC undoB ");
    EXPECT_FALSE(h.IsGroupOpen());
    EXPECT_TRUE(h.CanRedo());
    EXPECT_FALSE(h.CanUndo());
    // B and C are gone with the group. A survives on the redo stack, since commands run inside an
    // open group leave that stack alone.
    EXPECT_EQ(log.alive, 1);
}

TEST(UndoHistory, FailedCommandInAGroupRollsBackTheGroup) {
    Log log;
    UndoHistory h;
    h.BeginGroup("Move");
    run(h, cmd(log, "A"));
    run(h, cmd(log, "B"));
    auto failing = cmd(log, "X", true);
    log.text.clear();
    EXPECT_FALSE(h.Execute(failing));
    EXPECT_NE(failing, nullptr);
    // X is not undone, as its Do never succeeded; only the commands collected before it are, in
    // reverse.
    EXPECT_EQ(log.text, "doX undoB undoA ");
    EXPECT_TRUE(h.IsGroupOpen()); // open and empty
    // X still belongs to the caller. Once it is released the count reaches 0, which shows that the
    // rollback destroyed A and B.
    failing.reset();
    EXPECT_EQ(log.alive, 0);
    run(h, cmd(log, "C"));
    h.EndGroup();
    log.text.clear();
    h.Undo();
    EXPECT_EQ(log.text, "undoC ");
}

TEST(UndoHistory, RollBackStopsAtTheFirstFailingUndoAndDiscardsTheRest) {
    Log log;
    UndoHistory h;
    h.BeginGroup("Move");
    run(h, cmd(log, "A"));
    run(h, cmd(log, "B", false, true));
    run(h, cmd(log, "C"));
    log.text.clear();
    h.AbortGroup();
    // A is never undone, because B's failure ends the walk before reaching it, yet all three
    // commands are destroyed.
    EXPECT_EQ(log.text, "undoC undoB ");
    EXPECT_EQ(log.alive, 0);
}

TEST(UndoHistory, ClearLeavesTheOpenGroup) {
    Log log;
    UndoHistory h;
    run(h, cmd(log, "A"));
    h.BeginGroup("Paste");
    run(h, cmd(log, "B"));
    h.Clear();
    EXPECT_FALSE(h.CanUndo());
    EXPECT_TRUE(h.IsGroupOpen());
    h.EndGroup();
    // The one step is the group holding B; A was dropped by Clear.
    EXPECT_EQ(h.undoCount(), 1u);
}

TEST(UndoHistory, ThousandStepsAllUndo) {
    Log log;
    UndoHistory h;
    for (int i = 0; i < 1000; ++i)
        run(h, cmd(log, ""));
    int undone = 0;
    while (h.Undo())
        ++undone;
    EXPECT_EQ(undone, 1000);
}

TEST(CommandGroup, DoAndUndoOnlyWhenClosed) {
    Log log;
    CommandGroup g("G");
    // A new group is neither open nor closed, and in that state it refuses Do, Undo and Add alike.
    EXPECT_FALSE(g.Do());
    EXPECT_FALSE(g.Undo());
    auto a = cmd(log, "A");
    EXPECT_FALSE(g.Add(a)); // not open
    EXPECT_NE(a, nullptr);
    g.Open();
    EXPECT_TRUE(g.Add(a));
    EXPECT_FALSE(g.Undo());
    g.Close();
    EXPECT_TRUE(g.Undo());
    auto b = cmd(log, "B");
    EXPECT_FALSE(g.Add(b)); // closed
}

TEST(CommandGroup, MarksReachEveryCommand) {
    Log log;
    CommandGroup g("G");
    g.Open();
    auto a = cmd(log, "A");
    UndoCommand* raw = a.get();
    g.Add(a);
    g.Close();
    g.MarkUndone();
    EXPECT_EQ(g.state(), CommandState::Undone);
    EXPECT_EQ(raw->state(), CommandState::Undone);
    g.MarkDone();
    EXPECT_EQ(raw->state(), CommandState::Done);
}

} // namespace
} // namespace brevane::document
