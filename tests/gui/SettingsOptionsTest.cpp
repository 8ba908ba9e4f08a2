// SPDX-License-Identifier: GPL-3.0-or-later
// Settings read at start and written only at exit, in this run's own settings folder; the Options dialog
// applied to every open army, and Cancel leaving everything as it was.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/OptionsDialog.h"
#include "document/CDoc.h"
#include "roster/ArmyView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

using namespace brevane;
using namespace brevane::gui;

namespace {

// Hands out a fresh QSettings on this run's own ini file. QSettings can be neither copied nor
// moved, so the object has to be returned as an unnamed temporary. A value set through such a
// temporary is written to disk when the temporary ends with its statement.
QSettings stored() {
    return QSettings(test::g_home->settingsFile(), QSettings::IniFormat);
}

// Runs action on the Options dialog once it is open, then ends it with OK or Cancel.
void whenOptionsOpen(const std::function<void(OptionsDialog&)>& action, bool accept) {
    test::nextModal<OptionsDialog>([action, accept](OptionsDialog* dialog) {
        action(*dialog);
        accept ? dialog->accept() : dialog->reject();
    });
}

// Differs from the start's Arial, -10 and 300 in all three fields, so a field lost on the way to
// the settings or the file shows up in a comparison.
roster::FontSettings serif() {
    roster::FontSettings font;
    font.faceName = "Liberation Serif";
    font.height = -16;
    font.weight = 700;
    return font;
}

} // namespace

class SettingsOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this before every test function, so a start never reads what an earlier test
    // saved. A file that is not there only makes remove() return false, which does not matter
    // here.
    void init() { QFile::remove(test::g_home->settingsFile()); }

    void firstStartHasTheDefaults() {
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        QCOMPARE(app.settings().scale, 0);
        QCOMPARE(app.settings().font.faceName, std::string("Arial"));
        QCOMPARE(app.settings().font.height, -10);
        QCOMPARE(app.settings().font.weight, 300);
        // Starting must not write the defaults it fell back on; the file that init() removed is
        // still missing.
        QVERIFY(!QFile::exists(test::g_home->settingsFile()));
    }

    void readAtStartWrittenAtExit() {
        {
            // The block ends the QSettings before the application starts, and its destructor
            // writes the values to the file that InitInstance() then reads.
            QSettings settings = stored();
            settings.setValue("Appearance/Scale", 3);
            settings.setValue("NormalFont/Height", -14);
            // Longer than the settings keep: of the 40 characters stored, the first 31 are
            // expected back below.
            settings.setValue("NormalFont/FaceName", QString(40, QLatin1Char('F')));
            settings.setValue("Recent File List/File1", test::fixture("document/army.bva"));
        }
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        QCOMPARE(app.settings().scale, 3);
        QCOMPARE(app.settings().font.height, -14);
        QCOMPARE(app.settings().font.faceName, std::string(31, 'F'));
        QCOMPARE(app.recentFiles(), QStringList{test::fixture("document/army.bva")});
        // A new army takes the application's scale.
        QCOMPARE(app.mainFrame()->activeFrame()->document().scale(), 3);

        // Changes the running settings only. The file still holds scale 3 from the top of the test
        // until ExitInstance() writes 1.
        app.applyOptions(1, serif());
        app.addRecentFile(test::fixture("roster/every-kind.bva"));
        QCOMPARE(stored().value("Appearance/Scale").toInt(), 3); // not before the exit
        app.ExitInstance();
        QSettings settings = stored();
        QCOMPARE(settings.value("Appearance/Scale").toInt(), 1);
        QCOMPARE(settings.value("NormalFont/FaceName").toString(), QStringLiteral("Liberation Serif"));
        QCOMPARE(settings.value("NormalFont/Height").toInt(), -16);
        QCOMPARE(settings.value("NormalFont/Weight").toInt(), 700);
        // The file added last is the first of the list, and the one read at start has moved down
        // to second place.
        QCOMPARE(settings.value("Recent File List/File1").toString(), test::fixture("roster/every-kind.bva"));
        QCOMPARE(settings.value("Recent File List/File2").toString(), test::fixture("document/army.bva"));
    }

    void aStoredScaleOutsideTheListIsTheFirst() {
        // The scale box has five entries, so 0 to 4 are the indexes in use and 7 falls back to 0.
        // The temporary QSettings ends with this statement, which puts the value in the file
        // before the start.
        stored().setValue("Appearance/Scale", 7);
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        QCOMPARE(app.settings().scale, 0);
    }

    void fourRecentFilesAtMost() {
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        // Six files leave 6, 5, 4 and 3, the newest first.
        for (int i = 1; i <= 6; ++i)
            app.addRecentFile(QStringLiteral("/armies/%1.bva").arg(i));
        // A file already in the list moves to the front instead of being entered twice: 6, 5, 4, 3
        // becomes 4, 6, 5, 3, and 3 is not pushed out.
        app.addRecentFile(QStringLiteral("/armies/4.bva"));
        QCOMPARE(app.recentFiles(),
                 (QStringList{"/armies/4.bva", "/armies/6.bva", "/armies/5.bva", "/armies/3.bva"}));
    }

    void optionsApplyToEveryOpenArmy() {
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        CMainFrame* frame = app.mainFrame();
        CChildFrame* first = frame->activeFrame();
        CChildFrame* second = frame->openFile(test::fixture("roster/every-kind.bva"));
        QVERIFY(second);
        // Measured before the dialog as the base for both windows, since both armies start with
        // the same settings.
        const int lineHeight = first->armyView()->metrics().lineHeight;

        // Only prepares the action; it runs inside app.OnOptions() below.
        whenOptionsOpen(
            [](OptionsDialog& dialog) {
                // The dialog's controls are found by object name, so renaming one in the dialog's
                // design has to be followed here.
                auto* box = dialog.findChild<QComboBox*>(QStringLiteral("scaleBox"));
                QCOMPARE(box->count(), 5);
                QCOMPARE(box->itemText(2), QString::fromUtf8("1\"=\u00BD'' (15mm figures)"));
                QCOMPARE(box->currentIndex(), 0);
                QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("fontSample"))->text(),
                         QStringLiteral("This is a sample."));
                box->setCurrentIndex(3);
                // Takes the place of the font dialog and has to be set before the button is
                // clicked. The chooser writes its choice into the font it is given, and its result
                // tells whether that choice counts.
                dialog.setFontChooser([](QWidget*, roster::FontSettings& font) {
                    font = serif();
                    return true;
                });
                dialog.findChild<QPushButton*>(QStringLiteral("selectFontButton"))->click();
                // The sample changes while the dialog is still open, before OK hands anything to
                // the application.
                QCOMPARE(dialog.sample()->font().family(), QStringLiteral("Liberation Serif"));
            },
            true);
        app.OnOptions();

        QCOMPARE(app.settings().scale, 3);
        QCOMPARE(app.settings().font, serif());
        // Both the army of the start and the opened one must have changed, in the document's scale
        // as well as in the view's measurements.
        for (CChildFrame* child : {first, second}) {
            QCOMPARE(child->document().scale(), 3);
            QCOMPARE(child->armyView()->metrics().scale, 3);
            // The new font's height of -16 against the default -10 has to give taller lines, which
            // shows that the view measured its rows again.
            QVERIFY(child->armyView()->metrics().lineHeight > lineHeight);
        }
    }

    void cancelLeavesEverything() {
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        CMainFrame* frame = app.mainFrame();
        CChildFrame* first = frame->activeFrame();
        CChildFrame* second = frame->openFile(test::fixture("roster/every-kind.bva"));
        // A copy, not a reference: a reference would follow the application's settings and compare
        // them with themselves.
        const roster::Settings before = app.settings();
        const int lineHeight = second->armyView()->metrics().lineHeight;

        whenOptionsOpen(
            [](OptionsDialog& dialog) {
                dialog.findChild<QComboBox*>(QStringLiteral("scaleBox"))->setCurrentIndex(4);
                // A font chosen inside the dialog, then a chooser cancelled: the chosen font stays.
                dialog.setFontChooser([](QWidget*, roster::FontSettings& font) {
                    font = serif();
                    return true;
                });
                dialog.findChild<QPushButton*>(QStringLiteral("selectFontButton"))->click();
                // This chooser alters the font and then returns false, so the dialog must drop the
                // -30 and keep the font chosen before.
                dialog.setFontChooser([](QWidget*, roster::FontSettings& font) {
                    font.height = -30;
                    return false;
                });
                dialog.findChild<QPushButton*>(QStringLiteral("selectFontButton"))->click();
                QCOMPARE(dialog.font(), serif());
            },
            false);
        // The dialog ends with Cancel here, although both its scale and its font were changed.
        app.OnOptions();

        QCOMPARE(app.settings().scale, before.scale);
        QCOMPARE(app.settings().font, before.font);
        for (CChildFrame* child : {first, second}) {
            // Scale 0 is the default both armies started with, as init() had removed the settings
            // file.
            QCOMPARE(child->document().scale(), 0);
            QCOMPARE(child->armyView()->metrics().lineHeight, lineHeight);
        }
    }
};

BREVANE_GUI_TEST_MAIN(SettingsOptionsTest)
#include "SettingsOptionsTest.moc"
