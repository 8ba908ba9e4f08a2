// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/Recovery.h"

#include <QDialog>

#include <functional>

class QTreeWidget;

namespace brevane::gui {

// Offered at start when a Brevane that ended without cleaning up (a crash, a kill, a power loss) left
// copies of modified armies: one line per army with its title, its file and the time of the copy, and
// for the selected lines Recover (the army opens as modified, titled after its own file), Keep for Later
// (offered again at the next start) or Discard. Closing the dialog keeps the rest for later.
class RecoveryDialog : public QDialog {
    Q_OBJECT
  public:
    // recover opens one army from its copy's text; true when it did (its copy then goes).
    using Recover = std::function<bool(const document::RecoveryEntry& entry, const std::string& armyText)>;

    RecoveryDialog(document::StaleRecoveries& stale, Recover recover, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    // What the three buttons do, to the selected lines.
    void recoverSelected();
    void keepSelected();
    void discardSelected();

  private:
    std::vector<document::RecoveryEntry> selectedEntries() const;
    void removeLines(const std::vector<document::RecoveryEntry>& done);

    document::StaleRecoveries& m_stale;
    Recover m_recover;
    QTreeWidget* m_list;
};

} // namespace brevane::gui
