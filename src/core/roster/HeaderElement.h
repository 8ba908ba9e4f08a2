// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"

#include <string>

namespace brevane::roster {

// The roster's column-heading line (kind 1), drawn by DrawRow as the heading. Owned by the view (or an
// exporter), never part of an army.
class HeaderElement : public model::ArmyElement {
  public:
    HeaderElement()
        : ArmyElement(model::kHeader) {}

    std::string GetRemark() const override { return {}; }
};

} // namespace brevane::roster
