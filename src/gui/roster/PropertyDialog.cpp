// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/PropertyDialog.h"

#include "model/ArmyElement.h"
#include "model/LeaderRating.h"
#include "model/MoraleClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace brevane::gui {

namespace {

// The grid's rows: the labels, the controls, then the check boxes.
constexpr int kLabelRow = 0;
constexpr int kControlRow = 1;
constexpr int kFirstCheckRow = 2;
// Widths in dialog units (a quarter of the font's average character width).
constexpr int kNameWidth = 124;
constexpr int kPointsWidth = 32;
constexpr int kButtonWidth = 50;

// A string_view need not end in a NUL, so its length is passed along.
QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PropertyDialog::PropertyDialog(model::ArmyElement& workingCopy, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_copy(workingCopy)
    , m_grid(new QGridLayout(this)) {
    setWindowTitle(title);
    setModal(true);
    // A fixed frame with a caption and the window menu, as large as its controls need.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Ties the dialog to the grid's size hint: it grows with the controls added later, and the
    // user cannot resize it.
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
    m_grid->setVerticalSpacing(2);
}

// ---- conversions ---------------------------------------------------------------------------------------

int PropertyDialog::moraleListIndex(int moraleClass) {
    // The list runs backwards: of ten classes, class 7 stands at 10 - 1 - 7 = 2. The -1 for a
    // class off the scale clears the combo box's selection.
    return model::isMoraleClass(moraleClass) ? model::kMoraleClassCount - 1 - moraleClass : -1;
}

int PropertyDialog::moraleFromList(int index, int previous) {
    // The same subtraction undoes moraleListIndex: index 2 gives class 7 again. A blank list
    // returns previous, so a class off the scale survives a save.
    return index >= 0 && index < model::kMoraleClassCount ? model::kMoraleClassCount - 1 - index : previous;
}

int PropertyDialog::typeListIndex(std::span<const model::UnitType> types, char letter) {
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].letter == letter)
            return static_cast<int>(i);
    return -1;
}

char PropertyDialog::typeFromList(std::span<const model::UnitType> types, int index, char previous) {
    // The sign is tested before the cast, as -1 would turn into a huge unsigned value.
    return index >= 0 && static_cast<std::size_t>(index) < types.size()
               ? types[static_cast<std::size_t>(index)].letter
               : previous;
}

int PropertyDialog::ratingListIndex(char rating) {
    const model::LeaderRating* found = model::FindLeaderRating(rating);
    // The pointer difference is an index only as long as FindLeaderRating returns an element of
    // kLeaderRatings itself.
    return found ? static_cast<int>(found - model::kLeaderRatings.data()) : -1;
}

char PropertyDialog::ratingFromList(int index, char previous) {
    return index >= 0 && static_cast<std::size_t>(index) < model::kLeaderRatings.size()
               ? model::kLeaderRatings[static_cast<std::size_t>(index)].letter
               : previous;
}

QStringList PropertyDialog::moraleEntries() {
    QStringList entries;
    // Highest class first, the order that moraleListIndex and moraleFromList count on; change all
    // three together.
    for (int k = model::kMoraleClassCount - 1; k >= 0; --k)
        entries << textOf(model::kMoraleClasses[static_cast<std::size_t>(k)].dialogEntry);
    return entries;
}

QStringList PropertyDialog::typeEntries(std::span<const model::UnitType> types) {
    QStringList entries;
    for (const model::UnitType& type : types)
        entries << textOf(type.name);
    return entries;
}

// ---- building ------------------------------------------------------------------------------------------

int PropertyDialog::dialogUnitsX(int units) const {
    // Multiplies before dividing to lose less to rounding: 50 units at an average width of 7
    // pixels give 350 / 4 = 87.
    return units * fontMetrics().averageCharWidth() / 4;
}

void PropertyDialog::addName() {
    m_grid->addWidget(new QLabel(tr("Name"), this), kLabelRow, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMinimumWidth(dialogUnitsX(kNameWidth));
    m_grid->addWidget(m_name, kControlRow, 0);
    m_tabChain.push_back(m_name);
    m_columns = std::max(m_columns, 1);
}

QComboBox* PropertyDialog::addList(const QString& label, const char* objectName, const QStringList& entries,
                                   int column, int widthUnits) {
    m_grid->addWidget(new QLabel(label, this), kLabelRow, column);
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(objectName));
    list->addItems(entries);
    // The opened list shows all its entries without scrolling.
    list->setMaxVisibleItems(static_cast<int>(entries.size()));
    list->setMinimumWidth(dialogUnitsX(widthUnits));
    m_grid->addWidget(list, kControlRow, column);
    m_lists.push_back(list);
    m_tabChain.push_back(list);
    // Tracks the rightmost column in use, so that finish can span the line and the buttons over
    // the whole grid.
    m_columns = std::max(m_columns, column + 1);
    return list;
}

