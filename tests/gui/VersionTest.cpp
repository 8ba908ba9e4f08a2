// SPDX-License-Identifier: GPL-3.0-or-later
// One version everywhere: the About box, brevane --version and brevane-cli --version say the same.
#include "GuiFixture.h"

#include "app/AboutDialog.h"
#include "app/CommandLine.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

using namespace brevane::gui;

class VersionTest : public QObject {
    Q_OBJECT
  private slots:
    // Takes the version from the command line program's output and holds the other two to it, so
    // no version number has to be kept up to date here.
    void oneVersionForBothProgramsAndTheAboutBox() {
        QProcess cli;
        cli.start(QStringLiteral(BREVANE_CLI_PROGRAM), {QStringLiteral("--version")});
        // False as well when the program could not be started, so a wrong path fails here.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QString cliLine = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
        // The whole line has to match; from "brevane-cli 1.2.3" the capture is "1.2.3".
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^brevane-cli ([0-9]+\\.[0-9]+\\.[0-9]+)$")).match(cliLine);
        QVERIFY2(match.hasMatch(), qPrintable(cliLine));
        const QString version = match.captured(1);

        // Parsed in this process, without starting the program. The first argument is the
        // program's own name.
        const CommandLine line =
            CommandLine::parse({QStringLiteral("brevane"), QStringLiteral("--version")}, {});
        QCOMPARE(line.action, CommandLine::Action::Version);
        QCOMPARE(line.text, QStringLiteral("brevane ") + version + QLatin1Char('\n'));

        AboutDialog about;
        const auto* label = about.findChild<QLabel*>(QStringLiteral("versionLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Version ") + version);
    }
};

BREVANE_GUI_TEST_MAIN(VersionTest)
#include "VersionTest.moc"
