// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame acts on the open armies' rules: an army open already comes forward instead of opening
// twice, also under another spelling of its path and under the name it was saved as; of an army's windows
// only the last asks to save it.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"

#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>

using namespace brevane;
using namespace brevane::gui;

class OpenArmyTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        m_questions.clear();
        UserPrompts::Hooks hooks;
        hooks.saveChanges = [this](const QString& text) {
            m_questions << text;
            return UserPrompts::Answer::No;
        };
        hooks.saveFile = [this](const QString&) { return m_saveAs; };
        hooks.message = [](const QString& text) { QFAIL(qPrintable(text)); };
        UserPrompts::setHooks(hooks);
        QVERIFY(test::startProgram(m_app));
        m_main = m_app->mainFrame();
    }
    void cleanup() { test::endProgram(m_app); }

    void anOpenArmyComesForward() {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("army.bva"));
        QFile::remove(path);
        QVERIFY(QFile::copy(test::fixture("document/army.bva"), path));
        CChildFrame* first = m_main->openFile(path);
        QVERIFY(first);
        CChildFrame* second = m_main->OnWindowNew();
        m_main->mdiArea()->setActiveSubWindow(m_main->frames().front()); // the new army of the start
        const std::size_t windows = m_main->frames().size();

        // Its first window comes forward, however the path is written.
        for (const QString& spelling : {path, m_dir.filePath(QStringLiteral("./army.bva")),
                                        m_dir.filePath(QStringLiteral("sub/../army.bva"))}) {
            QCOMPARE(m_main->openFile(spelling), first);
            QCOMPARE(m_main->activeFrame(), first);
            QCOMPARE(m_main->frames().size(), windows);
            m_main->mdiArea()->setActiveSubWindow(second);
        }

        // Saved under another name, the army is that file's: the old file opens as an army of its own.
        m_saveAs = m_dir.filePath(QStringLiteral("renamed.bva"));
        QVERIFY(m_main->OnFileSaveAs());
        QCOMPARE(m_main->openFile(m_saveAs), first);
        CChildFrame* old = m_main->openFile(path);
        QVERIFY(old && old != first && old != second);
        QCOMPARE(m_main->frames().size(), windows + 1);
        QVERIFY(&old->document() != &first->document());
    }

    void onlyTheLastWindowOfAnArmyAsks() {
        CChildFrame* first = m_main->activeFrame();
        NationTree* tree = first->catalogView()->tree();
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QCOMPARE(tree->InsertSelection(), catalog::InsertOutcome::Inserted);
        CChildFrame* second = m_main->OnWindowNew();
        CChildFrame* third = m_main->OnWindowNew();
        for (CChildFrame* window : {second, first}) {
            QPointer<CChildFrame> closed(window);
            window->close();
            QTRY_VERIFY(closed.isNull());
            QVERIFY(m_questions.isEmpty());
        }
        QTRY_COMPARE(third->windowTitle(), QStringLiteral("New Army[*]"));
        QPointer<CChildFrame> last(third);
        third->close();
        QCOMPARE(m_questions, QStringList{"Save changes to New Army?"});
        QTRY_VERIFY(last.isNull());
        QVERIFY(m_main->frames().empty());
    }

  private:
    std::unique_ptr<ArmyApp> m_app;
    CMainFrame* m_main = nullptr;
    QTemporaryDir m_dir;
    QStringList m_questions;
    QString m_saveAs;
};

BREVANE_GUI_TEST_MAIN(OpenArmyTest)
#include "OpenArmyTest.moc"
