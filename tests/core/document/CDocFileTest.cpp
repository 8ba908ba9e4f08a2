// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include "model/CavalryElement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace brevane::document::test {
namespace {

// Drives a document through opening and saving real files and checks what it holds, what it tells
// its panes and what it reports. Opens read a fixture or a small file written into a TempFolder;
// saves go into such a folder and are judged by the bytes read back. Messages collects the
// reporter's texts, so a test can ask for both their number and their wording. Failed opens and
// saves run on a FilledDoc, whose known state is compared afterwards, and FailingFileOps makes a
// chosen step of the writer fail. Tests share no state, as each builds its own documents and
// folders.
std::string documentFixture(const std::string& name) {
    return fixture("document/" + name);
}

// A document with something in every part, to see that a failed open or save changes none of it.
struct FilledDoc {
    // The panes can be attached here although they are declared after the document, because a
    // constructor's body runs once all members exist.
    FilledDoc() {
        doc.AttachRosterPane(&roster);
        doc.AttachCatalogPane(&catalog);
        append(doc, "A", 3);
        append(doc, "B", 4);
        // Undo takes B out again and appending C then makes a new step, so the list reads "A C"
        // with two steps to undo, A and C.
        doc.Undo();
        append(doc, "C", 5);
        // The current row is C, a row inside the list, so a failed open that dropped or rebuilt
        // the elements would leave this pointer different from GetElementAt(1).
        roster.current = doc.GetElementAt(1);
        // Nation and year are set without adding undo steps, so the history count expected below
        // stays at 2.
        doc.setNation("Bavaria");
        doc.setYear(1807);
    }
    // Needs a document that was neither opened from nor saved to a file: the title must still be
    // that of a new army. The catalog's count of 0 shows that no notice of a replaced army with
    // its nation and year got out before the failure.
    void expectUnchanged() const {
        EXPECT_EQ(names(doc), "A C");
        EXPECT_EQ(doc.nation(), "Bavaria");
        EXPECT_EQ(doc.year(), 1807);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.CanUndo());
        EXPECT_EQ(doc.history().undoCount(), 2u);
        EXPECT_EQ(doc.title(), "New Army");
        EXPECT_EQ(catalog.setCount, 0);
    }
    CDoc doc;
    FakeRosterPane roster;
    FakeCatalogPane catalog;
};

TEST(CDocOpen, ReadsElementsNationAndYearAndTellsThePanes) {
    FakeRosterPane roster;
    FakeCatalogPane catalog;
    // The document gets scale 2 while the fake roster starts at -1, so the roster can show 2 later
    // on only if a notice carried the scale to it.
    CDoc doc(2);
    doc.AttachRosterPane(&roster);
    doc.AttachCatalogPane(&catalog);
    Messages messages;
    const std::string path = documentFixture("army.bva");
    ASSERT_TRUE(doc.OnOpenDocument(path, messages.reporter()));
    EXPECT_TRUE(messages.list.empty());
    EXPECT_EQ(doc.elementCount(), 7u);
    EXPECT_EQ(doc.GetElementAt(0)->kind, model::kArmyLeader);
    EXPECT_EQ(doc.GetElementAt(3)->name, "Inf: Ligne & Légère \"33e\"");
    EXPECT_EQ(doc.GetElementAt(6)->kind, model::kArtillery);
    EXPECT_EQ(doc.nation(), "France");
    EXPECT_EQ(doc.year(), 1809);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.pathName(), path);
    EXPECT_EQ(doc.title(), "army.bva");
    EXPECT_EQ(catalog.shownNation, "France");
    EXPECT_EQ(catalog.shownYear, 1809);
    EXPECT_EQ(roster.scale, 2);
    ASSERT_FALSE(roster.hints.empty());
    EXPECT_EQ(roster.hints.back(), kUpdateContent);
    // The cast has no check of its own; it relies on element 0 being the army leader, as the kind
    // comparison above expects.
    const auto* army = static_cast<const model::LeaderElement*>(doc.GetElementAt(0));
    // The sum takes in every row, the leaders included, because the army leader's CommandTotal is
    // expected to cover the whole list.
    double sum = 0;
    for (const model::ArmyElement& e : doc.elements())
        sum += e.GetPoints();
    EXPECT_DOUBLE_EQ(army->CommandTotal, sum); // totals are computed on open
}

