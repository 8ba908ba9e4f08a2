// SPDX-License-Identifier: GPL-3.0-or-later
// Saving under injected failures of every system call: a save that says it succeeded has put the new
// army in place, one that says it failed has changed nothing and leaves the army modified, and neither
// leaves a file beside the army.
#include "DocumentTestSupport.h"
#include "InjectingFileOps.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace brevane::document::test {
namespace {

constexpr const char* kOld = "<BV_ARMY NATION=\"Old\" YEAR=\"1800\"/>";

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// An army with rows and a history, saved over an old army or as a new file.
struct SaveCase {
    explicit SaveCase(bool overOld)
        : path(folder.file("army.bva"))
        , existing(overOld) {
        if (existing) {
            writeFile(path, kOld);
            // Wider than the umask lets a new file be, so that the writer has to set the permissions.
            ::chmod(path.c_str(), 0666);
        }
        append(doc, "A", 3);
        append(doc, "B", 4);
        doc.setNation("Bavaria");
        doc.setYear(1807);
    }

    // The army as the save writes it, from a second document saved without faults.
    std::string newContent() {
        TempFolder other;
        CDoc copy;
        append(copy, "A", 3);
        append(copy, "B", 4);
        copy.setNation("Bavaria");
        copy.setYear(1807);
        EXPECT_TRUE(copy.OnSaveDocument(other.file("army.bva"), {}));
        return readFile(other.file("army.bva"));
    }

    // What every save promises, whatever failed during it.
    void expectSound(bool saved, const Messages& messages, const std::string& expectedNew) {
        EXPECT_EQ(folder.entries(),
                  existing || saved ? std::vector<std::string>{"army.bva"} : std::vector<std::string>{});
        if (saved) {
            EXPECT_EQ(readFile(path), expectedNew);
            EXPECT_FALSE(doc.IsModified());
            if (existing) {
                EXPECT_EQ(modeOf(path), 0666u);
            }
            for (const std::string& m : messages.list)
                EXPECT_EQ(m.find("Saved \"" + path + "\", but "), 0u) << m;
            return;
        }
        ASSERT_EQ(messages.list.size(), 1u);
        EXPECT_EQ(messages.list[0].find("Could not save \"" + path + "\": "), 0u) << messages.list[0];
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.CanUndo());
        if (existing) {
            EXPECT_EQ(readFile(path), kOld);
            EXPECT_EQ(modeOf(path), 0666u);
        }
    }

    TempFolder folder;
    std::string path;
    bool existing;
    CDoc doc;
};

