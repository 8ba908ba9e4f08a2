// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/PropertyDialog.h"

namespace brevane::model {
class CavalryElement;
}

namespace brevane::gui {

// "Cavalry Properties": name, type, morale class and the check boxes of kCavalryFlags in three columns
// (skirmish, shock, fanatic, lance, carabines, bow). The holy standard has no control and passes through.
class CavalryDialog : public PropertyDialog {
    Q_OBJECT
  public:
    CavalryDialog(model::CavalryElement& workingCopy, QWidget* parent = nullptr);

  protected:
    void loadControls() override;
    void saveControls() override;

  private:
    model::CavalryElement& m_unit;
    QComboBox* m_type;
    QComboBox* m_moral;
};

} // namespace brevane::gui
