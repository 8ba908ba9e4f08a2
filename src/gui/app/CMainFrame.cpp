// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CMainFrame.h"

#include "app/ArmyApp.h"
#include "app/ArmyTools.h"
#include "app/CChildFrame.h"
#include "app/HelpBrowser.h"
#include "app/LockKeys.h"
#include "app/RecoveryKeeper.h"
#include "app/Theme.h"
#include "catalog/CatalogView.h"
#include "document/ArmyFileName.h"
#include "document/CDoc.h"
#include "document/FileStamp.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"
#include "roster/RosterFileExport.h"
#include "roster/RosterPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brevane::gui {

namespace {

// Runs the main window: an MDI area of army windows, and the actions, two menu sets, toolbar and
// status bar around it. The actions are made first, since menus and toolbar share them. Changes of
// window, focus, clipboard or document end in updateActions, which works out what is enabled from
// the active window. There is no list of open armies: they are found by walking the windows, which
// share ownership of them. Questions about unsaved changes go through saveModified, and
// m_closingAll keeps them from being asked twice.
constexpr int kIndicatorMilliseconds = 300;

QIcon toolbarIcon(const char* themeName, const char* fallback) {
    QIcon ours;
    const QString base = QStringLiteral(":/pictures/toolbar/%1").arg(QLatin1String(fallback));
    ours.addFile(base + QStringLiteral(".png"), QSize(16, 16));
    ours.addFile(base + QStringLiteral("@2x.png"), QSize(32, 32));
    return themeName ? QIcon::fromTheme(QLatin1String(themeName), ours) : ours;
}

// The parsed file is gone once its army is built; the allocator is asked to give the pages it held back to
// the system, so that the program keeps the army's size and not the parse's.
void releaseFreedMemory() {
#ifdef __GLIBC__
    // A call for glibc alone; with other C libraries this function is empty.
    malloc_trim(0);
#endif
}

const QString kModifiedMark = QStringLiteral("[*]");
const QString kModifiedMarkEscaped = QStringLiteral("[*][*]");

// A window's title as the platform shows it: "[*]" becomes "*" for a modified window and nothing for
// another, "[*][*]" a plain "[*]".
QString shownTitle(const QWidget& window) {
    const QString title = window.windowTitle();
    QString shown;
    for (qsizetype i = 0; i < title.size();) {
        if (QStringView(title).mid(i).startsWith(kModifiedMarkEscaped)) {
            shown += kModifiedMark;
            i += kModifiedMarkEscaped.size();
        } else if (QStringView(title).mid(i).startsWith(kModifiedMark)) {
            if (window.isWindowModified())
                shown += QLatin1Char('*');
            i += kModifiedMark.size();
        } else {
            shown += title[i++];
        }
    }
    return shown;
}

} // namespace