// Two rounds are needed: the first shows that saving the fixture gives its own bytes back, the
// second that a file the document wrote can be read and written again without drift. This holds
// for a fixture already in the form the writer produces.
TEST(CDocOpen, SaveOpenSaveIsByteIdentical) {
    TempFolder folder;
    const std::string original = readFile(documentFixture("army.bva"));
    CDoc doc;
    Messages messages;
    ASSERT_TRUE(doc.OnOpenDocument(documentFixture("army.bva"), messages.reporter()));
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("first.bva"), messages.reporter()));
    EXPECT_EQ(readFile(folder.file("first.bva")), original);

    CDoc again;
    ASSERT_TRUE(again.OnOpenDocument(folder.file("first.bva"), messages.reporter()));
    ASSERT_TRUE(again.OnSaveDocument(folder.file("second.bva"), messages.reporter()));
    EXPECT_EQ(readFile(folder.file("second.bva")), original);
    EXPECT_TRUE(messages.list.empty());
}

TEST(CDocOpen, FailureReportsAndChangesNothing) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string path;
        std::string expectedStart; // the whole message begins with this
    };
    const std::string broken = documentFixture("broken.bva");
    const std::string missing = folder.file("missing.bva");
    const Case cases[] = {
        {"not well-formed", broken,
         "Datafile Error:\n" + broken + ": Line 3  Column 56\nError: Start-end tags mismatch"},
        {"missing", missing,
         "Datafile Error:\n" + missing + ": Line 0  Column 0\nError: No such file or directory"},
        {"a folder", folder.path(),
         "Datafile Error:\n" + folder.path() + ": Line 0  Column 0\nError: is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case keeps a change made by one failure from being blamed on
        // the next.
        FilledDoc filled;
        Messages messages;
        EXPECT_FALSE(filled.doc.OnOpenDocument(c.path, messages.reporter()));
        ASSERT_EQ(messages.list.size(), 1u);
        // The text after the expected start is left open, and the full message is printed when the
        // comparison fails.
        EXPECT_EQ(messages.list[0].substr(0, c.expectedStart.size()), c.expectedStart) << messages.list[0];
        filled.expectUnchanged();
        EXPECT_EQ(filled.roster.current, filled.doc.GetElementAt(1));
    }
}

