// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/LeaderElement.h"

namespace brevane::model {

// Marks a leader row as the army's own: it fixes the kind code, the two tags the factory matches
// and the level word for the catalog read. Level and FormFeed keep their inherited defaults,
// unlike in the corps and division leaders.
class ArmyLeaderElement : public LeaderElement {
  public:
    static constexpr std::string_view kCatalogTag = "ARMYLEADER";
    static constexpr std::string_view kArmyTag = "BV_ARMYLEADER";
    static constexpr std::string_view kLevelWord = "Army";

    ArmyLeaderElement()
        : LeaderElement(kArmyLeader) {}
    ArmyLeaderElement(const ArmyLeaderElement&) = default;
    ArmyLeaderElement& operator=(const ArmyLeaderElement&) = default;

    bool ReadFromCatalog(xml::Element node) override;
    std::string_view ArmyTag() const override { return kArmyTag; }
    std::unique_ptr<ArmyElement> clone() const override;
};

} // namespace brevane::model