CMainFrame::CMainFrame(ArmyApp& app)
    : m_app(app) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Brevane"));
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    createActions();
    m_tools = new ArmyTools(*this, m_app, [this] { return activeFrame(); });
    createMenus();
    createToolBar();
    createStatusBar();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        updateActions();
        updateTitles();
    });
    // Asking the clipboard what it offers is a round trip to the program that holds it, too slow for every
    // edit (a paste of many rows updates the actions once per row), so the answer is kept until it changes.
    m_clipboardHasRows = ArmyView::clipboardHasArmyRows();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        m_clipboardHasRows = ArmyView::clipboardHasArmyRows();
        updateActions();
    });
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::updateActions);
    // The Edit commands' keys are offered to the focus widget before the shortcuts: see eventFilter.
    qApp->installEventFilter(this);
    connect(&m_app, &ArmyApp::recentFilesChanged, this, [this] { createMenus(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(std::min(1280, available.width()), std::min(820, available.height()));
        move(available.center() - rect().center());
    }
    updateActions();
}

CMainFrame::~CMainFrame() {
    // The window's own teardown moves the focus (a dock's tab bar, a pane); this frame is gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The army windows go first: their panes refer to the armies the windows keep alive. A window that
    // closed and waits to be deleted goes too, while the frame it tells that it goes is still whole.
    for (CChildFrame* frame : m_mdiArea->findChildren<CChildFrame*>())
        delete frame;
}

// ---- actions -------------------------------------------------------------------------------------------

QAction* CMainFrame::makeAction(const char* name, const QString& text, const QString& prompt,
                                const QList<QKeySequence>& keys, const char* themeIcon,
                                const char* fallback) {
    // The frame owns the action, so it outlives the menus, which are rebuilt. A text may hold a
    // tab: a menu shows what follows it in the shortcut column, but only keys makes a shortcut
    // work, so the two have to be changed together. Without a fallback picture the action has no
    // icon, whatever themeIcon says.
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    // The prompt's first part is the status-bar text, the part after the line break the tooltip.
    const qsizetype split = prompt.indexOf(QLatin1Char('\n'));
    // "Create a new document\nNew" splits at 21 into the status text and the tooltip "New". A
    // prompt without a line break is all status text, and the tooltip stays Qt's default, taken
    // from the action's text.
    action->setStatusTip(split < 0 ? prompt : prompt.left(split));
    if (split >= 0)
        action->setToolTip(prompt.mid(split + 1));
    if (!keys.isEmpty()) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (fallback)
        action->setIcon(toolbarIcon(themeIcon, fallback));
    addAction(action); // so that its shortcut works whichever menu set is shown
    return action;
}

void CMainFrame::createActions() {
    m_new = makeAction("actionFileNew", tr("&New\tCtrl+N"), tr("Create a new document\nNew"),
                       {QKeySequence(Qt::CTRL | Qt::Key_N)}, "document-new", "new");
    m_open = makeAction("actionFileOpen", tr("&Open...\tCtrl+O"), tr("Open an existing document\nOpen"),
                        {QKeySequence(Qt::CTRL | Qt::Key_O)}, "document-open", "open");
    m_close = makeAction("actionFileClose", tr("&Close"), tr("Close the active document\nClose"));
    m_save = makeAction("actionFileSave", tr("&Save\tCtrl+S"), tr("Save the active document\nSave"),
                        {QKeySequence(Qt::CTRL | Qt::Key_S)}, "document-save", "save");
    m_saveAs = makeAction("actionFileSaveAs", tr("Save &As..."),
                          tr("Save the active document with a new name\nSave As"));
    m_export = makeAction("actionFileExport", tr("&Export..."),
                          tr("Write the roster as a PDF, a web page, CSV, text or Markdown\nExport"));
    m_print = makeAction("actionFilePrint", tr("&Print...\tCtrl+P"), tr("Print the active document\nPrint"),
                         {QKeySequence(Qt::CTRL | Qt::Key_P)}, "document-print", "print");
    m_printPreview =
        makeAction("actionFilePrintPreview", tr("Print Pre&view"), tr("Display full pages\nPrint Preview"));
    m_printSetup = makeAction("actionFilePrintSetup", tr("P&rint Setup..."),
                              tr("Change the printer and printing options\nPrint Setup"));
    m_send = makeAction("actionFileSendMail", tr("Sen&d..."),
                        tr("Send the active document through electronic mail\nSend Mail"));
    m_exit =
        makeAction("actionAppExit", tr("E&xit"), tr("Quit the application; prompts to save documents\nExit"));

    m_undo = makeAction("actionEditUndo", tr("&Undo\tCtrl+Z"), tr("Undo the last action\nUndo"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
                        "edit-undo", "undo");
    m_redo = makeAction("actionEditRedo", tr("Redo\tCtrl+Y"), tr("Redo the previously undone action\nRedo"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Y)}, "edit-redo", "redo");
    m_cut = makeAction(
        "actionEditCut", tr("Cu&t\tCtrl+X"), tr("Cut the selection and put it on the Clipboard\nCut"),
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, "edit-cut", "cut");
    m_copy = makeAction(
        "actionEditCopy", tr("&Copy\tCtrl+C"), tr("Copy the selection and put it on the Clipboard\nCopy"),
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}, "edit-copy", "copy");
    m_paste = makeAction("actionEditPaste", tr("&Paste\tCtrl+V"), tr("Insert Clipboard contents\nPaste"),
                         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                         "edit-paste", "paste");
    m_clear = makeAction("actionEditClear", tr("Delete\tDel"), tr("Erase the selection\nErase"),
                         {QKeySequence(Qt::Key_Delete)});
    // Return belongs to the roster (and to the catalog tree, where it inserts), so it is no window shortcut.
    m_properties = makeAction("actionEditProperties", tr("Properties\tReturn"),
                              tr("Shows the Properties if the current unit.\nProperties"));

    m_viewToolBar =
        makeAction("actionViewToolBar", tr("&Toolbar"), tr("Show or hide the toolbar\nToggle ToolBar"));
    m_viewStatusBar = makeAction("actionViewStatusBar", tr("&Status Bar"),
                                 tr("Show or hide the status bar\nToggle StatusBar"));
    m_themeMenu = makeThemeMenu(this, m_app.programSettings().theme,
                                [this](roster::Theme theme) { m_app.setTheme(theme); });
    m_viewToolBar->setCheckable(true);
    m_viewStatusBar->setCheckable(true);
    m_viewToolBar->setChecked(true);
    m_viewStatusBar->setChecked(true);

    m_windowNew = makeAction("actionWindowNew", tr("&New Window"),
                             tr("Open another window for the active document\nNew Window"));
    m_cascade = makeAction("actionWindowCascade", tr("&Cascade"),
                           tr("Arrange windows so they overlap\nCascade Windows"));
    m_tile = makeAction("actionWindowTile", tr("&Tile"),
                        tr("Arrange windows as non-overlapping tiles\nTile Windows"));
    m_arrange = makeAction("actionWindowArrange", tr("&Arrange Icons"),
                           tr("Arrange icons at the bottom of the window\nArrange Icons"));
    m_openNationsFolder =
        makeAction("actionOpenNationsFolder", tr("Open Nations &Folder"),
                   tr("Open the folder of your own nation files in the file manager\nOpen Nations Folder"));
    m_options = makeAction("actionOptions", tr("Options..."),
                           tr("Change the ground scale and the roster font\nOptions"));
    m_helpFinder = makeAction("actionHelpFinder", tr("&Help Topics"), tr("List Help topics\nHelp Topics"));
    m_about = makeAction("actionAppAbout", tr("&About Brevane..."),
                         tr("Display program information, version number and copyright\nAbout"), {},
                         "help-about", "about");
    m_contextHelp = QWhatsThis::createAction(this);
    m_contextHelp->setObjectName(QStringLiteral("actionContextHelp"));
    m_contextHelp->setIcon(toolbarIcon("help-contextual", "context-help"));
    m_contextHelp->setStatusTip(tr("Display help for clicked buttons, menus and windows"));
    m_contextHelp->setToolTip(tr("Help"));
    addAction(m_contextHelp);
    m_nextPane = makeAction("actionNextPane", tr("Next Pane"),
                            tr("Switch to the next window pane\nNext Pane"), {QKeySequence(Qt::Key_F6)});
    m_prevPane = makeAction("actionPrevPane", tr("Previous Pane"),
                            tr("Switch back to the previous window pane\nPrevious Pane"),
                            {QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    m_help1 = makeAction("actionHelp", tr("Help"), tr("Display help for current task or command\nHelp"),
                         {QKeySequence(Qt::Key_F1)});

    connect(m_new, &QAction::triggered, this, [this] { OnFileNew(); });
    connect(m_open, &QAction::triggered, this, &CMainFrame::OnFileOpen);
    connect(m_close, &QAction::triggered, this, &CMainFrame::OnFileClose);
    connect(m_save, &QAction::triggered, this, [this] { OnFileSave(); });
    connect(m_saveAs, &QAction::triggered, this, [this] { OnFileSaveAs(); });
    connect(m_send, &QAction::triggered, this, &CMainFrame::OnFileSendMail);
    connect(m_export, &QAction::triggered, this, &CMainFrame::OnFileExport);
    connect(m_print, &QAction::triggered, this, &CMainFrame::OnFilePrint);
    connect(m_printPreview, &QAction::triggered, this, &CMainFrame::OnFilePrintPreview);
    connect(m_printSetup, &QAction::triggered, &m_app, &ArmyApp::OnFilePrintSetup);
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
    connect(m_undo, &QAction::triggered, this, [this] {
        const std::uint64_t before = m_actionUpdates;
        if (CChildFrame* frame = activeFrame())
            frame->document().Undo();
        updateActionsUnlessSince(before);
        updateTitles();
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        const std::uint64_t before = m_actionUpdates;
        if (CChildFrame* frame = activeFrame())
            frame->document().Redo();
        updateActionsUnlessSince(before);
        updateTitles();
    });
    // The Edit commands act on the roster of the active window while it has the focus.
    const auto onRoster = [this](void (ArmyView::*command)()) {
        return [this, command] {
            const std::uint64_t before = m_actionUpdates;
            if (CChildFrame* frame = activeFrame(); frame && frame->activePane() == frame->armyView())
                (frame->armyView()->*command)();
            updateActionsUnlessSince(before);
        };
    };
    connect(m_cut, &QAction::triggered, this, onRoster(&ArmyView::editCut));
    connect(m_copy, &QAction::triggered, this, onRoster(&ArmyView::editCopy));
    connect(m_paste, &QAction::triggered, this, onRoster(&ArmyView::editPaste));
    connect(m_clear, &QAction::triggered, this, onRoster(&ArmyView::editClear));
    connect(m_properties, &QAction::triggered, this, onRoster(&ArmyView::editProperties));
    connect(m_viewToolBar, &QAction::toggled, this, [this](bool on) { m_toolBar->setVisible(on); });
    connect(m_viewStatusBar, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    connect(m_windowNew, &QAction::triggered, this, [this] { OnWindowNew(); });
    connect(m_cascade, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
    connect(m_tile, &QAction::triggered, m_mdiArea, &QMdiArea::tileSubWindows);
    // Minimised windows line up along the bottom of the area.
    connect(m_arrange, &QAction::triggered, this, [this] {
        int x = 0;
        for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
            if (!window->isMinimized())
                continue;
            window->move(x, m_mdiArea->viewport()->height() - window->height());
            x += window->width();
        }
    });
    connect(m_options, &QAction::triggered, &m_app, &ArmyApp::OnOptions);
    connect(m_openNationsFolder, &QAction::triggered, &m_app, &ArmyApp::OnOpenNationsFolder);
    connect(m_about, &QAction::triggered, &m_app, &ArmyApp::OnAppAbout);
    connect(m_helpFinder, &QAction::triggered, this, &CMainFrame::OnHelpFinder);
    connect(m_help1, &QAction::triggered, this, &CMainFrame::OnHelpFinder);
    connect(m_nextPane, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = activeFrame())
            frame->nextPane();
    });
    connect(m_prevPane, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = activeFrame())
            frame->previousPane();
    });
}

