// SPDX-License-Identifier: GPL-3.0-or-later
// A nation file is one that really lies in the nations folder: a symbolic link that leads out of it is
// refused with the nation's name, and so is a name that no nation file can have.
#include "catalog/CatalogTree.h"
#include "catalog/NationsFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace brevane::catalog;

namespace {

// Builds real files and symbolic links on disk and checks which of them the lookup, the listing
// and the catalog accept. LinkFolder makes the files when constructed and removes them when
// destroyed, so a test keeps its object alive for as long as it looks up names. nationFilePath
// decides on one name and gives the reason for a refusal, listNations has to leave out what would
// be refused, and LoadNationNamed has to leave the catalog empty after a refusal. The last test
// adds a second folder and checks the lookup over both.
class LinkFolder {
  public:
    // The process id keeps test processes that run side by side apart. Within one process the path
    // is the same each time, so two objects must not live at once: the second would remove the
    // files of the first.
    LinkFolder()
        : m_root(fs::temp_directory_path() / ("brevane-links-" + std::to_string(::getpid()))) {
        // Remains of a run that never reached the destructor would make create_symlink throw,
        // because the link names would be taken.
        fs::remove_all(m_root);
        fs::create_directories(nations() / "sub");
        fs::create_directories(m_root / "elsewhere");
        std::ofstream(nations() / "France.xml") << "<NATION><INFANTRY/></NATION>";
        std::ofstream(nations() / "sub" / "Baden.xml") << "<NATION/>";
        std::ofstream(m_root / "elsewhere" / "Spain.xml") << "<NATION/>";
        // A relative target counts from the folder of the link, not from the working directory.
        fs::create_symlink("France.xml", nations() / "Alias.xml");
        fs::create_symlink("sub/Baden.xml", nations() / "Baden.xml");
        fs::create_symlink("/etc/passwd", nations() / "Passwd.xml");
        fs::create_symlink(m_root / "elsewhere" / "Spain.xml", nations() / "Spain.xml");
        // The next target lies in the folder but is itself a link out, so following one step is
        // not enough.
        fs::create_symlink("Spain.xml", nations() / "Chain.xml");
        // Leaves the folder and comes back to France.xml: what counts is where the path ends, not
        // its way there.
        fs::create_symlink("../elsewhere/../Nations/France.xml", nations() / "Roundabout.xml");
        // "up" leads from sub back to Nations, so in the next link "sub/up/.." is the root above
        // Nations and the path ends in elsewhere. Shortening "up/.." as text would give
        // sub/elsewhere/Spain.xml, which looks as if it were inside.
        fs::create_symlink("..", nations() / "sub" / "up");
        fs::create_symlink("sub/up/../elsewhere/Spain.xml", nations() / "Climb.xml");
        fs::create_symlink(nations(), m_root / "NationsLink");
    }
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    ~LinkFolder() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // A copy would remove the same folder while the first object still uses it.
    LinkFolder(const LinkFolder&) = delete;
    LinkFolder& operator=(const LinkFolder&) = delete;

    fs::path nations() const { return m_root / "Nations"; }
    fs::path root() const { return m_root; }

  private:
    fs::path m_root;
};

} // namespace

TEST(CatalogNationLinks, OnlyFilesInsideTheFolderAreNationFiles) {
    LinkFolder links;
    struct Case {
        const char* nation;
        bool accepted;
    };
    const Case cases[] = {
        {"France", true},  {"Alias", true},  {"Baden", true},  {"Roundabout", true},
        {"Missing", true}, // left to the loader, which says that it is missing
        {"Passwd", false}, {"Spain", false}, {"Chain", false}, {"Climb", false},
    };
    // One folder in three spellings: plain, through a link and with a slash at its end. Through
    // NationsLink the real files lie under Nations, so comparing them with the folder's name as
    // typed would refuse them all.
    for (const std::string& folder : {links.nations().string(), (links.root() / "NationsLink").string(),
                                      links.nations().string() + "/"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(folder + " " + c.nation);
            std::string path;
            std::string reason;
            EXPECT_EQ(nationFilePath(folder, c.nation, path, reason), c.accepted) << reason;
            if (c.accepted)
                continue;
            // A refusal leaves no path behind, and the reason begins with the nation's name, hence
            // position 0.
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(reason.find("Cannot load the nation \"" + std::string(c.nation) + "\": its file "), 0u)
                << reason;
            EXPECT_NE(reason.find("leads outside the nations folder"), std::string::npos) << reason;
        }
    }
}

