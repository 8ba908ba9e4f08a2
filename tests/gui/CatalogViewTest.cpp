// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog pane: its boxes at start, picks written into the army at once and restored on open, the
// prefix search, insertion by double-click and Return, resizing.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "catalog/NationsFolder.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace brevane;
using namespace brevane::gui;

namespace {

// Texts in row order, so comparing the list checks the order as well as the contents; an empty box
// gives an empty list.
QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Stands in for a user's choice. setCurrentIndex alone does not emit activated, which Qt keeps for
// the user's own choices, so it is emitted by hand, after the index is set so that a slot reading
// the box sees the new text. findText matches the whole text here: "Prussia" does not find
// "Prussia Reformed". A failed QVERIFY2 returns from this helper only, and the calling test goes
// on.
void pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Writes the bytes as given and returns the path, or an empty string when the file does not open
// or is written short. The file is closed when the function returns, so the path can be opened at
// once. Nation files are written with it too.
QString writeArmy(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// A person's double-click: the press and release of the first click, then the double-click.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
    // visualItemRect gives viewport coordinates, hence the clicks go to the viewport and not to
    // the tree. The item has to be scrolled into view before, or the point lies outside the
    // visible part.
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so no test sees another's program. m_app owns the program; m_frame and m_view only point
// into it. A test that replaces m_app must fetch the frame and view from the new program, as the
// old pointers are then stale.
class CatalogViewTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // One test object serves all the functions, so what the last one recorded is cleared
        // first. The hooks go in before the program starts, which lets a message given during the
        // start be recorded too.
        m_messages.clear();
        m_beeps = 0;
        UserPrompts::setHooks(test::recordingHooks(m_messages, &m_beeps));
        QVERIFY(test::startProgram(m_app));
        m_frame = m_app->mainFrame()->activeFrame();
        m_view = m_frame->catalogView();
    }
    void cleanup() { test::endProgram(m_app); }

    void atStart() {
        QStringList years;
        // Both ends count: 1815 - 1792 + 1 = 24 entries, in rising order.
        for (int year = 1792; year <= 1815; ++year)
            years << QString::number(year);
        QCOMPARE(entries(m_view->yearBox()), years);
        QCOMPARE(m_view->yearBox()->currentText(), QStringLiteral("1815"));
        const QStringList nations = entries(m_view->nationBox());
        QVERIFY(nations.contains(QStringLiteral("France")));
        QCOMPARE(m_view->nationBox()->currentIndex(), 0);
        QCOMPARE(m_view->nationBox()->currentText(), nations.front());
        QVERIFY(m_view->tree()->catalog().isLoaded());
        // Other tests reach the groups by index: 0 for infantry, 1 for cavalry, 4 for leaders. A
        // change in this order breaks them as well.
        QCOMPARE(m_view->tree()->topLevelItemCount(), 5);
        QCOMPARE(m_view->tree()->topLevelItem(0)->text(0), QStringLiteral("Infantry"));
        // A new army has no nation yet; saving it takes the one the box shows.
        QCOMPARE(m_frame->document().nation(), std::string());
        std::string shown;
        QCOMPARE(m_view->GetNation(shown), 1);
        QCOMPARE(QString::fromStdString(shown), nations.front());
    }

    void openingShowsTheArmysNationAndYear() {
        CChildFrame* opened = m_app->mainFrame()->openFile(test::fixture("document/army.bva"));
        QVERIFY(opened);
        CatalogView* view = opened->catalogView();
        QCOMPARE(view->nationBox()->currentText(), QStringLiteral("France"));
        QCOMPARE(view->yearBox()->currentText(), QStringLiteral("1809"));
        // The catalog's year is checked apart from the box's, because the two can differ: a year
        // the box does not list still reaches the catalog.
        QCOMPARE(view->tree()->catalog().year(), 1809);
        // The window made for the army loads the army's nation, not the first one before it.
        QVERIFY(view->tree()->catalog().isLoaded());
        QCOMPARE(view->tree()->topLevelItemCount(), 5);
        QVERIFY(m_messages.isEmpty());
    }

