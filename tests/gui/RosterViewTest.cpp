// SPDX-License-Identifier: GPL-3.0-or-later
// The roster widget over the core's controller: clicks at the rows' boundary points, selection with the
// modifiers, keys, the margin's page break, scroll sizes, the clipboard, drops, and the Edit menu following.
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
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>

using namespace brevane;
using namespace brevane::gui;

namespace {

// Returns zero-based positions in document order, so selection flags 0, 1, 0, 1 give {1, 3} and no
// selection gives an empty list. The heading line is not counted.
std::vector<int> selectedRows(const document::CDoc& doc) {
    std::vector<int> rows;
    int k = 0;
    for (const model::ArmyElement& e : doc.elements()) {
        if (e.selected)
            rows.push_back(k);
        ++k;
    }
    return rows;
}

// Compares addresses, not contents, so rows with equal data stay distinct. A null element, as when
// there is no current row, matches nothing and gives -1.
long long indexOf(const document::CDoc& doc, const model::ArmyElement* element) {
    long long k = 0;
    for (const model::ArmyElement& e : doc.elements()) {
        if (&e == element)
            return k;
        ++k;
    }
    return -1;
}

} // namespace

class RosterViewTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        m_beeps = 0;
        m_messages.clear();
        UserPrompts::setHooks(test::recordingHooks(m_messages, &m_beeps));
        QVERIFY(test::startProgram(m_app));
        m_frame = test::showArmy(*m_app, test::fixture("document/army.bva"));
        QVERIFY(m_frame);
        m_view = m_frame->armyView();
        m_view->setFocus();
        m_doc = &m_frame->document();
        m_l = m_view->metrics().lineHeight;
    }
    void cleanup() { test::endProgram(m_app); }

    // A click: the row under the press becomes current (none on the heading line or below the rows).
    void clicksAtTheBoundaries_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("row"); // the current row afterwards, -1 for unchanged
        QTest::newRow("heading line's last pixel") << -1 << -1;
        QTest::newRow("first row's top") << 0 << 0;
        QTest::newRow("first row's lower half") << 0 + 100 << 0;
        QTest::newRow("last row") << 6 * 1000 << 6;
        // The fixture has seven rows, 0 to 6, so code 7000 is the first position after the last
        // row.
        QTest::newRow("below the rows") << 7 * 1000 << -1;
    }
    void clicksAtTheBoundaries() {
        QFETCH(int, y);
        QFETCH(int, row);
        // y codes: -1 the pixel above the first row, k*1000 row k's top, +100 its lower half.
        const int top = 20 + m_l;
        // The negative code is tested first, because -1 % 1000 is nonzero in C++ and would land in
        // row 0's lower half. With m_l = 16, top is 36: code 100 gives 36 + 9 = 45 and code 6000
        // gives 36 + 96 = 132.
        const int at = y < 0 ? top - 1 : top + (y / 1000) * m_l + (y % 1000 ? m_l / 2 + 1 : 0);
        model::ArmyElement* before = m_view->currentRow();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(100, at));
        if (row < 0) {
            QCOMPARE(m_view->currentRow(), before);
            QVERIFY(selectedRows(*m_doc).empty());
        } else {
            QCOMPARE(indexOf(*m_doc, m_view->currentRow()), row);
            QCOMPARE(selectedRows(*m_doc), std::vector<int>{row});
        }
    }

    void selectionWithModifiers() {
        // Aims two pixels below the row's top, right of the margin. The steps that follow build on
        // one another, each starting from the selection the last one left.
        const auto click = [this](int row, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers,
                              QPoint(100, 20 + (row + 1) * m_l + 2));
        };
        click(1);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{1}));
        click(4, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{1, 2, 3, 4}));
        click(2, Qt::ControlModifier);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{1, 3, 4}));
        // A plain click on one of several selected rows reduces the selection to it; the same
        // click again then clears it.
        click(3);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{3}));
        click(3); // the only selected row: deselected
        QVERIFY(selectedRows(*m_doc).empty());

        // The Edit menu follows the selection.
        auto* copy = m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionEditCopy"));
        QVERIFY(!copy->isEnabled());
        click(0);
        QVERIFY(copy->isEnabled());
    }

    void keys() {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(100, 20 + 2 * m_l + 2)); // row 1
        // Shift with Down moves the current row and extends the range from row 1; two presses
        // reach row 3.
        QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{1, 2, 3}));
        QTest::keyClick(m_view, Qt::Key_Up);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{2}));
        // Control moves the current row alone, which leaves row 2 selected; Space then adds the
        // current row 1 to the selection.
        QTest::keyClick(m_view, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(indexOf(*m_doc, m_view->currentRow()), 1);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{2}));
        QTest::keyClick(m_view, Qt::Key_Space);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{1, 2}));
    }

    // A click left of a row's frame toggles its page break as one undo step and leaves the selection.
    void marginTogglesThePageBreak() {
        // The same pointer is read after the toggle and after Undo, so the test relies on both
        // changing the element in place.
        model::ArmyElement* row = m_doc->GetElementAt(3);
        const int before = row->FormFeed;
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(10, 20 + 4 * m_l + 2));
        QCOMPARE(row->FormFeed, before ? 0 : 1);
        QVERIFY(selectedRows(*m_doc).empty());
        QVERIFY(m_doc->CanUndo());
        m_doc->Undo();
        QCOMPARE(row->FormFeed, before);
    }

    void scrollBarsFollowTheRoster() {
        const roster::ScrollSizes sizes = m_view->controller().scrollSizes();
        // Seven rows plus the seven extra lines that scrollExtentFollowsTheArmy in
        // RosterPaintTest.cpp also expects.
        QCOMPARE(sizes.total.height, (7 + 7) * m_l);
        // The range is what does not fit the viewport: a total of 224 in a viewport of 200 leaves
        // 24, and a roster that fits gives 0.
        QCOMPARE(m_view->verticalScrollBar()->maximum(),
                 std::max(0, sizes.total.height - m_view->viewport()->height()));
        QCOMPARE(m_view->horizontalScrollBar()->maximum(),
                 std::max(0, sizes.total.width - m_view->viewport()->width()));
        QCOMPARE(m_view->verticalScrollBar()->singleStep(), m_l);
        // A narrow window scrolls across, and a click then lands on the roster point under it.
        m_frame->splitter()->setSizes({800, 200});
        QTRY_VERIFY(m_view->horizontalScrollBar()->maximum() > 0);
        m_view->horizontalScrollBar()->setValue(50);
        // If the scroll offset of 50 were not added, x = 5 would count as the margin and toggle a
        // page break.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(5, 20 + 2 * m_l + 2));
        QCOMPARE(indexOf(*m_doc, m_view->currentRow()), 1); // x = 55 on the roster: no margin click
    }

    void copyAndPasteThroughTheClipboard() {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(100, 20 + 4 * m_l + 2)); // row 3
        m_view->editCopy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QStringLiteral("Brevane: ArmyElement")));
        QVERIFY(data->data(QStringLiteral("Brevane: ArmyElement")).startsWith("<BrevaneUnits><BV_INFANTRY"));
        QVERIFY(data->text().startsWith(QStringLiteral("1\t0")));
        QVERIFY(m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionEditPaste"))->isEnabled());
        // The copy goes in after current row 3, becomes row 4, and takes over as current and as
        // the sole selection.
        m_view->editPaste();
        QCOMPARE(m_doc->elementCount(), std::size_t{8});
        QCOMPARE(indexOf(*m_doc, m_view->currentRow()), 4);
        QCOMPARE(selectedRows(*m_doc), (std::vector<int>{4}));

        // Something else on the clipboard: Paste beeps and changes nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("not army rows"));
        // The menu entry is disabled, so editPaste is called directly to reach its own handling of
        // foreign data.
        QVERIFY(!m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionEditPaste"))->isEnabled());
        m_view->editPaste();
        // A count of 1 also shows that the earlier, successful paste did not beep.
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_doc->elementCount(), std::size_t{8});
    }

    // A catalog entry dropped on a row's upper half goes before it, on the heading first, below the rows
    // last.
    void dropsOfCatalogEntries() {
        NationTree* tree = m_frame->catalogView()->tree();
        std::string fragment;
        QVERIFY(tree->catalog().BuildFragment(tree->catalogItem(tree->topLevelItem(0)->child(0)), fragment));
        // Delivers a drag enter and a drop straight to the viewport, with no mouse involved.
        // sendEvent returns after handling, so the local mime data outlives both events. A refused
        // drop is reported as IgnoreAction.
        const auto drop = [&](QPoint at, Qt::DropActions actions) {
            QMimeData data;
            data.setData(QStringLiteral("Brevane: NationElement"), QByteArray::fromStdString(fragment));
            QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(m_view->viewport(), &enter);
            QDropEvent event(at, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(m_view->viewport(), &event);
            return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
        };
        QCOMPARE(drop(QPoint(100, 20 + 2 * m_l + 1), Qt::CopyAction), Qt::CopyAction); // row 1, upper half
        QCOMPARE(m_doc->GetElementAt(1)->kind, model::kInfantry);
        QCOMPARE(m_doc->GetElementAt(2)->kind, model::kCorpLeader);
        // y = 5 is above the heading line's top at 20 and still inserts at index 0.
        QCOMPARE(drop(QPoint(100, 5), Qt::MoveAction), Qt::MoveAction); // a move-only drag is taken too
        QCOMPARE(m_doc->GetElementAt(0)->kind, model::kInfantry);
        // Nine rows exist by now, so appending puts the new one at index 9.
        QCOMPARE(drop(QPoint(100, 20 + 40 * m_l), Qt::CopyAction), Qt::CopyAction);
        QCOMPARE(m_doc->GetElementAt(9)->kind, model::kInfantry);
        QCOMPARE(m_doc->elementCount(), std::size_t{10});

        // Anything else is refused without a change.
        QMimeData text;
        // The text looks like a unit, but it arrives as plain text and not under the Brevane:
        // NationElement format the earlier drops used.
        text.setText(QStringLiteral("<INFANTRY/>"));
        QDropEvent other(QPoint(100, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &other);
        QVERIFY(!other.isAccepted());
        QCOMPARE(m_doc->elementCount(), std::size_t{10});
    }

  private:
    std::unique_ptr<ArmyApp> m_app;
    CChildFrame* m_frame = nullptr;
    ArmyView* m_view = nullptr;
    document::CDoc* m_doc = nullptr;
    int m_l = 0;
    int m_beeps = 0;
    QStringList m_messages;
};

BREVANE_GUI_TEST_MAIN(RosterViewTest)
#include "RosterViewTest.moc"