// A file read a piece at a time (here a row or so per piece) gives the army and the messages that reading
// it whole gives, and a fault anywhere only the whole read's message, with its line and column.
TEST(CDocOpen, InPiecesAsWhole) {
    TempFolder folder;
    // The rows hold what makes finding a row's end hard: an escaped ">" and a "/" inside attribute
    // values, both kinds of quotes, an empty element with its own end tag, a nested child with a
    // character reference, and rows with no line break between them.
    const std::string rows = "<BV_INFANTRY NAME=\"a &gt; b\" MORALE=\"Veteran\"/>\n"
                             "<BV_CAVALRY NAME='c/d' MORALE=\"Elite\"></BV_CAVALRY>"
                             "<BV_ARTILLERY NAME=\"Guns\" MORALE=\"Veteran\"><x>&#233;</x></BV_ARTILLERY>\n";
    const std::string root = "<BV_ARMY NATION=\"Austria\" YEAR=\"1809\" POINTSLIMIT=\"500\" TITLE=\"T\">";
    // The cases without text are fixtures; the others put the rows between different surroundings,
    // such as a byte order mark, a comment, a second root or a missing end. Several repeat the
    // rows before the fault, so that good rows have gone by in earlier pieces when it is met.
    const struct {
        const char* name;
        std::string text; // empty: the fixture of that name
    } cases[] = {
        {"army.bva", {}},
        {"unknown-child.bva", {}},
        {"unknown-morale.bva", {}},
        {"broken.bva", {}},
        {"other-root.bva", {}},
        {"empty-army.bva", {}},
        {"declaration and blanks",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n" + root + rows + rows + "</BV_ARMY>\n"},
        {"comment after the root", root + rows + "</BV_ARMY><!-- c -->"},
        {"instruction among the rows", root + rows + "<?keep me?>" + rows + "</BV_ARMY>"},
        {"fault in the last row", root + rows + rows + "<BV_INFANTRY NAME=\"x\"></BV_ARMY>"},
        {"end tag that closes nothing", root + rows + "</BV_INFANTRY>" + rows + "</BV_ARMY>"},
        {"text after the root", root + rows + "</BV_ARMY>tail"},
        {"no end", root + rows + rows},
        {"second root", root + rows + "</BV_ARMY>" + root + "</BV_ARMY>"},
        {"bad character in a later row", root + rows + rows + "<BV_INFANTRY NAME=\"\x01\"/></BV_ARMY>"},
        {"unknown rows", root + "<BV_FLAG/>" + rows + "<BV_FLAG/></BV_ARMY>"},
        {"unknown row, then a fault",
         root + "<BV_FLAG/>" + rows + rows + "<BV_INFANTRY NAME=\"x\"></BV_ARMY>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = documentFixture(c.name);
        if (!c.text.empty()) {
            // Both documents read this same path, so messages that contain the path can be
            // compared as they are.
            path = folder.file("case.bva");
            writeFile(path, c.text);
        }
        CDoc whole;
        CDoc pieces;
        Messages wholeMessages;
        Messages pieceMessages;
        // A piece size of 2^30 bytes is far larger than any text here, so this is the whole read
        // that serves as the measure; the size of 1 below asks for the smallest pieces.
        const bool wholeOpened = whole.OnOpenDocument(path, wholeMessages.reporter(), std::size_t{1} << 30);
        EXPECT_EQ(pieces.OnOpenDocument(path, pieceMessages.reporter(), 1), wholeOpened);
        EXPECT_EQ(pieceMessages.list, wholeMessages.list);
        // These comparisons also run when the open failed. Both documents started out new, so a
        // piecewise read that kept rows from before the fault would show up as a different element
        // count.
        EXPECT_EQ(pieces.nation(), whole.nation());
        EXPECT_EQ(pieces.year(), whole.year());
        EXPECT_EQ(pieces.pointsLimit(), whole.pointsLimit());
        EXPECT_EQ(pieces.armyTitle(), whole.armyTitle());
        EXPECT_EQ(pieces.elementCount(), whole.elementCount());
        // Saving both and comparing the bytes covers the attributes and children of the rows that
        // the getters above do not look at. After a failed open there is no army to save.
        if (wholeOpened) {
            ASSERT_TRUE(whole.OnSaveDocument(folder.file("whole.bva"), {}));
            ASSERT_TRUE(pieces.OnSaveDocument(folder.file("pieces.bva"), {}));
            EXPECT_EQ(readFile(folder.file("pieces.bva")), readFile(folder.file("whole.bva")));
        }
    }
}

// The name of the file's document element comes with the open, read whole or in pieces (the tool warns
// when it is no army's), and is empty when the open fails.
TEST(CDocOpen, GivesTheRootName) {
    // A null root means that the name is taken from the file itself, while an empty string is a
    // real expectation, namely that of a failed open.
    const struct {
        const char* fixture;
        const char* root;
    } cases[] = {{"army.bva", "BV_ARMY"}, {"other-root.bva", nullptr}, {"broken.bva", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string path = documentFixture(c.fixture);
        std::string expected = c.root ? c.root : "";
        if (!c.root) {
            xml::Document file;
            ASSERT_TRUE(file.loadFile(path));
            expected = file.root().name();
            // The case is worth something only while the fixture's root differs from an army's, so
            // the test stops if the fixture loses that property.
            ASSERT_NE(expected, "BV_ARMY");
        }
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{1} << 30}) {
            CDoc doc;
            // Starting from a value that no file gives shows that the open writes the name in each
            // case, and empties it on failure instead of leaving it alone.
            std::string root = "stale";
            doc.OnOpenDocument(path, {}, pieceBytes, &root);
            EXPECT_EQ(root, expected) << pieceBytes;
        }
        CDoc doc;
        std::string root = "stale";
        // This overload takes the name by reference and no piece size, and must agree with the one
        // tested above.
        doc.OnOpenDocument(path, {}, root);
        EXPECT_EQ(root, expected);
    }
}

TEST(CDocOpen, UnknownChildIsReportedAndSkipped) {
    CDoc doc;
    Messages messages;
    // An element of unknown kind does not fail the open: it costs one message, and the two known
    // rows around it are loaded.
    ASSERT_TRUE(doc.OnOpenDocument(documentFixture("unknown-child.bva"), messages.reporter()));
    ASSERT_EQ(messages.list.size(), 1u);
    EXPECT_EQ(messages.list[0], "unbekannter Knoten \"BV_FLAG\" wird ignoriert");
    EXPECT_EQ(names(doc), "Inf: Grenz Cav: Uhlans");
}

// A file whose root has another name opens like an army, with nation, year and rows read from it.
TEST(CDocOpen, RootNameIsNotChecked) {
    CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(documentFixture("other-root.bva"), {}));
    EXPECT_EQ(doc.nation(), "Russia");
    EXPECT_EQ(doc.year(), 1812);
    EXPECT_EQ(doc.elementCount(), 2u);
}

