// SPDX-License-Identifier: GPL-3.0-or-later
// Army windows: a second window on one army, closing with and without unsaved changes, the splash window,
// and the command line.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/SplashWindow.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

using namespace brevane;
using namespace brevane::gui;

namespace {

// Inserts the first entry of the first group through this window's own catalog, as a player would,
// so the row goes to the army and the current row of that window. The catalog's first group must
// have an entry.
bool insertFirstEntry(CChildFrame* frame) {
    NationTree* tree = frame->catalogView()->tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    return tree->InsertSelection() == catalog::InsertOutcome::Inserted;
}

} // namespace

// Each test runs in a program of its own, started by init() and ended by cleanup(). The prompts
// are answered by hooks that read m_answer and m_saveAs at the moment they are asked, so a test
// steers them by setting these members before it acts.
class WindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // The hooks are in place before the program starts, so no prompt can stop the run and wait for
    // a user.
    void init() {
        m_questions.clear();
        m_answer = UserPrompts::Answer::Cancel;
        UserPrompts::Hooks hooks;
        // Records each question, so a test can check which were asked and in what order.
        hooks.saveChanges = [this](const QString& text) {
            m_questions << text;
            return m_answer;
        };
        hooks.saveFile = [this](const QString&) { return m_saveAs; };
        // A message no test expects is a failure. Tests that do expect one put their own hooks in
        // place of these.
        hooks.message = [](const QString& text) { QFAIL(qPrintable(text)); };
        UserPrompts::setHooks(hooks);
        QVERIFY(test::startProgram(m_app));
        // Belongs to m_app and is of use only until cleanup() ends the program.
        m_main = m_app->mainFrame();
    }
    void cleanup() {
        // Many tests leave changed armies behind. Cancel, the answer set by init(), would keep
        // their windows open, while No lets them close unsaved.
        m_answer = UserPrompts::Answer::No;
        test::endProgram(m_app);
    }

    void newWindowShowsTheSameArmy() {
        CChildFrame* first = m_main->openFile(test::fixture("document/army.bva"));
        CChildFrame* second = m_main->OnWindowNew();
        QVERIFY(second && second != first);
        QCOMPARE(&second->document(), &first->document());
        // The new window's catalog must come up at the army's nation and year.
        QCOMPARE(second->catalogView()->nationBox()->currentText(), QStringLiteral("France"));
        QCOMPARE(second->catalogView()->tree()->catalog().year(), 1809);
        // With two windows on one army each title gets a number. The [*] is Qt's place for the
        // modified mark, which windowTitle() returns as it stands.
        QCOMPARE(first->windowTitle(), QStringLiteral("army.bva:1[*]"));
        QCOMPARE(second->windowTitle(), QStringLiteral("army.bva:2[*]"));
        QCOMPARE(m_main->documents().size(), std::size_t{2}); // the new army of the start, and this one

        // An edit through one window reaches the other's roster.
        int repaints = 0;
        // Listens to the first window while the edit is made through the second.
        connect(first, &CChildFrame::documentChanged, this, [&repaints] { ++repaints; });
        QVERIFY(insertFirstEntry(second));
        QVERIFY(repaints > 0);
        // The army in army.bva has seven rows, and the entry makes eight.
        QCOMPARE(first->document().elementCount(), std::size_t{8});

        // Closing one window leaves the army, and no pane reference, with the other; no question is asked.
        document::CDoc& doc = first->document();
        // Becomes null once the window is deleted, which may happen only after close() has
        // returned, so the check below waits for it.
        QPointer<CChildFrame> closed(second);
        second->close();
        QTRY_VERIFY(closed.isNull());
        QVERIFY(m_questions.isEmpty());
        // The document holds one pointer to each kind of pane. Both have to lead to the window
        // that is left, or the next edit would reach a deleted one.
        QCOMPARE(doc.rosterPane(), static_cast<document::RosterPane*>(&first->armyView()->controller()));
        QCOMPARE(doc.catalogPane(), static_cast<document::CatalogPane*>(first->catalogView()));
        QVERIFY(insertFirstEntry(first));
        // With a single window left the title loses its number.
        QTRY_COMPARE(first->windowTitle(), QStringLiteral("army.bva[*]"));
    }

    // A changed army is marked the platform's way in its window's title, its Window menu entry and the main
    // window's title; saving takes the mark away.
    void theModifiedMarkShows() {
        // mainTitle() reads the title from the native window, which has to exist first.
        showMain();
        CChildFrame* frame = m_main->openFile(test::fixture("document/army.bva"));
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QStringLiteral("army.bva[*]"));
        QVERIFY(!frame->isWindowModified());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva]"));
        // The army made at start is the first entry, and the opened one follows it.
        QCOMPARE(windowMenuEntries(), (QStringList{"&1 New Army", "&2 army.bva"}));

        QVERIFY(insertFirstEntry(frame));
        QVERIFY(frame->isWindowModified());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva*]"));
        QCOMPARE(windowMenuEntries(), (QStringList{"&1 New Army", "&2 army.bva*"}));
        // Both windows of the army carry the mark.
        CChildFrame* second = m_main->OnWindowNew();
        QVERIFY(second->isWindowModified());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva:2*]"));
        QCOMPARE(windowMenuEntries(), (QStringList{"&1 New Army", "&2 army.bva:1*", "&3 army.bva:2*"}));

        QTemporaryDir dir;
        // The name has no extension; the titles below show that saving adds .bva.
        m_saveAs = dir.filePath(QStringLiteral("France-1809"));
        // One save, made from the active window, has to clear the mark and change the name in both
        // windows of the army.
        QVERIFY(m_main->OnFileSaveAs());
        QVERIFY(!frame->isWindowModified());
        QVERIFY(!second->isWindowModified());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [France-1809.bva:2]"));
        QCOMPARE(windowMenuEntries(),
                 (QStringList{"&1 New Army", "&2 France-1809.bva:1", "&3 France-1809.bva:2"}));
        // The mark must come back with the next edit after a save; the active window is still the
        // second one.
        QVERIFY(insertFirstEntry(m_main->activeFrame()));
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [France-1809.bva:2*]"));
    }

    // The main window's title names the active army whether its window is maximized, cascaded or tiled,
    // from the army of the start on.
    void theMainTitleShowsTheActiveArmy() {
        showMain();
        // A title made by Qt itself would depend on the window being maximized, so the test goes
        // through the maximized, cascaded and tiled states in turn.
        QVERIFY(m_main->activeFrame()->isMaximized());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [New Army]"));
        CChildFrame* opened = m_main->openFile(test::fixture("document/army.bva"));
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva]"));
        m_main->findChild<QAction*>(QStringLiteral("actionWindowCascade"))->trigger();
        QVERIFY(!opened->isMaximized());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva]"));
        // The army of the start, which was made first.
        CChildFrame* first = m_main->frames().front();
        m_main->mdiArea()->setActiveSubWindow(first);
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [New Army]"));
        m_main->findChild<QAction*>(QStringLiteral("actionWindowTile"))->trigger();
        m_main->mdiArea()->setActiveSubWindow(opened);
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva]"));
        // Maximized again, and back.
        opened->showMaximized();
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [army.bva]"));
        m_main->mdiArea()->setActiveSubWindow(first);
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [New Army]"));
        // Neither window is maximized any more, and the one activated last still gives the title
        // its name.
        opened->showNormal();
        first->showNormal();
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane - [New Army]"));
        m_answer = UserPrompts::Answer::No;
        m_main->mdiArea()->closeAllSubWindows();
        // Closed windows are deleted through the event loop, hence the wait. Without an army the
        // title is the program's name alone.
        QTRY_VERIFY(m_main->frames().empty());
        QTRY_COMPARE(mainTitle(), QStringLiteral("Brevane"));
    }

    // With two windows on one army, a catalog entry and pasted rows go after the current row of the window
    // the player acted in, and only that window's current row moves to them.
    void rowsGoAfterTheCurrentRowOfTheActingWindow() {
        CChildFrame* first = m_main->openFile(test::fixture("document/army.bva"));
        CChildFrame* second = m_main->OnWindowNew();
        QVERIFY(first && second && first != second);
        document::CDoc& doc = first->document();
        // Two controllers on one document, each with a current row of its own.
        roster::RosterController& one = first->armyView()->controller();
        roster::RosterController& two = second->armyView()->controller();
        // The rows are held by pointer because their indexes shift with every insertion above
        // them.
        model::ArmyElement* oneRow = doc.GetElementAt(1);
        model::ArmyElement* twoRow = doc.GetElementAt(5);
        one.setCurrentRow(oneRow);
        two.setCurrentRow(twoRow);

        QVERIFY(insertFirstEntry(first));
        QCOMPARE(doc.elementCount(), std::size_t{8});
        // The new row goes in after index 1 and so gets index 2; the row that was at 5 moves to 6.
        QCOMPARE(one.currentRow(), doc.GetElementAt(2));
        QCOMPARE(doc.GetPrevElement(one.currentRow()), oneRow);
        QCOMPARE(two.currentRow(), twoRow);

        QVERIFY(insertFirstEntry(second));
        QCOMPARE(doc.GetPrevElement(two.currentRow()), twoRow);
        // The other window's row is at index 6 after the first insertion, so the row put in after
        // it lands at 7.
        QCOMPARE(doc.elements().indexOf(two.currentRow()), 7);

        const std::string rows =
            "<BrevaneUnits><BV_INFANTRY NAME=\"Pasted\" FormFeed=\"0\" MORALE=\"Veteran\"/></BrevaneUnits>";
        // The insertion had moved this window's current row to the new entry, so it is set back to
        // make the paste start from a known place.
        one.setCurrentRow(oneRow);
        one.paste(rows);
        QCOMPARE(doc.GetPrevElement(one.currentRow()), oneRow);
        QCOMPARE(QString::fromStdString(one.currentRow()->name), QStringLiteral("Pasted"));
        // The paste moves the second window's current row from index 7 to 8, but it is still the
        // same row, with the same one before it.
        QCOMPARE(doc.GetPrevElement(two.currentRow()), twoRow);
    }

    // A file that cannot be opened leaves the window that was active before the open the active one, with
    // its focus, whichever window was made last.
    void aFailedOpenKeepsTheActiveWindow() {
        showMain();
        m_main->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks need this.
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        CChildFrame* first = m_main->activeFrame();
        CChildFrame* opened = m_main->openFile(test::fixture("document/army.bva"));
        QVERIFY(opened && opened != first);
        // Tried from the window made first and from the one made last, since going back to the
        // newest window would pass for only one of them.
        for (CChildFrame* chosen : {first, opened}) {
            m_main->mdiArea()->setActiveSubWindow(chosen);
            chosen->armyView()->setFocus();
            QTRY_COMPARE(m_main->activeFrame(), chosen);
            QStringList messages;
            UserPrompts::Hooks hooks;
            // A message is expected here, and the hook from init() would fail the test on it.
            hooks.message = [&messages](const QString& text) { messages << text; };
            UserPrompts::setHooks(hooks);
            QVERIFY(!m_main->openFile(test::fixture("document/broken.bva")));
            QCOMPARE(messages.size(), 1);
            // Gives any activation or change of focus that was only posted the chance to happen
            // before the checks.
            QCoreApplication::processEvents();
            QCOMPARE(m_main->activeFrame(), chosen);
            QCOMPARE(m_main->mdiArea()->activeSubWindow(), chosen);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(chosen->armyView()));
            // The failed open must not leave an empty window behind.
            QCOMPARE(m_main->frames().size(), std::size_t{2});
            // The next edit and save go to that army.
            const std::size_t before = chosen->document().elementCount();
            QVERIFY(insertFirstEntry(m_main->activeFrame()));
            QCOMPARE(chosen->document().elementCount(), before + 1);
        }
        m_answer = UserPrompts::Answer::No;
    }

    // The Edit menu's shortcuts reach the army wherever the focus is in its window, also in the Nation box's
    // text field, which would take them for its own text.
    // Every shortcut of the Edit menu, the ones added beside the design's too, works wherever the focus is:
    // a line edit takes Ctrl+D as a delete of the next character unless the window takes it first.
    void editMenuShortcutsWorkInEveryKindOfControl() {
        showMain();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        CChildFrame* frame = m_main->openFile(test::fixture("document/army.bva"));
        document::CDoc& doc = frame->document();
        CatalogView* catalog = frame->catalogView();
        const std::vector<QWidget*> controls{catalog->nationBox(), catalog->yearBox(), catalog->tree(),
                                             catalog->findField(), frame->armyView()};
        for (QWidget* control : controls) {
            qInfo("keys in %s", qPrintable(control->objectName()));
            const std::size_t before = doc.elementCount();
            // Each pass starts with the first row alone selected, whatever the last one left,
            // because the check below counts on exactly one new row.
            frame->armyView()->controller().DeselectAll();
            frame->armyView()->controller().SelectRange(doc.GetElementAt(0), nullptr);
            control->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), control);
            // Qt does not fire the shortcut of a disabled action, so the keys must wait until the
            // selection has enabled it.
            QTRY_VERIFY(m_main->findChild<QAction*>(QStringLiteral("actionEditDuplicate"))->isEnabled());
            QTest::keyClick(control, Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(doc.elementCount(), before + 1);
            // Also moves the focus away, so the next pass has to bring it to its own control
            // again.
            QTest::keyClick(control, Qt::Key_F, Qt::ControlModifier);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalog->findField()));
        }
        QCOMPARE(catalog->nationBox()->currentText(), QStringLiteral("France"));
    }

    void editShortcutsWorkInEveryControl() {
        showMain();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        CChildFrame* frame = m_main->openFile(test::fixture("document/army.bva"));
        document::CDoc& doc = frame->document();
        CatalogView* catalog = frame->catalogView();
        const std::vector<QWidget*> controls{catalog->nationBox(), catalog->yearBox(), catalog->tree(),
                                             frame->armyView()};
        for (QWidget* control : controls) {
            qInfo("keys in %s", qPrintable(control->objectName()));
            // Every pass begins and ends with seven rows: the insertion makes eight, undo seven,
            // redo eight, and the second undo seven again.
            QVERIFY(insertFirstEntry(frame));
            QCOMPARE(doc.elementCount(), std::size_t{8});
            control->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(doc.elementCount(), std::size_t{7});
            QTest::keyClick(control, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(doc.elementCount(), std::size_t{8});
            // Alt+Backspace is another key for undo and must work in the same places as Ctrl+Z.
            QTest::keyClick(control, Qt::Key_Backspace, Qt::AltModifier);
            QCOMPARE(doc.elementCount(), std::size_t{7});
        }
        // The box's text is not what the keys changed.
        QCOMPARE(catalog->nationBox()->currentText(), QStringLiteral("France"));

        // In the roster, Copy, Paste and Delete are the army's; in the catalog pane, where they do nothing to
        // the army, the Nation box keeps them for its text.
        ArmyView* roster = frame->armyView();
        roster->setFocus();
        // The last of the seven rows is both selected and current: the selection is what Copy
        // takes, and the current row is where Paste goes.
        roster->controller().SelectRange(doc.GetElementAt(6), nullptr);
        roster->setCurrentRow(doc.GetElementAt(6));
        QTRY_VERIFY(m_main->findChild<QAction*>(QStringLiteral("actionEditCopy"))->isEnabled());
        QTest::keyClick(roster, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(roster, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc.elementCount(), std::size_t{8});
        // Takes away a single row, so the count is back at seven for the check on the Nation box.
        QTest::keyClick(roster, Qt::Key_Delete);
        QCOMPARE(doc.elementCount(), std::size_t{7});
        QComboBox* box = catalog->nationBox();
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        box->lineEdit()->selectAll();
        // Delete has to reach the text field, emptying the box and leaving the army as it was.
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(doc.elementCount(), std::size_t{7});
        m_answer = UserPrompts::Answer::No;
    }

    void closingAModifiedArmyAsks() {
        CChildFrame* frame = m_main->activeFrame();
        QVERIFY(insertFirstEntry(frame));
        // Tells whether the window is still there without touching an object that may have been
        // deleted.
        QPointer<CChildFrame> window(frame);
        m_answer = UserPrompts::Answer::Cancel;
        frame->close();
        QCOMPARE(m_questions, QStringList{"Save changes to New Army?"});
        QCoreApplication::processEvents();
        // After Cancel the window has to survive, also once the waiting events are handled.
        QVERIFY(!window.isNull());

        // Yes saves under the name asked for, then closes.
        QTemporaryDir dir;
        // The new army has no file yet, so Yes leads to the question for a name, which the hook
        // answers with this one.
        m_saveAs = dir.filePath(QStringLiteral("kept"));
        m_answer = UserPrompts::Answer::Yes;
        frame->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(QFile::exists(m_saveAs + QStringLiteral(".bva")));
    }

    void closingTheProgramAsksForEveryModifiedArmy() {
        QVERIFY(insertFirstEntry(m_main->activeFrame()));
        CChildFrame* opened = m_main->openFile(test::fixture("document/army.bva"));
        QVERIFY(insertFirstEntry(opened));
        m_answer = UserPrompts::Answer::Cancel;
        // Cancel at the first question stops the whole closing: the second army is not asked
        // about, and both windows stay.
        QVERIFY(!m_main->close());
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(m_main->frames().size(), std::size_t{2});
        // Cleared so that the list below holds only the questions of the second attempt.
        m_questions.clear();
        m_answer = UserPrompts::Answer::No;
        QVERIFY(m_main->close());
        // Each changed army is asked about once, in the order in which the armies were opened.
        QCOMPARE(m_questions, (QStringList{"Save changes to New Army?", "Save changes to army.bva?"}));
    }

    void splashClosesOnTheFirstKeyWhichDoesNothingElse() {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        SplashWindow::enable(true);
        QVERIFY(SplashWindow::show(m_main));
        QVERIFY(SplashWindow::current());
        // Activating the main window must not close the splash; only the key press that follows
        // may.
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        QVERIFY(SplashWindow::current());
        // F1 opens the guide, but not while it closes the splash.
        QTest::keyClick(m_main, Qt::Key_F1);
        QVERIFY(!SplashWindow::current());
        QWidget* help = m_main->findChild<QWidget*>(QStringLiteral("helpBrowser"));
        // The guide's window may not have been made yet, so both a missing and a hidden one pass.
        QVERIFY(!help || !help->isVisible());
        QTest::keyClick(m_main, Qt::Key_F1);
        // Looked up again, because the first search may have found nothing.
        help = m_main->findChild<QWidget*>(QStringLiteral("helpBrowser"));
        QVERIFY(help && help->isVisible());
        // Switched off again, so that the tests after this one are not met by a splash window.
        SplashWindow::enable(false);
    }

    void splashClosesAfterItsTime() {
        SplashWindow::enable(true);
        QVERIFY(SplashWindow::show(m_main));
        QVERIFY(!SplashWindow::show(m_main)); // one at a time
        // The five seconds are the most the test waits; it goes on as soon as the splash is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!SplashWindow::current(), 5000);
        SplashWindow::enable(false);
        // While the splash is switched off, show() has to refuse and report false.
        QVERIFY(!SplashWindow::show(m_main));
    }

    // Each row gives the arguments after the program's name, the action expected and the full path
    // expected. The action is passed as an int, a type Qt Test can already store and print.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        const auto run = static_cast<int>(CommandLine::Action::Run);
        QTest::newRow("nothing") << QStringList{} << run << "";
        // A relative name is taken from the start folder, so "armies/a.bva" becomes
        // "/start/armies/a.bva".
        QTest::newRow("relative file") << QStringList{"armies/a.bva"} << run << "/start/armies/a.bva";
        QTest::newRow("absolute file") << QStringList{"/x/a.bva"} << run << "/x/a.bva";
        // The path is also tidied: "/start/../b.bva" becomes "/b.bva".
        QTest::newRow("dotted") << QStringList{"../b.bva"} << run << "/b.bva";
        QTest::newRow("print") << QStringList{"--print", "a.bva"}
                               << static_cast<int>(CommandLine::Action::Print) << "/start/a.bva";
        QTest::newRow("help") << QStringList{"--help"} << static_cast<int>(CommandLine::Action::Help) << "";
        QTest::newRow("version") << QStringList{"--version"} << static_cast<int>(CommandLine::Action::Version)
                                 << "";
        const auto error = static_cast<int>(CommandLine::Action::Error);
        // An error must leave the file empty, even when the arguments did name one.
        QTest::newRow("two files") << QStringList{"a.bva", "b.bva"} << error << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << error << "";
        QTest::newRow("print without file") << QStringList{"--print"} << error << "";
        QTest::newRow("print and file") << QStringList{"--print", "a.bva", "b.bva"} << error << "";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, file);
        const CommandLine parsed =
            CommandLine::parse(QStringList{"brevane"} + arguments, QStringLiteral("/start"));
        QCOMPARE(static_cast<int>(parsed.action), action);
        QCOMPARE(parsed.file, file);
        // An error and the help are of use only with a text to show; for the other actions this
        // test asks nothing of the text.
        if (parsed.action == CommandLine::Action::Error || parsed.action == CommandLine::Action::Help)
            QVERIFY(!parsed.text.isEmpty());
    }

    // A file that cannot be opened at start ends the start, after its message.
    void aBrokenFileOnTheCommandLine() {
        QStringList messages;
        UserPrompts::Hooks hooks;
        hooks.message = [&messages](const QString& text) { messages << text; };
        UserPrompts::setHooks(hooks);
        // A second application beside the one from init(), because the start itself is what is
        // tested here.
        ArmyApp app(test::nationsFolder());
        CommandLine line;
        line.file = test::fixture("document/broken.bva");
        QVERIFY(!app.InitInstance(line, false));
        // One message, not one for each layer the failure passes through.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(QStringLiteral("Datafile Error:")),
                 qPrintable(messages.front()));
    }

  private:
    // Waits for the native window to be on screen. A failed check here returns only from this
    // helper, not from the test that called it.
    void showMain() {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }
    // The main window's title as the platform shows it.
    QString mainTitle() const { return m_main->windowHandle() ? m_main->windowHandle()->title() : QString(); }
    // The Window menu's entries of the army windows.
    QStringList windowMenuEntries() const {
        // Found by its place in the menu bar, so a menu added or removed before it means changing
        // this index.
        QMenu* menu = m_main->menuBar()->actions().at(3)->menu(); // rebuilt with the recent files
        // Fills the menu as opening it would, without popping it up and waiting for a choice.
        emit menu->aboutToShow();
        QStringList entries;
        // Window entries start with a numbered shortcut: "&2 army.bva" counts, while an entry such
        // as "&Cascade" has no digit after the mark and is passed over.
        for (const QAction* action : menu->actions())
            if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit())
                entries << action->text();
        return entries;
    }

    // Owns the program of the running test; m_main points into it.
    std::unique_ptr<ArmyApp> m_app;
    CMainFrame* m_main = nullptr;
    QStringList m_questions;
    UserPrompts::Answer m_answer = UserPrompts::Answer::Cancel;
    // Unlike the answer and the questions, this is not reset by init(), and one test object serves
    // all tests. A test that saves under a new name has to set it first.
    QString m_saveAs;
};

BREVANE_GUI_TEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
