// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArmyTools.h"

#include "app/ArmyApp.h"
#include "app/ArmyPanes.h"
#include "app/ArmySettingsDialog.h"
#include "app/CChildFrame.h"
#include "catalog/CatalogView.h"
#include "document/CDoc.h"
#include "model/ArmyElement.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace brevane::gui {

namespace {

// The colour a warning is drawn in against the palette's window: a dark red on a light window, a light
// red on a dark one.
QColor warningColour(const QPalette& palette) {
    // Lightness runs from 0 to 255, so 128 parts dark from light: a window of 30 gets the light
    // red, one of 240 the dark red.
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(255, 120, 120) : QColor(190, 0, 0);
}

} // namespace

// Makes the commands, the two docked panes and the total, then wires them up. activeFrame is
// called before the constructor returns, by update() at its end, which needs every member made by
// then. The window is the parent and deletes this object.
ArmyTools::ArmyTools(QMainWindow& window, ArmyApp& app, std::function<CChildFrame*()> activeFrame)
    : QObject(&window)
    , m_window(window)
    , m_activeFrame(std::move(activeFrame)) {
    m_armySettings =
        action("actionArmySettings", tr("Army Se&ttings..."),
               tr("Set the army's points limit and the title of its printed pages\nArmy Settings"));
    m_find = action("actionEditFind", tr("&Find...\tCtrl+F"),
                    tr("Find an entry in the catalog by the words of its name\nFind"),
                    QKeySequence(Qt::CTRL | Qt::Key_F));
    m_duplicate = action("actionEditDuplicate", tr("D&uplicate\tCtrl+D"),
                         tr("Insert copies of the selected rows after the last of them\nDuplicate"),
                         QKeySequence(Qt::CTRL | Qt::Key_D));
    m_clearBreaks = action("actionEditClearPageBreaks", tr("Clear Page &Breaks"),
                           tr("Remove the page breaks of the selected rows, or of every row when none is "
                              "selected\nClear Page Breaks"));

    // Made without a parent: setWidget hands the pane to its dock, which then owns it.
    m_summary = new SummaryPane;
    m_summaryDock = new QDockWidget(tr("Army Summary"), &window);
    m_summaryDock->setObjectName(QStringLiteral("summaryDock"));
    m_summaryDock->setWidget(m_summary);
    window.addDockWidget(Qt::BottomDockWidgetArea, m_summaryDock);
    m_summaryDock->hide();
    m_summaryDock->toggleViewAction()->setObjectName(QStringLiteral("actionViewArmySummary"));
    // The menu's entry has a key of its own, as the menu's other entries have (the pane's title none).
    m_summaryDock->toggleViewAction()->setText(tr("&Army Summary"));
    m_summaryDock->toggleViewAction()->setStatusTip(tr("Show or hide the summary of the active army"));

    m_checks = new ChecksPane(app.nationFolders());
    m_checksDock = new QDockWidget(tr("Checks"), &window);
    m_checksDock->setObjectName(QStringLiteral("checksDock"));
    m_checksDock->setWidget(m_checks);
    window.addDockWidget(Qt::BottomDockWidgetArea, m_checksDock);
    m_checksDock->hide();
    m_checksDock->toggleViewAction()->setObjectName(QStringLiteral("actionViewChecks"));
    m_checksDock->toggleViewAction()->setText(tr("&Checks"));
    m_checksDock->toggleViewAction()->setStatusTip(
        tr("Show or hide what would be questioned in the active army"));

    // The two panes are tabs of the window's bottom, each the window's width (the summary's table and chart
    // need it); the one the menu opens comes to the front.
    window.tabifyDockWidget(m_summaryDock, m_checksDock);
    // triggered comes when the entry is chosen, not when code or a change of tab shows the dock,
    // so only that choice raises it.
    for (QDockWidget* dock : {m_summaryDock, m_checksDock})
        connect(dock->toggleViewAction(), &QAction::triggered, dock, [dock](bool shown) {
            if (shown)
                dock->raise();
        });

    m_total = new QLabel(window.statusBar());
    m_total->setObjectName(QStringLiteral("pointsTotal"));
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setFrameShape(QFrame::Panel);
    m_total->setFrameShadow(QFrame::Sunken);
    // Index 0 keeps the total left of permanent widgets added later, such as the main window's
    // lock-key indicators.
    window.statusBar()->insertPermanentWidget(0, m_total);

    connect(m_armySettings, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = m_activeFrame())
            ArmySettingsDialog::edit(frame->document(), &m_window);
    });
    connect(m_find, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = m_activeFrame())
            frame->catalogView()->startFind();
    });
    connect(m_duplicate, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = m_activeFrame())
            frame->armyView()->controller().duplicate();
    });
    connect(m_clearBreaks, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = m_activeFrame())
            frame->armyView()->controller().clearPageBreaks();
    });
    connect(m_checks, &ChecksPane::rowActivated, this, [this](int row) {
        CChildFrame* frame = m_activeFrame();
        if (!frame)
            return;
        // The pane counts rows from 1 and GetElementAt from 0: row 1 asks for element 0.
        frame->armyView()->goToRow(frame->document().GetElementAt(row - 1));
        frame->armyView()->setFocus(Qt::OtherFocusReason);
    });
    update();
}

