// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/PropertyDialogs.h"

#include "roster/ArtilleryDialog.h"
#include "roster/CavalryDialog.h"
#include "roster/InfantryDialog.h"
#include "roster/LeaderDialog.h"

#include <QWidget>

namespace brevane::gui {

// Runs the properties dialog for each kind of element and turns its result into a bool. Every edit
// function builds its dialog on the stack over the owner's top-level window, or with no parent if
// there is no owner, and blocks in exec() until it closes. On false the working copy may still
// hold changed options, since the dialogs save while open.
QWidget* PropertyDialogs::parent() const {
    return m_owner ? m_owner->window() : nullptr;
}

bool PropertyDialogs::editInfantry(model::InfantryElement& workingCopy) {
    InfantryDialog dialog(workingCopy, parent());
    return dialog.exec() == QDialog::Accepted;
}

bool PropertyDialogs::editCavalry(model::CavalryElement& workingCopy) {
    CavalryDialog dialog(workingCopy, parent());
    return dialog.exec() == QDialog::Accepted;
}

bool PropertyDialogs::editArtillery(model::ArtilleryElement& workingCopy) {
    ArtilleryDialog dialog(workingCopy, parent());
    return dialog.exec() == QDialog::Accepted;
}

bool PropertyDialogs::editLeader(model::LeaderElement& workingCopy) {
    LeaderDialog dialog(workingCopy, parent());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace brevane::gui