// Keeps the umask at its usual value for the test, whatever the process had.
class UsualUmask {
  public:
    UsualUmask()
        : m_saved(::umask(022)) {}
    ~UsualUmask() { ::umask(m_saved); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

  private:
    mode_t m_saved;
};

TEST(SaveFaults, EachStepThatFailsIsReportedWithItsReason) {
    UsualUmask umask;
    struct Case {
        const char* kind;
        int count; // which call of the kind fails, 0 the first
        int error;
        bool existing;
        bool unnamed;        // the file system offers unnamed files
        const char* message; // after "Could not save "PATH": ", or after "Saved "PATH", but " when saved
        bool saved;
    };
    const char* notConfirmed = "the system could not confirm that the file reached the disk: ";
    const Case cases[] = {
        {"access", 0, EACCES, true, true, "Permission denied", false},
        {"open-unnamed", 0, EACCES, true, true, "Permission denied", false},
        {"open-named", 0, ENOSPC, true, false, "No space left on device", false},
        {"fstat", 0, EIO, true, true, "Input/output error", false},
        {"fchown", 0, EPERM, true, true, "cannot keep the file's owner: Operation not permitted", false},
        {"fchmod", 0, EPERM, true, true, "cannot keep the file's permissions: Operation not permitted",
         false},
        {"fchmod", 0, EPERM, true, false, "cannot keep the file's permissions: Operation not permitted",
         false},
        {"write", 0, ENOSPC, true, true, "No space left on device", false},
        {"write", 0, EDQUOT, false, false, "Disk quota exceeded", false},
        {"fsync", 0, EIO, true, true, "Input/output error", false},
        {"fsync", 0, EIO, false, true, "Input/output error", false},
        {"linkat", 0, ENOSPC, true, true, "No space left on device", false},
        {"linkat", 0, EMLINK, false, true, "Too many links", false},
        {"close", 0, EIO, true, true, "Input/output error", false},
        {"close", 0, EIO, false, true, "Input/output error", false},
        {"close", 0, EIO, true, false, "Input/output error", false},
        {"rename", 0, EXDEV, true, true, "Invalid cross-device link", false},
        {"rename", 0, EACCES, false, false, "Permission denied", false},
        {"open-folder", 0, EACCES, true, true, "Permission denied", true},
        {"fsync", 1, EIO, true, true, "Input/output error", true},
        {"fsync", 1, EIO, false, false, "Input/output error", true},
        {"fsync", 1, EINVAL, true, true, nullptr, true}, // a file system that does not flush folders
        {"close", 1, EIO, true, true, nullptr, true},    // the folder's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.count << " " << std::strerror(c.error)
                                        << (c.existing ? ", over an old file" : ", new file")
                                        << (c.unnamed ? "" : ", named temporary file"));
        SaveCase save(c.existing);
        const std::string expectedNew = save.newContent();
        Messages messages;
        bool saved = false;
        {
            InjectingFileOps ops;
            ops.failKind = c.kind;
            ops.failCount = c.count;
            ops.error = c.error;
            ops.reportOtherOwner = true;
            ops.noUnnamedFiles = !c.unnamed;
            saved = save.doc.OnSaveDocument(save.path, messages.reporter());
        }
        EXPECT_EQ(saved, c.saved);
        save.expectSound(saved, messages, expectedNew);
        if (c.message && !c.saved) {
            ASSERT_EQ(messages.list.size(), 1u);
            EXPECT_EQ(messages.list[0], "Could not save \"" + save.path + "\": " + c.message);
        } else if (c.message) {
            ASSERT_EQ(messages.list.size(), 1u);
            EXPECT_EQ(messages.list[0], "Saved \"" + save.path + "\", but " + notConfirmed + c.message);
        } else {
            EXPECT_TRUE(messages.list.empty());
        }
    }
}

// Whichever call fails, the promises hold: each call of a save without faults is made to fail in turn.
TEST(SaveFaults, AnyCallThatFailsKeepsThePromises) {
    UsualUmask umask;
    for (const bool existing : {true, false})
        for (const bool unnamed : {true, false})
            for (const int error : {EIO, ENOSPC, EINTR}) {
                std::size_t callCount = 0;
                {
                    SaveCase clean(existing);
                    InjectingFileOps ops;
                    ops.noUnnamedFiles = !unnamed;
                    ops.reportOtherOwner = true;
                    ASSERT_TRUE(clean.doc.OnSaveDocument(clean.path, {}));
                    callCount = ops.calls.size();
                }
                for (std::size_t k = 0; k < callCount; ++k) {
                    SaveCase save(existing);
                    const std::string expectedNew = save.newContent();
                    Messages messages;
                    bool saved = false;
                    std::string failed;
                    {
                        InjectingFileOps ops;
                        ops.noUnnamedFiles = !unnamed;
                        ops.reportOtherOwner = true;
                        ops.failAt = static_cast<int>(k);
                        ops.error = error;
                        saved = save.doc.OnSaveDocument(save.path, messages.reporter());
                        failed = k < ops.calls.size() ? ops.calls[k] : "(none)";
                    }
                    SCOPED_TRACE(testing::Message() << "call " << k << " (" << failed << ") fails with "
                                                    << std::strerror(error) << (existing ? ", old file" : "")
                                                    << (unnamed ? "" : ", named temporary file"));
                    save.expectSound(saved, messages, expectedNew);
                }
            }
}

