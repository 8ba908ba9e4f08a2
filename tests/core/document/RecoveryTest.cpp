// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Recovery.h"
#include "DocumentTestSupport.h"
#include "document/FileStamp.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brevane::document::test {
namespace {

TEST(RecoveryFile, KeepsAnyPathAndTitleAndTheArmyByteForByte) {
    struct Case {
        const char* what;
        std::string path;
        std::string title;
    };
    // The third path holds a real line break as well as the literal characters %0A and %25, so a
    // format that mixed up the two forms would not give the path back.
    const Case cases[] = {
        {"a plain path", "/home/p/France-1809.bva", "France-1809.bva"},
        {"never saved", "", "New Army"},
        {"line breaks and percent signs", "/tmp/a\nb\r%0A%25.bva", "a\nb\r%0A%25.bva"},
        {"a name ending in a percent sign", "/tmp/x%", "x%"},
    };
    // The army has a line break inside a value, so the reader must not treat line breaks in the
    // army as it does those between its own header lines.
    const std::string army = "<BV_ARMY NATION=\"France\" YEAR=\"1809\"><BV_INFANTRY NAME=\"x\n\"/></BV_ARMY>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecoveryEntry about{"", c.path, c.title, 1767530000};
        const std::string text = recoveryFileText(about, army);
        RecoveryEntry read;
        // Set before parsing to show that the parser fills in the other fields and leaves this one
        // to its caller.
        read.file = "/r/army-1.recovery";
        // A view owns no characters, so text stays in a variable that outlives the comparison
        // below.
        std::string_view armyText;
        ASSERT_TRUE(parseRecoveryFile(text, read, armyText));
        EXPECT_EQ(read.armyPath, c.path);
        EXPECT_EQ(read.title, c.title);
        EXPECT_EQ(read.savedAt, 1767530000);
        EXPECT_EQ(read.file, "/r/army-1.recovery");
        EXPECT_EQ(armyText, army);
    }
}

// The texts are nothing at all, an army without a header, a header that stops after its title, and
// a first line that is cut short.
TEST(RecoveryFile, RefusesWhatIsNoRecoveryFile) {
    for (const std::string& text :
         {std::string(), std::string("<BV_ARMY/>"), std::string("Brevane recovery file\narmy=/x\ntitle=x"),
          std::string("Brevane recovery")}) {
        SCOPED_TRACE(text);
        RecoveryEntry read;
        std::string_view army;
        EXPECT_FALSE(parseRecoveryFile(text, read, army));
    }
}

struct Recovery : ::testing::Test {
    TempFolder temp;
    // Neither level of this path is made here, so a session has to create both. It must be
    // declared after temp, which its initializer uses.
    std::string folder = temp.file("data/recovery");
    std::string reason;

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result may
    // therefore be null, and a caller that goes on has to check it.
    std::unique_ptr<RecoverySession> session() {
        std::unique_ptr<RecoverySession> s = RecoverySession::start(folder, reason);
        EXPECT_TRUE(s) << reason;
        return s;
    }
    static RecoveryEntry about(const std::string& path, long long when) {
        // The title is what follows the last slash: "/a/one.bva" gives "one.bva". An empty path
        // stands for an army that was never saved.
        return {"", path, path.empty() ? "New Army" : path.substr(path.rfind('/') + 1), when};
    }
    // Keeps the order of the entries, so comparing the result also checks how they are sorted.
    std::vector<std::string> titles(const StaleRecoveries& stale) {
        std::vector<std::string> out;
        for (const RecoveryEntry& e : stale.entries())
            out.push_back(e.title);
        return out;
    }
};