TEST(CDocOpen, NationAndYearAttributes) {
    TempFolder folder;
    struct Case {
        const char* rootAttributes;
        const char* nation;
        int year;
    };
    // The year is read as a leading number: blanks and a plus sign before it are accepted and what
    // follows the digits is dropped, so " +1805abc" gives 1805. A YEAR without digits, even an
    // empty one, gives 0, which differs from having no YEAR at all.
    const Case cases[] = {
        {"", "", 1815}, // an army without YEAR keeps the year of a new army
        {R"( YEAR=" +1805abc")", "", 1805},
        {R"( YEAR="-3")", "", -3},
        {R"( YEAR="x")", "", 0},
        {R"( YEAR="")", "", 0},
        {R"( NATION="Württemberg" YEAR="1813")", "Württemberg", 1813},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rootAttributes);
        const std::string path = folder.file("a.bva");
        writeFile(path, std::string("<BV_ARMY") + c.rootAttributes + "/>");
        CDoc doc;
        // The old year and nation differ from all expected values, so a case passes only if the
        // open replaces them, also when the attribute is absent.
        doc.setYear(1799);
        doc.setNation("Old");
        ASSERT_TRUE(doc.OnOpenDocument(path, {}));
        EXPECT_EQ(doc.nation(), c.nation);
        EXPECT_EQ(doc.year(), c.year);
    }
}

TEST(CDocOpen, UnknownMoraleKeepsTheUnitsAndTellsOnce) {
    TempFolder folder;
    CDoc doc;
    Messages messages;
    ASSERT_TRUE(doc.OnOpenDocument(documentFixture("unknown-morale.bva"), messages.reporter()));
    ASSERT_EQ(messages.list.size(), 1u);
    // The message counts rows from 1 while GetElementAt counts from 0, so "row 2" is element 1 and
    // "row 4" is element 3.
    EXPECT_EQ(messages.list[0], "These units have an unknown morale class and were loaded as \"???\": "
                                "row 2 \"Inf: Line\", row 4 \"Cav: Hussars\"");
    ASSERT_EQ(doc.elementCount(), 4u);
    const auto* line = static_cast<const model::InfantryElement*>(doc.GetElementAt(1));
    // An unknown class is held as -1 and the rest of the unit is still read, as the skirmish and
    // lance values show.
    EXPECT_EQ(line->moraleClass, -1);
    EXPECT_EQ(line->skirmish, 1);
    const auto* hussars = static_cast<const model::CavalryElement*>(doc.GetElementAt(3));
    EXPECT_EQ(hussars->lance, 1);
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("out.bva"), messages.reporter()));
    EXPECT_NE(readFile(folder.file("out.bva")).find(R"(NAME="Inf: Line" FormFeed="no" MORALE="???")"),
              std::string::npos);
}

TEST(CDocOpen, ManyUnknownMoraleRowsStillMakeOneShortMessage) {
    TempFolder folder;
    std::string text = "<BV_ARMY>";
    for (int i = 0; i < 30; ++i)
        text += R"(<BV_INFANTRY NAME="U)" + std::to_string(i) + R"(" MORALE="?"/>)";
    writeFile(folder.file("a.bva"), text + "</BV_ARMY>");
    CDoc doc;
    Messages messages;
    ASSERT_TRUE(doc.OnOpenDocument(folder.file("a.bva"), messages.reporter()));
    ASSERT_EQ(messages.list.size(), 1u);
    // The list stops after 20 units: names run from U0, so row 20 is U19, and the remaining 30 -
    // 20 = 10 are given as a number.
    EXPECT_NE(messages.list[0].find("row 20 \"U19\" and 10 more"), std::string::npos) << messages.list[0];
    EXPECT_EQ(doc.elementCount(), 30u);
}

