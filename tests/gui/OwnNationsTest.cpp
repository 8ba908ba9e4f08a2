// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own nations: the Nation box lists them with the bundled ones, marks them "(own)" and loads
// the own file of a nation that is in both; --nations-dir adds a folder; File > Open Nations Folder makes
// the own folder and hands it to the file manager (here an opener set in process).
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "catalog/NationsFolder.h"
#include "prompts/UserPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace brevane;
using namespace brevane::gui;

namespace {

QString ownFolder() {
    return QString::fromStdString(catalog::userNationsFolder());
}

// What the Nation box's list shows for each nation, in its order.
QStringList shownNations(const QComboBox* box) {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << NationItemDelegate::shownText(box->model()->index(i, 0));
    return shown;
}

bool treeShows(const NationTree* tree, const QString& text) {
    return !tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

} // namespace

class OwnNationsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        m_messages.clear();
        UserPrompts::setHooks(test::recordingHooks(m_messages));
        QDir(ownFolder()).removeRecursively();
    }
    void cleanup() {
        test::endProgram(m_app);
        ArmyApp::setFolderOpener({});
        QDir(ownFolder()).removeRecursively();
    }

    // One rule for the folder, the one QStandardPaths gives the desktop program's data.
    void theOwnFolderIsInTheApplicationData() {
        QCoreApplication::setOrganizationName(QStringLiteral("Quillmere"));
        QCoreApplication::setApplicationName(QStringLiteral("Brevane"));
        QCOMPARE(ownFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                  QStringLiteral("/Nations"));
        QVERIFY(ownFolder().startsWith(test::g_home->path()));
    }

    void theNationBoxMarksOwnNations() {
        QVERIFY(QDir().mkpath(ownFolder()));
        const QString testland = test::fixture("catalog/Testland.xml");
        QVERIFY(QFile::copy(testland, ownFolder() + QStringLiteral("/France.xml")));
        QVERIFY(QFile::copy(testland, ownFolder() + QStringLiteral("/Zealand.xml")));
        CatalogView* view = start(CommandLine{});
        QComboBox* box = view->nationBox();

        QStringList expected;
        for (const std::string& name : catalog::listNations(test::nationsFolder()))
            expected << QString::fromStdString(name);
        expected << QStringLiteral("Zealand");
        expected.sort();
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        // The item texts are the nations' names, as the army file names them.
        QCOMPARE(names, expected);
        const QStringList shown = shownNations(box);
        QCOMPARE(shown.at(names.indexOf(QStringLiteral("France"))), QStringLiteral("France (own)"));
        QCOMPARE(shown.at(names.indexOf(QStringLiteral("Zealand"))), QStringLiteral("Zealand (own)"));
        QCOMPARE(shown.at(names.indexOf(QStringLiteral("Austria"))), QStringLiteral("Austria"));
        QCOMPARE(shown.filter(QStringLiteral("(own)")).size(), 2);
        QVERIFY(dynamic_cast<NationItemDelegate*>(box->itemDelegate()));

        // Picking France loads the player's file (Testland's line infantry), not the bundled one.
        const int france = box->findText(QStringLiteral("France"));
        box->setCurrentIndex(france);
        emit box->activated(france);
        QVERIFY(treeShows(view->tree(), QStringLiteral("Line (Crack)")));
        QCOMPARE(box->currentText(), QStringLiteral("France"));
        // Testland's mistakes, found in the own file.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.front().startsWith(
                     QStringLiteral("The nation file %1/France.xml has mistakes").arg(ownFolder())),
                 qPrintable(m_messages.front()));
    }

    void nationsDirAddsAFolderForOneRun() {
        QTemporaryDir extra;
        QVERIFY(QFile::copy(test::fixture("catalog/Testland.xml"),
                            extra.filePath(QStringLiteral("Prussia.xml"))));
        const CommandLine line = CommandLine::parse(
            {QStringLiteral("brevane"), QStringLiteral("--nations-dir"), extra.path()}, QDir::currentPath());
        QCOMPARE(line.action, CommandLine::Action::Run);
        QCOMPARE(line.nationsDirs, QStringList{extra.path()});
        CatalogView* view = start(line);
        const QStringList shown = shownNations(view->nationBox());
        QVERIFY2(shown.contains(QStringLiteral("Prussia (own)")), qPrintable(shown.join(u',')));
        QVERIFY(shown.contains(QStringLiteral("Austria")));

        const CommandLine missing =
            CommandLine::parse({QStringLiteral("brevane"), QStringLiteral("--nations-dir"),
                                extra.filePath(QStringLiteral("none"))},
                               QDir::currentPath());
        QCOMPARE(missing.action, CommandLine::Action::Error);
        QVERIFY2(missing.text.startsWith(QStringLiteral("--nations-dir: no folder '")),
                 qPrintable(missing.text));
    }

    void openNationsFolderMakesTheFolderAndOpensIt() {
        QList<QUrl> opened;
        bool opens = true;
        ArmyApp::setFolderOpener([&](const QUrl& url) {
            opened << url;
            return opens;
        });
        start(CommandLine{});
        auto* action = m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionOpenNationsFolder"));
        QVERIFY(action);
        QVERIFY(!QFileInfo::exists(ownFolder()));
        action->trigger();
        QVERIFY(QFileInfo(ownFolder()).isDir());
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(ownFolder())});
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));

        // A file manager that cannot be started is said.
        opens = false;
        action->trigger();
        QCOMPARE(
            m_messages,
            QStringList{QStringLiteral("Cannot open the folder %1 in the file manager.").arg(ownFolder())});

        // A folder that cannot be made (a file in its place) is said, and nothing is opened.
        m_messages.clear();
        opened.clear();
        QDir(ownFolder()).removeRecursively();
        QFile blocker(ownFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        action->trigger();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Cannot create the folder %1.").arg(ownFolder())});
        QVERIFY(opened.isEmpty());
        QFile::remove(ownFolder());
    }

  private:
    CatalogView* start(const CommandLine& line) {
        if (!test::startProgram(m_app, line))
            return nullptr;
        return m_app->mainFrame()->activeFrame()->catalogView();
    }

    std::unique_ptr<ArmyApp> m_app;
    QStringList m_messages;
};

BREVANE_GUI_TEST_MAIN(OwnNationsTest)
#include "OwnNationsTest.moc"
