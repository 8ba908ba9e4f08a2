// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "catalog/NationsFolder.h"
#include "document/CatalogPane.h"

#include <QFont>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

class NationTree;

// The Nation box's list: a nation read from the player's own folder (or a --nations-dir folder) shows
// "(own)" after its name, while the box's item text, which names the nation everywhere, stays the name.
class NationItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The item data that marks a nation as not bundled.
    static constexpr int kOwnRole = Qt::UserRole + 1;
    // What the list shows for the item.
    static QString shownText(const QModelIndex& index);

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The left pane of an army window: the Nation and Year boxes above the catalog tree. A pick in either box
// is written into the army at once (neither an undo step nor a modification); an opened army's nation and
// year, told by the army's notice, are shown through SetNationYear.
class CatalogView : public QWidget, public document::CatalogPane {
    Q_OBJECT
  public:
    // folders: where the nations are read from, the same list brevane-cli sees (catalog::listNations).
    CatalogView(document::CDoc& doc, catalog::NationFolders folders, Reporter reporter,
                QWidget* parent = nullptr);
    ~CatalogView() override;

    // Lists the nations, loads the first for 1815 and offers the years; before the army is made or opened.
    // For an army about to be opened, whose nation SetNationYear loads, the first is only selected.
    bool InitCatalog(bool loadFirstNation = true);
    // folder: the bundled nations folder; the player's own and the added folders stay.
    bool FillNationList(const std::string& folder, bool loadFirstNation = true);

    int GetNation(std::string& nation) const override;
    void SetNationYear(const std::string& nation, int year);
    void onChange(const document::CDoc& doc, const document::DocumentChange& change) override;

    // The pane's natural size: the layout of its form at the font's dialog units.
    QSize sizeHint() const override;

    QComboBox* nationBox() const { return m_nationCombo; }
    QComboBox* yearBox() const { return m_yearCombo; }
    NationTree* tree() const { return m_tree; }
    // The search field above the tree: typing narrows the tree; Down goes into it, Return inserts the
    // selected (else the first) entry shown, Escape clears the field.
    QLineEdit* findField() const { return m_find; }
    // Edit > Find (Ctrl+F): the field takes the focus with its text selected.
    void startFind();
    // The control that had the focus last, for F6 back into this pane.
    QWidget* lastFocus() const;

    // The entry a prefix search selects (catalog::findPrefixEntry): entries after the first are looked at
    // first, then the first; case and accents are ignored. -1 when none begins with prefix.
    static int findPrefix(const QStringList& entries, const QString& prefix);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnSelchangeNation(int index);
    void OnSelchangeYear(int index);
    // Return in the Nation box, or the focus leaving it: the box shows the nation that begins with its text,
    // loaded as a pick, or else again the nation whose catalog is shown.
    void settleNationText();
    QRect dialogRect(int x, int y, int width, int height) const;
    void layoutControls();
    // The folder the nation of that name is read from.
    std::string folderOf(const std::string& nation) const;

    // The average character width and the character height of the font they were measured in, which dialog
    // units are taken from: measuring lays out a text, and the form is laid out at every resize.
    struct BaseUnits {
        QFont font;
        int x = 1;
        int y = 1;
    };
    const BaseUnits& baseUnits() const;

    document::CDoc& m_doc;
    Reporter m_reporter;
    catalog::NationFolders m_folders;
    QLabel* m_nationLabel;
    QComboBox* m_nationCombo;
    NationTree* m_tree;
    QLabel* m_yearLabel;
    QComboBox* m_yearCombo;
    QLineEdit* m_find;
    QWidget* m_lastFocus = nullptr;
    // The nation the box stands for: the one picked, restored or listed first, whose catalog is shown.
    QString m_shownNation;
    mutable std::optional<BaseUnits> m_baseUnits;
};

} // namespace brevane::gui