    // Picks the nation first and the year second, and checks after each that the other value
    // stayed. The army is then saved, its window closed and the file opened again, so that the
    // values shown at the end are those read back.
    void picksAreWrittenAtOnceAndRestored() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picked.bva"));
        CChildFrame* opened = m_app->mainFrame()->openFile(test::fixture("document/army.bva"));
        document::CDoc& doc = opened->document();
        pick(opened->catalogView()->nationBox(), QStringLiteral("Prussia"));
        QCOMPARE(doc.nation(), std::string("Prussia"));
        QCOMPARE(opened->catalogView()->tree()->catalog().year(), 1809); // the year stays
        pick(opened->catalogView()->yearBox(), QStringLiteral("1812"));
        QCOMPARE(doc.year(), 1812);
        QCOMPARE(opened->catalogView()->tree()->catalog().year(), 1812);
        QCOMPARE(doc.nation(), std::string("Prussia")); // the nation stays
        // A pick goes straight into the document without marking it modified and without an undo
        // step, so Undo cannot take it back.
        QVERIFY(!doc.IsModified());
        QVERIFY(!doc.CanUndo());
        QCOMPARE(doc.elementCount(), std::size_t{7}); // the army's elements are untouched

        QVERIFY(doc.OnSaveDocument(path.toStdString(), {}));
        // The QPointer turns null once the frame is destroyed, which may happen only when the
        // event loop runs; QTRY_VERIFY keeps it running meanwhile. `doc` belongs to that frame and
        // must not be used from here on.
        QPointer<CChildFrame> closed(opened);
        opened->close();
        QTRY_VERIFY(closed.isNull());
        CChildFrame* again = m_app->mainFrame()->openFile(path);
        QVERIFY(again && again != opened);
        QCOMPARE(again->catalogView()->nationBox()->currentText(), QStringLiteral("Prussia"));
        QCOMPARE(again->catalogView()->yearBox()->currentText(), QStringLiteral("1812"));
        QCOMPARE(again->catalogView()->tree()->catalog().year(), 1812);
    }

    // The box ends at 1815 and the army says 1820. With no entry to select, the box stays at 1815,
    // while the catalog takes 1820 from the army.
    void aYearOutsideTheBoxKeepsItsSelection() {
        QTemporaryDir dir;
        const QString path = writeArmy(dir, "late.bva", R"(<BV_ARMY NATION="France" YEAR="1820"/>)");
        CChildFrame* opened = m_app->mainFrame()->openFile(path);
        QVERIFY(opened);
        QCOMPARE(opened->catalogView()->yearBox()->currentText(), QStringLiteral("1815"));
        QCOMPARE(opened->catalogView()->tree()->catalog().year(), 1820);
    }

    // A nation name from a file is only ever a name in the nations folder.
    void aNationThatIsAPathReadsNoFile() {
        QTemporaryDir dir;
        const QString path =
            writeArmy(dir, "odd.bva", R"(<BV_ARMY NATION="../../Nations/France" YEAR="1809"/>)");
        // The army still opens. Only its nation fails, which shows as one message, a catalog that
        // is not loaded and an empty tree.
        CChildFrame* opened = m_app->mainFrame()->openFile(path);
        QVERIFY(opened);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!opened->catalogView()->tree()->catalog().isLoaded());
        QCOMPARE(opened->catalogView()->tree()->topLevelItemCount(), 0);
    }

    // Each row gives the box's entries, the text looked for and the index expected, -1 when
    // nothing fits.
    void prefixSearch_data() {
        QTest::addColumn<QStringList>("box");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("index");
        const QStringList nations{"Austria", "France", "Prussia", "Prussia Reformed"};
        QTest::newRow("exact") << nations << "France" << 1;
        QTest::newRow("case ignored") << nations << "fRANCE" << 1;
        // Both "Prussia" (2) and "Prussia Reformed" (3) begin with the text; the lower index wins.
        QTest::newRow("prefix") << nations << "Pru" << 2;
        // The search starts at the second entry and comes to the first one last. "Spain" therefore
        // finds "Spain Bourbon" at 1, although entry 0 is an exact match.
        QTest::newRow("first entry looked at last") << QStringList{"Spain", "Spain Bourbon"} << "Spain" << 1;
        // Entry 1, "Britain", does not fit, so the search goes round to entry 0.
        QTest::newRow("first entry found last") << QStringList{"Austria", "Britain"} << "Aus" << 0;
        // With case ignored, "Prussia" contains "russia", but not at its start, so it must not be
        // found.
        QTest::newRow("none") << nations << "Russia" << -1;
        QTest::newRow("empty box") << QStringList{} << "France" << -1;
    }
    void prefixSearch() {
        QFETCH(QStringList, box);
        QFETCH(QString, prefix);
        QFETCH(int, index);
        QCOMPARE(CatalogView::findPrefix(box, prefix), index);
    }

    // The Nation box takes any text, but shows a nation when Return is pressed or the focus leaves it: the
    // one that begins with the text (loaded as a pick), or the one whose catalog is shown.
    void theNationBoxSettlesOnANation() {
        m_app->mainFrame()->show();
        m_app->mainFrame()->activateWindow();
        // Keyboard focus needs an active window. Without one the waits for focusWidget below would
        // time out, and the box would not notice the focus leaving it.
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainFrame()));
        document::CDoc& doc = m_frame->document();
        QComboBox* box = m_view->nationBox();
        const QString first = box->itemText(0);
        // Selecting the old text makes the first key typed replace it instead of adding to it.
        const auto type = [box](const char* text) {
            box->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            box->lineEdit()->selectAll();
            QTest::keyClicks(box, QLatin1String(text));
        };
        // The tree serves as another widget to take the focus; losing it is what makes the box
        // settle.
        const auto leave = [this] {
            m_view->tree()->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_view->tree()));
        };

        type("xyz");
        QCOMPARE(box->currentText(), QStringLiteral("xyz"));
        // A save now takes the nation shown, not the text.
        std::string saved;
        m_view->GetNation(saved);
        QCOMPARE(QString::fromStdString(saved), first);
        leave();
        QCOMPARE(box->currentText(), first);
        QCOMPARE(doc.nation(), std::string()); // nothing was picked

        type("pru");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->currentText(), QStringLiteral("Prussia"));
        QCOMPARE(doc.nation(), std::string("Prussia"));
        QVERIFY(m_view->tree()->catalog().isLoaded());

        // The catalog shown is Prussia's by now, so a text that fits no nation falls back to
        // Prussia and no longer to the first entry.
        type("xyz");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->currentText(), QStringLiteral("Prussia"));
        type("");
        leave();
        QCOMPARE(box->currentText(), QStringLiteral("Prussia"));

        // As names are compared in core: neither case nor accents count.
        type("wurt");
        leave();
        QCOMPARE(box->currentText(), QStringLiteral("Württemberg"));
        QCOMPARE(doc.nation(), std::string("Württemberg"));
        QVERIFY(m_view->tree()->catalog().isLoaded());
        QVERIFY(m_messages.isEmpty());
    }

    // The box lists the nations in the order of the nations folder's list in core, as brevane-cli does.
    void theNationBoxTakesCoresOrder() {
        QTemporaryDir dir;
        const QByteArray nation = R"(<NATION><INFANTRY/><CAVALRY/><ARTILLERY/><LEADERS/></NATION>)";
        // Mixed case tells the possible orders apart: by bytes, "Beta" and "Gamma" would come
        // before "alpha"; with case ignored, "alpha" comes first. The expected list is taken from
        // listNations, so the test holds the box to core's order, whatever that is.
        for (const char* name : {"alpha.xml", "Beta.xml", "Gamma.xml", "gamma-2.xml"})
            QVERIFY(!writeArmy(dir, name, nation).isEmpty());
        // Ends the first program before the next is made. Assigning alone would build the new one
        // while the old one still runs.
        m_app.reset();
        m_app = std::make_unique<ArmyApp>(dir.path().toStdString());
        QVERIFY(m_app->InitInstance(CommandLine{}, false));
        QStringList expected;
        for (const std::string& name : catalog::listNations(dir.path().toStdString()))
            expected << QString::fromStdString(name);
        // Makes sure that all four files were listed, as two empty lists would also compare equal.
        QCOMPARE(expected.size(), 4);
        CatalogView* view = m_app->mainFrame()->activeFrame()->catalogView();
        QCOMPARE(entries(view->nationBox()), expected);
        QCOMPARE(view->nationBox()->currentText(), expected.front());
    }

    // A nation file with mistakes that lint finds still loads, with a notice of its first findings once per
    // file and program run; a "Random Leader" that gives no leader says why in the status bar.
    void aNationWithMistakesIsToldOnce() {
        QTemporaryDir dir;
        const auto copy = [&dir](const QString& from, const char* name) {
            return QFile::copy(from, dir.filePath(QLatin1String(name)));
        };
        // France comes first in the box and has no findings to tell, so the program starts on it
        // without a message. The two faulty nations are loaded only when they are picked.
        QVERIFY(copy(QStringLiteral(BREVANE_DATA_DIR "/Nations/France.xml"), "France.xml"));
        QVERIFY(copy(test::fixture("catalog/lint-mistakes.xml"), "Mistakes.xml"));
        QVERIFY(copy(test::fixture("catalog/no-random.xml"), "No Random.xml"));
        m_app.reset();
        m_app = std::make_unique<ArmyApp>(dir.path().toStdString());
        QVERIFY(m_app->InitInstance(CommandLine{}, false));
        CChildFrame* frame = m_app->mainFrame()->activeFrame();
        QComboBox* box = frame->catalogView()->nationBox();
        QCOMPARE(box->currentText(), QStringLiteral("France"));
        QVERIFY(m_messages.isEmpty());

        pick(box, QStringLiteral("Mistakes"));
        QCOMPARE(m_messages.size(), 1);
        const QString path = dir.filePath(QStringLiteral("Mistakes.xml"));
        QVERIFY2(m_messages.front().startsWith(
                     QStringLiteral(
                         "The nation file %1 has mistakes; its catalog shows what can be used:\nLine 7: "
                         "INFTYPE \"Line\": INFDATA 1805-1808 overlaps")
                         .arg(path)),
                 qPrintable(m_messages.front()));
        QVERIFY2(m_messages.front().contains(QStringLiteral("\nand 23 more.\n")),
                 qPrintable(m_messages.front()));
        // Each finding listed starts a line of its own, so counting "\nLine " counts them: 5 shown
        // and 23 more make 28 in the file.
        QCOMPARE(m_messages.front().count(QStringLiteral("\nLine ")), 5);
        QVERIFY(frame->catalogView()->tree()->catalog().isLoaded());
        QVERIFY(frame->catalogView()->tree()->topLevelItemCount() > 0);

        // Not again in this run: another pick, another window.
        pick(box, QStringLiteral("France"));
        // The box was on France just before, so this is a real change of nation, and the count
        // below still has to stay at 1.
        pick(box, QStringLiteral("Mistakes"));
        CChildFrame* second = m_app->mainFrame()->OnFileNew();
        pick(second->catalogView()->nationBox(), QStringLiteral("Mistakes"));
        QCOMPARE(m_messages.size(), 1);

        // What has been told is remembered by file, so a different faulty nation brings a second
        // message.
        pick(box, QStringLiteral("No Random"));
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(m_messages.back().contains(QStringLiteral("LEADERS without RANDOM")));
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(frame);
        NationTree* tree = frame->catalogView()->tree();
        const QTreeWidgetItem* leaders = tree->topLevelItem(4);
        tree->setCurrentItem(leaders->child(0)->child(0));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Random Leader"));
        QCOMPARE(tree->InsertSelection(), catalog::InsertOutcome::NothingToInsert);
        QCOMPARE(frame->document().elementCount(), std::size_t{0});
        QCOMPARE(
            m_app->mainFrame()->statusBar()->currentMessage(),
            QStringLiteral("\"Random Leader\" gives no leader: the nation file has no RANDOM table to roll "
                           "the rating from."));
        // A group says nothing.
        m_app->mainFrame()->statusBar()->clearMessage();
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(tree->InsertSelection(), catalog::InsertOutcome::NothingToInsert);
        // The leader's text was cleared before the group was tried, so a message from the group
        // would show here in place of "Ready".
        QCOMPARE(m_app->mainFrame()->statusBar()->currentMessage(), QStringLiteral("Ready"));
    }

    void doubleClickInsertsAfterTheCurrentRow() {
        CChildFrame* opened = test::showArmy(*m_app, test::fixture("document/army.bva"));
        QVERIFY(opened);
        document::CDoc& doc = opened->document();
        NationTree* tree = opened->catalogView()->tree();
        // The third of the army's seven elements. The new one has to follow it directly, not go to
        // the end, and then becomes the current row itself.
        model::ArmyElement* current = doc.GetElementAt(2);
        opened->armyView()->setCurrentRow(current);

        QTreeWidgetItem* group = tree->topLevelItem(0);
        QTreeWidgetItem* entry = group->child(0);
        // doubleClick aims at the entry's place on screen, so the entry must be in view first.
        tree->scrollToItem(entry);
        doubleClick(tree, entry);
        QCOMPARE(doc.elementCount(), std::size_t{8});
        model::ArmyElement* inserted = doc.GetNextElement(current);
        QVERIFY(inserted);
        QCOMPARE(opened->armyView()->currentRow(), inserted);
        QCOMPARE(inserted->kind, model::kInfantry);
        QVERIFY(doc.IsModified());

        // A group opens or closes and inserts nothing, without a sound.
        QVERIFY(group->isExpanded());
        doubleClick(tree, group);
        QCOMPARE(doc.elementCount(), std::size_t{8});
        QVERIFY(!group->isExpanded());
        QCOMPARE(m_beeps, 0);
    }

    // The army starts empty, so the first insertion lands at index 0 with no current row to
    // follow; the second lands at 1.
    void returnInserts() {
        document::CDoc& doc = m_frame->document();
        NationTree* tree = m_view->tree();
        tree->setCurrentItem(tree->topLevelItem(1)->child(0)); // the first cavalry entry
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(doc.elementCount(), std::size_t{1});
        QCOMPARE(doc.GetElementAt(0)->kind, model::kCavalry);
        tree->setCurrentItem(tree->topLevelItem(4)->child(0)->child(0)); // "Random Leader" under "Army"
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Random Leader"));
        // Qt gives the keypad's Enter a key code of its own, so it is tried besides Return.
        QTest::keyClick(tree, Qt::Key_Enter);
        QCOMPARE(doc.elementCount(), std::size_t{2});
        QCOMPARE(doc.GetElementAt(1)->kind, model::kArmyLeader);
    }

    // A drag carries the entry's fragment: a unit for copying, a leader for moving, a group nothing.
    void dragPayloads() {
        NationTree* tree = m_view->tree();
        // Starts as a value that neither kind of entry gives, so the checks below prove that
        // dragPayload set it. The payload belongs to the caller, hence the unique_ptr; for a group
        // it is null.
        Qt::DropAction action = Qt::IgnoreAction;
        std::unique_ptr<QMimeData> unit(tree->dragPayload(tree->topLevelItem(0)->child(0), action));
        QVERIFY(unit);
        QCOMPARE(action, Qt::CopyAction);
        QVERIFY(unit->data(QStringLiteral("Brevane: NationElement")).startsWith("<INFANTRY><INFDATA"));
        QTreeWidgetItem* army = tree->topLevelItem(4)->child(0);
        std::unique_ptr<QMimeData> leader(tree->dragPayload(army->child(0), action));
        QVERIFY(leader);
        QCOMPARE(action, Qt::MoveAction);
        QVERIFY(leader->data(QStringLiteral("Brevane: NationElement")).startsWith("<ARMYLEADER"));
        QVERIFY(!tree->dragPayload(army, action));
        QVERIFY(!tree->dragPayload(tree->topLevelItem(0), action));
    }

    void boxesAndTreeFollowThePane() {
        m_app->mainFrame()->show();
        m_frame->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainFrame()));
        // The pane starts as wide as its form.
        QCOMPARE(m_view->width(), m_view->sizeHint().width());
        m_frame->splitter()->setSizes({400, 600});
        QTRY_COMPARE(m_view->width(), 400);
        // A child's geometry is in the pane's coordinates, so equal right edges mean there is no
        // margin. In a pane 400 wide, right() is 399.
        QCOMPARE(m_view->nationBox()->geometry().right(), m_view->rect().right());
        QCOMPARE(m_view->yearBox()->geometry().right(), m_view->rect().right());
        QCOMPARE(m_view->tree()->geometry().right(), m_view->rect().right());
        QCOMPARE(m_view->tree()->geometry().bottom(), m_view->rect().bottom());
        // Taken before the window grows by 100, to show that the tree alone gets the extra height:
        // the box keeps its height and the tree its top.
        const int boxHeight = m_view->nationBox()->height();
        const int treeTop = m_view->tree()->geometry().top();
        m_app->mainFrame()->resize(m_app->mainFrame()->width(), m_app->mainFrame()->height() + 100);
        QTRY_COMPARE(m_view->tree()->geometry().bottom(), m_view->rect().bottom());
        QCOMPARE(m_view->nationBox()->height(), boxHeight);
        QCOMPARE(m_view->tree()->geometry().top(), treeTop);
    }

  private:
    std::unique_ptr<ArmyApp> m_app;
    CChildFrame* m_frame = nullptr;
    CatalogView* m_view = nullptr;
    // The prompt hooks keep a reference to this list and a pointer to the counter, so both have to
    // outlive the hooks; endProgram takes the hooks out in cleanup.
    QStringList m_messages;
    int m_beeps = 0;
};

BREVANE_GUI_TEST_MAIN(CatalogViewTest)
#include "CatalogViewTest.moc"
