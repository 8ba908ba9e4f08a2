// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/LeaderElement.h"

namespace brevane::model {

// Marks a leader row as a corps leader, with its own kind code, tags and level word.
class CorpLeaderElement : public LeaderElement {
  public:
    static constexpr std::string_view kCatalogTag = "CORPLEADER";
    static constexpr std::string_view kArmyTag = "BV_CORPLEADER";
    static constexpr std::string_view kLevelWord = "Corp";

    CorpLeaderElement()
        : LeaderElement(kCorpLeader) {
        // Set in the body because a constructor cannot initialise inherited members in its list.
        // An army file row without a FormFeed attribute keeps the default given here.
        level = 1;
        FormFeed = 1; // a new corps starts a printed page
    }
    CorpLeaderElement(const CorpLeaderElement&) = default;
    CorpLeaderElement& operator=(const CorpLeaderElement&) = default;

    bool ReadFromCatalog(xml::Element node) override;
    std::string_view ArmyTag() const override { return kArmyTag; }
    std::unique_ptr<ArmyElement> clone() const override;
};

} // namespace brevane::model
