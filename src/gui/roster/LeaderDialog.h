// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/PropertyDialog.h"

namespace brevane::model {
class LeaderElement;
}

namespace brevane::gui {

// "Leader Properties": name, rating and the check boxes of kLeaderFlags (cavalry, fanatic) of a commander
// of any echelon. The Points box
// shows the rating's points, not the command's total.
class LeaderDialog : public PropertyDialog {
    Q_OBJECT
  public:
    LeaderDialog(model::LeaderElement& workingCopy, QWidget* parent = nullptr);

  protected:
    void loadControls() override;
    void saveControls() override;

  private:
    model::LeaderElement& m_leader;
    QComboBox* m_rating;
};

} // namespace brevane::gui
