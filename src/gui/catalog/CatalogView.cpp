// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogView.h"

#include "catalog/NameMatch.h"
#include "catalog/NationTree.h"
#include "catalog/NationsFolder.h"
#include "document/CDoc.h"
#include "model/Years.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace brevane::gui {

namespace {

// The form's layout in dialog units: x, y, width, height.
struct DialogRect {
    int x, y, width, height;
};
// Only sizeHint uses this size. The form has no row for the find box: the Year box ends at 20 + 12
// = 32 and the tree begins at 36, so layoutControls fits the find box in and moves the tree down.
constexpr DialogRect kFormSize{0, 0, 136, 100};
constexpr DialogRect kNationLabel{4, 8, 22, 8};
constexpr DialogRect kNationBox{28, 4, 104, 12};
constexpr DialogRect kTree{0, 36, 136, 64};
constexpr DialogRect kYearLabel{4, 24, 18, 8};
constexpr DialogRect kYearBox{28, 20, 104, 12};

// The texts come in box order, so an index found in this list is also an index in the box.
QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// The mark is added for painting only. The item's own text stays the bare name, which the prefix
// search and the document work with.
QString NationItemDelegate::shownText(const QModelIndex& index) {
    const QString name = index.data(Qt::DisplayRole).toString();
    return index.data(kOwnRole).toBool() ? name + QStringLiteral(" (own)") : name;
}

void NationItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class fills in the text from the model, so the replacement has to come after it.
    option->text = shownText(index);
}

// The document is kept by reference and used again in the destructor, so it must outlive the view.
// Both boxes stay empty until InitCatalog fills them.
CatalogView::CatalogView(document::CDoc& doc, catalog::NationFolders folders, Reporter reporter,
                         QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_reporter(std::move(reporter))
    , m_folders(std::move(folders)) {
    setObjectName(QStringLiteral("catalogView"));
    setWhatsThis(tr("The catalog: pick the nation and the year, then double-click an entry, press Return on "
                    "it or drag it onto the roster to add it to the army."));
    // Controls in tab order: the Nation box, the tree, the Year box.
    m_nationLabel = new QLabel(tr("Nation:"), this);
    m_nationCombo = new QComboBox(this);
    m_nationCombo->setObjectName(QStringLiteral("nationBox"));
    m_nationCombo->setEditable(true);
    // Return in an editable box would otherwise add the typed text to the list as a new nation.
    m_nationCombo->setInsertPolicy(QComboBox::NoInsert);
    m_nationCombo->setItemDelegate(new NationItemDelegate(m_nationCombo));
    m_nationLabel->setBuddy(m_nationCombo);
    m_tree = new NationTree(this);
    m_tree->setDocument(&m_doc);
    m_yearLabel = new QLabel(tr("Year:"), this);
    m_yearCombo = new QComboBox(this);
    m_yearCombo->setObjectName(QStringLiteral("yearBox"));
    m_yearCombo->setEditable(true);
    m_yearCombo->setInsertPolicy(QComboBox::NoInsert);
    m_yearLabel->setBuddy(m_yearCombo);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("catalogFind"));
    m_find->setPlaceholderText(tr("Find in the catalog (Ctrl+F)"));
    m_find->setClearButtonEnabled(true);
    m_find->setWhatsThis(tr("Type words of an entry's name: the catalog shows only the entries that hold "
                            "every word. Down goes into the catalog, Return adds the entry, Escape clears."));
    setTabOrder(m_nationCombo, m_find);
    setTabOrder(m_find, m_tree);
    setTabOrder(m_tree, m_yearCombo);
    // The filter serves two ends: it notes which control had the focus last, and it handles keys
    // in the Nation and find boxes.
    for (QWidget* control : {static_cast<QWidget*>(m_nationCombo), static_cast<QWidget*>(m_find),
                             static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_yearCombo)})
        control->installEventFilter(this);
    // This signal also comes when the text is cleared by code, so Escape in the find box brings
    // the whole catalog back.
    connect(m_find, &QLineEdit::textChanged, m_tree, &NationTree::setFilterText);
    setFocusProxy(m_nationCombo);

    // activated: only the user's picks, never a selection made by SetNationYear.
    connect(m_nationCombo, &QComboBox::activated, this, &CatalogView::OnSelchangeNation);
    connect(m_yearCombo, &QComboBox::activated, this, &CatalogView::OnSelchangeYear);
    layoutControls();
    m_doc.AttachCatalogPane(this);
}

