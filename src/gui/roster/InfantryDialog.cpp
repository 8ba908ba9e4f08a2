// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/InfantryDialog.h"

#include "model/InfantryElement.h"

#include <QComboBox>

namespace brevane::gui {

// Edits an infantry unit's working copy through a name and a morale list, which the base class
// loads from finish and saves with the flags.
InfantryDialog::InfantryDialog(model::InfantryElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Infantry Properties"), parent)
    , m_unit(workingCopy) {
    setObjectName(QStringLiteral("infantryDialog"));
    addName();
    // With no type list, morale takes column 1 and the points column 2.
    m_moral = addList(tr("Moral"), "moral", moraleEntries(), 1, 76);
    addPoints(2);
    addFlagChecks(m_unit, model::kInfantryFlags, 2);
    finish();
}

void InfantryDialog::loadControls() {
    loadName(m_unit.name);
    m_moral->setCurrentIndex(moraleListIndex(m_unit.moraleClass));
}

void InfantryDialog::saveControls() {
    saveName(m_unit.name);
    // A blank list leaves the class unchanged.
    m_unit.moraleClass = moraleFromList(m_moral->currentIndex(), m_unit.moraleClass);
}

} // namespace brevane::gui