void PropertyDialog::addPoints(int column) {
    m_grid->addWidget(new QLabel(tr("Points"), this), kLabelRow, column);
    m_points = new QLineEdit(this);
    m_points->setObjectName(QStringLiteral("points"));
    m_points->setReadOnly(true);
    m_points->setAlignment(Qt::AlignRight);
    m_points->setFixedWidth(dialogUnitsX(kPointsWidth) + 8);
    m_grid->addWidget(m_points, kControlRow, column);
    // Read-only, yet still a stop in the tab order, so its text can be reached and copied from the
    // keyboard.
    m_tabChain.push_back(m_points);
    m_columns = std::max(m_columns, column + 1);
}

void PropertyDialog::addFlagCheck(std::string_view text, std::string_view objectName, int& flag, int row,
                                  int column) {
    // The std::string supplies the terminating NUL that tr needs and lives until the call is over.
    auto* check = new QCheckBox(tr(std::string(text).c_str()), this);
    check->setObjectName(textOf(objectName));
    m_grid->addWidget(check, kFirstCheckRow + row, column, Qt::AlignLeft);
    // Keeps the address of the flag inside the working copy, which must therefore outlive the
    // dialog and stay where it is.
    m_flagChecks.push_back({check, &flag});
    m_tabChain.push_back(check);
    m_checkRows = std::max(m_checkRows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

void PropertyDialog::finish() {
    // Counts on all check boxes being added already: with two rows of them the line goes to 2 + 2
    // = 4 and the buttons to row 5.
    const int lineRow = kFirstCheckRow + m_checkRows;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_grid->addWidget(line, lineRow, 0, 1, m_columns);
    m_grid->setRowMinimumHeight(lineRow, 3 * fontMetrics().height() / 4);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumWidth(dialogUnitsX(kButtonWidth));
        m_tabChain.push_back(button);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(dialogUnitsX(10));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    m_grid->addLayout(buttons, lineRow + 1, 0, 1, m_columns);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel does not undo what refreshPoints has already saved into the working copy, so the
    // caller has to go by the dialog's result.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Qt sets the order pair by pair, so the chain is walked from front to back; OK and Cancel
    // were appended last.
    for (std::size_t i = 1; i < m_tabChain.size(); ++i)
        setTabOrder(m_tabChain[i - 1], m_tabChain[i]);

    // Reaches the derived loadControls although construction is still under way, because finish is
    // called from the derived constructor's body.
    load();
    // Connected after loading, so that loading one control does not save the others half loaded.
    for (QComboBox* list : m_lists)
        connect(list, &QComboBox::currentIndexChanged, this, &PropertyDialog::refreshPoints);
    for (const FlagCheck& check : m_flagChecks)
        connect(check.box, &QCheckBox::toggled, this, &PropertyDialog::refreshPoints);
    // Shows the first price, as no signal was connected during loading. It needs the box from
    // addPoints.
    refreshPoints();
    // The first control has the focus when the dialog opens.
    if (!m_tabChain.empty())
        m_tabChain.front()->setFocus(Qt::OtherFocusReason);
}

void PropertyDialog::loadName(const std::string& name) {
    m_loadedName = QString::fromStdString(name);
    // Raised before setText, which would cut a longer name; the shortened text would then differ
    // from m_loadedName and be saved as if edited. The limit is never lowered.
    m_name->setMaxLength(std::max(m_name->maxLength(), static_cast<int>(m_loadedName.size())));
    m_name->setText(m_loadedName);
}

void PropertyDialog::saveName(std::string& name) const {
    if (m_name->text() != m_loadedName)
        name = m_name->text().toStdString();
}

void PropertyDialog::load() {
    loadControls();
    // Any nonzero flag shows as checked, and save writes it back as 1.
    for (const FlagCheck& check : m_flagChecks)
        check.box->setChecked(*check.flag != 0);
}

void PropertyDialog::save() {
    saveControls();
    for (const FlagCheck& check : m_flagChecks)
        *check.flag = check.box->isChecked() ? 1 : 0;
}

// Name edits do not come here: only the options that change the price.
void PropertyDialog::refreshPoints() {
    // FormatPoints reads the element, not the controls, so they have to be saved first.
    save();
    m_points->setText(QString::fromStdString(m_copy.FormatPoints()));
}

void PropertyDialog::accept() {
    // Picks up a name typed since the last change of an option, and does so before the base class
    // closes the dialog and reports acceptance.
    save();
    QDialog::accept();
}

} // namespace brevane::gui