// The frame is the parent, not the menu bar, because showMenusFor takes menus off the bar and puts
// them back later.
QMenu* CMainFrame::menu(const QString& title, const char* name) {
    auto* result = new QMenu(title, this);
    result->setObjectName(QLatin1String(name));
    return result;
}

// Called once for each File menu, so each gets entries of its own. An empty list leaves one greyed
// entry, so the menu keeps its place for the files.
void CMainFrame::fillRecentFiles(QMenu* fileMenu) {
    const QStringList& recent = m_app.recentFiles();
    if (recent.isEmpty()) {
        QAction* placeholder = fileMenu->addAction(tr("Recent File"));
        placeholder->setObjectName(QStringLiteral("actionRecentFile"));
        placeholder->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The digit after the ampersand is the entry's access key. The path is put in last, so a
        // percent sign in a file name is not taken for a place marker.
        QAction* entry =
            fileMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        entry->setObjectName(QStringLiteral("actionRecentFile%1").arg(i + 1));
        entry->setStatusTip(tr("Open this document"));
        // The slot keeps its own copy of the path, because openFile changes the recent list and so
        // rebuilds the menus while this entry is still being handled.
        connect(entry, &QAction::triggered, this, [this, path] { openFile(path); });
    }
}

void CMainFrame::createMenus() {
    for (QMenu* old : m_noArmyMenus + m_armyMenusList)
        old->deleteLater();
    m_noArmyMenus.clear();
    m_armyMenusList.clear();

    // Shown while no army is open.
    QMenu* file = menu(tr("&File"), "menuFile");
    file->addActions({m_new, m_open});
    file->addSeparator();
    file->addAction(m_printSetup);
    file->addSeparator();
    file->addAction(m_openNationsFolder);
    file->addSeparator();
    fillRecentFiles(file);
    file->addSeparator();
    file->addAction(m_exit);
    QMenu* view = menu(tr("&View"), "menuView");
    view->addActions({m_viewToolBar, m_viewStatusBar});
    view->addMenu(m_themeMenu);
    QMenu* extra = menu(tr("Extra"), "menuExtra");
    extra->addAction(m_options);
    QMenu* help = menu(tr("&Help"), "menuHelp");
    help->addAction(m_helpFinder);
    help->addSeparator();
    help->addAction(m_about);
    m_noArmyMenus = {file, view, extra, help};

    // Shown while an army window is active.
    QMenu* armyFile = menu(tr("&File"), "menuArmyFile");
    armyFile->addActions({m_new, m_open, m_close, m_save, m_saveAs});
    armyFile->addSeparator();
    m_tools->addToFileMenu(armyFile);
    armyFile->addSeparator();
    armyFile->addAction(m_export);
    armyFile->addSeparator();
    armyFile->addActions({m_print, m_printPreview, m_printSetup});
    armyFile->addSeparator();
    armyFile->addAction(m_send);
    armyFile->addSeparator();
    armyFile->addAction(m_openNationsFolder);
    armyFile->addSeparator();
    fillRecentFiles(armyFile);
    armyFile->addSeparator();
    armyFile->addAction(m_exit);
    QMenu* edit = menu(tr("&Edit"), "menuArmyEdit");
    m_armyEditMenu = edit;
    edit->addActions({m_undo, m_redo});
    edit->addSeparator();
    edit->addActions({m_cut, m_copy, m_paste});
    edit->addSeparator();
    edit->addActions({m_clear, m_properties});
    edit->addSeparator();
    m_tools->addToEditMenu(edit);
    QMenu* armyView = menu(tr("&View"), "menuArmyView");
    armyView->addActions({m_viewToolBar, m_viewStatusBar});
    armyView->addMenu(m_themeMenu);
    m_tools->addToViewMenu(armyView);
    m_windowMenu = menu(tr("&Window"), "menuArmyWindow");
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::fillWindowMenu);
    fillWindowMenu();
    QMenu* armyExtra = menu(tr("Extra"), "menuArmyExtra");
    armyExtra->addAction(m_options);
    QMenu* armyHelp = menu(tr("&Help"), "menuArmyHelp");
    armyHelp->addAction(m_helpFinder);
    armyHelp->addSeparator();
    armyHelp->addAction(m_about);
    m_armyMenusList = {armyFile, edit, armyView, m_windowMenu, armyExtra, armyHelp};

    m_armyMenus = !m_armyMenus; // force showMenusFor to rebuild the bar
    showMenusFor(!m_armyMenus);
}

