// SPDX-License-Identifier: GPL-3.0-or-later
// Payloads from other programs far larger than any army are refused with a message before they are
// parsed: the army stays as it was and no undo step is recorded. A paste of many rows below the limit is
// one step, and the menus follow it, its undo and its redo. A drag of more rows than the limit is not
// started: the rows stay where they are.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>

using namespace brevane;
using namespace brevane::gui;

namespace {

// An army-rows payload of count rows.
QByteArray rowsPayload(int count) {
    const QByteArray row = "<BV_INFANTRY NAME=\"Inf: Pasted\" FormFeed=\"no\" MORALE=\"Guard\"/>";
    QByteArray payload = "<BrevaneUnits>";
    payload.reserve(row.size() * count + 32);
    for (int i = 0; i < count; ++i)
        payload += row;
    return payload + "</BrevaneUnits>";
}

} // namespace

class LargePayloadTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        m_messages.clear();
        UserPrompts::setHooks(test::recordingHooks(m_messages));
        QVERIFY(test::startProgram(m_app));
        m_frame = test::showArmy(*m_app, test::fixture("document/army.bva"));
        QVERIFY(m_frame);
        m_view = m_frame->armyView();
        m_view->setFocus();
        m_doc = &m_frame->document();
        m_view->setCurrentRow(m_doc->GetElementAt(0));
    }
    void cleanup() { test::endProgram(m_app); }

    void overLimitIsRefusedBeforeItIsRead() {
        // Well-formed rows, so that only the size can be the reason: 20 MB, over the 16 MB limit.
        const QByteArray payload = rowsPayload(20 * (1 << 20) / 62);
        const QString expected =
            QStringLiteral("Too much to insert: %1 MB of data, and at most 16.0 MB can be "
                           "pasted or dropped.")
                .arg(double(payload.size()) / (1 << 20), 0, 'f', 1);
        auto* clip = new QMimeData;
        clip->setData(test::kArmyFormat, payload);
        QGuiApplication::clipboard()->setMimeData(clip);
        QAction* paste = action("actionEditPaste");
        QVERIFY(paste->isEnabled());
        paste->trigger();
        QCOMPARE(m_messages, QStringList{expected});

        for (const QString& format : {test::kArmyFormat, test::kNationFormat}) {
            QMimeData dropped;
            dropped.setData(format, payload);
            QCOMPARE(test::dropOn(m_view->viewport(), QPoint(100, 10), &dropped), Qt::IgnoreAction);
        }
        QCOMPARE(m_messages, (QStringList{expected, expected, expected}));
        QCOMPARE(m_doc->elementCount(), std::size_t{7});
        QVERIFY(!m_doc->CanUndo());
        QVERIFY(!m_doc->IsModified());
        QVERIFY(!action("actionEditUndo")->isEnabled());
    }

    // 20,000 rows in one paste, with a second window on the army: one undo step, and every window's menus
    // right after the paste, the undo and the redo.
    void manyRowsAreOneStep() {
        QVERIFY(m_app->mainFrame()->OnWindowNew());
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(m_frame);
        m_view->setFocus();
        auto* clip = new QMimeData;
        clip->setData(test::kArmyFormat, rowsPayload(20000));
        QGuiApplication::clipboard()->setMimeData(clip);
        action("actionEditPaste")->trigger();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_doc->elementCount(), std::size_t{20007});
        QVERIFY(action("actionEditUndo")->isEnabled());
        QVERIFY(action("actionEditCopy")->isEnabled()); // the last pasted row is selected
        QCoreApplication::processEvents();
        QVERIFY(action("actionEditUndo")->isEnabled());

        action("actionEditUndo")->trigger();
        QCOMPARE(m_doc->elementCount(), std::size_t{7});
        QVERIFY(!action("actionEditUndo")->isEnabled());
        QVERIFY(action("actionEditRedo")->isEnabled());
        action("actionEditRedo")->trigger();
        QCOMPARE(m_doc->elementCount(), std::size_t{20007});
        QVERIFY(action("actionEditUndo")->isEnabled());
        QVERIFY(!action("actionEditRedo")->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(action("actionEditUndo")->isEnabled());
        QVERIFY(!action("actionEditRedo")->isEnabled());
    }

    // An army of 4,300 rows with names of 4,000 characters, 17 MB as a drag payload, all of it selected
    // (a click on the first row, Shift+click on the last) and dragged: the drag carries every row, and
    // dropped on its own roster or on another army's it is refused with the message; the rows stay where
    // they were, selected, and neither army records a step.
    void dragOfMoreThanTheLimitIsNotStarted() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("large.bva"));
        const int count = 4300;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray name(4000, 'x');
            file.write("<BV_ARMY NATION=\"France\" YEAR=\"1809\">");
            for (int i = 0; i < count; ++i)
                file.write(
                    "<BV_INFANTRY NAME=\"Inf: " + QByteArray::number(i) + ' ' + name +
                    "\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" SKIRMISH=\"yes\" FANATIC=\"no\" "
                    "ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>");
            file.write("</BV_ARMY>");
        }
        CChildFrame* frame = m_app->mainFrame()->openFile(path);
        QVERIFY(frame);
        document::CDoc& doc = frame->document();
        QCOMPARE(doc.elementCount(), std::size_t(count));
        ArmyView* view = frame->armyView();
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(frame);
        frame->showMaximized();
        QCoreApplication::processEvents();
        const int line = view->metrics().lineHeight;
        const auto rowPoint = [&](int row) {
            return QPoint(100, 20 + (row + 1) * line + line / 2 - view->verticalScrollBar()->value());
        };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(0));
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(count - 1));
        const auto selected = [&doc] {
            return std::count_if(doc.elements().begin(), doc.elements().end(),
                                 [](const model::ArmyElement& e) { return e.selected; });
        };
        QCOMPARE(selected(), count);

        // Such a drag never starts: another program asking for its data would end this one (the X server
        // refuses a request that large), and a roster would refuse the drop.
        m_messages.clear();
        int runs = 0;
        ArmyView::setDragRunner([&](QDrag&, Qt::DropActions) {
            ++runs;
            return Qt::MoveAction;
        });
        const QPoint press = rowPoint(count - 1);
        test::sendMouse(view->viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        test::sendMouse(view->viewport(), QEvent::MouseMove, press + QPoint(0, -20), Qt::LeftButton);
        test::sendMouse(view->viewport(), QEvent::MouseButtonRelease, press + QPoint(0, -20), Qt::NoButton);
        ArmyView::setDragRunner({});
        QCOMPARE(runs, 0);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.front().startsWith(QStringLiteral("Too much to drag: ")) &&
                     m_messages.front().endsWith(QStringLiteral(
                         " MB of data, and at most 15.9 MB can be dropped. Drag fewer rows at a time.")),
                 qPrintable(m_messages.front()));
        QCOMPARE(doc.elementCount(), std::size_t(count));
        QCOMPARE(selected(), count);
        QVERIFY(!doc.CanUndo());
        QVERIFY(!doc.IsModified());
        QCOMPARE(QString::fromStdString(doc.GetElementAt(0)->name).left(7), QStringLiteral("Inf: 0 "));
    }

  private:
    QAction* action(const char* name) const { return test::action(*m_app, name); }

    std::unique_ptr<ArmyApp> m_app;
    CChildFrame* m_frame = nullptr;
    ArmyView* m_view = nullptr;
    document::CDoc* m_doc = nullptr;
    QStringList m_messages;
};

BREVANE_GUI_TEST_MAIN(LargePayloadTest)
#include "LargePayloadTest.moc"
