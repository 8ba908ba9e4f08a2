// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;

namespace brevane::gui {

class ArmyApp;
class CChildFrame;
class ChecksPane;
class SummaryPane;

// What the main window offers beyond the roster: File > Army Settings..., Edit > Find, Duplicate and
// Clear Page Breaks, View > Army Summary and Checks (dockable panes that follow the active army), and the
// army's total (against its limit) in the status bar.
class ArmyTools : public QObject {
    Q_OBJECT
  public:
    // activeFrame: the army window the commands apply to, asked at each use.
    ArmyTools(QMainWindow& window, ArmyApp& app, std::function<CChildFrame*()> activeFrame);

    // The commands' places in the army window's menus.
    void addToFileMenu(QMenu* menu) const;
    void addToEditMenu(QMenu* menu) const;
    void addToViewMenu(QMenu* menu) const;
    // The active army window changed, or its army did: the commands, panes and total follow.
    // anySelected: whether a row of the active army is selected, when the caller knows (it saves a walk
    // through a large army at each change of the menus).
    void update(std::optional<bool> anySelected = std::nullopt);

    QLabel* totalLabel() const { return m_total; }
    SummaryPane* summaryPane() const { return m_summary; }
    ChecksPane* checksPane() const { return m_checks; }
    QDockWidget* summaryDock() const { return m_summaryDock; }
    QDockWidget* checksDock() const { return m_checksDock; }

  private:
    QAction* action(const char* name, const QString& text, const QString& tip, const QKeySequence& key = {});

    QMainWindow& m_window;
    std::function<CChildFrame*()> m_activeFrame;
    QAction* m_armySettings;
    QAction* m_find;
    QAction* m_duplicate;
    QAction* m_clearBreaks;
    QLabel* m_total;
    SummaryPane* m_summary;
    ChecksPane* m_checks;
    QDockWidget* m_summaryDock;
    QDockWidget* m_checksDock;
};

} // namespace brevane::gui
