// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save and Save As in the desktop program while one system call of the save fails (through the
// atomic writer's seam): the message box titled "Brevane" gives the reason, the window keeps the army with
// its changes still to be saved, and the file on disk is the old one. When only the flush of the folder
// fails the army is saved: the box says so with the warning, and the window shows the army as saved.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "core/document/InjectingFileOps.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>

using namespace brevane;
using namespace brevane::gui;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

class SaveFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // The real message boxes, answered with OK as they open; the rest goes through the hooks.
        m_boxes.clear();
        m_questions.clear();
        UserPrompts::Hooks hooks;
        hooks.saveChanges = [this](const QString& text) {
            m_questions << text;
            return UserPrompts::Answer::No;
        };
        hooks.saveFile = [this](const QString&) { return m_saveAs; };
        UserPrompts::setHooks(hooks);
        connect(&m_answerer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_boxes << box->windowTitle() + QStringLiteral("|") + box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_answerer.start(5);

        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("army.bva"));
        m_saveAs = m_dir.filePath(QStringLiteral("other.bva"));
        QVERIFY(QFile::copy(test::fixture("document/army.bva"), m_path));
        // Wider than a new file gets under the usual umask, so that the save has to set the permissions.
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0666) == 0);
        m_oldUmask = ::umask(022);
        m_old = readAll(m_path);

        QVERIFY(test::startProgram(m_app));
        m_frame = m_app->mainFrame()->openFile(m_path);
        QVERIFY(m_frame);
        m_doc = &m_frame->document();
        NationTree* tree = m_frame->catalogView()->tree();
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QCOMPARE(tree->InsertSelection(), catalog::InsertOutcome::Inserted);
        QCOMPARE(m_doc->elementCount(), std::size_t{8});
        QVERIFY(m_doc->IsModified());
    }
    void cleanup() {
        m_answerer.stop();
        m_answerer.disconnect();
        test::endProgram(m_app);
        ::umask(m_oldUmask);
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(name));
    }

    void failedSave_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count"); // which call of the kind fails, 0 the first
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("unnamed"); // the file system offers unnamed files
        QTest::addColumn<bool>("saveAs");  // Save As to a new file rather than Save over the old one
        QTest::addColumn<QString>("reason");
        QTest::newRow("write") << "write" << 0 << ENOSPC << true << false << "No space left on device";
        QTest::newRow("fsync") << "fsync" << 0 << EIO << true << false << "Input/output error";
        QTest::newRow("close") << "close" << 0 << EIO << true << false << "Input/output error";
        QTest::newRow("linkat") << "linkat" << 0 << ENOSPC << true << false << "No space left on device";
        QTest::newRow("rename") << "rename" << 0 << EXDEV << true << false << "Invalid cross-device link";
        QTest::newRow("fchmod") << "fchmod" << 0 << EPERM << true << false
                                << "cannot keep the file's permissions: Operation not permitted";
        QTest::newRow("fchown") << "fchown" << 0 << EPERM << true << false
                                << "cannot keep the file's owner: Operation not permitted";
        QTest::newRow("named: open") << "open-named" << 0 << EACCES << false << false << "Permission denied";
        QTest::newRow("named: write") << "write" << 0 << EDQUOT << false << false << "Disk quota exceeded";
        QTest::newRow("named: close") << "close" << 0 << EIO << false << false << "Input/output error";
        QTest::newRow("named: rename") << "rename" << 0 << EACCES << false << false << "Permission denied";
        QTest::newRow("save as: write")
            << "write" << 0 << ENOSPC << true << true << "No space left on device";
        QTest::newRow("save as: linkat") << "linkat" << 0 << EMLINK << true << true << "Too many links";
        QTest::newRow("save as: close") << "close" << 0 << EIO << true << true << "Input/output error";
    }
    void failedSave() {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(int, error);
        QFETCH(bool, unnamed);
        QFETCH(bool, saveAs);
        QFETCH(QString, reason);
        const QString title = QString::fromStdString(m_doc->title());
        {
            document::test::InjectingFileOps ops;
            ops.failKind = kind.toStdString();
            ops.failCount = count;
            ops.error = error;
            ops.noUnnamedFiles = !unnamed;
            ops.reportOtherOwner = true;
            action(saveAs ? "actionFileSaveAs" : "actionFileSave")->trigger();
            QVERIFY2(std::find(ops.calls.begin(), ops.calls.end(), ops.failKind) != ops.calls.end(),
                     "the save made no such call");
        }
        const QString target = saveAs ? m_saveAs : m_path;
        QCOMPARE(m_boxes,
                 QStringList{QStringLiteral("Brevane|Could not save \"%1\": %2").arg(target, reason)});

        // The window keeps the army, still to be saved, under its old name; closing it asks.
        QCOMPARE(m_app->mainFrame()->activeFrame(), m_frame);
        QCOMPARE(m_doc->elementCount(), std::size_t{8});
        QVERIFY(m_doc->IsModified());
        QVERIFY(m_doc->CanUndo());
        QCOMPARE(QString::fromStdString(m_doc->pathName()), m_path);
        QCOMPARE(m_frame->windowTitle(), title + QStringLiteral("[*]"));
        QVERIFY(m_frame->isWindowModified());
        QVERIFY(action("actionEditUndo")->isEnabled());
        // Nothing changed on disk, and nothing was left beside the army.
        QCOMPARE(readAll(m_path), m_old);
        QCOMPARE(modeOf(m_path), mode_t{0666});
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("army.bva")});

        QPointer<CChildFrame> window(m_frame);
        m_frame->close();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(m_questions, QStringList{QStringLiteral("Save changes to %1?").arg(title)});
    }

    // The new file is in place; only its name could not be confirmed on disk.
    void savedWithAWarning_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder fsync") << "fsync" << 1 << EIO << "Input/output error";
        QTest::newRow("folder open") << "open-folder" << 0 << EACCES << "Permission denied";
    }
    void savedWithAWarning() {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(int, error);
        QFETCH(QString, reason);
        {
            document::test::InjectingFileOps ops;
            ops.failKind = kind.toStdString();
            ops.failCount = count;
            ops.error = error;
            action("actionFileSave")->trigger();
        }
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Brevane|Saved \"%1\", but the system could not confirm "
                                                     "that the file reached the disk: %2")
                                          .arg(m_path, reason)});
        QVERIFY(!m_doc->IsModified());
        QCOMPARE(QString::fromStdString(m_doc->pathName()), m_path);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("army.bva[*]"));
        QVERIFY(!m_frame->isWindowModified());
        // The file holds the army with the inserted row.
        document::CDoc saved;
        QVERIFY(saved.OnOpenDocument(m_path.toStdString(), {}));
        QCOMPARE(saved.elementCount(), std::size_t{8});
        QCOMPARE(modeOf(m_path), mode_t{0666});
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("army.bva")});
        // Saved: closing asks nothing.
        QPointer<CChildFrame> window(m_frame);
        m_frame->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(m_questions.isEmpty());
    }

  private:
    QAction* action(const char* name) const { return test::action(*m_app, name); }

    QTemporaryDir m_dir;
    QString m_path;
    QString m_saveAs;
    QByteArray m_old;
    mode_t m_oldUmask = 022;
    std::unique_ptr<ArmyApp> m_app;
    CChildFrame* m_frame = nullptr;
    document::CDoc* m_doc = nullptr;
    QTimer m_answerer;
    QStringList m_boxes;
    QStringList m_questions;
};

BREVANE_GUI_TEST_MAIN(SaveFaultsTest)
#include "SaveFaultsTest.moc"