void CMainFrame::fillWindowMenu() {
    m_windowMenu->clear();
    m_windowMenu->addActions({m_windowNew, m_cascade, m_tile, m_arrange});
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QAction* entry =
            m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shownTitle(*window)));
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->currentSubWindow());
        entry->setStatusTip(tr("Activate this window"));
        connect(entry, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

// updateActions calls this at every change, so the early return spares the bar a rebuild, and an
// open menu its disappearance, while the set stays the same. An empty bar is filled even if the
// flag matches.
void CMainFrame::showMenusFor(bool armyActive) {
    if (armyActive == m_armyMenus && !menuBar()->actions().isEmpty())
        return;
    m_armyMenus = armyActive;
    menuBar()->clear();
    for (QMenu* m : armyActive ? m_armyMenusList : m_noArmyMenus)
        menuBar()->addMenu(m);
}

void CMainFrame::createToolBar() {
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addActions({m_new, m_open, m_save});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_cut, m_copy, m_paste});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_undo, m_redo});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_print);
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_about, m_contextHelp});
    // Keeps the tick right when the toolbar is hidden by other means than the View menu. Setting
    // an unchanged tick sends no toggled signal, so this and the opposite connection do not chase
    // each other.
    connect(m_toolBar, &QToolBar::visibilityChanged, m_viewToolBar, &QAction::setChecked);
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->showMessage(tr("Ready"));
    // An empty text means that a status tip or passing message has ended, and "Ready" comes back.
    // Showing it sends this signal again, but with a text, so it stops there.
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        if (text.isEmpty())
            bar->showMessage(tr("Ready"));
    });
    // The order is fixed: updateIndicators reaches the labels by their positions 0, 1 and 2.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QLatin1String(indicator), bar);
        label->setObjectName(QStringLiteral("indicator%1").arg(QLatin1String(indicator)));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // All three are measured by the same word, so they come out with one minimum width.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
        m_indicators << label;
    }
    // The lights are looked at while the program runs, as a lock key may change in any window.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMainFrame::updateIndicators);
    timer->start(kIndicatorMilliseconds);
    // Asked once now, or the indicators would be unlit until the timer first fires.
    updateIndicators();
}

