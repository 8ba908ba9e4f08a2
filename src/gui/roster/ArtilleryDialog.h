// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/PropertyDialog.h"

namespace brevane::model {
class ArtilleryElement;
}

namespace brevane::gui {

// "Artillery Properties": name, type, morale class and the check boxes of kArtilleryFlags in three
// columns (horse, licorne, fanatic). Shock has no control and passes through.
class ArtilleryDialog : public PropertyDialog {
    Q_OBJECT
  public:
    ArtilleryDialog(model::ArtilleryElement& workingCopy, QWidget* parent = nullptr);

  protected:
    void loadControls() override;
    void saveControls() override;

  private:
    model::ArtilleryElement& m_unit;
    QComboBox* m_type;
    QComboBox* m_moral;
};

} // namespace brevane::gui
