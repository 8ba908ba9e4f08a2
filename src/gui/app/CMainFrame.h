// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "document/OpenArmies.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

class ArmyApp;
class ArmyTools;
class CChildFrame;
class HelpBrowser;

// The main window: the menu bar (one set while no army is open, another while an army window is active),
// the toolbar, the status bar with its indicators, and the army windows in an MDI area.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit CMainFrame(ArmyApp& app);
    ~CMainFrame() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    ArmyTools* tools() const { return m_tools; }
    // The army window the commands apply to, or none.
    CChildFrame* activeFrame() const;
    std::vector<CChildFrame*> frames() const;
    std::vector<CChildFrame*> framesOf(const document::CDoc& doc) const { return m_armies.windowsOf(doc); }
    // Every open army once, in window order.
    std::vector<document::CDoc*> documents() const { return m_armies.armies(); }

    // File commands. OnFileNew and openFile give the new window, or none when the army could not be opened.
    CChildFrame* OnFileNew();
    void OnFileOpen();
    CChildFrame* openFile(const QString& path);
    // An army from its recovery copy: opened as modified, titled after its own file (path; empty when it
    // was never saved).
    CChildFrame* openRecovered(const std::string& armyText, const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFileClose();
    void OnFileSendMail();
    // File > Print..., Print Preview and Export...: the roster of the active army, from either pane.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFileExport();
    // Window > New Window: a further window on the active army.
    CChildFrame* OnWindowNew();
    void OnHelpFinder();

    // Saves the army (asking for a file name when it has none or saveAs is set); false when it was not saved.
    bool saveDocument(document::CDoc& doc, bool saveAs);
    // Asks "Save changes to %1?" for a modified army and saves it on Yes; false on Cancel or a failed save.
    bool saveModified(document::CDoc& doc);
    // Closes every window and the program without asking anything (the end from outside).
    void closeWithoutAsking();

    // Brings the menus, toolbar buttons and window titles up to date.
    void updateActions();
    // updateActions() unless it ran since m_actionUpdates was `updates`.
    void updateActionsUnlessSince(std::uint64_t updates);
    void updateTitles();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* makeAction(const char* name, const QString& text, const QString& prompt,
                        const QList<QKeySequence>& keys = {}, const char* themeIcon = nullptr,
                        const char* fallback = nullptr);
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void updateIndicators();
    // Whether a key pressed in a widget of an army window is the shortcut of an Edit command that is on.
    bool isEditCommandKey(QObject* watched, const QKeyEvent& key) const;
    // "Brevane - [TITLE]" with the active army window's title, or "Brevane" without one.
    QString mainTitle() const;
    void showMenusFor(bool armyActive);
    void fillRecentFiles(QMenu* menu);
    void fillWindowMenu();
    CChildFrame* addFrame(std::shared_ptr<document::CDoc> doc, bool opening = false);
    // A window for an army that open reads; none, and the window active before stays, when it fails.
    CChildFrame* openArmy(const std::function<bool(document::CDoc&, const Reporter&)>& open);
    void frameClosing(CChildFrame* frame, bool& allow);
    QMenu* menu(const QString& title, const char* name);

    ArmyApp& m_app;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    HelpBrowser* m_help = nullptr;
    ArmyTools* m_tools = nullptr;
    QMenu* m_themeMenu = nullptr;
    // The army window's Edit menu: its shortcuts win over a text field's wherever the focus is.
    QMenu* m_armyEditMenu = nullptr;
    bool m_armyMenus = false;
    // The open armies and their windows: which one comes forward for a file, which close asks to save.
    document::OpenArmies<CChildFrame*, document::CDoc> m_armies;
    bool m_noQuestions = false;
    // Whether the clipboard offers army rows, as it last said.
    bool m_clipboardHasRows = false;
    // While an army is opened and its window shown, the menus are brought up to date once at the end
    // rather than at each notice, activation and focus change on the way (each looks at every row).
    int m_actionsHeld = 0;
    std::uint64_t m_actionUpdates = 0; // how often the menus were brought up to date
    bool m_titleRestoring = false;

    // File
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_close = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_export = nullptr;
    QAction* m_print = nullptr;
    QAction* m_printPreview = nullptr;
    QAction* m_printSetup = nullptr;
    QAction* m_send = nullptr;
    QAction* m_openNationsFolder = nullptr;
    QAction* m_exit = nullptr;
    // Edit
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_clear = nullptr;
    QAction* m_properties = nullptr;
    // View, Window, Extra, Help
    QAction* m_viewToolBar = nullptr;
    QAction* m_viewStatusBar = nullptr;
    QAction* m_windowNew = nullptr;
    QAction* m_cascade = nullptr;
    QAction* m_tile = nullptr;
    QAction* m_arrange = nullptr;
    QAction* m_options = nullptr;
    QAction* m_helpFinder = nullptr;
    QAction* m_about = nullptr;
    QAction* m_contextHelp = nullptr;
    QAction* m_nextPane = nullptr;
    QAction* m_prevPane = nullptr;
    QAction* m_help1 = nullptr;

    // The two menu sets; the menu bar shows one of them.
    QList<QMenu*> m_noArmyMenus;
    QList<QMenu*> m_armyMenusList;
    QMenu* m_windowMenu = nullptr;
    QList<QLabel*> m_indicators;
};

} // namespace brevane::gui