TEST_F(Recovery, ASessionWritesReplacesAndRemovesItsCopiesInAPrivateFolder) {
    std::unique_ptr<RecoverySession> s = session();
    ASSERT_TRUE(s);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits that stat reports along with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_TRUE(s->write(1, about("/a/one.bva", 10), "<BV_ARMY/>", reason)) << reason;
    ASSERT_TRUE(s->write(2, about("", 11), "<BV_ARMY NATION=\"Prussia\"/>", reason)) << reason;
    // Writes number 1 a second time, which must replace the first copy: the folder then holds two
    // copies and not three.
    ASSERT_TRUE(s->write(1, about("/a/one.bva", 12), "<BV_ARMY YEAR=\"1813\"/>", reason)) << reason;
    EXPECT_EQ(TempFolder::entriesOf(s->path()),
              (std::vector<std::string>{"army-1.recovery", "army-2.recovery", "lock"}));
    s->remove(2);
    EXPECT_EQ(TempFolder::entriesOf(s->path()), (std::vector<std::string>{"army-1.recovery", "lock"}));

    // Copied first, since finish ends the session and the path is needed afterwards to see that
    // its folder is gone.
    const std::string path = s->path();
    s->finish();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(s->write(3, about("", 1), "<BV_ARMY/>", reason));
}

TEST_F(Recovery, ARunningProgramsCopiesAreNeverOfferedToAnother) {
    // This session must stay alive through the claims below. Destroying it would turn its copy
    // into one left behind, as the next test does on purpose.
    std::unique_ptr<RecoverySession> running = session();
    ASSERT_TRUE(running->write(1, about("/a/one.bva", 10), "<BV_ARMY/>", reason));
    std::unique_ptr<RecoverySession> own = session();

    std::unique_ptr<StaleRecoveries> stale = StaleRecoveries::claim(folder, own->path());
    EXPECT_TRUE(stale->entries().empty());
    // The own session is never offered, even with copies in it.
    ASSERT_TRUE(own->write(1, about("/a/mine.bva", 10), "<BV_ARMY/>", reason));
    EXPECT_TRUE(StaleRecoveries::claim(folder, own->path())->entries().empty());
}

TEST_F(Recovery, AProgramThatEndedLeavesItsCopiesToTheNextOneOnly) {
    {
        std::unique_ptr<RecoverySession> crashed = session();
        // The copy with time 20 is written before the one with time 10, yet the list below must
        // begin with the older one. The order of writing therefore cannot pass for the right
        // order.
        ASSERT_TRUE(crashed->write(7, about("/a/later.bva", 20), "<BV_ARMY YEAR=\"1805\"/>", reason));
        ASSERT_TRUE(crashed->write(3, about("", 10), "<BV_ARMY/>", reason));
        // Destroyed without finish: as if the program had been killed.
    }
    std::unique_ptr<RecoverySession> own = session();
    std::unique_ptr<StaleRecoveries> first = StaleRecoveries::claim(folder, own->path());
    EXPECT_EQ(titles(*first), (std::vector<std::string>{"New Army", "later.bva"}));
    EXPECT_EQ(first->entries()[1].armyPath, "/a/later.bva");
    std::string army;
    ASSERT_TRUE(first->read(first->entries()[1], army, reason)) << reason;
    EXPECT_EQ(army, "<BV_ARMY YEAR=\"1805\"/>");

    // A second program starting while the first one decides is offered nothing.
    EXPECT_TRUE(StaleRecoveries::claim(folder, "")->entries().empty());

    // Kept for later: offered again at the next start.
    first.reset();
    std::unique_ptr<StaleRecoveries> again = StaleRecoveries::claim(folder, own->path());
    ASSERT_EQ(again->entries().size(), 2u);
    // A copy of the list, because discard takes entries out of the original, which must not change
    // while it is being looped over.
    const std::vector<RecoveryEntry> entries = again->entries();
    for (const RecoveryEntry& e : entries)
        again->discard(e);
    EXPECT_TRUE(again->entries().empty());
    // The claim is let go before the folder is looked at, so that nothing of the emptied session
    // is still in use.
    again.reset();
    // The emptied session is gone with its lock; only the own session is left.
    EXPECT_EQ(TempFolder::entriesOf(folder).size(), 1u);
}

