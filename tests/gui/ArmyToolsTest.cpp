// SPDX-License-Identifier: GPL-3.0-or-later
// Find in the catalog, Army Settings with the status bar's total, Duplicate, Clear Page Breaks, and the
// Army Summary and Checks panes following the active army.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/ArmyPanes.h"
#include "app/ArmySettingsDialog.h"
#include "app/ArmyTools.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/OptionsDialog.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/ArmySummary.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>

using namespace brevane;
using namespace brevane::gui;

// Qt Test calls init() before and cleanup() after each of the other slots, so each test starts the
// program anew and finds its main window in m_frame. What a test changes in a document or a pane
// ends with that program. One test also calls init() itself, to start the program again within the
// same test.
class ArmyToolsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(test::startProgram(m_app));
        m_frame = m_app->mainFrame();
        m_frame->show();
        // The tests send keys, check the focus and compare window geometry, which needs the window
        // to be really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    }
    void cleanup() { test::endProgram(m_app); }

    // Works on the army window that is open after the start. Typed text must leave only matching
    // entries showing, and Return in the field must add one matching element to the document.
    void findNarrowsTheCatalogAndReturnInserts() {
        CChildFrame* child = m_frame->activeFrame();
        QVERIFY(child);
        NationTree* tree = child->catalogView()->tree();
        QLineEdit* field = child->catalogView()->findField();
        action("actionEditFind")->trigger();
        // Polled, since the focus may arrive only once the event loop has run.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QTest::keyClicks(field, QStringLiteral("LINE"));
        int shown = 0;
        // The iterator visits hidden items too, so they are skipped here, as are items that are no
        // catalog entry, such as headings, whose text need not match.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const catalog::CatalogItem* item = tree->catalogItem(*it);
            if ((*it)->isHidden() || !item || item->type != catalog::CatalogItem::Type::Entry)
                continue;
            ++shown;
            QVERIFY2((*it)->text(0).contains(QStringLiteral("line"), Qt::CaseInsensitive),
                     qPrintable((*it)->text(0)));
            // An entry in a closed branch is not hidden by its own flag, yet cannot be seen; so
            // each item above a match must be open.
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                QVERIFY(up->isExpanded());
        }
        // Without a match the loop above would have checked nothing and still passed.
        QVERIFY(shown > 0);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(child->document().elementCount(), std::size_t{1});
        QVERIFY(QString::fromStdString(child->document().GetElementAt(0)->name)
                    .contains(QStringLiteral("Line"), Qt::CaseInsensitive));
        // Down goes into the tree; Escape clears the field and the whole tree shows again.
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tree));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(field->text().isEmpty());
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            QVERIFY(!(*it)->isHidden());
    }

    // Takes the label through three states: no limit, a limit of 1 that the army exceeds, and a
    // limit of 99999 that it stays under. The colour is compared with the one read at the start,
    // so the test does not depend on the desktop's palette.
    void settingsSetTheLimitAndTheTotalShowsIt() {
        CChildFrame* child = openArmy("document/army.bva");
        document::CDoc& doc = child->document();
        auto* total = m_frame->findChild<QLabel*>(QStringLiteral("pointsTotal"));
        QVERIFY(total);
        QVERIFY(total->text().endsWith(QStringLiteral(" points")));
        QVERIFY(!total->text().contains(QLatin1Char('/')));
        const QColor normal = total->palette().color(QPalette::WindowText);
        {
            ArmySettingsDialog dialog(doc, m_frame);
            dialog.limitBox()->setValue(1);
            dialog.titleField()->setText(QStringLiteral("Wagram"));
            dialog.accept();
        }
        QCOMPARE(doc.pointsLimit(), 1);
        QCOMPARE(doc.armyTitle(), std::string("Wagram"));
        QVERIFY(doc.IsModified());
        QTRY_VERIFY(total->text().endsWith(QStringLiteral(" / 1 points")));
        QVERIFY(total->palette().color(QPalette::WindowText) != normal);
        // Under the limit again: the usual colour.
        {
            // A second dialog on the same document must start from the limit that the first one
            // stored there.
            ArmySettingsDialog dialog(doc, m_frame);
            QCOMPARE(dialog.limitBox()->value(), 1);
            dialog.limitBox()->setValue(99999);
            dialog.accept();
        }
        QTRY_VERIFY(total->text().endsWith(QStringLiteral(" / 99999 points")));
        QCOMPARE(total->palette().color(QPalette::WindowText), normal);
    }

    // Rows 3 and 4 are selected, so the copies land behind them as rows 5 and 6 and take over the
    // selection. A single undo must bring the count back from rows + 2 to rows.
    void duplicateAndClearPageBreaksAreOneStepEach() {
        CChildFrame* child = openArmy("document/army.bva");
        document::CDoc& doc = child->document();
        const std::size_t rows = doc.elementCount();
        QVERIFY(!action("actionEditDuplicate")->isEnabled());
        doc.GetElementAt(3)->selected = 1;
        doc.GetElementAt(4)->selected = 1;
        // The selection was written straight into the elements, so the actions are brought up to
        // date by hand before their state is checked.
        m_frame->updateActions();
        QVERIFY(action("actionEditDuplicate")->isEnabled());
        QTest::keyClick(child->armyView(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(doc.elementCount(), rows + 2);
        QCOMPARE(doc.GetElementAt(5)->name, doc.GetElementAt(3)->name);
        QVERIFY(doc.GetElementAt(5)->selected && !doc.GetElementAt(3)->selected);
        action("actionEditUndo")->trigger();
        QCOMPARE(doc.elementCount(), rows);
        // No row selected: every row's break goes.
        for (model::ArmyElement& e : doc.elements())
            e.selected = 0;
        action("actionEditClearPageBreaks")->trigger();
        for (const model::ArmyElement& e : doc.elements())
            QCOMPARE(e.FormFeed, 0);
        action("actionEditUndo")->trigger();
        // Row 1 has a page break in the file. Its return shows that the command did clear
        // something and that one undo restores it.
        QCOMPARE(doc.GetElementAt(1)->FormFeed, 1);
    }

    void summaryPaneFollowsTheArmy() {
        CChildFrame* child = openArmy("document/army.bva");
        action("actionViewArmySummary")->trigger();
        SummaryPane* pane = m_frame->tools()->summaryPane();
        QVERIFY(m_frame->tools()->summaryDock()->isVisible());
        QTableWidget* table = pane->table();
        // Computed from the document itself, apart from the pane, to compare the table and the
        // copied text with.
        const document::ArmySummary expected = document::summarizeArmy(child->document().elements());
        QCOMPARE(table->rowCount(), static_cast<int>(expected.lines.size()));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("ArmyCommand: Napoleon"));
        pane->copyText();
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(document::summaryText(expected)));
        pane->copyCsv();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Level,Row,Command")));
        // An edit, and its undo, show at once.
        child->document().DeleteElement(child->document().GetElementAt(6));
        QTRY_COMPARE(table->item(table->rowCount() - 1, 3)->text(), QStringLiteral("1"));
        child->document().Undo();
        QTRY_COMPARE(table->item(table->rowCount() - 1, 4)->text(), QStringLiteral("1"));
        // Hidden, it is not kept up to date, but shows the army as it is when it comes back.
        const auto now = [&] {
            // Summarizes the document afresh at each call, while pane->summary() gives what the
            // pane last took in; the two differ while the pane is hidden.
            return document::summaryText(document::summarizeArmy(child->document().elements()));
        };
        const std::string before = now();
        action("actionViewArmySummary")->trigger();
        QVERIFY(!pane->isVisible());
        child->document().DeleteElement(child->document().GetElementAt(6));
        // Gives an update that might be waiting in the event loop the time to run; without this
        // the pane could pass as unchanged merely because it had not got round to it.
        QTest::qWait(10);
        // The edit must really alter the summary, or the comparison with the old text would prove
        // nothing.
        QVERIFY(now() != before);
        QCOMPARE(document::summaryText(pane->summary()), before);
        action("actionViewArmySummary")->trigger();
        // Not polled: the pane must be up to date as soon as the action that shows it returns.
        QCOMPARE(document::summaryText(pane->summary()), now());
        QCOMPARE(table->item(table->rowCount() - 1, 3)->text(), QStringLiteral("1"));
    }

    void checksPaneListsTheFindingsAndGoesToTheRow() {
        // The army's unknown morale class is told as it opens.
        UserPrompts::Hooks hooks;
        hooks.message = [](const QString&) {};
        // Set before the file is opened, because the message comes during the opening.
        UserPrompts::setHooks(hooks);
        CChildFrame* child = openArmy("document/check-findings.bva");
        action("actionViewChecks")->trigger();
        ChecksPane* pane = m_frame->tools()->checksPane();
        QListWidget* list = pane->list();
        QVERIFY(list->count() >= 10);
        QCOMPARE(
            list->item(0)->text(),
            QStringLiteral(
                "Row 1: unit \"Inf: Stragglers\" is in no command: it comes before the first commander"));
        // A finding added by an edit shows without asking; so does the limit.
        child->document().SetArmySettings(1, "");
        QTRY_VERIFY(list->item(list->count() - 1)->text().startsWith(QStringLiteral("Army: ")));
        QListWidgetItem* idle = nullptr;
        // The finding is looked up by its text, so its place in the list may change.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QStringLiteral("Row 7:")))
                idle = list->item(i);
        QVERIFY(idle);
        // Emitted in place of the user's activation. Rows are counted from 1 in the text and from
        // 0 in the document, so "Row 7" is element 6.
        emit list->itemActivated(idle);
        QCOMPARE(child->armyView()->controller().currentRow(), child->document().GetElementAt(6));
        // A check never blocks: the army still saves.
        QVERIFY(child->document().OnSaveDocument(test::g_home->path().toStdString() + "/checked.bva", {}));
    }

    void optionsOfferTheNewPageRule() {
        OptionsDialog dialog(0, roster::FontSettings{}, m_frame);
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("newPageBox"));
        QVERIFY(box);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("corps and division commanders"));
        QCOMPARE(dialog.newPageAt(), 0);
        // The rule is the index of the box's entry: 2 selects the third, "never".
        dialog.setNewPageAt(2);
        QCOMPARE(box->currentText(), QStringLiteral("never"));
        QCOMPARE(dialog.newPageAt(), 2);
        // A new army window takes the program's rule.
        QCOMPARE(m_frame->activeFrame()->document().newPageAt(), m_app->pageSettings().newPageAt);
    }

    // Runs the program three times on one settings file: the first stores the place, the second
    // must restore it, and the third starts from a stored place that was moved off the screen.
    void theMainWindowRemembersItsPlace() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        m_frame->showNormal();
        // Half the screen's size and a little in from its corner, so the window fits and has no
        // need to be moved when it is restored.
        const QRect place(screen.left() + 40, screen.top() + 30, screen.width() / 2, screen.height() / 2);
        m_frame->setGeometry(place);
        m_frame->activeFrame()->splitter()->setSizes({150, 400});
        // Read back instead of assuming 150, since the splitter fits the sizes asked for to the
        // width it has.
        const int catalog = m_frame->activeFrame()->splitter()->sizes().front();
        m_app->ExitInstance();
        // From here until init() runs again m_frame points to a window that is gone.
        m_app.reset();
        {
            QSettings stored(test::g_home->settingsFile(), QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("Window/Width")).toInt(), place.width());
        }
        init();
        QCOMPARE(m_frame->geometry().size(), place.size());
        QCOMPARE(m_frame->geometry().topLeft(), place.topLeft());
        QCOMPARE(m_frame->activeFrame()->splitter()->sizes().front(), catalog);
        m_app->ExitInstance();
        m_app.reset();
        // A place on no screen there is now: back onto the screen, at the same size.
        {
            // The block ends before init(), so that the settings object writes its values to the
            // file before the program reads them.
            QSettings stored(test::g_home->settingsFile(), QSettings::IniFormat);
            stored.setValue(QStringLiteral("Window/X"), -20000);
            stored.setValue(QStringLiteral("Window/Y"), -20000);
        }
        init();
        QVERIFY(screen.contains(m_frame->geometry().topLeft()));
        QCOMPARE(m_frame->geometry().size(), place.size());
    }

  private:
    QAction* action(const char* name) const { return test::action(*m_app, name); }
    CChildFrame* openArmy(const char* relative) {
        // Gives null when the file could not be opened; otherwise the actions already match the
        // new army on return.
        CChildFrame* child = m_frame->openFile(test::fixture(relative));
        if (child)
            m_frame->updateActions();
        return child;
    }

    std::unique_ptr<ArmyApp> m_app;
    // Belongs to m_app and is fetched again by init() after each start.
    CMainFrame* m_frame = nullptr;
};

BREVANE_GUI_TEST_MAIN(ArmyToolsTest)
#include "ArmyToolsTest.moc"