TEST(CDocOpen, OpeningReplacesArmyHistoryAndCurrentRow) {
    FilledDoc filled;
    ASSERT_TRUE(filled.doc.OnOpenDocument(documentFixture("empty-army.bva"), {}));
    EXPECT_EQ(filled.doc.elementCount(), 0u);
    EXPECT_FALSE(filled.doc.CanUndo());
    EXPECT_FALSE(filled.doc.CanRedo());
    // The current row pointed at an element of the replaced army, so it must be cleared when that
    // army goes.
    EXPECT_EQ(filled.roster.current, nullptr);
    EXPECT_FALSE(filled.doc.Undo());
}

// ---- save ------------------------------------------------------------------------------------------------

TEST(CDocSave, NewArmySavedAtOnce) {
    TempFolder folder;
    struct Case {
        const char* name;
        bool withCatalog;
        const char* expected;
    };
    // The fake catalog offers Prussia; without a catalog pane the nation falls back to France. An
    // army without rows is written as a single closed element.
    const Case cases[] = {
        {"nation from the catalog", true, R"(<BV_ARMY NATION="Prussia" YEAR="1815"/>)"},
        {"no catalog", false, R"(<BV_ARMY NATION="France" YEAR="1815"/>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDoc doc;
        FakeCatalogPane catalog;
        if (c.withCatalog)
            doc.AttachCatalogPane(&catalog);
        doc.OnNewDocument();
        const std::string path = folder.file("new.bva");
        ASSERT_TRUE(doc.OnSaveDocument(path, {}));
        EXPECT_EQ(readFile(path), c.expected);
        EXPECT_EQ(doc.nation(), c.withCatalog ? "Prussia" : "France"); // kept in the document
        EXPECT_EQ(doc.title(), "new.bva");
        EXPECT_EQ(doc.pathName(), path);
    }
}

TEST(CDocSave, EmptiesTheHistoryAndClearsModified) {
    TempFolder folder;
    FilledDoc filled;
    ASSERT_TRUE(filled.doc.OnSaveDocument(folder.file("a.bva"), {}));
    EXPECT_FALSE(filled.doc.CanUndo());
    EXPECT_FALSE(filled.doc.CanRedo());
    EXPECT_FALSE(filled.doc.IsModified());
    // The opening tag with Bavaria and 1807 is exactly 38 characters long, so the comparison
    // covers the whole tag and leaves the rows out.
    EXPECT_EQ(readFile(folder.file("a.bva")).substr(0, 38), R"(<BV_ARMY NATION="Bavaria" YEAR="1807">)");
}

// Goes through the steps of the writer in order up to the rename, each failing with its own error
// code, whose system text must end the message. Whichever step fails, the old file must survive
// whole.
TEST(CDocSave, FailuresKeepOldFileHistoryAndModified) {
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    struct Case {
        const char* name;
        FailingFileOps::Step step;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"write-protected file", FailingFileOps::Access, EACCES, "Permission denied"},
        {"temporary file", FailingFileOps::OpenTemp, EACCES, "Permission denied"},
        {"disk full", FailingFileOps::Write, ENOSPC, "No space left on device"},
        {"flush", FailingFileOps::Fsync, EIO, "Input/output error"},
        {"close", FailingFileOps::Close, EDQUOT, "Disk quota exceeded"},
        {"rename", FailingFileOps::Rename, EXDEV, "Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, "old content");
        FilledDoc filled;
        // The attached catalog pane offers Prussia, so an empty nation lets the check below show
        // that a failed save puts nothing of the catalog's into the document.
        filled.doc.setNation("");
        Messages messages;
        {
            // The block limits the failure to the save: the object's destructor puts the previous
            // file operations back before the results are looked at.
            FailingFileOps failing(c.step, c.error);
            EXPECT_FALSE(filled.doc.OnSaveDocument(path, messages.reporter()));
        }
        ASSERT_EQ(messages.list.size(), 1u);
        EXPECT_EQ(messages.list[0], "Could not save \"" + path + "\": " + c.reason);
        // In the disk full case half of the data is written before the error, so the old content
        // also shows that writing does not go into the target itself.
        EXPECT_EQ(readFile(path), "old content");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"army.bva"}); // no temporary file left
        EXPECT_TRUE(filled.doc.IsModified());
        EXPECT_EQ(filled.doc.history().undoCount(), 2u);
        EXPECT_TRUE(filled.doc.CanRedo() || filled.doc.CanUndo());
        EXPECT_EQ(filled.doc.nation(), "");
        EXPECT_EQ(filled.doc.title(), "New Army");
    }
}