CatalogView::~CatalogView() {
    m_doc.DetachCatalogPane(this);
}

// Measured once for each font and kept, since every dialogRect call asks for it. A changed font is
// noticed by comparison at the next call.
const CatalogView::BaseUnits& CatalogView::baseUnits() const {
    const QFont& current = font();
    if (!m_baseUnits || m_baseUnits->font != current) {
        const QFontMetrics metrics(current);
        // Dividing the width of 52 letters by 26 gives twice the average width, which loses less
        // to rounding; dialogRect divides by 8 instead of 4 to make up for it. If the letters take
        // 364 px, x is 14, and a width of 28 units becomes 28 * 14 / 8 = 49 px. The floor of 1
        // keeps the form from collapsing to nothing.
        const int x = std::max(1, metrics.horizontalAdvance(QStringLiteral(
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                                      26);
        m_baseUnits = BaseUnits{current, x, std::max(1, metrics.height())};
    }
    return *m_baseUnits;
}

QRect CatalogView::dialogRect(int x, int y, int width, int height) const {
    // Dialog units: a quarter of the average character width and an eighth of the character height.
    const BaseUnits& units = baseUnits();
    return QRect(x * units.x / 8, y * units.y / 8, width * units.x / 8, height * units.y / 8);
}

QSize CatalogView::sizeHint() const {
    return dialogRect(kFormSize.x, kFormSize.y, kFormSize.width, kFormSize.height).size();
}

// Works from top to bottom, as each control starts below the one before it. With x and y units of
// 14 and 16 and no control needing more than 24 px in height, the Nation box covers 8 to 31, the
// Year box 40 to 63 and the find box 69 to 92. The tree then starts at 96 instead of its form
// position of 72.
void CatalogView::layoutControls() {
    const auto place = [this](QWidget* widget, const DialogRect& r) {
        widget->setGeometry(dialogRect(r.x, r.y, r.width, r.height));
    };
    place(m_nationLabel, kNationLabel);
    place(m_yearLabel, kYearLabel);
    // A label is never cut: with a wider face than the form was laid out for, the boxes move right.
    int labelRight = 0;
    for (QLabel* label : {m_nationLabel, m_yearLabel}) {
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        labelRight = std::max(labelRight, label->geometry().right());
    }
    QRect box = dialogRect(kNationBox.x, kNationBox.y, kNationBox.width, kNationBox.height);
    // setLeft moves only the left edge, so the box gets narrower here; its right edge is set
    // further down.
    box.setLeft(std::max(box.left(), labelRight + 4));
    box.setHeight(std::max(box.height(), m_nationCombo->sizeHint().height()));
    // The boxes and the tree keep their left and top edges and reach the pane's right edge; the tree also
    // reaches its bottom.
    const QRect client = rect();
    // In a very narrow pane the box keeps a little width and runs past the edge, rather than
    // getting a negative width.
    box.setRight(std::max(box.left() + 20, client.right()));
    m_nationCombo->setGeometry(box);
    QRect year = dialogRect(kYearBox.x, kYearBox.y, kYearBox.width, kYearBox.height);
    year.setLeft(box.left());
    // setTop leaves the bottom edge where it was, so the height must be set afterwards.
    year.setTop(std::max(year.top(), box.bottom() + 4));
    year.setHeight(box.height());
    year.setRight(box.right());
    m_yearCombo->setGeometry(year);
    QRect find = year;
    // moveTop keeps the height, unlike setTop. The find box has no label, so it starts near the
    // pane's left edge instead of beside the other boxes.
    find.moveTop(year.bottom() + 6);
    find.setLeft(client.left() + 2);
    find.setHeight(std::max(year.height(), m_find->sizeHint().height()));
    m_find->setGeometry(find);
    QRect tree = dialogRect(kTree.x, kTree.y, kTree.width, kTree.height);
    tree.setTop(std::max(tree.top(), find.bottom() + 4));
    tree.setRight(std::max(tree.left() + 20, client.right()));
    // The tree takes whatever height is left, with the same kind of floor as its width.
    tree.setBottom(std::max(tree.top() + 20, client.bottom()));
    m_tree->setGeometry(tree);
}

void CatalogView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void CatalogView::startFind() {
    m_find->setFocus(Qt::ShortcutFocusReason);
    // With the old search selected, the first key typed replaces it.
    m_find->selectAll();
}

bool CatalogView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        m_lastFocus = qobject_cast<QWidget*>(watched);
    // The Nation box's text is only ever a way to a nation: Return and leaving the box settle it.
    if (watched == m_nationCombo) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                settleNationText();
                // Taking the key here keeps the box from handling Return a second time in its own
                // way.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            settleNationText();
        }
    }
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QTreeWidgetItem* current = m_tree->currentItem();
        // The current entry may be one that the filter has hidden. Down and Return must not act on
        // something the user can't see, so they move to the first entry shown.
        const bool currentShown = current && !current->isHidden();
        switch (key->key()) {
        case Qt::Key_Down:
            if (!currentShown)
                m_tree->setCurrentItem(m_tree->firstShownEntry());
            m_tree->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!currentShown)
                m_tree->setCurrentItem(m_tree->firstShownEntry());
            m_tree->InsertSelection();
            return true;
        case Qt::Key_Escape:
            m_find->clear();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Ends in one of three ways: the text already names the shown nation and nothing happens, it finds