TEST(CatalogNationLinks, TheCatalogRefusesALinkOutAndStaysEmpty) {
    LinkFolder links;
    CatalogTree tree;
    std::vector<std::string> messages;
    const auto reporter = [&messages](const std::string& m) { messages.push_back(m); };
    // France goes first so that the tree holds items which the refused load has to clear.
    ASSERT_TRUE(tree.LoadNationNamed(links.nations().string(), "France", reporter));
    EXPECT_FALSE(tree.root().children.empty());
    EXPECT_FALSE(tree.LoadNationNamed(links.nations().string(), "Passwd", reporter));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot load the nation \"Passwd\": its file " +
                               (links.nations() / "Passwd.xml").string() +
                               " leads outside the nations folder, to /etc/passwd");
    EXPECT_TRUE(tree.root().children.empty());
    // After the refusal no nation is left to fill the tree from, whatever the year.
    EXPECT_FALSE(tree.FillTree(1805));
    // Only what can be loaded is listed (catalog --nations and the Nation box alike); France, a link
    // within the folder, is.
    const std::vector<std::string> listed = listNations(links.nations().string());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Passwd"), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Alias", "Baden", "France", "Roundabout"}));
}

TEST(CatalogNationLinks, NamesWithControlCharactersAreNoNationNames) {
    for (const std::string name : {"Fr\nance", "Fr\rance", "\tFrance", "Fr\x7F", "Fr\x1B[0m"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nationNameProblem(name), "the nation name contains a control character");
        std::string path;
        std::string reason;
        // No folder is set up here: the name alone has to be enough for a refusal.
        EXPECT_FALSE(nationFilePath("/nations", name, path, reason));
    }
    for (const std::string name :
         {"France", "Großherzogtum Baden", "Kingdom of the Two Sicilies", "O'Higgins"})
        EXPECT_EQ(nationNameProblem(name), "") << name;
}

TEST(CatalogNationLinks, ANameLongerThanAFileNameIsRefusedBriefly) {
    // 10 << 20 is 10 * 1048576 = 10485760 characters. The reason quotes the first 80 and gives the
    // length in place of the rest.
    const std::string name(10 << 20, 'N');
    std::string path;
    std::string reason;
    EXPECT_FALSE(nationFilePath("/nations", name, path, reason));
    EXPECT_EQ(reason, "Cannot load the nation \"" + std::string(80, 'N') +
                          "... (10485760 characters)\": the nation name is longer than a file name can be "
                          "(10485760 bytes)");
    // 251 bytes and the four of ".xml" make 255, the usual limit for a file name, so this one
    // still fits.
    EXPECT_EQ(nationNameProblem(std::string(251, 'N')), "");
}

// The player's own folder gets the same lookup: a link out of it is refused even when it leads into the
// bundled folder, so it is not listed as the player's, and the nation is the bundled one where there is one.
TEST(CatalogNationLinks, ALinkLeavingTheOwnFolderIsRefused) {
    LinkFolder links;
    // Lies under the same root, so the destructor of links removes it too.
    const fs::path own = links.root() / "Own";
    fs::create_directories(own);
    std::ofstream(own / "Zealand.xml") << "<NATION><INFANTRY/></NATION>";
    fs::create_symlink("Zealand.xml", own / "Isles.xml");
    fs::create_symlink(links.nations() / "France.xml", own / "France.xml");
    fs::create_symlink("/etc/passwd", own / "Prussia.xml");
    for (const char* nation : {"France", "Prussia"}) {
        SCOPED_TRACE(nation);
        std::string path;
        std::string reason;
        EXPECT_FALSE(nationFilePath(own.string(), nation, path, reason));
        EXPECT_NE(reason.find("leads outside the nations folder"), std::string::npos) << reason;
    }
    // The bundled folder comes first and the player's own second; the origins expected below
    // depend on this order.
    const NationFolders folders{links.nations().string(), own.string(), {}};
    const std::vector<NationListing> listed = listNations(folders);
    // Gives listed.end() for a name that is not listed, so each use of the result with -> needs
    // the check before it.
    const auto find = [&listed](const std::string& name) {
        return std::find_if(listed.begin(), listed.end(),
                            [&name](const NationListing& n) { return n.name == name; });
    };
    ASSERT_NE(find("France"), listed.end());
    EXPECT_EQ(find("France")->origin, NationOrigin::Bundled);
    EXPECT_EQ(find("France")->folder, links.nations().string());
    // The bundled folder has no Prussia to fall back on, so the refused link leaves none at all.
    EXPECT_EQ(find("Prussia"), listed.end());
    EXPECT_EQ(find("Passwd"), listed.end());
    ASSERT_NE(find("Isles"), listed.end());
    EXPECT_EQ(find("Isles")->origin, NationOrigin::Own);
    ASSERT_NE(find("Zealand"), listed.end());
    CatalogTree tree;
    EXPECT_TRUE(tree.LoadNationNamed(folderOfNation(folders, "Isles"), "Isles", [](const std::string&) {}));
    EXPECT_FALSE(tree.root().children.empty());
}
