// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogTree.h"

#include <QTreeWidget>

#include <functional>

namespace brevane::document {
class CDoc;
class RosterPane;
} // namespace brevane::document

namespace brevane::gui {

// The catalog tree widget: shows the core CatalogTree it owns, inserts the selected entry into the army
// on a double-click or Return, and starts the drag of an entry under "Brevane: NationElement".
class NationTree : public QTreeWidget {
    Q_OBJECT
  public:
    explicit NationTree(QWidget* parent = nullptr);

    catalog::CatalogTree& catalog() { return m_catalog; }
    const catalog::CatalogTree& catalog() const { return m_catalog; }
    void setDocument(document::CDoc* doc) { m_doc = doc; }
    // The roster pane of this tree's window, whose current row an inserted entry goes after.
    void setRosterPane(document::RosterPane* pane) { m_rosterPane = pane; }

    // The core loads; the widget shows the result. Each rebuilds every item.
    bool LoadNationNamed(const std::string& nationsFolder, const std::string& nation,
                         const Reporter& reporter);
    bool FillTree(int year);
    // LoadNationNamed, then FillTree(year) where the nation was not filled for that year; the widget is
    // built once, for the year.
    bool LoadNationNamed(const std::string& nationsFolder, const std::string& nation,
                         const Reporter& reporter, int year);

    // Edit > Find: only the entries whose text holds every word of text (folded as names are) show, with
    // their groups open; an empty text shows the whole tree again, each group as its own flag says.
    // Kept across every rebuild until it is changed.
    void setFilterText(const QString& text);
    QString filterText() const { return m_filterText; }
    // The first entry the tree shows, in display order; none.
    QTreeWidgetItem* firstShownEntry() const;

    // The core item behind a widget item; none for an item of an older fill.
    const catalog::CatalogItem* catalogItem(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* widgetItem(const catalog::CatalogItem* item) const;
    // Double-click and Return: the selected entry goes into the army after the current row of this
    // window's roster; a fragment
    // that gives no element beeps. Groups insert nothing.
    catalog::InsertOutcome InsertSelection();
    // What a drag of the item carries: its fragment under "Brevane: NationElement", offered for copying
    // (a unit) or moving (a leader). None for a group. A random leader is rolled anew for every drag.
    QMimeData* dragPayload(const QTreeWidgetItem* item, Qt::DropAction& action);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

  private:
    void rebuild();
    // A nation file just loaded with mistakes that brevane-cli lint finds: their notice, the first time.
    void tellLintFindings(const std::string& nationsFolder, const std::string& nation,
                          const Reporter& reporter);
    // An entry that gave nothing says why in the status bar.
    void tellNoFragment(const QTreeWidgetItem* item);
    void applyFilter();

    catalog::CatalogTree m_catalog;
    document::CDoc* m_doc = nullptr;
    document::RosterPane* m_rosterPane = nullptr;
    // Bumped at every rebuild, stored in each widget item, so an item never reaches a freed core item.
    int m_generation = 0;
    QString m_filterText;
};

} // namespace brevane::gui
