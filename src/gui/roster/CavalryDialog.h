// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/PropertyDialog.h"

namespace brevane::model {
class CavalryElement;
}

namespace brevane::gui {

// "Cavalry Properties": name, type, morale class, skirmish, shock, fanatic, lance, carabines and bow. The
// holy standard has no control and passes through.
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
    QCheckBox* m_skirmish;
    QCheckBox* m_shock;
    QCheckBox* m_fanatic;
    QCheckBox* m_lance;
    QCheckBox* m_carabines;
    QCheckBox* m_bow;
};

} // namespace brevane::gui
