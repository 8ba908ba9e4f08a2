// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ArtilleryDialog.h"

#include "model/ArtilleryElement.h"

#include <QComboBox>

namespace brevane::gui {

// Edits an artillery unit's working copy in place: the constructor builds the controls with the
// helpers of PropertyDialog, whose finish calls back loadControls to fill them, and whose save
// calls saveControls to write them back.
ArtilleryDialog::ArtilleryDialog(model::ArtilleryElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Artillery Properties"), parent)
    , m_unit(workingCopy) {
    setObjectName(QStringLiteral("artilleryDialog"));
    addName();
    m_type = addList(tr("Type"), "type", typeEntries(model::ArtilleryElement::kTypes), 1, 64);
    m_moral = addList(tr("Moral"), "moral", moraleEntries(), 2, 76);
    addPoints(3);
    addFlagChecks(m_unit, model::kArtilleryFlags, 3);
    // Must come last, since loadControls then runs and needs m_type and m_moral set.
    finish();
}

void ArtilleryDialog::loadControls() {
    loadName(m_unit.name);
    m_type->setCurrentIndex(typeListIndex(model::ArtilleryElement::kTypes, m_unit.typeLetter));
    m_moral->setCurrentIndex(moraleListIndex(m_unit.moraleClass));
}

void ArtilleryDialog::saveControls() {
    saveName(m_unit.name);
    // With no entry chosen (index -1) the unit keeps its old letter.
    m_unit.typeLetter =
        typeFromList(model::ArtilleryElement::kTypes, m_type->currentIndex(), m_unit.typeLetter);
    m_unit.moraleClass = moraleFromList(m_moral->currentIndex(), m_unit.moraleClass);
}

} // namespace brevane::gui
