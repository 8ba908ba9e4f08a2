// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace brevane::document::test {
namespace {

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits. st
// starts zeroed, so a failed stat yields 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    // The old content is longer than the new, so a write that did not shorten the file would leave
    // a visible tail.
    writeFile(path, "old content that is longer");
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(path, "new", reason)) << reason;
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"army.bva"});
}

TEST(AtomicFile, KeepsTheOldPermissionsAndGivesANewFileTheUsualOnes) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    writeFile(path, "old");
    ::chmod(path.c_str(), 0640);
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(path, "new", reason));
    EXPECT_EQ(modeOf(path), 0640u);

    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the new file is expected to be 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(writeFileAtomically(folder.file("fresh.bva"), "x", reason));
    EXPECT_EQ(modeOf(folder.file("fresh.bva")), 0666u & ~mask);
}

TEST(AtomicFile, RefusesAWriteProtectedFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    writeFile(path, "old");
    ::chmod(path.c_str(), 0444);
    std::string reason;
    // Replacing a file by rename needs write permission on the folder, not on the file, so the
    // refusal of a read-only file has to be deliberate.
    EXPECT_FALSE(writeFileAtomically(path, "new", reason));
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"army.bva"});
}

TEST(AtomicFile, FollowsASymbolicLink) {
    TempFolder folder;
    const std::string target = folder.file("real.bva");
    const std::string link = folder.file("link.bva");
    writeFile(target, "old");
    std::filesystem::create_symlink(target, link);
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(link, "new", reason)) << reason;
    // Renaming onto the link's own path would turn it into a plain file and leave the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), "new");
}

TEST(AtomicFile, RelativePathAndRefusedTargets) {
    TempFolder folder;
    const std::filesystem::path here = std::filesystem::current_path();
    // The working directory belongs to the whole process. The check before its return is not
    // fatal, so the old one is restored even on failure.
    std::filesystem::current_path(folder.path());
    std::string reason;
    EXPECT_TRUE(writeFileAtomically("plain.bva", "x", reason)) << reason;
    std::filesystem::current_path(here);
    EXPECT_EQ(readFile(folder.file("plain.bva")), "x");

    EXPECT_FALSE(writeFileAtomically("", "x", reason));
    EXPECT_FALSE(writeFileAtomically("/dev/null", "x", reason));
    EXPECT_EQ(reason, "not a regular file");
}

// Short writes and interrupted calls are part of normal life; a failing folder flush is no failure.
class AwkwardOps : public AtomicFileOps {
  public:
    // Installs itself for its lifetime and restores the previous operations at the end. A copy
    // would restore them a second time, hence no copying.
    AwkwardOps() { m_previous = setAtomicFileOpsForTesting(this); }
    ~AwkwardOps() override { setAtomicFileOpsForTesting(m_previous); }
    AwkwardOps(const AwkwardOps&) = delete;
    AwkwardOps& operator=(const AwkwardOps&) = delete;

    ssize_t write(int fd, const void* data, std::size_t size) override {
        // The flag flips before it is tested, so calls 1, 3, 5 fail with EINTR and calls 2, 4, 6
        // write up to 3 bytes. 1000 bytes thus need at least 334 successful writes, each after an
        // interruption.
        if (m_interrupt = !m_interrupt; m_interrupt) {
            errno = EINTR;
            return -1;
        }
        return AtomicFileOps::write(fd, data, size > 3 ? 3 : size);
    }
    int fsync(int fd) override {
        if (++m_fsyncs == 2) { // the folder's
            errno = EINVAL;
            return -1;
        }
        return AtomicFileOps::fsync(fd);
    }
    int m_fsyncs = 0;

  private:
    bool m_interrupt = false;
    AtomicFileOps* m_previous = nullptr;
};

TEST(AtomicFile, ShortWritesInterruptionsAndFolderFlush) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    const std::string data(1000, 'x');
    AwkwardOps ops;
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(path, data, reason)) << reason;
    EXPECT_EQ(readFile(path), data);
    // One flush for the file and one for the folder; the failed second one is neither repeated nor
    // reported.
    EXPECT_EQ(ops.m_fsyncs, 2);
}

} // namespace
} // namespace brevane::document::test
