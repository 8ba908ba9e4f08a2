// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include "document/ArmyCheck.h"
#include "model/InfantryElement.h"

#include <gtest/gtest.h>

using namespace brevane::document;
using namespace brevane::document::test;

namespace {

// The row is spelled exactly as a save is expected to write it, attribute order and "no" values
// included, because the test below compares whole files as text. A change in how an infantry row
// is written has to be made here as well.
constexpr const char* kRow =
    "<BV_INFANTRY NAME=\"Inf: Line\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" SKIRMISH=\"no\" "
    "FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>";

// Builds both the input file and the expected output, so the two texts can differ only in the
// root's attributes. There are no line breaks in it, and none may appear in the saved file.
std::string army(const std::string& rootAttributes) {
    return "<BV_ARMY " + rootAttributes + ">" + kRow + "</BV_ARMY>";
}

} // namespace

TEST(ArmySettings, ReadFromTheRootAndWrittenAfterNationAndYearOnlyWhenSet) {
    struct Case {
        const char* what;
        std::string attributes;
        int limit;
        std::string title;
        std::string saved; // the root's attributes as saved
    };
    // A rejected limit has to vanish from the saved root and not come back as 0, so a file opened
    // with POINTSLIMIT="-40" is not saved as it was read. The title checks escaping both ways:
    // "Wagram &amp; after" is read as "Wagram & after" and written with the entity again.
    const Case cases[] = {
        {"neither: the file is saved as it always was", "NATION=\"France\" YEAR=\"1809\"", 0, "",
         "NATION=\"France\" YEAR=\"1809\""},
        {"both", "NATION=\"France\" YEAR=\"1809\" POINTSLIMIT=\"500\" TITLE=\"Wagram &amp; after\"", 500,
         "Wagram & after",
         "NATION=\"France\" YEAR=\"1809\" POINTSLIMIT=\"500\" TITLE=\"Wagram &amp; after\""},
        {"in another order, written in ours",
         "TITLE=\"T\" POINTSLIMIT=\"80\" NATION=\"France\" YEAR=\"1809\"", 80, "T",
         "NATION=\"France\" YEAR=\"1809\" POINTSLIMIT=\"80\" TITLE=\"T\""},
        {"a limit of 0 is none", "NATION=\"France\" YEAR=\"1809\" POINTSLIMIT=\"0\"", 0, "",
         "NATION=\"France\" YEAR=\"1809\""},
        {"a negative limit is none", "NATION=\"France\" YEAR=\"1809\" POINTSLIMIT=\"-40\"", 0, "",
         "NATION=\"France\" YEAR=\"1809\""},
        {"a limit that is no number is none", "NATION=\"France\" YEAR=\"1809\" POINTSLIMIT=\"lots\"", 0, "",
         "NATION=\"France\" YEAR=\"1809\""},
        {"an empty title is none", "NATION=\"France\" YEAR=\"1809\" TITLE=\"\"", 0, "",
         "NATION=\"France\" YEAR=\"1809\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and document, so a limit or title read by one case can't
        // carry over into the next, where 0 or an empty title is expected.
        TempFolder folder;
        writeFile(folder.file("in.bva"), army(c.attributes));
        CDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(folder.file("in.bva"), {}));
        EXPECT_EQ(doc.pointsLimit(), c.limit);
        EXPECT_EQ(doc.armyTitle(), c.title);
        ASSERT_TRUE(doc.OnSaveDocument(folder.file("out.bva"), {}));
        EXPECT_EQ(readFile(folder.file("out.bva")), army(c.saved));
    }
}

TEST(ArmySettings, SettingThemIsAModificationButNoUndoStep) {
    CDoc doc;
    append(doc, "u", 30);
    // Appending the row may itself mark the document, so the flag is cleared to let the checks
    // below speak of SetArmySettings alone.
    doc.SetModifiedFlag(false);
    const std::size_t steps = doc.history().undoCount();
    // These are the values the document already has, so false means that nothing changed, and the
    // modified flag has to stay clear.
    EXPECT_FALSE(doc.SetArmySettings(0, ""));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.SetArmySettings(25, "Test"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.history().undoCount(), steps);
    EXPECT_EQ(doc.pointsLimit(), 25);
    EXPECT_EQ(doc.armyTitle(), "Test");
    // A new army has neither.
    doc.OnNewDocument();
    EXPECT_EQ(doc.pointsLimit(), 0);
    EXPECT_EQ(doc.armyTitle(), "");
    // The -5 is taken as 0, which is already the limit, so the call reports no change.
    EXPECT_FALSE(doc.SetArmySettings(-5, "")) << "a negative limit is none";
    EXPECT_EQ(doc.pointsLimit(), 0);
}

