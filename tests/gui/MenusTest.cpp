// SPDX-License-Identifier: GPL-3.0-or-later
// The two menu sets with their items, texts, shortcuts and enabled states, the toolbar, the status bar.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

using namespace brevane;
using namespace brevane::gui;

namespace {

// One line per menu entry: "text|shortcuts|enabled", separators as "-".
QStringList describe(const QMenu* menu) {
    // Each line keeps the raw action text, so mnemonics and the key hint after the tab are
    // compared too. The middle field holds the shortcuts that really work:
    // "Properties\tReturn||off" shows Return as a hint, while the action itself has no shortcut.
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        // A separator is an action too. Skipping the rest keeps it a bare "-" instead of an empty
        // text with two bars.
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        QStringList keys;
        // toString() uses the portable format by default, so the names do not change with the
        // desktop's language. Several shortcuts keep the action's order, as in
        // "Ctrl+Z,Alt+Backspace".
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString();
        // One arg() call with all three values fills the places in a single pass, so a percent
        // sign in a text, such as a recent file's path, is not taken for another place.
        lines << QStringLiteral("%1|%2|%3")
                     .arg(action->text(), keys.join(QLatin1Char(',')),
                          action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return lines;
}

QStringList menuTitles(const QMenuBar* bar) {
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// The index must be in range and the entry must have a menu, so the tests compare the titles
// first. The same menu moves between the sets: Extra is at 2 without an army and at 4 with one.
QMenu* barMenu(const QMenuBar* bar, int index) {
    return bar->actions().at(index)->menu();
}

} // namespace

// Qt Test calls init before and cleanup after each test slot, so every test starts the program
// anew and none relies on armies that another one opened.
class MenusTest : public QObject {
    Q_OBJECT
  private slots:
    // A failed check here makes Qt Test skip the test slot that would follow, so the tests can use
    // m_frame without checking it again.
    void init() {
        QVERIFY(test::startProgram(m_app));
        m_frame = m_app->mainFrame();
    }
    void cleanup() { test::endProgram(m_app); }

    void noArmyMenus() {
        // Closing the only (unmodified) army leaves the menu set of a frame without armies.
        m_frame->activeFrame()->close();
        // The window may leave the list only after close() has returned. QTRY_VERIFY runs the
        // event loop until the list is empty or its time is up; the processEvents() after it lets
        // updates still queued reach the menu bar before it is read.
        QTRY_VERIFY(m_frame->frames().empty());
        QCoreApplication::processEvents();
        const QMenuBar* bar = m_frame->menuBar();
        // Edit and Window are the two menus missing here compared with armyMenus, which is why the
        // indexes below differ from those used there.
        QCOMPARE(menuTitles(bar), (QStringList{"&File", "&View", "Extra", "&Help"}));
        QCOMPARE(describe(barMenu(bar, 0)), (QStringList{
                                                "&New\tCtrl+N|Ctrl+N|on",
                                                "&Open...\tCtrl+O|Ctrl+O|on",
                                                "-",
                                                "P&rint Setup...||on",
                                                "-",
                                                "Open Nations &Folder||on",
                                                "-",
                                                "Recent File||off",
                                                "-",
                                                "E&xit||on",
                                            }));
        // The View menu ends after Theme. The separator, Army Summary and Checks come only with
        // the set for an open army.
        QCOMPARE(describe(barMenu(bar, 1)), (QStringList{"&Toolbar||on", "&Status Bar||on", "T&heme||on"}));
        QCOMPARE(describe(barMenu(bar, 2)), (QStringList{"Options...||on"}));
        QCOMPARE(describe(barMenu(bar, 3)), (QStringList{"&Help Topics||on", "-", "&About Brevane...||on"}));
    }

    void armyMenus() {
        const QMenuBar* bar = m_frame->menuBar();
        QCOMPARE(menuTitles(bar), (QStringList{"&File", "&Edit", "&View", "&Window", "Extra", "&Help"}));
        // Unlike the set without armies, this one has Close, Save, Save As, Army Settings, Export,
        // Print, Print Preview and Send. Save is on even for a new army without changes.
        QCOMPARE(describe(barMenu(bar, 0)), (QStringList{
                                                "&New\tCtrl+N|Ctrl+N|on",
                                                "&Open...\tCtrl+O|Ctrl+O|on",
                                                "&Close||on",
                                                "&Save\tCtrl+S|Ctrl+S|on",
                                                "Save &As...||on",
                                                "-",
                                                "Army Se&ttings...||on",
                                                "-",
                                                "&Export...||on",
                                                "-",
                                                "&Print...\tCtrl+P|Ctrl+P|on",
                                                "Print Pre&view||on",
                                                "P&rint Setup...||on",
                                                "-",
                                                "Sen&d...||on",
                                                "-",
                                                "Open Nations &Folder||on",
                                                "-",
                                                "Recent File||off",
                                                "-",
                                                "E&xit||on",
                                            }));
        // A new army: nothing to undo, nothing selected, no current row, no army rows on the clipboard.
        QCOMPARE(describe(barMenu(bar, 1)), (QStringList{
                                                "&Undo\tCtrl+Z|Ctrl+Z,Alt+Backspace|off",
                                                "Redo\tCtrl+Y|Ctrl+Y|off",
                                                "-",
                                                "Cu&t\tCtrl+X|Ctrl+X,Shift+Del|off",
                                                "&Copy\tCtrl+C|Ctrl+C,Ctrl+Ins|off",
                                                "&Paste\tCtrl+V|Ctrl+V,Shift+Ins|off",
                                                "-",
                                                "Delete\tDel|Del|off",
                                                "Properties\tReturn||off",
                                                "-",
                                                "D&uplicate\tCtrl+D|Ctrl+D|off",
                                                "Clear Page &Breaks||off",
                                                "-",
                                                "&Find...\tCtrl+F|Ctrl+F|on",
                                            }));
        QCOMPARE(describe(barMenu(bar, 2)), (QStringList{"&Toolbar||on", "&Status Bar||on", "T&heme||on", "-",
                                                         "&Army Summary||on", "&Checks||on"}));
        // Only the first four entries are compared; whatever follows them in the Window menu has
        // no part in this test.
        QStringList window = describe(barMenu(bar, 3)).mid(0, 4);
        QCOMPARE(window, (QStringList{"&New Window||on", "&Cascade||on", "&Tile||on", "&Arrange Icons||on"}));
        QCOMPARE(describe(barMenu(bar, 4)), (QStringList{"Options...||on"}));
        // Help Topics, as README and the guide say, in either menu set.
        QCOMPARE(describe(barMenu(bar, 5)), (QStringList{"&Help Topics||on", "-", "&About Brevane...||on"}));
        QCOMPARE(m_frame->findChild<QAction*>(QStringLiteral("actionEditProperties"))->statusTip(),
                 QStringLiteral("Shows the Properties if the current unit."));
    }

    // Undo, Redo and Properties follow the army: an insertion can be undone, then redone.
    void editStatesFollowTheArmy() {
        // The army has one step at most during this test, and its row count goes 0, 1, 0, 1
        // through the insertion, the undo and the redo.
        CChildFrame* child = m_frame->activeFrame();
        NationTree* tree = child->catalogView()->tree();
        // The first entry of "Infantry" of the first nation, in 1815.
        QTreeWidgetItem* entry = tree->topLevelItem(0)->child(0);
        QVERIFY(entry);
        // InsertSelection() takes no argument and works from the tree's own selection, so the
        // entry has to be made current first.
        tree->setCurrentItem(entry);
        QCOMPARE(tree->InsertSelection(), catalog::InsertOutcome::Inserted);
        auto* undo = m_frame->findChild<QAction*>(QStringLiteral("actionEditUndo"));
        auto* redo = m_frame->findChild<QAction*>(QStringLiteral("actionEditRedo"));
        auto* properties = m_frame->findChild<QAction*>(QStringLiteral("actionEditProperties"));
        // The states are read straight after the insertion, without running the event loop in
        // between. The actions therefore have to be up to date when InsertSelection() returns; an
        // update left for later would fail here.
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QVERIFY(properties->isEnabled());
        // Taking back the only step has to turn Undo off and Redo on.
        undo->trigger();
        QCOMPARE(child->document().elementCount(), std::size_t{0});
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        redo->trigger();
        QCOMPARE(child->document().elementCount(), std::size_t{1});
    }

    void recentFilesInTheMenu() {
        // The order of opening decides the numbers: the file opened last is listed first, so
        // army.bva becomes 1 and every-kind.bva becomes 2.
        QVERIFY(m_frame->openFile(test::fixture("roster/every-kind.bva")));
        QVERIFY(m_frame->openFile(test::fixture("document/army.bva")));
        const QStringList lines = describe(barMenu(m_frame->menuBar(), 0));
        QVERIFY(lines.contains(QStringLiteral("&1 %1||on").arg(test::fixture("document/army.bva"))));
        QVERIFY(lines.contains(QStringLiteral("&2 %1||on").arg(test::fixture("roster/every-kind.bva"))));
        // The disabled "Recent File" entry only stands in for an empty list, as in the other File
        // menu tests, and must go once there are files to show.
        QVERIFY(!lines.contains(QStringLiteral("Recent File||off")));
    }

    void toolbarInOrder() {
        const auto* bar = m_frame->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(bar);
        QStringList names;
        for (const QAction* action : bar->actions()) {
            // Object names identify the actions here, so a changed menu text does not disturb the
            // check of the order.
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
            // Separators have no icon and are left out. For the others the object name is the
            // failure message, since the loop alone would not tell which button lacks its icon.
            if (!action->isSeparator())
                QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        }
        QCOMPARE(names,
                 (QStringList{"actionFileNew", "actionFileOpen", "actionFileSave", "-", "actionEditCut",
                              "actionEditCopy", "actionEditPaste", "-", "actionEditUndo", "actionEditRedo",
                              "-", "actionFilePrint", "-", "actionAppAbout", "actionContextHelp"}));
    }

    void statusBarPanes() {
        QStringList texts;
        // The labels are found by object name, so their texts are checked independently of their
        // places in the status bar.
        for (const char* name : {"indicatorCAP", "indicatorNUM", "indicatorSCRL"})
            texts << m_frame->statusBar()->findChild<QLabel*>(QLatin1String(name))->text();
        QCOMPARE(texts, (QStringList{"CAP", "NUM", "SCRL"}));
        // The test does nothing before this that could put up another message, so this is the text
        // shown after the start.
        QCOMPARE(m_frame->statusBar()->currentMessage(), QStringLiteral("Ready"));
    }

    void panesHaveContextHelp() {
        CChildFrame* child = m_frame->activeFrame();
        QVERIFY(!child->catalogView()->whatsThis().isEmpty());
        QVERIFY(!child->armyView()->whatsThis().isEmpty());
    }

    // F6 and Shift+F6 go from one pane to the other.
    void nextPane() {
        m_frame->show();
        m_frame->activateWindow();
        // Keyboard focus exists only in an active window. Until then QApplication::focusWidget()
        // may be null, and the key clicks below would have no widget to go to.
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
        CChildFrame* child = m_frame->activeFrame();
        child->catalogView()->tree()->setFocus();
        // The key goes to whichever widget has the focus, as a real key press would. The focus may
        // move a little later, hence the retrying comparison.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        // QCOMPARE needs the same type on both sides, so the view is cast to the QWidget pointer
        // that focusWidget() returns.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child->armyView()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child->catalogView()->tree()));
    }

    // Help Topics shows the user guide from the program's own resources, pictures included.
    void helpTopicsShowTheGuide() {
        m_frame->findChild<QAction*>(QStringLiteral("actionHelpFinder"))->trigger();
        auto* browser = m_frame->findChild<QTextBrowser*>(QStringLiteral("guideBrowser"));
        QVERIFY(browser && browser->isVisible());
        QCOMPARE(browser->documentTitle(), QStringLiteral("Brevane user guide"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("The roster's columns")));
        // Asking the browser's document checks that the picture can be loaded through the page's
        // own qrc address, not only that a resource of that name exists.
        const QVariant picture = browser->document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/guide/screenshot.png")));
        QVERIFY(!picture.isNull());
        // Every picture the guide shows is among the resources.
        QFile page(QStringLiteral(":/guide/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        int pictures = 0;
        // The first group is the name as the page writes it, relative to the guide:
        // "screenshot.png" is looked up as ":/guide/screenshot.png". The pattern matches an img
        // tag only when src is its first attribute and stands in double quotes, so pictures in the
        // guide must be written that way to be checked.
        for (const QRegularExpressionMatch& img :
             QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html)) {
            QVERIFY2(QFile::exists(QStringLiteral(":/guide/") + img.captured(1)),
                     qPrintable(img.captured(1)));
            ++pictures;
        }
        // Without this the test would also pass if the pattern matched nothing and the loop never
        // ran.
        QVERIFY(pictures > 0);
    }

    // Send... without a mail program says so and changes nothing.
    void sendWithoutMailProgram() {
        QStringList messages;
        UserPrompts::Hooks hooks;
        // The hook collects the text in a list, so the test can read what would otherwise be shown
        // to the user.
        hooks.message = [&](const QString& text) { messages << text; };
        UserPrompts::setHooks(hooks);
        QVERIFY(m_frame->openFile(test::fixture("document/army.bva")));
        // PATH belongs to the whole process, so it is kept here and put back before the first
        // check. A failed QCOMPARE returns at once and would otherwise leave the later tests
        // without their programs.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        // The message has to be given before this call returns: PATH is restored right after it,
        // and no events are run before the messages are counted.
        m_frame->OnFileSendMail();
        qputenv("PATH", path);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QStringLiteral("xdg-email")), qPrintable(messages.front()));
    }

  private:
    std::unique_ptr<ArmyApp> m_app;
    // Not owned: init takes it from the program that m_app holds, anew for each test.
    CMainFrame* m_frame = nullptr;
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
BREVANE_GUI_TEST_MAIN(MenusTest)
#include "MenusTest.moc"
