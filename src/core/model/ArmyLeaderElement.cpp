// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ArmyLeaderElement.h"

namespace brevane::model {

// Reads an army leader through the catalog reader shared by the leaders, passing its level word,
// and copies it.
bool ArmyLeaderElement::ReadFromCatalog(xml::Element node) {
    return ReadFromCatalogAs(node, kLevelWord);
}

std::unique_ptr<ArmyElement> ArmyLeaderElement::clone() const {
    return std::make_unique<ArmyLeaderElement>(*this);
}

} // namespace brevane::model
