// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace brevane::model {

class InfantryElement;
class CavalryElement;
class ArtilleryElement;
class LeaderElement;

// The properties dialogs, as EditProperties sees them. Each runs modally on a working copy and returns
// true when the user confirmed (OK); the element takes over only the fields its dialog edits.
class PropertyEditor {
  public:
    virtual ~PropertyEditor() = default;

    virtual bool editInfantry(InfantryElement& workingCopy) = 0;
    virtual bool editCavalry(CavalryElement& workingCopy) = 0;
    virtual bool editArtillery(ArtilleryElement& workingCopy) = 0;
    // The working copy is a plain LeaderElement carrying name, rating, level, fanatic and cavalry.
    virtual bool editLeader(LeaderElement& workingCopy) = 0;
};

} // namespace brevane::model
