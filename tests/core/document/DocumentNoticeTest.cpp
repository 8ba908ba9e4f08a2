// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

using namespace brevane;
using namespace brevane::document;
using namespace brevane::document::test;

namespace {

// Counts the notices and what the document said at each.
class Listener final : public DocumentListener {
  public:
    void historyChanged(const CDoc& doc) override {
        ++history;
        lastCanUndo = doc.CanUndo();
        lastCanRedo = doc.CanRedo();
    }
    void modifiedChanged(const CDoc& doc) override {
        ++modified;
        lastModified = doc.IsModified();
    }
    void titleChanged(const CDoc& doc) override {
        ++title;
        lastTitle = doc.title();
    }

    int history = 0, modified = 0, title = 0;
    bool lastCanUndo = false, lastCanRedo = false, lastModified = false;
    std::string lastTitle;
};

} // namespace

TEST(DocumentNotices, EachChangeIsToldOnceAndOnlyWhenItHappens) {
    TempFolder folder;
    CDoc doc;
    doc.OnNewDocument();
    Listener l;
    doc.addListener(&l);

    append(doc, "a");
    EXPECT_EQ(l.history, 1);
    EXPECT_TRUE(l.lastCanUndo);
    EXPECT_EQ(l.modified, 1);
    EXPECT_TRUE(l.lastModified);

    append(doc, "b"); // still undoable, still modified: nothing new to tell
    EXPECT_EQ(l.history, 1);
    EXPECT_EQ(l.modified, 1);

    doc.Undo();
    doc.Undo();
    EXPECT_EQ(l.history, 3); // redo became available, then undo unavailable
    EXPECT_FALSE(l.lastCanUndo);
    EXPECT_TRUE(l.lastCanRedo);
    EXPECT_EQ(l.modified, 1); // undo leaves the flag

    ASSERT_TRUE(doc.OnSaveDocument(folder.file("one.bva"), {}));
    EXPECT_EQ(l.history, 4);
    EXPECT_FALSE(l.lastCanRedo);
    EXPECT_EQ(l.modified, 2);
    EXPECT_FALSE(l.lastModified);
    EXPECT_EQ(l.title, 1);
    EXPECT_EQ(l.lastTitle, "one.bva");

    ASSERT_TRUE(doc.OnOpenDocument(folder.file("one.bva"), {}));
    EXPECT_EQ(l.title, 1); // same file, same title

    doc.SetModifiedFlag(true);
    EXPECT_EQ(l.modified, 3);
    doc.OnNewDocument();
    EXPECT_EQ(l.title, 2);
    EXPECT_EQ(l.lastTitle, "New Army");
    EXPECT_EQ(l.modified, 4);

    doc.removeListener(&l);
    append(doc, "c");
    EXPECT_EQ(l.history, 4);
}

TEST(DocumentNotices, UndoAndRedoAreUnavailableWhileAGroupIsOpen) {
    CDoc doc;
    doc.OnNewDocument();
    Listener l;
    doc.addListener(&l);
    append(doc, "a");
    model::ArmyElement* b = append(doc, "b");
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.CanUndo());

    // The sequence that once left a command referring to a destroyed element: A, B; group; X after B;
    // Undo; end the group; Undo; Redo.
    ASSERT_TRUE(doc.BeginGroup("Move"));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(l.lastCanUndo);
    std::unique_ptr<model::ArmyElement> x = unit("x");
    ASSERT_TRUE(doc.InsertElementAfter(x, b));
    EXPECT_FALSE(doc.Undo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(names(doc), "a b x");
    ASSERT_TRUE(doc.EndGroup());
    EXPECT_TRUE(l.lastCanUndo);

    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(names(doc), "a b");
    EXPECT_TRUE(doc.Redo());
    EXPECT_EQ(names(doc), "a b x");
    EXPECT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(names(doc), "a");
    EXPECT_TRUE(doc.CanRedo());
}
