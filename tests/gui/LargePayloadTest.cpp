// SPDX-License-Identifier: GPL-3.0-or-later
// Payloads from other programs far larger than any army are refused with a message before they are
// parsed: the army stays as it was and no undo step is recorded. A paste of many rows below the limit is
// one step, and the menus follow it, its undo and its redo.
#include "GuiTestMain.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/UserPrompts.h"
#include "document/CDoc.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>

using namespace brevane;
using namespace brevane::gui;

namespace {

const QString kArmyFormat = QStringLiteral("Brevane: ArmyElement");
const QString kNationFormat = QStringLiteral("Brevane: NationElement");

// An army-rows payload of count rows.
QByteArray rowsPayload(int count) {
    const QByteArray row = "<BV_INFANTRY NAME=\"Inf: Pasted\" FormFeed=\"no\" MORALE=\"Guard\"/>";
    QByteArray payload = "<BrevaneUnits>";
    payload.reserve(row.size() * count + 32);
    for (int i = 0; i < count; ++i)
        payload += row;
    return payload + "</BrevaneUnits>";
}

Qt::DropAction dropOn(QWidget* target, QPoint at, const QMimeData* data) {
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, allowed, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, allowed, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, allowed, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace

class LargePayloadTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        m_messages.clear();
        UserPrompts::Hooks hooks;
        hooks.message = [this](const QString& text) { m_messages << text; };
        hooks.beep = [] {};
        hooks.saveChanges = [](const QString&) { return UserPrompts::Answer::No; };
        UserPrompts::setHooks(hooks);
        m_app = std::make_unique<ArmyApp>(test::nationsFolder());
        QVERIFY(m_app->InitInstance(CommandLine{}, false));
        m_frame = m_app->mainFrame()->openFile(test::fixture("document/army.bva"));
        QVERIFY(m_frame);
        m_frame->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainFrame()));
        m_view = m_frame->armyView();
        m_view->setFocus();
        m_doc = &m_frame->document();
        m_view->setCurrentRow(m_doc->GetElementAt(0));
    }
    void cleanup() {
        m_app.reset();
        UserPrompts::setHooks({});
    }

    void overLimitIsRefusedBeforeItIsRead() {
        // Well-formed rows, so that only the size can be the reason: 20 MB, over the 16 MB limit.
        const QByteArray payload = rowsPayload(20 * (1 << 20) / 62);
        const QString expected =
            QStringLiteral("Too much to insert: %1 MB of data, and at most 16.0 MB can be "
                           "pasted or dropped.")
                .arg(double(payload.size()) / (1 << 20), 0, 'f', 1);
        auto* clip = new QMimeData;
        clip->setData(kArmyFormat, payload);
        QGuiApplication::clipboard()->setMimeData(clip);
        QAction* paste = action("actionEditPaste");
        QVERIFY(paste->isEnabled());
        paste->trigger();
        QCOMPARE(m_messages, QStringList{expected});

        for (const QString& format : {kArmyFormat, kNationFormat}) {
            QMimeData dropped;
            dropped.setData(format, payload);
            QCOMPARE(dropOn(m_view->viewport(), QPoint(100, 10), &dropped), Qt::IgnoreAction);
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
        clip->setData(kArmyFormat, rowsPayload(20000));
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

  private:
    QAction* action(const char* name) const {
        auto* found = m_app->mainFrame()->findChild<QAction*>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }

    std::unique_ptr<ArmyApp> m_app;
    CChildFrame* m_frame = nullptr;
    ArmyView* m_view = nullptr;
    document::CDoc* m_doc = nullptr;
    QStringList m_messages;
};

BREVANE_GUI_TEST_MAIN(LargePayloadTest)
#include "LargePayloadTest.moc"