QAction* ArmyTools::action(const char* name, const QString& text, const QString& tip,
                           const QKeySequence& key) {
    auto* result = new QAction(text, &m_window);
    result->setObjectName(QLatin1String(name));
    // The tip holds the status text, a line break, then the tooltip. Without a break split is -1,
    // and left(-1) and mid(0) both give the whole tip.
    const qsizetype split = tip.indexOf(QLatin1Char('\n'));
    result->setStatusTip(tip.left(split));
    result->setToolTip(tip.mid(split + 1));
    if (!key.isEmpty()) {
        result->setShortcut(key);
        result->setShortcutContext(Qt::WindowShortcut);
    }
    // Added to the window itself, so the shortcut works even while no menu in the bar holds the
    // action.
    m_window.addAction(result);
    return result;
}

// A menu lists these actions without owning them, so the main window can delete its old menus,
// build new ones and call the three methods again.
void ArmyTools::addToFileMenu(QMenu* menu) const {
    menu->addAction(m_armySettings);
}

// The main window keeps the keys of this menu's enabled actions from the text fields of an army
// window, so Ctrl+D and Ctrl+F work from there too.
void ArmyTools::addToEditMenu(QMenu* menu) const {
    menu->addActions({m_duplicate, m_clearBreaks});
    menu->addSeparator();
    menu->addAction(m_find);
}

void ArmyTools::addToViewMenu(QMenu* menu) const {
    menu->addSeparator();
    menu->addActions({m_summaryDock->toggleViewAction(), m_checksDock->toggleViewAction()});
}

void ArmyTools::update(std::optional<bool> anySelected) {
    CChildFrame* frame = m_activeFrame();
    document::CDoc* doc = frame ? &frame->document() : nullptr;
    m_armySettings->setEnabled(doc != nullptr);
    m_find->setEnabled(doc != nullptr);
    // Walks the rows only when the caller gave no answer, and stops at the first selected one;
    // with no army the answer is false.
    if (!anySelected) {
        anySelected = false;
        if (doc)
            for (const model::ArmyElement& e : doc->elements())
                if (e.selected) {
                    anySelected = true;
                    break;
                }
    }
    m_duplicate->setEnabled(doc && *anySelected);
    // Needs a row but no selection, as the command is offered for every row when none is selected.
    m_clearBreaks->setEnabled(doc && doc->elementCount() > 0);
    const std::shared_ptr<document::CDoc> shown = frame ? frame->sharedDocument() : nullptr;
    // Both panes are told before the return below, so that they let go of the army when none is
    // active.
    m_summary->setDocument(shown);
    m_checks->setDocument(shown);

    m_total->setVisible(doc != nullptr);
    if (!doc)
        return;
    const QString total = QString::fromStdString(model::FormatPointsValue(doc->totalPoints()));
    const bool over = doc->IsOverLimit();
    // With a limit of 2000 and a total of 1850 this reads "1850 / 2000 points"; with a limit of 0,
    // which means none, "1850 points".
    m_total->setText(doc->pointsLimit() > 0 ? tr("%1 / %2 points").arg(total).arg(doc->pointsLimit())
                                            : tr("%1 points").arg(total));
    // Starts from the status bar's palette each time, so the red goes once the army is back within
    // its limit.
    QPalette palette = m_window.statusBar()->palette();
    if (over)
        palette.setColor(QPalette::WindowText, warningColour(palette));
    m_total->setPalette(palette);
    m_total->setToolTip(over ? tr("The army is over its points limit") : QString());
}

} // namespace brevane::gui
