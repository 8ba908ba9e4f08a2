// SPDX-License-Identifier: GPL-3.0-or-later
// Armies kept safe between saves: copies of modified armies in the recovery folder, gone after a save or a
// No to saving, left by a program that ended without cleaning up and offered at the next start; the army
// file changed, removed or renamed on disk while open; the end from outside.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/FileChangedBar.h"
#include "app/OptionsDialog.h"
#include "app/RecoveryDialog.h"
#include "app/RecoveryKeeper.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

using namespace brevane;
using namespace brevane::gui;

namespace {

// The copies in every session of the recovery folder.
QStringList copies() {
    // Each entry reads as session folder, slash, file name, so equal file names in two sessions
    // count twice. A recovery folder that does not exist gives an empty list. Other files in a
    // session are not counted, so an empty result does not mean the session folder itself is gone.
    QStringList found;
    QDir folder(test::g_home->recoveryFolder());
    for (const QString& session : folder.entryList({QStringLiteral("session-*")}, QDir::Dirs))
        for (const QString& file : QDir(folder.filePath(session)).entryList({QStringLiteral("*.recovery")}))
            found << session + QLatin1Char('/') + file;
    return found;
}

// Keeps just the file name of the fixture: "document/army.bva" becomes army.bva in the test home,
// which is the title the tests later expect. QFile::copy refuses to overwrite, so a copy from an
// earlier test has to go first.
QString copyOf(const QString& fixture) {
    const QString path = QDir(test::g_home->path()).filePath(QFileInfo(fixture).fileName());
    QFile::remove(path);
    QFile::copy(test::fixture(fixture.toUtf8().constData()), path);
    // QFile::copy carries over the permissions of its source. Without this a read-only fixture
    // would give a copy that neither Save nor writeFile could write.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The file is closed when this returns, so a check of the disk right after it sees the whole text.
// A failed QVERIFY here leaves just this helper: the calling test is marked failed but runs on.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// An edit that changes what the army's file would hold.
void edit(document::CDoc& doc) {
    // Takes away the first row, so the army must have one. An army of a single row is left empty
    // but keeps its nation, which the test of changed files relies on.
    QVERIFY(doc.elementCount() > 0);
    QVERIFY(doc.DeleteElement(doc.GetElementAt(0)));
}

// Acts on the recovery dialog once it is open.
void whenRecoveryOffered(const std::function<void(RecoveryDialog&)>& action) {
    // Has to be called before offerRecovery(), which does not return until the dialog has closed.
    test::nextModal<RecoveryDialog>([action](RecoveryDialog* dialog) {
        // A failed check leaves the dialog open: it closes all the same, so the test goes on to report.
        QTimer::singleShot(0, dialog, &QDialog::reject);
        // Runs ahead of the reject queued above, since a zero timer waits until control is back in
        // the event loop. A failed check inside the action ends the action alone.
        action(*dialog);
    });
}

const char* const kArmy = "document/army.bva";

} // namespace

// Qt Test runs init, one test and cleanup in turn. The tests share the recovery folder, the
// settings file and the prompt hooks, so each builds its own ArmyApp after init has reset those
// three.
class RecoveryTest : public QObject {
    Q_OBJECT
  private slots:
    // The tests count copies exactly, so leftovers of an earlier test would break them. The
    // settings go too, because the autosave test ends with an interval of 0 stored.
    void init() {
        QDir(test::g_home->recoveryFolder()).removeRecursively();
        QFile::remove(test::g_home->settingsFile());
        UserPrompts::setHooks({});
    }
    // Runs after a failed test as well. Some hooks capture local variables of a test by reference
    // and must not outlive it.
    void cleanup() { UserPrompts::setHooks({}); }