// A disabled label is an unlit one. An empty answer makes all three conditions false before any
// key is read.
void CMainFrame::updateIndicators() {
    // Where the platform does not tell, the indicators stay unlit.
    const std::optional<LockKeys> keys = LockKeys::query();
    m_indicators[0]->setEnabled(keys && keys->caps);
    m_indicators[1]->setEnabled(keys && keys->num);
    m_indicators[2]->setEnabled(keys && keys->scroll);
}

// ---- windows -------------------------------------------------------------------------------------------

CChildFrame* CMainFrame::activeFrame() const {
    // currentSubWindow still names a window while another program is active, where activeSubWindow
    // would give null; the menus would otherwise switch sets each time the user left the program.
    // Null when no army window is open.
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

// Collected afresh at each call, in the order the windows were created. The result is a copy, so
// callers may close or delete windows while they go through it.
std::vector<CChildFrame*> CMainFrame::frames() const {
    std::vector<CChildFrame*> result;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            result.push_back(frame);
    return result;
}

CChildFrame* CMainFrame::addFrame(std::shared_ptr<document::CDoc> doc, bool opening) {
    doc->setNewPageAt(m_app.pageSettings().newPageAt);
    auto* frame = new CChildFrame(m_app, std::move(doc), nullptr, opening);
    // The catalog pane as wide as the player left it.
    if (const int catalogWidth = m_app.windowSettings().catalogWidth; catalogWidth > 0)
        frame->splitter()->setSizes({catalogWidth, std::max(600, 3 * catalogWidth)});
    m_mdiArea->addSubWindow(frame);
    m_armies.add(frame, frame->document());
    // A window that closed or goes shows its army no more.
    connect(frame, &CChildFrame::gone, this, [this](CChildFrame* window) { m_armies.remove(window); });
    // The army tells once per step (a whole paste, drop, delete, undo or redo), and the window once per
    // change of its selection or current row: the menus follow each.
    connect(frame, &CChildFrame::documentChanged, this, [this] {
        updateActions();
        updateTitles();
    });
    connect(frame, &CChildFrame::closing, this, &CMainFrame::frameClosing);
    m_app.recovery().track(frame);
    connect(frame, &QObject::destroyed, this, [this] {
        // Runs while the window is being destroyed: look again once it is gone.
        QMetaObject::invokeMethod(
            this,
            [this] {
                updateActions();
                updateTitles();
            },
            Qt::QueuedConnection);
    });
    return frame;
}

void CMainFrame::updateTitles() {
    for (document::CDoc* doc : m_armies.armies()) {
        // "[*]" is where the platform shows the modified mark; a "[*]" of the army's own name is doubled so
        // that it shows as it is.
        const QString title =
            QString::fromStdString(doc->title()).replace(kModifiedMark, kModifiedMarkEscaped);
        for (CChildFrame* window : m_armies.windowsOf(*doc)) {
            const std::size_t number = m_armies.titleNumber(window);
            window->setWindowTitle((number > 0 ? QStringLiteral("%1:%2").arg(title).arg(number) : title) +
                                   kModifiedMark);
            window->setWindowModified(doc->IsModified());
        }
    }
    setWindowTitle(mainTitle());
    CChildFrame* active = activeFrame();
    setWindowModified(active && active->document().IsModified());
}

QString CMainFrame::mainTitle() const {
    // The form Qt gives a maximized window's title, in every state of the windows.
    const CChildFrame* active = activeFrame();
    return active ? QStringLiteral("Brevane - [%1]").arg(active->windowTitle()) : QStringLiteral("Brevane");
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximized army window writes its title into this one when it is maximized or restored, from what
    // this title was when it first looked; the active army's title is put back afterwards.
    if (event->type() == QEvent::WindowTitleChange && m_mdiArea && !m_titleRestoring &&
        windowTitle() != mainTitle()) {
        m_titleRestoring = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_titleRestoring = false;
                updateTitles();
            },
            Qt::QueuedConnection);
    }
}

