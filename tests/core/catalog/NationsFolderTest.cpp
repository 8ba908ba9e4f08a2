// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationsFolder.h"
#include "catalog/NameMatch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace brevane::catalog;

namespace {

// Each instance owns one fresh directory for its lifetime. The process id keeps test programs that
// run at the same time apart, and the counter keeps instances in one process apart: in process
// 4711 the first two end in "4711-0" and "4711-1".
class TempDir {
  public:
    TempDir()
        : m_path(fs::temp_directory_path() /
                 ("brevane-nations-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++))) {
        fs::create_directories(m_path);
    }
    // The error_code overload is needed here: a destructor is noexcept by default, so an exception
    // from a failed removal would end the whole test program. A failure to remove is dropped
    // instead.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // under the other. Deleting the copy operations also keeps the compiler from supplying moves.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }

  private:
    static inline int s_count = 0;
    fs::path m_path;
};

// The stream is a temporary, so the file is written and closed by the end of the statement, before
// a test lists the folder.
void touch(const fs::path& p) {
    std::ofstream(p) << "<NATION/>";
}

} // namespace

TEST(CatalogNationsFolder, NationNamesArePlainFileNamesInTheFolder) {
    std::string path = "unchanged";
    std::string reason;
    ASSERT_TRUE(nationFilePath("/opt/brevane/Data/Nations", "France", path, reason));
    EXPECT_EQ(path, "/opt/brevane/Data/Nations/France.xml");
    // A folder that already ends in a slash must not get a second one. The ß is two bytes above
    // 0x7f in UTF-8; a control character check on signed chars would see them as negative and
    // refuse the name.
    ASSERT_TRUE(nationFilePath("Nations/", "Großherzogtum Baden", path, reason));
    EXPECT_EQ(path, "Nations/Großherzogtum Baden.xml");

    // One sample for each way a name could leave the folder or spoil a message: both kinds of
    // slash, a colon, "..", nothing at all, and control bytes. The length 7 keeps the NUL inside
    // "Fr\0ance", which a plain literal would end at two letters. The last literal is split
    // because "\x7fa" would be read as one hex escape.
    const std::string unsafe[] = {
        "",
        "../France",
        "..",
        "a/b",
        "/etc/passwd",
        "a\\b",
        "\\\\server\\share",
        "C:France",
        "C:",
        "France:alt",
        std::string("Fr\0ance", 7),
        "..\\..\\x",
        "x/..",
        "Fr\nance",
        "France\r",
        "\tFrance",
        "Fr\x7f"
        "ance",
    };
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        // Both outputs are reset for each name, so a path or reason left by the previous name
        // cannot make this one pass.
        path = "unchanged";
        reason.clear();
        EXPECT_FALSE(nationFilePath("/opt/brevane/Data/Nations", name, path, reason));
        EXPECT_EQ(path, "unchanged");
        // Position 0 means the message begins with these words; find would give npos if they were
        // missing.
        EXPECT_EQ(reason.find("Cannot load the nation"), 0u) << reason;
        // A NUL copied from the name would cut the message short wherever it is shown as a C
        // string.
        EXPECT_EQ(reason.find('\0'), std::string::npos);
    }
}

TEST(CatalogNationsFolder, ListsTheXmlFilesSorted) {
    TempDir dir;
    // Only three of these count, and they are created out of order to prove the sorting. The
    // extension is matched by case and at the very end, so "Spain.XML" and "Russia.xml.bak" drop
    // out; ".xml" leaves an empty name; the backslash and line break are refused just as
    // nationFilePath refuses them.
    for (const char* name : {"Prussia.xml", "Austria.xml", "France.xml", "notes.txt", "Spain.XML", ".xml",
                             "a\\b.xml", "Russia.xml.bak", "Two\nLines.xml"})
        touch(dir.path() / name);
    // A directory with the right ending is still no nation.
    fs::create_directory(dir.path() / "Folder.xml");
    EXPECT_EQ(listNations(dir.path().string()), (std::vector<std::string>{"Austria", "France", "Prussia"}));
    EXPECT_TRUE(listNations((dir.path() / "missing").string()).empty());
}