// While the data go in, the folder shows nothing new where the file system offers unnamed files, and
// the hidden temporary file elsewhere; the new file never has wider permissions than the old one.
TEST(SaveFaults, TheNewFileIsUnnamedAndNeverWiderThanTheOld) {
    UsualUmask umask;
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        TempFolder folder;
        const std::string path = folder.file("army.bva");
        writeFile(path, kOld);
        ::chmod(path.c_str(), 0600);
        std::vector<std::string> seen;
        mode_t modeWhileWriting = 0;
        {
            InjectingFileOps ops;
            ops.noUnnamedFiles = !unnamed;
            ops.hook = [&](const std::string& kind, int fd) {
                if (kind != "write")
                    return;
                seen = folder.entries();
                struct stat st {};
                ::fstat(fd, &st);
                modeWhileWriting = st.st_mode & 07777;
            };
            std::string reason;
            ASSERT_TRUE(writeFileAtomically(path, "new", reason)) << reason;
        }
        EXPECT_EQ(modeWhileWriting, 0600u);
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(readFile(path), "new");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"army.bva"});
        if (unnamed) {
            EXPECT_EQ(seen, std::vector<std::string>{"army.bva"});
        } else {
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0].substr(0, 10), ".army.bva.");
            EXPECT_EQ(seen[0].size(), 20u);
        }
    }
}

TEST(SaveFaults, ASaveRemovesWhatKilledSavesLeftBehind) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    writeFile(path, kOld);
    const std::vector<std::string> left = {".army.bva.a1B2c3.tmp", ".army.bva.zzzzzz.tmp"};
    const std::vector<std::string> kept = {
        ".army.bva.tmp",        ".army.bva.abc.tmp", ".army.bva.abcdef.tmp.x", ".other.bva.abcdef.tmp",
        ".army.bva.abcde-.tmp", "notes.txt",         ".army.bva.locked.tmp"};
    for (const std::string& name : left)
        writeFile(folder.file(name), "partial");
    for (const std::string& name : kept)
        writeFile(folder.file(name), "other");
    // A save still at work holds its file locked.
    const int busy = ::open(folder.file(".army.bva.locked.tmp").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(path, "new", reason)) << reason;
    ::close(busy);
    std::vector<std::string> expected = kept;
    expected.push_back("army.bva");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.entries(), expected);
}

// The superuser can give the new file any owner, so the old file's owner is kept for real.
TEST(SaveFaults, KeepsTheOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    writeFile(path, kOld);
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    std::string reason;
    ASSERT_TRUE(writeFileAtomically(path, "new", reason)) << reason;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
}

// A value that an edit gave a character no XML file can hold would make the saved army unreadable.
TEST(SaveFaults, ValuesThatNoXmlFileCanHoldAreNotWritten) {
    struct Case {
        const char* row;
        const char* nation;
        const char* reason;
    };
    const Case cases[] = {
        {"Line\x01", "Bavaria",
         "the NAME of the row \"Line\x01\" holds a character that an XML file cannot hold"},
        {"Line", "Bav\xFFria", "the NATION of the army holds a character that an XML file cannot hold"},
        {"Line\xEF\xBF\xBE", "Bavaria", "the NAME of the row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TempFolder folder;
        const std::string path = folder.file("army.bva");
        writeFile(path, kOld);
        CDoc doc;
        append(doc, c.row, 3);
        doc.setNation(c.nation);
        Messages messages;
        EXPECT_FALSE(doc.OnSaveDocument(path, messages.reporter()));
        ASSERT_EQ(messages.list.size(), 1u);
        EXPECT_EQ(messages.list[0].find("Could not save \"" + path + "\": " + c.reason), 0u)
            << messages.list[0];
        EXPECT_EQ(readFile(path), kOld);
        EXPECT_TRUE(doc.IsModified());
    }
    // Every character that XML allows is written, and read back as it was.
    TempFolder folder;
    CDoc doc;
    append(doc, "\t\r\n \xC2\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF &<>\"'", 3);
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("army.bva"), {}));
    CDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder.file("army.bva"), {}));
    EXPECT_EQ(names(reopened), names(doc));
}

} // namespace
} // namespace brevane::document::test