// no nation and the old name comes back, or it finds one and is completed to the full name.
void CatalogView::settleNationText() {
    const QString typed = m_nationCombo->currentText();
    if (typed == m_shownNation)
        return;
    // Blank text counts as no match without a search, so emptying the box brings back the shown
    // nation.
    const int index = typed.trimmed().isEmpty() ? -1 : findPrefix(entries(m_nationCombo), typed);
    if (index < 0) {
        // Nothing begins with the text: the box shows again the nation whose catalog is shown.
        const int shown = m_nationCombo->findText(m_shownNation, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The shown nation may be missing from the list; then only the text is put back.
        if (shown >= 0)
            m_nationCombo->setCurrentIndex(shown);
        m_nationCombo->setEditText(m_shownNation);
        return;
    }
    m_nationCombo->setCurrentIndex(index);
    m_nationCombo->setEditText(m_nationCombo->itemText(index));
    // Setting the index by code does not emit activated, so the handler is called by hand. If "Fr"
    // finds "France" while France is shown, the text is completed but the document and the tree
    // are left alone.
    if (m_nationCombo->itemText(index) != m_shownNation)
        OnSelchangeNation(index);
}

QWidget* CatalogView::lastFocus() const {
    return m_lastFocus ? m_lastFocus : m_nationCombo;
}

// The result tells only whether nations were found; the Year box is filled either way. Nothing
// here writes to the document.
bool CatalogView::InitCatalog(bool loadFirstNation) {
    const bool listed = FillNationList(m_folders.bundled, loadFirstNation);
    m_yearCombo->clear();
    // The year is stored as item data as well as text, because findData below and OnSelchangeYear
    // read the number from there.
    for (int year = model::kFirstYear; year <= model::kLastYear; ++year)
        m_yearCombo->addItem(QString::number(year), year);
    m_yearCombo->setCurrentIndex(m_yearCombo->findData(model::kDefaultYear));
    return listed;
}

bool CatalogView::FillNationList(const std::string& folder, bool loadFirstNation) {
    m_nationCombo->clear();
    // Kept for later, since folderOf looks nations up in the same folders.
    m_folders.bundled = folder;
    // In the order of the nations folders' one list, as brevane-cli lists them.
    const std::vector<catalog::NationListing> nations = catalog::listNations(m_folders);
    if (nations.empty())
        return false;
    for (const catalog::NationListing& nation : nations) {
        m_nationCombo->addItem(QString::fromStdString(nation.name));
        // The item just added is the last one, hence count() - 1.
        if (nation.origin != catalog::NationOrigin::Bundled)
            m_nationCombo->setItemData(m_nationCombo->count() - 1, true, NationItemDelegate::kOwnRole);
    }
    m_nationCombo->setCurrentIndex(0);
    // Selecting by code does not run OnSelchangeNation, so the shown nation has to be noted here.
    m_shownNation = m_nationCombo->itemText(0);
    if (loadFirstNation)
        m_tree->LoadNationNamed(nations.front().folder, nations.front().name, m_reporter);
    return true;
}

std::string CatalogView::folderOf(const std::string& nation) const {
    return catalog::folderOfNation(m_folders, nation);
}

int CatalogView::GetNation(std::string& nation) const {
    // The nation the box stands for, not text typed into it and not yet settled (a save while the box
    // has the focus).
    nation = (m_shownNation.isEmpty() ? m_nationCombo->currentText() : m_shownNation).toStdString();
    return 1;
}

int CatalogView::findPrefix(const QStringList& entries, const QString& prefix) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(entries.size()));
    for (const QString& entry : entries)
        texts.push_back(entry.toStdString());
    const std::optional<std::size_t> found = catalog::findPrefixEntry(texts, prefix.toStdString());
    // Turns the empty optional into -1, which callers test for before they select anything.
    return found ? static_cast<int>(*found) : -1;
}