    void aCopyIsKeptWhileModifiedAndGoesWithASaveOrANo() {
        const QString path = copyOf(kArmy);
        ArmyApp app(test::nationsFolder());
        CommandLine commandLine;
        commandLine.file = path;
        QVERIFY(app.InitInstance(commandLine, false));
        document::CDoc& doc = app.mainFrame()->activeFrame()->document();
        RecoveryKeeper& keeper = app.recovery();

        // Called directly, so the test does not wait for the autosave interval to pass.
        keeper.writeModified();
        QVERIFY2(copies().isEmpty(), "an unmodified army has no copy");
        edit(doc);
        keeper.writeModified();
        QCOMPARE(copies().size(), 1);
        QVERIFY(app.mainFrame()->OnFileSave());
        QVERIFY2(copies().isEmpty(), "a save leaves no copy");

        // The save left the army unmodified, so it takes another edit to get a copy again and to
        // make closing ask.
        edit(doc);
        keeper.writeModified();
        QCOMPARE(copies().size(), 1);
        UserPrompts::Hooks hooks;
        hooks.saveChanges = [](const QString&) { return UserPrompts::Answer::No; };
        UserPrompts::setHooks(hooks);
        app.mainFrame()->OnFileClose();
        QVERIFY2(copies().isEmpty(), "a No to saving leaves no copy");
        app.ExitInstance();
        // copies() looks for recovery files inside sessions, so the session folders themselves
        // need this separate look.
        QVERIFY2(QDir(test::g_home->recoveryFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(),
                 "a clean end leaves no session");
    }

    void whatAnEndedProgramLeftIsOfferedAndRecovered() {
        const QString path = copyOf(kArmy);
        QByteArray kept;
        {
            // Lives in a block of its own and gets no ExitInstance(). Its destructor runs at the
            // closing brace, and the count after the block shows that the copies outlast the
            // object too.
            ArmyApp crashed(test::nationsFolder());
            CommandLine commandLine;
            commandLine.file = path;
            QVERIFY(crashed.InitInstance(commandLine, false));
            document::CDoc& opened = crashed.mainFrame()->activeFrame()->document();
            edit(opened);
            kept = QByteArray::fromStdString(opened.fileText().text);
            // A new army that was never saved, modified too.
            CChildFrame* fresh = crashed.mainFrame()->OnFileNew();
            // The new army has not been edited, and an unmodified army gets no copy, so the flag
            // is set by hand.
            fresh->document().SetModifiedFlag(true);
            // The end from outside: copies written, windows closed without a question.
            crashed.endFromOutside();
            QCOMPARE(copies().size(), 2);
        }
        QCOMPARE(copies().size(), 2);
        // The edit lives in the recovery copy alone; the army's own file still equals the fixture.
        QCOMPARE(contentOf(path), contentOf(test::fixture(kArmy)));

        ArmyApp next(test::nationsFolder());
        QVERIFY(next.InitInstance(CommandLine{}, false));
        // A third program starting meanwhile is offered nothing of them.
        whenRecoveryOffered([](RecoveryDialog& dialog) {
            QCOMPARE(dialog.list()->topLevelItemCount(), 2);
            QSet<QString> titles;
            for (int i = 0; i < 2; ++i)
                titles << dialog.list()->topLevelItem(i)->text(0);
            QCOMPARE(titles, (QSet<QString>{QStringLiteral("army.bva"), QStringLiteral("New Army")}));
            // The running program holds its claim on the old session while the dialog is open, so
            // a second claim comes back empty.
            QVERIFY(document::StaleRecoveries::claim(test::g_home->recoveryFolder().toStdString(), "")
                        ->entries()
                        .empty());
            // Nothing was selected by the test, yet both armies come back: the dialog opens with
            // its entries selected.
            dialog.recoverSelected();
        });
        next.offerRecovery();
        QVERIFY(!QApplication::activeModalWidget());

        std::vector<document::CDoc*> docs = next.mainFrame()->documents();
        document::CDoc* recovered = nullptr;
        document::CDoc* unsaved = nullptr;
        // A program started without a file has an army of its own as well. It is unmodified and
        // has no such path, so it matches neither branch.
        for (document::CDoc* doc : docs) {
            if (doc->pathName() == QFileInfo(path).absoluteFilePath().toStdString())
                recovered = doc;
            else if (doc->IsModified())
                unsaved = doc;
        }
        QVERIFY(recovered && unsaved);
        QVERIFY(recovered->IsModified());
        QCOMPARE(QString::fromStdString(recovered->title()), QStringLiteral("army.bva"));
        QCOMPARE(QByteArray::fromStdString(recovered->fileText().text), kept);
        QCOMPARE(QString::fromStdString(unsaved->title()), QStringLiteral("New Army"));
        QVERIFY(unsaved->pathName().empty());
        // The recovered armies are this program's copies now; the old ones are gone.
        QCOMPARE(copies().size(), 2);
        QVERIFY(document::StaleRecoveries::claim(test::g_home->recoveryFolder().toStdString(), std::string())
                    ->entries()
                    .empty());
        UserPrompts::Hooks hooks;
        // Both recovered armies are still modified, so closing the main window asks about them,
        // and the hook answers in place of a dialog.
        hooks.saveChanges = [](const QString&) { return UserPrompts::Answer::No; };
        UserPrompts::setHooks(hooks);
        next.mainFrame()->close();
        next.ExitInstance();
        QVERIFY(copies().isEmpty());
    }

    void keptForLaterIsOfferedAgainAndDiscardedIsGone() {
        {
            ArmyApp crashed(test::nationsFolder());
            QVERIFY(crashed.InitInstance(CommandLine{}, false));
            crashed.mainFrame()->activeFrame()->document().SetModifiedFlag(true);
            crashed.endFromOutside();
        }
        // The order matters: "keep" must leave the copy in place for the second pass to find, and
        // "discard" then removes it.
        for (const char* button : {"keep", "discard"}) {
            ArmyApp next(test::nationsFolder());
            QVERIFY(next.InitInstance(CommandLine{}, false));
            // If no dialog opened, the checks in the action would not run and could not fail; this
            // flag makes that case fail.
            bool offered = false;
            whenRecoveryOffered([&](RecoveryDialog& dialog) {
                offered = true;
                QCOMPARE(dialog.list()->topLevelItemCount(), 1);
                QCOMPARE(dialog.list()->topLevelItem(0)->text(1), QStringLiteral("(never saved)"));
                // Compared by content, since == on two char pointers would compare addresses.
                std::strcmp(button, "keep") == 0 ? dialog.keepSelected() : dialog.discardSelected();
            });
            next.offerRecovery();
            QVERIFY(offered);
            // Neither button opens an army: the one document is the one the program started with.
            QCOMPARE(next.mainFrame()->documents().size(), std::size_t(1));
            next.ExitInstance();
        }
        ArmyApp last(test::nationsFolder());
        QVERIFY(last.InitInstance(CommandLine{}, false));
        QVERIFY(last.recovery().claimStale()->entries().empty());
        QVERIFY(copies().isEmpty());
        last.ExitInstance();
    }

    void theAutosaveIntervalIsAnOption() {
        {
            // The inner block destroys the QSettings object, which writes its values out before
            // the program starts and reads them.
            QSettings settings(test::g_home->settingsFile(), QSettings::IniFormat);
            settings.setValue("Recovery/AutosaveSeconds", 30);
        }
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        // The setting is in seconds and the keeper's interval in milliseconds: 30 becomes 30000.
        QCOMPARE(app.recovery().autosaveInterval(), 30000);
        test::nextModal<OptionsDialog>([](OptionsDialog* dialog) {
            auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("autosaveBox"));
            // The box counts in a coarser unit than the setting. 30 seconds show as 1 rather than
            // 0, because accepting a 0 would store an interval of 0.
            QCOMPARE(box->value(), 1);
            box->setValue(0);
            dialog->accept();
        });
        app.OnOptions();
        QCOMPARE(app.recovery().autosaveInterval(), 0);
        app.ExitInstance();
        QCOMPARE(QSettings(test::g_home->settingsFile(), QSettings::IniFormat)
                     .value("Recovery/AutosaveSeconds")
                     .toInt(),
                 0);
    }

