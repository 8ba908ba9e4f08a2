// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ArtilleryDialog.h"

#include "model/ArtilleryElement.h"

#include <QCheckBox>
#include <QComboBox>

namespace brevane::gui {

// Lets the user edit one artillery working copy, held as m_unit, the same object the base reaches
// through its own reference. The constructor adds controls from left to right, which also fixes
// the tab order, and calls finish() last, because that call runs loadControls and saveControls and
// needs every control pointer set. From then on the base calls saveControls on each option change
// and on OK.
ArtilleryDialog::ArtilleryDialog(model::ArtilleryElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Artillery Properties"), parent)
    , m_unit(workingCopy) {
    setObjectName(QStringLiteral("artilleryDialog"));
    addName();
    m_type = addList(tr("Type"), "type", typeEntries(model::ArtilleryElement::kTypes), 1, 64);
    m_moral = addList(tr("Moral"), "moral", moraleEntries(), 2, 76);
    addPoints(3);
    m_horse = addCheck(tr("Horse"), "horse", 0, 0);
    m_licorne = addCheck(tr("Licorne"), "licorne", 0, 1);
    m_fanatic = addCheck(tr("Fanatic"), "fanatic", 0, 2);
    finish();
}

void ArtilleryDialog::loadControls() {
    loadName(m_unit.name);
    // A letter missing from kTypes gives index -1, so the list shows no entry and saveControls
    // keeps the letter.
    m_type->setCurrentIndex(typeListIndex(model::ArtilleryElement::kTypes, m_unit.typeLetter));
    m_moral->setCurrentIndex(moraleListIndex(m_unit.moraleClass));
    m_horse->setChecked(m_unit.horse != 0);
    m_licorne->setChecked(m_unit.licorne != 0);
    m_fanatic->setChecked(m_unit.fanatic != 0);
}

void ArtilleryDialog::saveControls() {
    saveName(m_unit.name);
    m_unit.typeLetter =
        typeFromList(model::ArtilleryElement::kTypes, m_type->currentIndex(), m_unit.typeLetter);
    m_unit.moraleClass = moraleFromList(m_moral->currentIndex(), m_unit.moraleClass);
    // A nonzero flag loads as checked and is stored back as exactly 1.
    m_unit.horse = m_horse->isChecked() ? 1 : 0;
    m_unit.licorne = m_licorne->isChecked() ? 1 : 0;
    m_unit.fanatic = m_fanatic->isChecked() ? 1 : 0;
}

} // namespace brevane::gui