TEST_F(Recovery, AKilledProcessesCopiesAreFoundAndABrokenCopyCanBeDiscarded) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child avoids the test macros and leaves either by the signal or through _exit, so it
    // never runs the rest of the tests. SIGKILL lets no destructor run, and the session has no
    // chance to tidy up.
    if (child == 0) {
        std::string why;
        std::unique_ptr<RecoverySession> s = RecoverySession::start(folder, why);
        if (!s || !s->write(1, about("/a/killed.bva", 5), "<BV_ARMY/>", why))
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the child could not write its copy it exits normally with status 1, and this assertion
    // stops the test there.
    ASSERT_TRUE(WIFSIGNALED(status));

    // A copy cut short by a crash of the system is still listed, by its time.
    std::unique_ptr<RecoverySession> other = session();
    // Written by hand into a live session's folder, under a name like those the session gives its
    // own copies. The text breaks off inside the header.
    const std::string broken = other->path() + "/army-9.recovery";
    writeFile(broken, "Brevane recovery file\narmy=/a/cut");
    // Ends the session without finish, so its folder stays behind and can be claimed.
    other.reset();

    std::unique_ptr<StaleRecoveries> stale = StaleRecoveries::claim(folder, "");
    ASSERT_EQ(stale->entries().size(), 2u);
    std::vector<std::string> paths;
    for (const RecoveryEntry& e : stale->entries())
        paths.push_back(e.armyPath);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/a/killed.bva"), paths.end());
    // The broken copy is looked up by its file, since its header is cut and cannot be relied on
    // for the path of the army.
    const auto cut = std::find_if(stale->entries().begin(), stale->entries().end(),
                                  [&](const RecoveryEntry& e) { return e.file == broken; });
    ASSERT_NE(cut, stale->entries().end());
    std::string army;
    EXPECT_FALSE(stale->read(*cut, army, reason));
    // cut points into the list that discard shortens, so it is not used after this.
    stale->discard(*cut);
    EXPECT_FALSE(std::filesystem::exists(broken));
}

TEST_F(Recovery, AFolderThatCannotBeMadeIsSaid) {
    // A plain file takes the place of the parent folder. Making a folder below it fails even for
    // the superuser, which a test built on permissions could not promise.
    writeFile(temp.file("data"), "a file where the folder should be");
    EXPECT_FALSE(RecoverySession::start(folder, reason));
    EXPECT_NE(reason.find("data"), std::string::npos) << reason;
}

TEST(FileStamp, TellsAChangeARemovalAndNoChange) {
    TempFolder temp;
    const std::string path = temp.file("army.bva");
    writeFile(path, "<BV_ARMY/>");
    const FileStamp noted = FileStamp::of(path);
    ASSERT_TRUE(noted.exists);
    EXPECT_EQ(compareStamps(noted, FileStamp::of(path)), FileChange::Unchanged);

    struct Case {
        const char* what;
        std::function<void()> change;
        FileChange expected;
    };
    const Case cases[] = {
        {"rewritten in place, same size, new time",
         [&] {
             // The text has the same length as before, so the size cannot show the change and the
             // time has to.
             writeFile(path, "<BV_ARMX/>");
             // The first entry leaves the access time alone and the second sets the modification
             // time to five seconds after the first stamp. Two writes in quick succession could
             // otherwise carry the same time.
             const timespec times[2] = {{0, UTIME_OMIT}, {noted.modified.tv_sec + 5, 0}};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         },
         FileChange::Changed},
        {"replaced by a new file (an atomic save)",
         [&] {
             // The content is the same as before, so neither text nor size differs. What changes
             // is that the path now names another file.
             writeFile(path + ".new", "<BV_ARMY/>");
             std::filesystem::rename(path + ".new", path);
         },
         FileChange::Changed},
        {"renamed away", [&] { std::filesystem::rename(path, path + ".old"); }, FileChange::Removed},
        {"removed", [&] { std::filesystem::remove(path); }, FileChange::Removed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have changed, renamed or removed the file, so each one starts from a
        // new file and takes its own stamp.
        writeFile(path, "<BV_ARMY/>");
        const FileStamp before = FileStamp::of(path);
        c.change();
        EXPECT_EQ(compareStamps(before, FileStamp::of(path)), c.expected);
    }
    EXPECT_EQ(compareStamps(FileStamp{}, FileStamp{}), FileChange::Unchanged);
    EXPECT_EQ(compareStamps(FileStamp{}, noted), FileChange::Changed);
}

} // namespace
} // namespace brevane::document::test