TEST(ArmySettings, TheTotalAndTheLimitFollowEditsUndoAndRedo) {
    CDoc doc;
    EXPECT_EQ(doc.totalPoints(), 0);
    EXPECT_FALSE(doc.IsOverLimit());
    EXPECT_EQ(checkPointsLimit(doc), std::nullopt);
    // With a limit of 40, the rows 25.5 and 14.5 add up to exactly 40, and the next 0.5 makes
    // 40.5. These halves are exact in a double, so the comparisons need no tolerance.
    doc.SetArmySettings(40, "");
    append(doc, "a", 25.5);
    EXPECT_FALSE(doc.IsOverLimit());
    append(doc, "b", 14.5);
    EXPECT_EQ(doc.totalPoints(), 40);
    EXPECT_FALSE(doc.IsOverLimit()) << "at the limit is not over it";
    append(doc, "c", 0.5);
    EXPECT_TRUE(doc.IsOverLimit());
    const std::optional<ArmyFinding> over = checkPointsLimit(doc);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->row, 0u);
    EXPECT_EQ(over->text, "40.5 points, over the points limit of 40");
    // Undo takes out row "c" and the total is 40 again. The limit stays at 40 because setting it
    // made no undo step.
    doc.Undo();
    EXPECT_FALSE(doc.IsOverLimit());
    doc.Redo();
    EXPECT_TRUE(doc.IsOverLimit());
    doc.SetArmySettings(0, "");
    EXPECT_FALSE(doc.IsOverLimit());
}

// The total the status bar shows is the one the totals pass keeps: a row's points changed in its
// properties, the change undone and redone, a group, a new army and an open each leave it equal to the
// points of the rows.
TEST(ArmySettings, TheTotalIsThePointsOfTheRowsAfterEveryKindOfChange) {
    CDoc doc;
    // Adds the rows up afresh on each call, so the document's kept total is compared with a figure
    // that doesn't depend on it.
    const auto sum = [&doc] {
        double points = 0;
        for (const brevane::model::ArmyElement& e : doc.elements())
            points += e.GetPoints();
        return points;
    };
    const auto expectTotal = [&](const char* after) { EXPECT_EQ(doc.totalPoints(), sum()) << after; };
    auto real = std::make_unique<brevane::model::InfantryElement>();
    real->name = "Line";
    real->moraleClass = 1;
    brevane::model::ArmyElement* line = real.get();
    // The insert takes a reference to a base class pointer and empties it on success, so the row
    // is moved into one first. The raw pointer taken above is what the edit below uses.
    std::unique_ptr<brevane::model::ArmyElement> owned = std::move(real);
    ASSERT_TRUE(doc.InsertElementAfter(owned, nullptr));
    append(doc, "a", 2.5);
    expectTotal("inserts");
    const double before = doc.totalPoints();

    ASSERT_TRUE(doc.BeginElementChange(line));
    static_cast<brevane::model::InfantryElement*>(line)->moraleClass = 5;
    ASSERT_TRUE(doc.EndElementChange(line));
    // If the morale class had no effect on the points, the checks after the edit, undo and redo
    // would pass without showing anything.
    EXPECT_NE(doc.totalPoints(), before);
    expectTotal("a property edit");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.totalPoints(), before);
    expectTotal("its undo");
    ASSERT_TRUE(doc.Redo());
    expectTotal("its redo");

    ASSERT_TRUE(doc.BeginGroup("Paste"));
    append(doc, "b", 4);
    expectTotal("inside a group");
    ASSERT_TRUE(doc.EndGroup());
    expectTotal("a group");
    ASSERT_TRUE(doc.BeginGroup("Paste"));
    append(doc, "c", 8);
    ASSERT_TRUE(doc.AbortGroup());
    expectTotal("an aborted group");

    const TempFolder folder;
    const std::string path = folder.file("army.bva");
    ASSERT_TRUE(doc.OnSaveDocument(path, {}));
    ASSERT_TRUE(doc.OnNewDocument());
    // With the total at 0 here, the points found after the open can only come from the file. The
    // check for more than 0 then rules out an army that opened empty, for which 0 would equal 0.
    EXPECT_EQ(doc.totalPoints(), 0);
    ASSERT_TRUE(doc.OnOpenDocument(path, {}));
    EXPECT_GT(doc.totalPoints(), 0);
    expectTotal("an open");
}

TEST(ArmySettings, AChangeIsToldOnceAsArmySettingsAndModified) {
    struct Observer : DocumentObserver {
        void onChange(const CDoc&, const DocumentChange& change) override { parts.push_back(change.parts); }
        std::vector<unsigned> parts;
    } observer;
    CDoc doc;
    doc.addObserver(&observer);
    doc.SetArmySettings(300, "");
    // The same values a second time are no change and must not be told, which is why one entry is
    // expected for two calls.
    doc.SetArmySettings(300, "");
    doc.removeObserver(&observer);
    ASSERT_EQ(observer.parts.size(), 1u);
    // The parts are bits in one mask, so a single call has to carry both.
    EXPECT_TRUE(observer.parts[0] & DocumentChange::kArmySettings);
    EXPECT_TRUE(observer.parts[0] & DocumentChange::kModified);
}
