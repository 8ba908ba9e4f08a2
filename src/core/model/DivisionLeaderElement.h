// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/LeaderElement.h"

namespace brevane::model {

// Marks a leader row as a division leader, the lowest of the three leader kinds, with its own kind
// code, tags and level word.
class DivisionLeaderElement : public LeaderElement {
  public:
    static constexpr std::string_view kCatalogTag = "DIVISIONLEADER";
    static constexpr std::string_view kArmyTag = "BV_DIVISIONLEADER";
    static constexpr std::string_view kLevelWord = "Division";

    DivisionLeaderElement()
        : LeaderElement(kDivisionLeader) {
        // One deeper than the corps leader's 1. These are creation defaults: copying an element
        // goes through the copy constructor and keeps the source's values instead.
        level = 2;
        FormFeed = 1; // a new division starts a printed page
    }
    DivisionLeaderElement(const DivisionLeaderElement&) = default;
    DivisionLeaderElement& operator=(const DivisionLeaderElement&) = default;

    bool ReadFromCatalog(xml::Element node) override;
    std::string_view ArmyTag() const override { return kArmyTag; }
    std::unique_ptr<ArmyElement> clone() const override;
};

} // namespace brevane::model
