// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DivisionLeaderElement.h"

namespace brevane::model {

// Reads a division leader through the catalog reader shared by the leaders, passing its level
// word, and copies it.
bool DivisionLeaderElement::ReadFromCatalog(xml::Element node) {
    return ReadFromCatalogAs(node, kLevelWord);
}

std::unique_ptr<ArmyElement> DivisionLeaderElement::clone() const {
    return std::make_unique<DivisionLeaderElement>(*this);
}

} // namespace brevane::model
