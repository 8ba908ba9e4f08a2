// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/PropertyDialog.h"

namespace brevane::model {
class InfantryElement;
}

namespace brevane::gui {

// "Infantry Properties": name, morale class and the check boxes of kInfantryFlags in two columns
// (skirmish, fanatic, engineer, holy standard). Shock has no control and passes through.
class InfantryDialog : public PropertyDialog {
    Q_OBJECT
  public:
    InfantryDialog(model::InfantryElement& workingCopy, QWidget* parent = nullptr);

  protected:
    void loadControls() override;
    void saveControls() override;

  private:
    model::InfantryElement& m_unit;
    QComboBox* m_moral;
};

} // namespace brevane::gui