TEST(CatalogNationsFolder, FoundBesideTheProgramOrInTheInstalledDataFolder) {
    TempDir prefix;
    const fs::path bin = prefix.path() / "bin";
    fs::create_directories(bin);
    std::string folder;
    EXPECT_FALSE(findNationsFolder(bin.string(), folder));
    // Unlike nationFilePath, which leaves its path alone on refusal, this function fills in the
    // folder even when it returns false.
    EXPECT_EQ(folder, (bin / "Data/Nations").string()) << "the place a user is told to look";

    fs::create_directories(prefix.path() / "share/brevane/Data/Nations");
    ASSERT_TRUE(findNationsFolder(bin.string(), folder));
    // Compared as a directory on disk, not as text, so the result may be spelt by way of "bin/..".
    EXPECT_TRUE(fs::equivalent(folder, prefix.path() / "share/brevane/Data/Nations")) << folder;

    // With both places present, the one beside the program has to win.
    fs::create_directories(bin / "Data/Nations");
    ASSERT_TRUE(findNationsFolder(bin.string(), folder));
    EXPECT_EQ(folder, (bin / "Data/Nations").string());

    // The current directory plays no part.
    const fs::path here = fs::current_path();
    // The current directory belongs to the whole process. Up to the restore below, the checks are
    // EXPECT and not ASSERT, since an early return would leave later tests inside a folder that
    // prefix deletes.
    fs::current_path(prefix.path());
    EXPECT_TRUE(findNationsFolder(bin.string(), folder));
    EXPECT_EQ(folder, (bin / "Data/Nations").string());
    // Nor does a program folder that would be taken from it: here, both bin/Data/Nations and Data/Nations
    // exist.
    fs::create_directories(prefix.path() / "Data/Nations");
    // Taken from the current directory, "bin" and "./bin" would reach bin/Data/Nations and ""
    // would reach Data/Nations. Both exist, so only a refusal of relative folders gives false.
    for (const std::string relative : {"bin", "./bin", ""}) {
        SCOPED_TRACE(relative);
        EXPECT_FALSE(findNationsFolder(relative, folder));
    }
    fs::current_path(here);
}

TEST(CatalogNationsFolder, ProgramDirectory) {
    EXPECT_EQ(programDirectory("/usr/local/bin/brevane-cli"), "/usr/local/bin");
    // Cutting at the last slash would leave an empty string here, so the root keeps its slash.
    EXPECT_EQ(programDirectory("/brevane"), "/");
    EXPECT_EQ(programDirectory("brevane"), ".");
    EXPECT_EQ(programDirectory("build/src/cli/brevane-cli"), "build/src/cli");
}

TEST(CatalogNationsFolder, TheOwnFolderLiesInTheUsersDataFolder) {
    // A null pointer stands for a variable that is not set, and "" for one that is set but empty;
    // both must fall through to the next choice.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share/Quillmere/Brevane/Nations"},
        {"", "/home/ann/", "/home/ann/.local/share/Quillmere/Brevane/Nations"},
        {"/data", "/home/ann", "/data/Quillmere/Brevane/Nations"},
        {"/data/", nullptr, "/data/Quillmere/Brevane/Nations"},
        // A relative data home is no data home: it would be taken from the current directory.
        {"data", "/home/ann", "/home/ann/.local/share/Quillmere/Brevane/Nations"},
        {"data", "home", ""},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(userNationsFolder(c.xdgDataHome, c.home), c.folder);
    }
}

