// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CorpLeaderElement.h"

namespace brevane::model {

// Reads a corps leader through the catalog reader shared by the leaders, passing its level word,
// and copies it.
bool CorpLeaderElement::ReadFromCatalog(xml::Element node) {
    return ReadFromCatalogAs(node, kLevelWord);
}

std::unique_ptr<ArmyElement> CorpLeaderElement::clone() const {
    return std::make_unique<CorpLeaderElement>(*this);
}

} // namespace brevane::model