void CMainFrame::updateActionsUnlessSince(std::uint64_t updates) {
    // A command's notices bring the menus up to date as it goes, each walking a large army's rows; the
    // menus are brought up to date here only when none did.
    if (m_actionUpdates == updates)
        updateActions();
}

void CMainFrame::updateActions() {
    if (m_actionsHeld > 0)
        return;
    ++m_actionUpdates;
    CChildFrame* frame = activeFrame();
    showMenusFor(frame != nullptr);
    document::CDoc* doc = frame ? &frame->document() : nullptr;
    // The roster's commands while the roster pane is the active one, as the catalog has none of them.
    ArmyView* view = frame && frame->activePane() == frame->armyView() ? frame->armyView() : nullptr;
    const bool selection = view && view->controller().canEditSelection();
    for (QAction* action : {m_close, m_save, m_saveAs, m_export, m_print, m_printPreview, m_send, m_windowNew,
                            m_cascade, m_tile, m_arrange})
        action->setEnabled(doc != nullptr);
    m_undo->setEnabled(doc && doc->CanUndo());
    m_redo->setEnabled(doc && doc->CanRedo());
    m_cut->setEnabled(selection);
    m_copy->setEnabled(selection);
    m_clear->setEnabled(selection);
    m_paste->setEnabled(view && m_clipboardHasRows);
    m_properties->setEnabled(view && view->controller().canProperties());
    // The roster's answer holds for the army: the selection is the rows'.
    m_tools->update(view ? std::optional<bool>(selection) : std::nullopt);
}

// The window comes before OnNewDocument, so the panes are already attached when the army is set
// up.
CChildFrame* CMainFrame::OnFileNew() {
    auto doc = std::make_shared<document::CDoc>(m_app.settings().scale);
    CChildFrame* frame = addFrame(doc);
    doc->OnNewDocument();
    // The new window is in the list already, so a size of 1 means it is the only one, and it opens
    // maximised. A further one follows the window that is active at this point, before the new one
    // takes over.
    const bool maximize = frames().size() == 1 || (activeFrame() && activeFrame()->isMaximized());
    maximize ? frame->showMaximized() : frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    frame->catalogView()->setFocus(Qt::OtherFocusReason);
    updateTitles();
    updateActions();
    return frame;
}