TEST(CatalogNationsFolder, TheLastFolderThatListsANationIsTheOneItIsReadFrom) {
    TempDir bundled;
    TempDir own;
    TempDir added;
    for (const char* name : {"Austria.xml", "France.xml", "Prussia.xml"})
        touch(bundled.path() / name);
    // Austria.txt checks the extension once more: if it counted, Austria would move from Bundled
    // to Own below.
    for (const char* name : {"France.xml", "Zealand.xml", "Bad\nName.xml", "Austria.txt"})
        touch(own.path() / name);
    touch(added.path() / "Prussia.xml");
    touch(added.path() / "Zealand.xml");
    // The order bundled, own, added is the order of precedence, lowest first. France is in the
    // first two and comes from own; Zealand is in own and added and comes from added.
    const NationFolders folders{bundled.path().string(), own.path().string(), {added.path().string()}};

    struct Case {
        const char* name;
        const fs::path* folder;
        NationOrigin origin;
    };
    const Case expected[] = {
        {"Austria", &bundled.path(), NationOrigin::Bundled},
        {"France", &own.path(), NationOrigin::Own},
        {"Prussia", &added.path(), NationOrigin::Added},
        {"Zealand", &added.path(), NationOrigin::Added},
    };
    const std::vector<NationListing> listed = listNations(folders);
    // Fatal on purpose, because the loop below indexes expected by the size of listed.
    ASSERT_EQ(listed.size(), std::size(expected));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(listed[i].name, expected[i].name);
        EXPECT_EQ(listed[i].folder, expected[i].folder->string());
        EXPECT_EQ(listed[i].origin, expected[i].origin);
        // The listing, folderOfNation and nationFilePath must agree on the folder, or a nation
        // would be shown from one place and read from another.
        EXPECT_EQ(folderOfNation(folders, expected[i].name), expected[i].folder->string());
        std::string path;
        std::string reason;
        ASSERT_TRUE(nationFilePath(folders, expected[i].name, path, reason)) << reason;
        EXPECT_EQ(path, (*expected[i].folder / (std::string(expected[i].name) + ".xml")).string());
    }
    EXPECT_EQ(nationNames(listed), (std::vector<std::string>{"Austria", "France", "Prussia", "Zealand"}));
    EXPECT_STREQ(originWord(NationOrigin::Bundled), "bundled");
    EXPECT_STREQ(originWord(NationOrigin::Own), "own");
    EXPECT_STREQ(originWord(NationOrigin::Added), "added");

    // A nation no folder lists is looked for in the bundled one (and reported missing there); the same
    // names are refused as in one folder; without any folder nothing is looked for in the current one.
    EXPECT_EQ(folderOfNation(folders, "Atlantis"), bundled.path().string());
    std::string path = "unchanged";
    std::string reason;
    EXPECT_FALSE(nationFilePath(folders, "../France", path, reason));
    EXPECT_EQ(path, "unchanged");
    EXPECT_FALSE(nationFilePath(NationFolders{}, "France", path, reason));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(reason, "Cannot load the nation \"France\": there is no nations folder");

    // Missing folders list nothing; the own folder alone is enough.
    EXPECT_TRUE(listNations(NationFolders{(own.path() / "missing").string(), {}, {}}).empty());
    const std::vector<NationListing> ownOnly = listNations(NationFolders{{}, own.path().string(), {}});
    EXPECT_EQ(nationNames(ownOnly), (std::vector<std::string>{"France", "Zealand"}));
}

// A name typed for brevane-cli or the Nation box is matched once in the folders' one list: a nation in
// both folders is one name (never ambiguous), and one of the player's alone is found like a bundled one.
TEST(CatalogNationsFolder, NamesAreMatchedInTheOneListOfTheFolders) {
    TempDir bundled;
    TempDir own;
    for (const char* name : {"France.xml", "Kingdom of Naples.xml", "Prussia.xml"})
        touch(bundled.path() / name);
    for (const char* name : {"France.xml", "Kingdom of Zealand.xml"})
        touch(own.path() / name);
    const std::vector<NationListing> listed =
        listNations(NationFolders{bundled.path().string(), own.path().string(), {}});
    // The names keep the order of the listing, so an index found in one is good for the other.
    const std::vector<std::string> names = nationNames(listed);
    struct Case {
        const char* typed;
        NameMatch::Outcome outcome;
        const char* nation;
        NationOrigin origin;
    };
    // Case is ignored and the start of a name is enough if one nation has it: "kingdom" fits both
    // Naples and Zealand, "kingdom of z" only the latter. The nation and origin of the last two
    // rows are fillers that the loop skips.
    const Case cases[] = {
        {"france", NameMatch::Outcome::Found, "France", NationOrigin::Own},
        {"FRAN", NameMatch::Outcome::Found, "France", NationOrigin::Own},
        {"kingdom of z", NameMatch::Outcome::Found, "Kingdom of Zealand", NationOrigin::Own},
        {"prussia", NameMatch::Outcome::Found, "Prussia", NationOrigin::Bundled},
        {"kingdom", NameMatch::Outcome::Ambiguous, "", NationOrigin::Bundled},
        {"atlantis", NameMatch::Outcome::Unknown, "", NationOrigin::Bundled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NameMatch match = matchName(names, c.typed);
        EXPECT_EQ(match.outcome, c.outcome);
        if (c.outcome != NameMatch::Outcome::Found)
            continue;
        EXPECT_EQ(listed[match.index].name, c.nation);
        EXPECT_EQ(listed[match.index].origin, c.origin);
    }
}