// The new file is in place, but the device failed while making its name permanent: the army is saved,
// and the user is told that the system could not confirm it.
TEST(CDocSave, FailedFolderFlushIsASaveWithAWarning) {
    // The same flush fails with two codes: EIO is a real fault and earns a warning, EINVAL is
    // passed over in silence. In both cases the save returns true and the history, modified flag
    // and path are those of a saved document.
    for (const int error : {EIO, EINVAL}) {
        SCOPED_TRACE(error);
        TempFolder folder;
        const std::string path = folder.file("army.bva");
        FilledDoc filled;
        Messages messages;
        bool saved = false;
        {
            FailingFileOps failing(FailingFileOps::FolderFsync, error);
            saved = filled.doc.OnSaveDocument(path, messages.reporter());
        }
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"army.bva"});
        EXPECT_TRUE(saved);
        EXPECT_FALSE(filled.doc.IsModified());
        EXPECT_FALSE(filled.doc.CanUndo());
        EXPECT_EQ(filled.doc.pathName(), path);
        EXPECT_EQ(readFile(path).substr(0, 38), R"(<BV_ARMY NATION="Bavaria" YEAR="1807">)");
        if (error == EINVAL) { // a file system that does not flush folders
            EXPECT_TRUE(messages.list.empty());
            continue;
        }
        ASSERT_EQ(messages.list.size(), 1u);
        EXPECT_EQ(messages.list[0],
                  "Saved \"" + path +
                      "\", but the system could not confirm that the file reached the disk: "
                      "Input/output error");
    }
}

TEST(CDocSave, RealFailures) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("sub"));
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    // The third path leads through "sub/.." to army.bva and then treats that file as a folder,
    // which the system answers with "Not a directory".
    const Case cases[] = {
        {"path is a folder", folder.file("sub"), "Is a directory"},
        {"folder missing", folder.file("nowhere/army.bva"), "No such file or directory"},
        {"a file in the way", folder.file("sub/../army.bva/x.bva"), "Not a directory"},
    };
    // The file must be there before the loop runs, or the third case would fail for a missing
    // entry instead.
    writeFile(folder.file("army.bva"), "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledDoc filled;
        Messages messages;
        EXPECT_FALSE(filled.doc.OnSaveDocument(c.path, messages.reporter()));
        ASSERT_EQ(messages.list.size(), 1u);
        EXPECT_EQ(messages.list[0], "Could not save \"" + c.path + "\": " + c.reason);
        filled.expectUnchanged();
    }
    EXPECT_EQ(readFile(folder.file("army.bva")), "old");
}

TEST(CDocSave, ReadOnlyFolder) {
    // The superuser can create files in a folder whatever its mode, so the save would succeed and
    // the test would fail for no fault of the document.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    writeFile(path, "old");
    ::chmod(folder.path().c_str(), 0555);
    FilledDoc filled;
    Messages messages;
    // Mode 0555 allows no new entry in the folder, so the save is refused although the mode of
    // army.bva itself was not touched. The old content must remain.
    EXPECT_FALSE(filled.doc.OnSaveDocument(path, messages.reporter()));
    ::chmod(folder.path().c_str(), 0755);
    ASSERT_EQ(messages.list.size(), 1u);
    EXPECT_EQ(messages.list[0], "Could not save \"" + path + "\": Permission denied");
    EXPECT_EQ(readFile(path), "old");
    filled.expectUnchanged();
}

} // namespace
} // namespace brevane::document::test
