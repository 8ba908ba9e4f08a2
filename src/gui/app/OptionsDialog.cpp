// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OptionsDialog.h"

#include "QtCanvas.h"
#include "model/GroundScale.h"
#include "roster/ProgramSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace brevane::gui {

// Lets the user edit a handful of roster, recovery and printing settings in widgets and a private
// font copy, and writes nothing back. The scale and font come in through the constructor; the
// autosave interval, page rule and footer line start at defaults until their setters are called.
// After the dialog ends, the caller reads the getters. The font takes a detour through a
// replaceable chooser function, whose accepted result is kept and shown in the sample.
OptionsDialog::OptionsDialog(int scale, const roster::FontSettings& font, QWidget* parent)
    : QDialog(parent)
    , m_font(font)
    , m_chooser(&OptionsDialog::chooseFont) {
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(tr("Options"));
    setWhatsThis(tr("The ground scale at which the roster shows distances, and the roster's font."));

    m_scaleBox = new QComboBox(this);
    m_scaleBox->setObjectName(QStringLiteral("scaleBox"));
    // Entries are added in table order, so an entry's index is the scale number that scale()
    // returns. The text's length is passed along because the conversion must not rely on a
    // terminating zero.
    for (const model::GroundScale& groundScale : model::kGroundScales)
        m_scaleBox->addItem(QString::fromUtf8(groundScale.optionsText.data(),
                                              static_cast<qsizetype>(groundScale.optionsText.size())));
    // An unknown scale selects no entry instead of the first, so scale() gives -1 unless the user
    // picks one.
    m_scaleBox->setCurrentIndex(model::isGroundScale(scale) ? scale : -1);
    m_scaleBox->setWhatsThis(tr("The ground scale: how the rules' inches are measured on the table."));

    auto* fontGroup = new QGroupBox(tr("Font"), this);
    m_sample = new QLabel(tr("This is a sample."), fontGroup);
    m_sample->setObjectName(QStringLiteral("fontSample"));
    m_sample->setMinimumSize(220, 48);
    m_sample->setAlignment(Qt::AlignCenter);
    m_select = new QPushButton(tr("Select..."), fontGroup);
    m_select->setObjectName(QStringLiteral("selectFontButton"));
    m_select->setWhatsThis(tr("Chooses the font of the roster."));
    auto* fontLayout = new QHBoxLayout(fontGroup);
    fontLayout->addWidget(m_sample, 1);
    fontLayout->addWidget(m_select);

    auto* safety = new QHBoxLayout;
    auto* autosaveLabel = new QLabel(tr("Keep a copy of modified armies every"), this);
    m_autosave = new QSpinBox(this);
    m_autosave->setObjectName(QStringLiteral("autosaveBox"));
    // The settings constants are in seconds, the box counts whole minutes; the division drops any
    // remainder.
    m_autosave->setRange(0, roster::ProgramSettings::kMaxAutosaveSeconds / 60);
    m_autosave->setSuffix(tr(" min"));
    // The special text replaces the number at the range's minimum, so 0 reads "never" without the
    // suffix.
    m_autosave->setSpecialValueText(tr("never"));
    m_autosave->setValue(roster::ProgramSettings::kDefaultAutosaveSeconds / 60);
    m_autosave->setWhatsThis(tr("How often a modified army is copied to the recovery folder, so that a crash "
                                "loses at most the changes since; 0: never."));
    autosaveLabel->setBuddy(m_autosave);
    safety->addWidget(autosaveLabel);
    safety->addWidget(m_autosave);
    safety->addStretch(1);
    m_newPageBox = new QComboBox(this);
    m_newPageBox->setObjectName(QStringLiteral("newPageBox"));
    // The order is part of the meaning: newPageAt() and setNewPageAt() use the index as the rule's
    // number, so a new entry may only go at the end.
    m_newPageBox->addItems({tr("corps and division commanders"), tr("corps commanders"), tr("never")});
    m_newPageBox->setWhatsThis(tr("Which commanders a row added from the catalog starts a printed page at."));
    auto* newPageLabel = new QLabel(tr("Start a new &page at:"), this);
    newPageLabel->setBuddy(m_newPageBox);
    auto* newPageLayout = new QHBoxLayout;
    newPageLayout->addWidget(newPageLabel);
    newPageLayout->addWidget(m_newPageBox, 1);
    m_footer = new QCheckBox(tr("Print a &footer line on every page"), this);
    m_footer->setObjectName(QStringLiteral("footerLineBox"));
    m_footer->setChecked(true);
    m_footer->setWhatsThis(
        tr("Ends every printed page, and every page of an exported PDF, with a line of the "
           "army's title, nation and year, points and \"Page N of M\"."));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scaleBox);
    layout->addWidget(fontGroup);
    layout->addLayout(safety);
    layout->addLayout(newPageLayout);
    layout->addWidget(m_footer);
    layout->addWidget(buttons);

    connect(m_select, &QPushButton::clicked, this, &OptionsDialog::selectFont);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showSample();
}

// An empty selection, index -1, is reported as rule 0.
int OptionsDialog::newPageAt() const {
    return std::max(0, m_newPageBox->currentIndex());
}

// A rule outside the list falls back to 0. With the three entries here, 2 selects "never" while 3
// or -1 selects the first.
void OptionsDialog::setNewPageAt(int rule) {
    m_newPageBox->setCurrentIndex(rule >= 0 && rule < m_newPageBox->count() ? rule : 0);
}

bool OptionsDialog::footerLine() const {
    return m_footer->isChecked();
}

void OptionsDialog::setFooterLine(bool on) {
    m_footer->setChecked(on);
}

int OptionsDialog::scale() const {
    return m_scaleBox->currentIndex();
}

// Converts the settings to a QFont for the system dialog and the choice back to settings. On
// Cancel, font is left untouched. The conversion back takes the parent's vertical resolution, or
// 96 dots per inch when there is no parent.
bool OptionsDialog::chooseFont(QWidget* parent, roster::FontSettings& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, render::QtCanvas::fontFor(font), parent, tr("Font"),
                                              QFontDialog::ScalableFonts);
    if (ok)
        font = render::QtCanvas::settingsFor(chosen, font, parent ? parent->logicalDpiY() : 96);
    return ok;
}

// The chooser works on a copy, so even one that changes its argument and then returns false leaves
// m_font and the sample as they were. With an empty chooser the button does nothing.
void OptionsDialog::selectFont() {
    roster::FontSettings chosen = m_font;
    if (m_chooser && m_chooser(this, chosen)) {
        m_font = chosen;
        showSample();
    }
}

void OptionsDialog::showSample() {
    m_sample->setFont(render::QtCanvas::fontFor(m_font));
    m_sample->update();
}

// The spin box clamps the value to its range, so autosaveMinutes() can differ from what was set
// here: a negative number becomes 0, which is "never".
void OptionsDialog::setAutosaveMinutes(int minutes) {
    m_autosave->setValue(minutes);
}

int OptionsDialog::autosaveMinutes() const {
    return m_autosave->value();
}

} // namespace brevane::gui
