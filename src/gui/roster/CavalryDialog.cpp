// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/CavalryDialog.h"

#include "model/CavalryElement.h"

#include <QCheckBox>
#include <QComboBox>

namespace brevane::gui {

// Lets the user edit one cavalry working copy through a type list, a morale list and two rows of
// check boxes. Construction ends in finish(), which loads the controls, saves them once and shows
// the points, so each control must exist before it. After that the base calls saveControls
// whenever an option changes, and again on OK.
CavalryDialog::CavalryDialog(model::CavalryElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Cavalry Properties"), parent)
    , m_unit(workingCopy) {
    setObjectName(QStringLiteral("cavalryDialog"));
    addName();
    m_type = addList(tr("Type"), "type", typeEntries(model::CavalryElement::kTypes), 1, 64);
    m_moral = addList(tr("Moral"), "moral", moraleEntries(), 2, 76);
    addPoints(3);
    // The last two arguments are the check box row and the grid column, so these six boxes fill
    // two rows of three under the name, type and morale columns.
    m_skirmish = addCheck(tr("Skirmish"), "skirmish", 0, 0);
    m_shock = addCheck(tr("Shock"), "shock", 0, 1);
    m_fanatic = addCheck(tr("Fanatic"), "fanatic", 0, 2);
    m_lance = addCheck(tr("Lance"), "lance", 1, 0);
    m_carabines = addCheck(tr("Carabines"), "carabines", 1, 1);
    m_bow = addCheck(tr("Bow"), "bow", 1, 2);
    finish();
}

void CavalryDialog::loadControls() {
    loadName(m_unit.name);
    m_type->setCurrentIndex(typeListIndex(model::CavalryElement::kTypes, m_unit.typeLetter));
    m_moral->setCurrentIndex(moraleListIndex(m_unit.moraleClass));
    m_skirmish->setChecked(m_unit.skirmish != 0);
    m_shock->setChecked(m_unit.shock != 0);
    m_fanatic->setChecked(m_unit.fanatic != 0);
    m_lance->setChecked(m_unit.lance != 0);
    m_carabines->setChecked(m_unit.carabines != 0);
    m_bow->setChecked(m_unit.bow != 0);
}

void CavalryDialog::saveControls() {
    saveName(m_unit.name);
    // The current letter is passed as the fallback: with no entry selected (index -1) it is
    // written back unchanged. The morale class below works the same way.
    m_unit.typeLetter =
        typeFromList(model::CavalryElement::kTypes, m_type->currentIndex(), m_unit.typeLetter);
    m_unit.moraleClass = moraleFromList(m_moral->currentIndex(), m_unit.moraleClass);
    m_unit.skirmish = m_skirmish->isChecked() ? 1 : 0;
    m_unit.shock = m_shock->isChecked() ? 1 : 0;
    m_unit.fanatic = m_fanatic->isChecked() ? 1 : 0;
    m_unit.lance = m_lance->isChecked() ? 1 : 0;
    m_unit.carabines = m_carabines->isChecked() ? 1 : 0;
    m_unit.bow = m_bow->isChecked() ? 1 : 0;
}

} // namespace brevane::gui
