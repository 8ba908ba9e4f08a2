// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/InfantryDialog.h"

#include "model/InfantryElement.h"

#include <QCheckBox>
#include <QComboBox>

namespace brevane::gui {

// Lets the user edit one infantry working copy, using the base class for the layout, the live
// points and the buttons. The constructor adds the controls and then calls finish(), which at once
// uses loadControls and saveControls, so a control added after it would still be unset when they
// run.
InfantryDialog::InfantryDialog(model::InfantryElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Infantry Properties"), parent)
    , m_unit(workingCopy) {
    setObjectName(QStringLiteral("infantryDialog"));
    addName();
    // There is no type list here, so morale takes column 1 and the points column 2, one further
    // left than for cavalry and artillery.
    m_moral = addList(tr("Moral"), "moral", moraleEntries(), 1, 76);
    addPoints(2);
    m_skirmish = addCheck(tr("Skirmish"), "skirmish", 0, 0);
    m_fanatic = addCheck(tr("Fanatic"), "fanatic", 0, 1);
    m_engineer = addCheck(tr("Engineer"), "engineer", 1, 0);
    m_holyStandard = addCheck(tr("Holy Standard"), "holyStandard", 1, 1);
    finish();
}

void InfantryDialog::loadControls() {
    loadName(m_unit.name);
    m_moral->setCurrentIndex(moraleListIndex(m_unit.moraleClass));
    m_skirmish->setChecked(m_unit.skirmish != 0);
    m_fanatic->setChecked(m_unit.fanatic != 0);
    m_engineer->setChecked(m_unit.engineer != 0);
    m_holyStandard->setChecked(m_unit.holyStandard != 0);
}

void InfantryDialog::saveControls() {
    saveName(m_unit.name);
    // A class outside the scale loads as no selection, and passing the current class as fallback
    // keeps it.
    m_unit.moraleClass = moraleFromList(m_moral->currentIndex(), m_unit.moraleClass);
    m_unit.skirmish = m_skirmish->isChecked() ? 1 : 0;
    m_unit.fanatic = m_fanatic->isChecked() ? 1 : 0;
    m_unit.engineer = m_engineer->isChecked() ? 1 : 0;
    m_unit.holyStandard = m_holyStandard->isChecked() ? 1 : 0;
}

} // namespace brevane::gui