void CMainFrame::OnFileOpen() {
    const QString path = UserPrompts::openFileName(this);
    if (!path.isEmpty())
        openFile(path);
}

CChildFrame* CMainFrame::openFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // An army already open is shown, not opened twice.
    if (CChildFrame* open = m_armies.windowOfFile(absolute.toStdString())) {
        m_mdiArea->setActiveSubWindow(open);
        return open;
    }
    CChildFrame* frame = openArmy([&](document::CDoc& doc, const Reporter& reporter) {
        return doc.OnOpenDocument(absolute.toStdString(), reporter);
    });
    frame ? m_app.addRecentFile(absolute) : m_app.removeRecentFile(absolute);
    return frame;
}

CChildFrame* CMainFrame::openRecovered(const std::string& armyText, const QString& path) {
    return openArmy([&](document::CDoc& doc, const Reporter& reporter) {
        return doc.OnOpenRecovered(armyText, path.toStdString(), reporter);
    });
}

CChildFrame* CMainFrame::openArmy(const std::function<bool(document::CDoc&, const Reporter&)>& open) {
    // Where the commands went before: the window made for the army goes again if it cannot be opened.
    const QPointer<QMdiSubWindow> previous = m_mdiArea->currentSubWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    auto doc = std::make_shared<document::CDoc>(m_app.settings().scale);
    // The catalog loads the army's nation once the army is read, not the first nation before it.
    CChildFrame* frame = addFrame(doc, true);
    // What the open has to say comes in one box: a file of many unknown elements names a few dozen of
    // them and counts the rest, in one message rather than a box for each.
    std::vector<std::string> messages;
    ++m_actionsHeld;
    const bool opened = open(*doc, [&messages](const std::string& m) { messages.push_back(m); });
    --m_actionsHeld;
    releaseFreedMemory();
    if (!messages.empty()) {
        std::string text;
        for (const std::string& m : messages)
            text += (text.empty() ? "" : "\n") + m;
        UserPrompts::showMessage(this, QString::fromStdString(text));
    }
    if (!opened) {
        delete frame;
        if (previous) {
            m_mdiArea->setActiveSubWindow(previous);
            if (focus && previous->isAncestorOf(focus))
                focus->setFocus(Qt::OtherFocusReason);
        }
        updateActions();
        updateTitles();
        return nullptr;
    }
    const bool maximize = frames().size() == 1 || (activeFrame() && activeFrame()->isMaximized());
    ++m_actionsHeld;
    maximize ? frame->showMaximized() : frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    frame->catalogView()->setFocus(Qt::OtherFocusReason);
    --m_actionsHeld;
    updateTitles();
    updateActions();
    return frame;
}

bool CMainFrame::saveDocument(document::CDoc& doc, bool saveAs) {
    QString path = QString::fromStdString(doc.pathName());
    if (saveAs || path.isEmpty()) {
        const QString suggestion =
            path.isEmpty() ? QString::fromStdString(doc.title() + std::string(document::kArmyExtension))
                           : path;
        path = UserPrompts::saveFileName(this, suggestion);
        if (path.isEmpty())
            return false;
    }
    const std::string target = QFileInfo(path).absoluteFilePath().toStdString();
    // Another program's work in the file is not replaced without a question; a file that went is written
    // again.
    if (target == doc.pathName() &&
        document::compareStamps(doc.fileStamp(), document::FileStamp::of(target)) ==
            document::FileChange::Changed &&
        !UserPrompts::askReplaceChangedFile(this, QString::fromStdString(doc.title())))
        return false;
    if (!doc.OnSaveDocument(target, UserPrompts::reporter(this)))
        return false;
    m_app.addRecentFile(path);
    updateTitles();
    updateActions();
    return true;
}

bool CMainFrame::OnFileSave() {
    CChildFrame* frame = activeFrame();
    return frame && saveDocument(frame->document(), false);
}

bool CMainFrame::OnFileSaveAs() {
    CChildFrame* frame = activeFrame();
    return frame && saveDocument(frame->document(), true);
}

bool CMainFrame::saveModified(document::CDoc& doc) {
    if (!doc.IsModified())
        return true;
    switch (UserPrompts::askSaveChanges(this, QString::fromStdString(doc.title()))) {
    case UserPrompts::Answer::Yes:
        return saveDocument(doc, false);
    case UserPrompts::Answer::No:
        // Not saved by the player's choice: no copy of it is kept for recovery.
        m_app.recovery().discard(doc);
        return true;
    case UserPrompts::Answer::Cancel:
        return false;
    }
    return false;
}

