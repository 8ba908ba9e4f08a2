// SPDX-License-Identifier: GPL-3.0-or-later
// View > Theme: the whole program and the roster follow the chosen colours at once, printed pages keep
// black on white, and the choice is kept with the settings at exit.
#include "GuiFixture.h"

#include "QtCanvas.h"
#include "RosterPages.h"
#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "document/CDoc.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>

using namespace brevane;
using namespace brevane::gui;

namespace {

// Two colours read from the picture of a roster, one for something drawn and one for the bare
// background, enough to tell which theme it was painted in.
struct Shown {
    QColor rule;  // the heading's rule before the unit names
    QColor paper; // below the rows
};

Shown shownBy(ArmyView& view) {
    const QImage image = view.viewport()->grab().toImage();
    const roster::RosterMetrics& m = view.metrics();
    const int below = 20 + static_cast<int>(view.document().elementCount() + 3) * m.lineHeight;
    return {image.pixelColor(m.columnX[4], 20 + m.lineHeight / 2), image.pixelColor(m.columnX[4], below)};
}

// Triggers the action as the menu would, then lets the events this posted be handled, so that the
// next grab sees the new colours.
void choose(CMainFrame& frame, const char* action) {
    auto* chosen = frame.findChild<QAction*>(QLatin1String(action));
    QVERIFY(chosen);
    chosen->trigger();
    QCoreApplication::processEvents();
}

// Paints page 1 into an image the way a printer would get it, so that two printouts can be
// compared pixel by pixel.
QImage printedPage(const ArmyApp& app, ArmyView& view) {
    QImage page(1400, 900, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and without the fill two equal pages could differ where
    // nothing is drawn.
    page.fill(Qt::white);
    const render::QtCanvas screen(nullptr);
    render::RosterPages pages(page, screen, app.settings().font, 0, view.document().elements());
    QPainter painter(&page);
    render::QtCanvas canvas(&page, &painter);
    pages.paintPage(canvas, 1);
    return page;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { QFile::remove(test::g_home->settingsFile()); }

    void theRosterTakesTheThemesColoursAndPrintingKeepsPaperColours() {
        ArmyApp app(test::nationsFolder());
        CommandLine commandLine;
        // An army with rows is opened, so the roster and the printed page have something to show.
        commandLine.file = test::fixture("document/army.bva");
        QVERIFY(app.InitInstance(commandLine, false));
        CChildFrame* frame = app.mainFrame()->activeFrame();
        QVERIFY(frame);
        ArmyView& view = *frame->armyView();
        QCOMPARE(shownBy(view).rule, QColor(Qt::black));
        QCOMPARE(shownBy(view).paper, QColor(Qt::white));

        // Kept from before the change of theme, to be compared with the page printed under the
        // dark one.
        const QImage lightPage = printedPage(app, view);
        choose(*app.mainFrame(), "actionThemeDark");
        // Lightness runs from 0 to 255. The test asks only for a dark background and then holds
        // the roster to whatever colours the palette has.
        QVERIFY(QApplication::palette().color(QPalette::Base).lightness() < 64);
        const Shown dark = shownBy(view);
        QCOMPARE(dark.paper, QApplication::palette().color(QPalette::Base));
        QCOMPARE(dark.rule, QApplication::palette().color(QPalette::Text));

        // A printed page is the same whatever the theme.
        QCOMPARE(printedPage(app, view), lightPage);

        choose(*app.mainFrame(), "actionThemeLight");
        QCOMPARE(shownBy(view).rule, QColor(Qt::black));
        QCOMPARE(shownBy(view).paper, QColor(Qt::white));
        // Leaves a theme other than light in force at exit, so there is a choice to be saved.
        choose(*app.mainFrame(), "actionThemeDark");
        app.ExitInstance();
        // A missing key would read as 0, and init() had removed the file, so the 2 can only come
        // from ExitInstance().
        QCOMPARE(QSettings(test::g_home->settingsFile(), QSettings::IniFormat).value("View/Theme").toInt(),
                 2);
    }

    void theKeptThemeIsPutOnAtStart() {
        // The temporary writes the value to the file at the end of this statement, before the
        // application reads it.
        QSettings(test::g_home->settingsFile(), QSettings::IniFormat).setValue("View/Theme", 2);
        ArmyApp app(test::nationsFolder());
        QVERIFY(app.InitInstance(CommandLine{}, false));
        QVERIFY(QApplication::palette().color(QPalette::Base).lightness() < 64);
        auto* dark = app.mainFrame()->findChild<QAction*>(QStringLiteral("actionThemeDark"));
        QVERIFY(dark && dark->isChecked());
        // Going back to the system's theme must undo the dark palette; this expects the platform's
        // own palette to be a light one.
        choose(*app.mainFrame(), "actionThemeSystem");
        QVERIFY(QApplication::palette().color(QPalette::Base).lightness() > 192);
    }
};

BREVANE_GUI_TEST_MAIN(ThemeTest)
#include "ThemeTest.moc"
