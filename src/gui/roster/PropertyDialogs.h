// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/PropertyEditor.h"

class QWidget;

namespace brevane::gui {

// The properties dialogs as the elements' EditProperties asks for them: each runs modally over the
// window of the widget given, on the working copy, and reports whether the user confirmed with OK.
class PropertyDialogs final : public model::PropertyEditor {
  public:
    explicit PropertyDialogs(QWidget* owner)
        : m_owner(owner) {}

    bool editInfantry(model::InfantryElement& workingCopy) override;
    bool editCavalry(model::CavalryElement& workingCopy) override;
    bool editArtillery(model::ArtilleryElement& workingCopy) override;
    bool editLeader(model::LeaderElement& workingCopy) override;

  private:
    QWidget* parent() const;

    QWidget* m_owner;
};

} // namespace brevane::gui
