// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyLock.h"
#include "document/AtomicFile.h"
#include "document/CDoc.h"

#include <chrono>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace brevane::document;
using namespace std::chrono_literals;

namespace {

// Gives each test its own folder and an army path inside it that does not exist until the test
// writes it. The tests put several ArmyLock objects in one process in competition for that path,
// with short waits so that a refusal comes quickly, and check who gets the lock before and after a
// release, a save or a first write.
class ArmyLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // The process id and test name keep test processes running at the same time out of each
        // other's folders. An empty TMPDIR counts as unset.
        m_folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/brevane-lock-" + std::to_string(::getpid()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_folder);
        m_army = m_folder + "/army.bva";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Directory order is unspecified, so comparing the result with a list is only reliable while
    // one name is expected.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        return found;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string m_folder;
    std::string m_army;
};

} // namespace

TEST_F(ArmyLockTest, ASecondHolderWaitsThenIsRefused) {
    ASSERT_TRUE(writeFileAtomically(m_army, "<BV_ARMY/>").written);
    ArmyLock first;
    std::string reason;
    ASSERT_TRUE(first.take(m_army, reason)) << reason;
    ArmyLock second;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.take(m_army, reason, 100ms));
    // Shows that the refusal came after the full wait, not at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_EQ(reason, kArmyLockedReason);
    first.release();
    EXPECT_TRUE(second.take(m_army, reason, 100ms)) << reason;
    EXPECT_EQ(names(), std::vector<std::string>{"army.bva"}); // no lock file beside the army
}

TEST_F(ArmyLockTest, TheLockFollowsTheArmyAcrossTheRenameOfASave) {
    ASSERT_TRUE(writeFileAtomically(m_army, "<BV_ARMY/>").written);
    ArmyLock first;
    std::string reason;
    ASSERT_TRUE(first.take(m_army, reason)) << reason;
    // The second waits on the old file, which the first's save replaces by a new one.
    ArmyLock second;
    // A plain bool is enough: the waiter writes it and this thread reads it only after join().
    bool secondTook = false;
    std::thread waiter([&] {
        std::string why;
        secondTook = second.take(m_army, why, 5s);
    });
    // Gives the waiter time to start waiting on the old file before the save replaces it; its 5s
    // limit leaves ample room.
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(writeFileAtomically(m_army, "<BV_ARMY NATION=\"France\"/>").written);
    first.release();
    waiter.join();
    ASSERT_TRUE(secondTook);
    // It holds the new file: a third is kept out.
    ArmyLock third;
    EXPECT_FALSE(third.take(m_army, reason, 50ms));
}

TEST_F(ArmyLockTest, AnArmyNotYetWrittenIsLockedThroughItsFolder) {
    ArmyLock first;
    std::string reason;
    ASSERT_TRUE(first.take(m_army, reason)) << reason;
    ArmyLock second;
    EXPECT_FALSE(second.take(m_army, reason, 50ms));
    // The first write happens while the folder lock is still held, so the second must then lock a
    // file that was absent when it was refused.
    ASSERT_TRUE(writeFileAtomically(m_army, "<BV_ARMY/>").written);
    first.release();
    ASSERT_TRUE(second.take(m_army, reason, 50ms)) << reason;
    ArmyLock third;
    EXPECT_FALSE(third.take(m_army, reason, 50ms)); // the second holds the file now
    EXPECT_EQ(names(), std::vector<std::string>{"army.bva"});
}

TEST_F(ArmyLockTest, ASaveWhileAnotherHoldsTheLockIsRefusedAndChangesNothing) {
    ASSERT_TRUE(writeFileAtomically(m_army, "<BV_ARMY NATION=\"Austria\" YEAR=\"1809\"/>").written);
    ArmyLock other;
    std::string reason;
    ASSERT_TRUE(other.take(m_army, reason)) << reason;
    CDoc doc;
    doc.OnNewDocument();
    std::vector<std::string> messages;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(doc.OnSaveDocument(m_army, [&](const std::string& m) { messages.push_back(m); }));
    // This save is given no wait time, so the test only bounds it: it must give up within 10s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Could not save \"" + m_army + "\": " + kArmyLockedReason);
    EXPECT_EQ(read(m_army), "<BV_ARMY NATION=\"Austria\" YEAR=\"1809\"/>");
    other.release();
    // The same document saves once the lock is free, so the refusal left it usable.
    EXPECT_TRUE(doc.OnSaveDocument(m_army, {}));
}
