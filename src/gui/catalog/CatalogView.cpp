// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogView.h"

#include "catalog/NationTree.h"
#include "catalog/NationsFolder.h"
#include "document/CDoc.h"
#include "model/Years.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace brevane::gui {

namespace {

// The form's layout in dialog units: x, y, width, height.
struct DialogRect {
    int x, y, width, height;
};
constexpr DialogRect kFormSize{0, 0, 136, 100};
constexpr DialogRect kNationLabel{4, 8, 22, 8};
constexpr DialogRect kNationBox{28, 4, 104, 12};
constexpr DialogRect kTree{0, 36, 136, 64};
constexpr DialogRect kYearLabel{4, 24, 18, 8};
constexpr DialogRect kYearBox{28, 20, 104, 12};

} // namespace

CatalogView::CatalogView(document::CDoc& doc, std::string nationsFolder, Reporter reporter, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_reporter(std::move(reporter))
    , m_nationsFolder(std::move(nationsFolder)) {
    setObjectName(QStringLiteral("catalogView"));
    setWhatsThis(tr("The catalog: pick the nation and the year, then double-click an entry, press Return on "
                    "it or drag it onto the roster to add it to the army."));
    // Controls in tab order: the Nation box, the tree, the Year box.
    m_nationLabel = new QLabel(tr("Nation:"), this);
    m_nationCombo = new QComboBox(this);
    m_nationCombo->setObjectName(QStringLiteral("nationBox"));
    m_nationCombo->setEditable(true);
    m_nationCombo->setInsertPolicy(QComboBox::NoInsert);
    m_nationLabel->setBuddy(m_nationCombo);
    m_tree = new NationTree(this);
    m_tree->setDocument(&m_doc);
    m_yearLabel = new QLabel(tr("Year:"), this);
    m_yearCombo = new QComboBox(this);
    m_yearCombo->setObjectName(QStringLiteral("yearBox"));
    m_yearCombo->setEditable(true);
    m_yearCombo->setInsertPolicy(QComboBox::NoInsert);
    m_yearLabel->setBuddy(m_yearCombo);
    setTabOrder(m_nationCombo, m_tree);
    setTabOrder(m_tree, m_yearCombo);
    for (QWidget* control : {static_cast<QWidget*>(m_nationCombo), static_cast<QWidget*>(m_tree),
                             static_cast<QWidget*>(m_yearCombo)})
        control->installEventFilter(this);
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

const CatalogView::BaseUnits& CatalogView::baseUnits() const {
    const QFont& current = font();
    if (!m_baseUnits || m_baseUnits->font != current) {
        const QFontMetrics metrics(current);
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
    box.setLeft(std::max(box.left(), labelRight + 4));
    box.setHeight(std::max(box.height(), m_nationCombo->sizeHint().height()));
    // The boxes and the tree keep their left and top edges and reach the pane's right edge; the tree also
    // reaches its bottom.
    const QRect client = rect();
    box.setRight(std::max(box.left() + 20, client.right()));
    m_nationCombo->setGeometry(box);
    QRect year = dialogRect(kYearBox.x, kYearBox.y, kYearBox.width, kYearBox.height);
    year.setLeft(box.left());
    year.setTop(std::max(year.top(), box.bottom() + 4));
    year.setHeight(box.height());
    year.setRight(box.right());
    m_yearCombo->setGeometry(year);
    QRect tree = dialogRect(kTree.x, kTree.y, kTree.width, kTree.height);
    tree.setTop(std::max(tree.top(), year.bottom() + 6));
    tree.setRight(std::max(tree.left() + 20, client.right()));
    tree.setBottom(std::max(tree.top() + 20, client.bottom()));
    m_tree->setGeometry(tree);
}

void CatalogView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

bool CatalogView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        m_lastFocus = qobject_cast<QWidget*>(watched);
    return QWidget::eventFilter(watched, event);
}

QWidget* CatalogView::lastFocus() const {
    return m_lastFocus ? m_lastFocus : m_nationCombo;
}

bool CatalogView::InitCatalog(bool loadFirstNation) {
    const bool listed = FillNationList(m_nationsFolder, loadFirstNation);
    m_yearCombo->clear();
    for (int year = model::kFirstYear; year <= model::kLastYear; ++year)
        m_yearCombo->addItem(QString::number(year), year);
    m_yearCombo->setCurrentIndex(m_yearCombo->findData(model::kDefaultYear));
    return listed;
}

bool CatalogView::FillNationList(const std::string& folder, bool loadFirstNation) {
    m_nationCombo->clear();
    m_nationsFolder = folder;
    std::vector<std::string> nations = catalog::listNations(folder);
    if (nations.empty())
        return false;
    QStringList names;
    for (const std::string& nation : nations)
        names << QString::fromStdString(nation);
    // The box keeps its entries sorted alphabetically, whatever the case.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_nationCombo->addItems(names);
    m_nationCombo->setCurrentIndex(0);
    if (loadFirstNation)
        m_tree->LoadNationNamed(m_nationsFolder, names.front().toStdString(), m_reporter);
    return true;
}

int CatalogView::GetNation(std::string& nation) const {
    nation = m_nationCombo->currentText().toStdString();
    return 1;
}

int CatalogView::findPrefix(const QStringList& entries, const QString& prefix) {
    for (qsizetype i = 1; i <= entries.size(); ++i) {
        const qsizetype index = i % entries.size();
        if (entries[index].startsWith(prefix, Qt::CaseInsensitive))
            return static_cast<int>(index);
    }
    return -1;
}

void CatalogView::SetNationYear(const std::string& nation, int year) {
    const auto entries = [](const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    const int nationIndex = findPrefix(entries(m_nationCombo), QString::fromStdString(nation));
    if (nationIndex >= 0)
        m_nationCombo->setCurrentIndex(nationIndex);
    const int yearIndex = findPrefix(entries(m_yearCombo), QString::number(year));
    if (yearIndex >= 0)
        m_yearCombo->setCurrentIndex(yearIndex);
    m_tree->LoadNationNamed(m_nationsFolder, nation, m_reporter, year);
}

void CatalogView::onChange(const document::CDoc& doc, const document::DocumentChange& change) {
    if (change.has(document::DocumentChange::kArmyReplaced) &&
        change.has(document::DocumentChange::kNationYear))
        SetNationYear(doc.nation(), doc.year());
}

void CatalogView::OnSelchangeNation(int index) {
    const QString nation = m_nationCombo->itemText(index);
    m_doc.setNation(nation.toStdString());
    m_tree->LoadNationNamed(m_nationsFolder, nation.toStdString(), m_reporter);
}

void CatalogView::OnSelchangeYear(int index) {
    const int year = m_yearCombo->itemData(index).toInt();
    m_doc.setYear(year);
    m_tree->FillTree(year);
}

} // namespace brevane::gui