// Brings the pane in line with the document and does not write back to it. The tree is loaded
// once, with the year given along, so no separate FillTree call is needed.
void CatalogView::SetNationYear(const std::string& nation, int year) {
    const int nationIndex = findPrefix(entries(m_nationCombo), QString::fromStdString(nation));
    if (nationIndex >= 0)
        m_nationCombo->setCurrentIndex(nationIndex);
    m_shownNation = m_nationCombo->currentText();
    const int yearIndex = findPrefix(entries(m_yearCombo), QString::number(year));
    if (yearIndex >= 0)
        m_yearCombo->setCurrentIndex(yearIndex);
    m_tree->LoadNationNamed(folderOf(nation), nation, m_reporter, year);
}

void CatalogView::onChange(const document::CDoc& doc, const document::DocumentChange& change) {
    // Both flags are needed. A change of nation or year alone is not followed, because the two
    // handlers below fill the tree themselves after making one.
    if (change.has(document::DocumentChange::kArmyReplaced) &&
        change.has(document::DocumentChange::kNationYear))
        SetNationYear(doc.nation(), doc.year());
}

void CatalogView::OnSelchangeNation(int index) {
    const QString nation = m_nationCombo->itemText(index);
    // Noted before the document is told, so that GetNation already gives the new nation to anyone
    // who asks during that call.
    m_shownNation = nation;
    m_doc.setNation(nation.toStdString());
    m_tree->LoadNationNamed(folderOf(nation.toStdString()), nation.toStdString(), m_reporter);
}

void CatalogView::OnSelchangeYear(int index) {
    const int year = m_yearCombo->itemData(index).toInt();
    m_doc.setYear(year);
    // The nation stays the same, so the tree is only refilled for the year and not loaded again.
    m_tree->FillTree(year);
}

} // namespace brevane::gui
