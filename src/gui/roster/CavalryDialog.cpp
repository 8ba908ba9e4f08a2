// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/CavalryDialog.h"

#include "model/CavalryElement.h"

#include <QComboBox>

namespace brevane::gui {

// Puts a cavalry unit's working copy behind name, type and morale controls; PropertyDialog drives
// loadControls and saveControls and handles the flag boxes itself.
CavalryDialog::CavalryDialog(model::CavalryElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Cavalry Properties"), parent)
    , m_unit(workingCopy) {
    setObjectName(QStringLiteral("cavalryDialog"));
    addName();
    m_type = addList(tr("Type"), "type", typeEntries(model::CavalryElement::kTypes), 1, 64);
    m_moral = addList(tr("Moral"), "moral", moraleEntries(), 2, 76);
    addPoints(3);
    // Three boxes to a row: the fourth has k = 3 and lands in row 3 / 3 = 1, column 3 % 3 = 0.
    addFlagChecks(m_unit, model::kCavalryFlags, 3);
    finish();
}

void CavalryDialog::loadControls() {
    loadName(m_unit.name);
    // A letter missing from kTypes gives -1, which leaves the list blank.
    m_type->setCurrentIndex(typeListIndex(model::CavalryElement::kTypes, m_unit.typeLetter));
    m_moral->setCurrentIndex(moraleListIndex(m_unit.moraleClass));
}

void CavalryDialog::saveControls() {
    saveName(m_unit.name);
    m_unit.typeLetter =
        typeFromList(model::CavalryElement::kTypes, m_type->currentIndex(), m_unit.typeLetter);
    m_unit.moraleClass = moraleFromList(m_moral->currentIndex(), m_unit.moraleClass);
}

} // namespace brevane::gui