    void aFileChangedOnDiskIsSaidAndOfferedForReloading() {
        QStringList messages;
        QStringList asked;
        bool replace = false;
        UserPrompts::Hooks hooks;
        hooks.message = [&](const QString& text) { messages << text; };
        // Reads replace at the time of the question, so setting it to true further down changes
        // the answer without new hooks.
        hooks.replaceChanged = [&](const QString& text) {
            asked << text;
            return replace;
        };
        UserPrompts::setHooks(hooks);
        const QString path = copyOf(kArmy);
        ArmyApp app(test::nationsFolder());
        CommandLine commandLine;
        commandLine.file = path;
        QVERIFY(app.InitInstance(commandLine, false));
        CChildFrame* frame = app.mainFrame()->activeFrame();
        document::CDoc& doc = frame->document();
        RecoveryKeeper& keeper = app.recovery();
        keeper.checkFiles();
        QVERIFY(frame->fileBar()->isHidden());

        // Another program writes a smaller army over the file.
        writeFile(path, R"(<BV_ARMY NATION="France" YEAR="1809"><BV_ARMYLEADER NAME="ArmyCommand: Ney" )"
                        R"(FormFeed="no" RATING="B" LEVEL="0" NORMALMORALE="10" DEFENSEMORALE="15" )"
                        R"(FANATIC="no" CAVALRY="no"/></BV_ARMY>)");
        keeper.checkFiles();
        QVERIFY(!frame->fileBar()->isHidden());
        QVERIFY(frame->fileBar()->text()->text().contains(QStringLiteral("was changed by another program")));
        QVERIFY(!frame->fileBar()->reloadButton()->isHidden());
        frame->fileBar()->reloadButton()->click();
        // Reloading fills the same CDoc, so the reference taken before stays good; the one row is
        // the leader just written to the file.
        QCOMPARE(doc.elementCount(), std::size_t(1));
        QVERIFY(!doc.IsModified());
        QVERIFY(frame->fileBar()->isHidden());
        keeper.checkFiles();
        QVERIFY2(frame->fileBar()->isHidden(), "the reloaded file is no change");

        // A modified army keeps the player's version; Save asks before it replaces the other's work.
        edit(doc);
        writeFile(path, R"(<BV_ARMY NATION="Prussia" YEAR="1813"/>)");
        keeper.checkFiles();
        QVERIFY(frame->fileBar()->text()->text().contains(QStringLiteral("Your changes are kept")));
        QVERIFY(frame->fileBar()->reloadButton()->isHidden());
        // The hook answers false, so Save reports failure and leaves the other program's text on
        // disk.
        QVERIFY(!app.mainFrame()->OnFileSave());
        QCOMPARE(asked, QStringList{QStringLiteral(
                            "army.bva was changed by another program since it was opened. Replace it?")});
        QCOMPARE(contentOf(path), QByteArray(R"(<BV_ARMY NATION="Prussia" YEAR="1813"/>)"));
        replace = true;
        QVERIFY(app.mainFrame()->OnFileSave());
        QCOMPARE(asked.size(), 2);
        // The army reloaded from disk was French with one leader, and edit() removed that leader.
        // What Save writes is therefore an army without rows, told from the Prussian one by its
        // nation.
        QVERIFY(contentOf(path).contains("France"));
        QVERIFY(frame->fileBar()->isHidden());
        // Saved here: the next save asks nothing.
        doc.SetModifiedFlag(true);
        QVERIFY(app.mainFrame()->OnFileSave());
        QCOMPARE(asked.size(), 2);

        // Removed (or renamed): said in the bar; Save writes the file again without a question.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
        keeper.checkFiles();
        QVERIFY(frame->fileBar()->text()->text().contains(QStringLiteral("removed or renamed")));
        // Dismissed, the same state is not told again.
        frame->fileBar()->findChild<QPushButton*>(QStringLiteral("dismissButton"))->click();
        QVERIFY(frame->fileBar()->isHidden());
        keeper.checkFiles();
        QVERIFY(frame->fileBar()->isHidden());
        // Dismissing the bar does not stop Save from creating the missing file anew. The count of
        // questions stays at 2, since there is nothing on disk to replace.
        QVERIFY(app.mainFrame()->OnFileSave());
        QVERIFY(QFile::exists(path));
        QCOMPARE(asked.size(), 2);
        // Through the whole test nothing came up as a message box: the bar and the replace
        // question said it all.
        QCOMPARE(messages, QStringList());
        app.ExitInstance();
    }
};

BREVANE_GUI_TEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
