// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationTree.h"

#include "catalog/CatalogFilter.h"
#include "catalog/LintNotices.h"
#include "catalog/NationsFolder.h"
#include "document/CDoc.h"
#include "document/Clipboard.h"
#include "prompts/UserPrompts.h"
#include "roster/RosterController.h"

#include <QCoreApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QStatusTipEvent>

#include <unordered_set>

namespace brevane::gui {

namespace {

// Shows the core catalog as a widget tree and turns its entries into insertions and drags. Loading
// a nation or filling a year changes the core catalog first, then rebuild makes new widget items
// that point into it and stamps them with the current generation. catalogItem is the way back from
// widget to core and refuses an older stamp. The filter hides and expands widget items without
// touching the core, so rebuild applies it again. Inserting needs a document set beforehand, while
// a drag builds its payload from the catalog alone.
constexpr int kItemRole = Qt::UserRole;
// The value of m_generation when the item was made, compared before the pointer under kItemRole is
// used.
constexpr int kGenerationRole = Qt::UserRole + 1;

} // namespace

NationTree::NationTree(QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(QStringLiteral("nationTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setExpandsOnDoubleClick(true);
    // The clicked item is made current first, because InsertSelection works on currentItem().
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        setCurrentItem(item);
        InsertSelection();
    });
}

bool NationTree::LoadNationNamed(const std::string& nationsFolder, const std::string& nation,
                                 const Reporter& reporter) {
    // The rebuild follows a failed load too, so that the widget shows whatever the core then
    // holds.
    const bool loaded = m_catalog.LoadNationNamed(nationsFolder, nation, reporter);
    rebuild();
    if (loaded)
        tellLintFindings(nationsFolder, nation, reporter);
    return loaded;
}

bool NationTree::LoadNationNamed(const std::string& nationsFolder, const std::string& nation,
                                 const Reporter& reporter, int year) {
    const bool loaded = m_catalog.LoadNationNamed(nationsFolder, nation, reporter);
    // Skipped when the load already filled the wanted year. The result of this fill is not passed
    // on: the return value tells of the load alone.
    if (year != m_catalog.year())
        m_catalog.FillTree(year);
    rebuild();
    if (loaded)
        tellLintFindings(nationsFolder, nation, reporter);
    return loaded;
}

void NationTree::tellLintFindings(const std::string& nationsFolder, const std::string& nation,
                                  const Reporter& reporter) {
    // Once per nation file and program run, for every window.
    static catalog::LintNotices notices;
    std::string path;
    std::string reason;
    // A nation without a file path has nothing to be told about; the reason is dropped.
    if (!catalog::nationFilePath(nationsFolder, nation, path, reason))
        return;
    const std::string notice = notices.noticeOnce(path);
    if (!notice.empty())
        report(reporter, notice);
}

void NationTree::tellNoFragment(const QTreeWidgetItem* item) {
    const std::string why = m_catalog.whyNoFragment(catalogItem(item));
    if (why.empty())
        return;
    // To the status bar of the window the tree is in.
    QStatusTipEvent tip(QString::fromStdString(why));
    // sendEvent delivers before it returns, so the event can live on the stack; Qt hands a status
    // tip up the parent widgets until one takes it.
    QCoreApplication::sendEvent(this, &tip);
}

bool NationTree::FillTree(int year) {
    const bool filled = m_catalog.FillTree(year);
    rebuild();
    return filled;
}

void NationTree::rebuild() {
    // Raised before clear(), so that a slot called while the old items go gets null from
    // catalogItem instead of an old pointer.
    ++m_generation;
    clear();
    std::vector<QTreeWidgetItem*> parents;
    // parents holds the chain above the current item. Depths 0, 1, 1, 0 give a top item, two
    // children of it (the second resize to 1 drops the first child) and a new top item. A parent
    // must come before its children and depth may grow by one at a time, or the resize would put
    // null parents into the gap.
    m_catalog.forEachItem([&](const catalog::CatalogItem& item, int depth) {
        parents.resize(static_cast<std::size_t>(depth));
        auto* widget = depth == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        widget->setText(0, QString::fromStdString(item.text));
        // The address of the core's own item, not a copy, so it holds until the catalog is filled
        // again.
        widget->setData(0, kItemRole, QVariant::fromValue(static_cast<const void*>(&item)));
        widget->setData(0, kGenerationRole, m_generation);
        parents.push_back(widget);
    });
    // Expand after building, so that each group's own flag decides.
    std::function<void(QTreeWidgetItem*)> expand = [&](QTreeWidgetItem* widget) {
        if (const catalog::CatalogItem* item = catalogItem(widget))
            widget->setExpanded(item->expanded);
        for (int i = 0; i < widget->childCount(); ++i)
            expand(widget->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        expand(topLevelItem(i));
    // New items start out visible. The filter comes after the flags because it overrides them for
    // the groups it shows.
    if (!m_filterText.isEmpty())
        applyFilter();
    if (topLevelItemCount() > 0)
        scrollToItem(topLevelItem(0), QAbstractItemView::PositionAtTop);
}

void NationTree::setFilterText(const QString& text) {
    // Unchanged text leaves the groups the user opened or closed as they are.
    if (text == m_filterText)
        return;
    m_filterText = text;
    applyFilter();
}

void NationTree::applyFilter() {
    const std::vector<std::string> words = catalog::filterWords(m_filterText.toStdString());
    // Groups must be in this list along with their entries, since a hidden parent hides its
    // children in the view.
    const std::vector<const catalog::CatalogItem*> shown = catalog::filterCatalog(m_catalog, words);
    const std::unordered_set<const catalog::CatalogItem*> visible(shown.begin(), shown.end());
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const catalog::CatalogItem* item = catalogItem(*it);
        (*it)->setHidden(!visible.count(item));
        // A filter opens the groups it shows; without one each group is as its flag says.
        if (item && item->type != catalog::CatalogItem::Type::Entry)
            (*it)->setExpanded(words.empty() ? item->expanded : true);
    }
    // Otherwise Return or a drag would act on an entry the user cannot see.
    if (QTreeWidgetItem* current = currentItem(); current && current->isHidden())
        setCurrentItem(nullptr);
}

QTreeWidgetItem* NationTree::firstShownEntry() const {
    for (QTreeWidgetItemIterator it(const_cast<NationTree*>(this)); *it; ++it) {
        const catalog::CatalogItem* item = catalogItem(*it);
        // isHidden tells of the item's own flag, so an entry in a collapsed group still counts.
        if (item && item->type == catalog::CatalogItem::Type::Entry && !(*it)->isHidden())
            return *it;
    }
    return nullptr;
}

const catalog::CatalogItem* NationTree::catalogItem(const QTreeWidgetItem* item) const {
    // An item without a stamp reads as 0, which no longer matches once the first rebuild has made
    // the generation 1.
    if (!item || item->data(0, kGenerationRole).toInt() != m_generation)
        return nullptr;
    return static_cast<const catalog::CatalogItem*>(item->data(0, kItemRole).value<const void*>());
}

QTreeWidgetItem* NationTree::widgetItem(const catalog::CatalogItem* wanted) const {
    QTreeWidgetItemIterator it(const_cast<NationTree*>(this));
    for (; *it; ++it)
        if (catalogItem(*it) == wanted)
            return *it;
    return nullptr;
}

catalog::InsertOutcome NationTree::InsertSelection() {
    const catalog::CatalogItem* item = catalogItem(currentItem());
    if (!item || !m_doc)
        return catalog::InsertOutcome::NothingToInsert;
    // A failed insertion beeps and an item with no fragment explains itself in the status bar;
    // other outcomes are silent.
    const catalog::InsertOutcome outcome = m_catalog.InsertSelection(item, *m_doc, m_rosterPane);
    if (outcome == catalog::InsertOutcome::Failed)
        UserPrompts::beep();
    else if (outcome == catalog::InsertOutcome::NothingToInsert)
        tellNoFragment(currentItem());
    return outcome;
}

void NationTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is used up whatever the outcome, so the base class does not also act on it.
        InsertSelection();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

namespace {

QString nationFormat() {
    return QString::fromLatin1(document::kNationElementFormat.data(),
                               static_cast<qsizetype>(document::kNationElementFormat.size()));
}

} // namespace

QStringList NationTree::mimeTypes() const {
    return {nationFormat()};
}

QMimeData* NationTree::dragPayload(const QTreeWidgetItem* item, Qt::DropAction& action) {
    std::string fragment;
    const catalog::FragmentKind kind = m_catalog.BuildFragment(catalogItem(item), fragment);
    // action keeps the caller's value when there is no payload.
    if (kind == catalog::kNoFragment)
        return nullptr;
    auto* payload = new QMimeData;
    payload->setData(nationFormat(), QByteArray::fromStdString(fragment));
    action = roster::RosterController::catalogDragOffer(kind) == roster::DropEffect::Move ? Qt::MoveAction
                                                                                          : Qt::CopyAction;
    return payload;
}

QMimeData* NationTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    Qt::DropAction action = Qt::CopyAction;
    // Single selection makes the first item the whole selection. The cast is needed because
    // dragPayload is not const; the action it finds is dropped here.
    return items.isEmpty() ? nullptr : const_cast<NationTree*>(this)->dragPayload(items.front(), action);
}

void NationTree::startDrag(Qt::DropActions) {
    Qt::DropAction action = Qt::CopyAction;
    QMimeData* payload = dragPayload(currentItem(), action);
    if (!payload) {
        tellNoFragment(currentItem());
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    // Offers just the one action that fits the fragment, whatever the view supports. The result is
    // not looked at, so a move takes nothing out of the tree.
    drag->exec(action, action);
}

} // namespace brevane::gui
