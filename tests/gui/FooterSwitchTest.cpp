// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' footer line turned off and on in Extra > Options, which opens with or without a printer: the
// choice reaches the printed pages at once, is kept in the settings when the program ends and comes back
// on the next start, Cancel leaves it; Print Setup without a printer points there. File > Print into a PDF
// file offers a file named after the army printed.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/OptionsDialog.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"
#include "roster/RosterPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <climits>
#include <functional>
#include <memory>

using namespace brevane;
using namespace brevane::gui;

namespace {

// Extra > Options with the footer switch set to `on`, ended with OK or Cancel; the switch as it showed.
bool footerInOptions(ArmyApp& app, bool on, bool accept, bool& shown) {
    return test::whileModal<OptionsDialog>([&app] { app.OnOptions(); },
                                           [&](OptionsDialog* dialog) {
                                               auto* box = dialog->findChild<QCheckBox*>(
                                                   QStringLiteral("footerLineBox"));
                                               QVERIFY(box);
                                               shown = box->isChecked();
                                               QCOMPARE(dialog->footerLine(), shown);
                                               box->setChecked(on);
                                               accept ? dialog->accept() : dialog->reject();
                                           });
}

// The text of a PDF file's pages, as pdftotext gives it; empty without pdftotext.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class FooterSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        QFile::remove(test::g_home->settingsFile());
        UserPrompts::setHooks(test::recordingHooks(m_messages));
        m_messages.clear();
    }
    void cleanup() { UserPrompts::setHooks({}); }

    void optionsTurnTheFooterOffAndKeepIt() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = test::g_home->path() + QStringLiteral("/pages.pdf");
        const QString army = test::fixture("document/army.bva");
        {
            ArmyApp app(test::nationsFolder());
            QVERIFY(app.InitInstance(CommandLine{}, false));
            CChildFrame* frame = app.mainFrame()->openFile(army);
            QVERIFY(frame);
            // On at first start; Cancel keeps it on whatever the box showed.
            bool shown = false;
            QVERIFY(footerInOptions(app, false, false, shown));
            QVERIFY(shown);
            QVERIFY(RosterPrinter::footerLine());
            QVERIFY(footerInOptions(app, false, true, shown));
            QVERIFY(shown);
            QVERIFY(!RosterPrinter::footerLine());
            QVERIFY(!app.pageSettings().footer);

            // The next job's pages have no footer line.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QVERIFY(RosterPrinter::printTo(printer, *frame->armyView(), 1, INT_MAX));
            const QString text = pdfText(pdf);
            QVERIFY2(text.contains(QStringLiteral("ArmyCommand: Napoleon")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral(" points - Page ")), qPrintable(text));
            app.ExitInstance();
        }
        QCOMPARE(QSettings(test::g_home->settingsFile(), QSettings::IniFormat)
                     .value(QStringLiteral("Pages/Footer"))
                     .toInt(),
                 0);

        // The next start prints without it and shows it off; turned on again, the pages carry it.
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        QVERIFY(!RosterPrinter::footerLine());
        bool shown = true;
        QVERIFY(footerInOptions(app, true, true, shown));
        QVERIFY(!shown);
        CChildFrame* frame = app.mainFrame()->openFile(army);
        QVERIFY(frame);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(RosterPrinter::printTo(printer, *frame->armyView(), 1, INT_MAX));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("army.bva - France 1809 - 136.5 points - Page 1 of ")),
                 qPrintable(text));
        app.ExitInstance();
        QCOMPARE(QSettings(test::g_home->settingsFile(), QSettings::IniFormat)
                     .value(QStringLiteral("Pages/Footer"))
                     .toInt(),
                 1);
    }

    // Print Setup opens no page dialog without a printer; its message says where the footer switch is.
    void printSetupWithoutPrinterNamesOptions() {
        if (RosterPrinter::printerInstalled())
            QSKIP("a printer is installed: Print Setup opens its page dialog");
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        app.OnFilePrintSetup();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("No printer is installed.")));
        QVERIFY(m_messages[0].contains(QStringLiteral("Extra > Options")));
    }

    // Printing into a PDF file, the Print dialog offers a file named after the army: its title, else its
    // file's name; the army printed before does not lend it its file.
    void printToFileOffersTheArmysName() {
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        QPrinter& printer = app.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(test::g_home->path() + QStringLiteral("/earlier.pdf"));
        CChildFrame* first = app.mainFrame()->openFile(test::fixture("document/army.bva"));
        QVERIFY(first);
        QAction* print = app.mainFrame()->findChild<QAction*>(QStringLiteral("actionFilePrint"));
        QVERIFY(print);
        QVERIFY(test::whileModal<QPrintDialog>(
            [print] { print->trigger(); },
            [](QPrintDialog* dialog) { QMetaObject::invokeMethod(dialog, "accept"); }));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        const QString printed = test::g_home->path() + QStringLiteral("/army.pdf");
        QCOMPARE(printer.outputFileName(), printed);
        QVERIFY(QFile::exists(printed));

        CChildFrame* second = app.mainFrame()->openFile(test::fixture("document/check-sound.bva"));
        QVERIFY(second);
        second->document().SetArmySettings(0, "Corps 1/2");
        QVERIFY(test::whileModal<QPrintDialog>([print] { print->trigger(); },
                                               [](QPrintDialog* dialog) { dialog->reject(); }));
        QCOMPARE(printer.outputFileName(), test::g_home->path() + QStringLiteral("/Corps 1_2.pdf"));
        QCOMPARE(printer.docName(), QStringLiteral("Corps 1/2"));
    }

  private:
    QStringList m_messages;
};

BREVANE_GUI_TEST_MAIN(FooterSwitchTest)
#include "FooterSwitchTest.moc"