void CMainFrame::frameClosing(CChildFrame* frame, bool& allow) {
    if (m_armies.asksToSave(frame))
        allow = saveModified(frame->document());
}

void CMainFrame::OnFileClose() {
    CChildFrame* frame = activeFrame();
    if (!frame)
        return;
    document::CDoc& doc = frame->document();
    if (!saveModified(doc))
        return;
    m_armies.setAnswered(true);
    for (CChildFrame* window : m_armies.windowsOf(doc))
        window->close();
    m_armies.setAnswered(false);
}

// Shares the army with the active window and does not copy it, so both windows show the same units
// and history.
CChildFrame* CMainFrame::OnWindowNew() {
    CChildFrame* active = activeFrame();
    if (!active)
        return nullptr;
    std::shared_ptr<document::CDoc> doc = active->sharedDocument();
    CChildFrame* frame = addFrame(doc);
    // The new window's catalog shows the army's nation and year, as an opened army does.
    if (!doc->nation().empty())
        frame->catalogView()->SetNationYear(doc->nation(), doc->year());
    doc->SetScale(doc->scale());
    // active is still the window the command came from, so the new one takes over its state.
    active->isMaximized() ? frame->showMaximized() : frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    updateTitles();
    updateActions();
    return frame;
}

void CMainFrame::OnFileSendMail() {
    CChildFrame* frame = activeFrame();
    if (!frame)
        return;
    document::CDoc& doc = frame->document();
    // The mail program attaches the file as it is on disk, so unsaved changes are saved first.
    if ((doc.IsModified() || doc.pathName().empty()) && !saveDocument(doc, false))
        return;
    const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (mailer.isEmpty()) {
        UserPrompts::showMessage(this,
                                 tr("No mail program could be started: xdg-email was not found.\n"
                                    "Install xdg-utils, or attach %1 to a mail yourself.")
                                     .arg(QDir::toNativeSeparators(QString::fromStdString(doc.pathName()))));
        return;
    }
    const QString subject = QString::fromStdString(doc.title());
    // The arguments go as a list with no shell between, so spaces in the title or path need no
    // quoting. The mail program runs on by itself; only a failure to start it is noticed here.
    if (!QProcess::startDetached(mailer, {QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                                          QString::fromStdString(doc.pathName())}))
        UserPrompts::showMessage(this, tr("The mail program could not be started."));
}

// Print, preview and export are all given the application's one printer, so the page setup holds
// for all three.
void CMainFrame::OnFilePrint() {
    // The roster prints whichever pane has the focus: the catalog pane hands printing to it.
    if (CChildFrame* frame = activeFrame())
        RosterPrinter::print(this, *frame->armyView(), m_app.printer());
}

void CMainFrame::OnFilePrintPreview() {
    if (CChildFrame* frame = activeFrame())
        RosterPrinter::preview(this, *frame->armyView(), m_app.printer());
}

void CMainFrame::OnFileExport() {
    if (CChildFrame* frame = activeFrame())
        RosterFileExport::run(this, *frame->armyView(), m_app.printer());
}

// The browser is made at the first request and then kept; later requests bring the same window to
// the front. F1 and Help Topics both come here.
void CMainFrame::OnHelpFinder() {
    if (!m_help)
        m_help = new HelpBrowser(this);
    m_help->show();
    m_help->raise();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A text field (the Nation and Year boxes) claims Ctrl+Z, Ctrl+Y, Ctrl+C and the like for its own text
    // before the window's shortcuts are looked at. In an army window the Edit menu's keys do what the menu
    // says wherever the focus is: the field is not offered an enabled command's key, which then reaches
    // the command's shortcut. The key of a command that is off stays the field's.
    if (event->type() == QEvent::ShortcutOverride &&
        isEditCommandKey(watched, *static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::isEditCommandKey(QObject* watched, const QKeyEvent& key) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    const QWidget* frame = widget;
    while (frame && !qobject_cast<const CChildFrame*>(frame))
        frame = frame->parentWidget();
    if (!frame)
        return false;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    // Every command of the army window's Edit menu, so that a command added to the menu is covered too.
    if (!m_armyEditMenu)
        return false;
    for (const QAction* action : m_armyEditMenu->actions())
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    return false;
}

void CMainFrame::closeWithoutAsking() {
    m_noQuestions = true;
    close();
    m_noQuestions = false;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    for (document::CDoc* doc : m_noQuestions ? std::vector<document::CDoc*>() : m_armies.armies()) {
        if (!saveModified(*doc)) {
            event->ignore();
            return;
        }
    }
    m_armies.setAnswered(true);
    m_mdiArea->closeAllSubWindows();
    m_armies.setAnswered(false);
    event->accept();
}

} // namespace brevane::gui
