// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/NationsFolder.h"
#include "document/ArmySummary.h"
#include "document/DocumentChange.h"

#include <QWidget>

#include <memory>

#include <string>

class QListWidget;
class QTableWidget;
class QTimer;

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

// A pane that shows something of the active army and follows it live: it hears the army's notices and
// refreshes once the step that changed it is over. setDocument(nullptr) while no army is active.
class LiveArmyPane : public QWidget, public document::DocumentObserver {
    Q_OBJECT
  public:
    explicit LiveArmyPane(QWidget* parent = nullptr);
    ~LiveArmyPane() override;

    // The army shown, or none. The pane holds it weakly: an army whose last window closed goes, and the
    // pane then shows none.
    void setDocument(const std::shared_ptr<document::CDoc>& doc);
    document::CDoc* document() const { return m_doc.lock().get(); }
    void onChange(const document::CDoc& doc, const document::DocumentChange& change) override;
    // Shows the army as it is now.
    virtual void refresh() = 0;

  protected:
    // A pane that is not on the screen (its dock hidden, as at the start) refreshes when it shows: a
    // summary or the checks of a large army are not worked out for nobody at each edit and each open.
    void showEvent(QShowEvent* event) override;

  private:
    void refreshWhenShown();

    std::weak_ptr<document::CDoc> m_doc;
    // Whether the pane is among the observers of the army it holds.
    bool m_observing = false;
    QTimer* m_pending;
    // The army changed while the pane was hidden.
    bool m_stale = false;
};

// View > Army Summary: a table of the army's commands (points, battalions, regiments, batteries,
// commanders, share) beside the bar chart of points per command, and buttons that copy the table as text
// or CSV.
class SummaryPane : public LiveArmyPane {
    Q_OBJECT
  public:
    explicit SummaryPane(QWidget* parent = nullptr);
    QTableWidget* table() const { return m_table; }
    const document::ArmySummary& summary() const { return m_summary; }
    void refresh() override;
    void copyText() const;
    void copyCsv() const;

  private:
    QTableWidget* m_table;
    QWidget* m_chart;
    document::ArmySummary m_summary;
};

// View > Checks: every finding of the army (as brevane-cli check reports them), one line each naming its
// row; a double-click asks for that row.
class ChecksPane : public LiveArmyPane {
    Q_OBJECT
  public:
    ChecksPane(catalog::NationFolders folders, QWidget* parent = nullptr);
    QListWidget* list() const { return m_list; }
    void refresh() override;

  signals:
    // The row (1 for the first element) a double-clicked line names.
    void rowActivated(int row);

  private:
    catalog::NationFolders m_folders;
    QListWidget* m_list;
};

} // namespace brevane::gui
