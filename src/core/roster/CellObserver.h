// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"

#include <string_view>

namespace brevane::roster {

// Told by RosterMetrics which roster column the next canvas operation belongs to, just before it reaches the
// canvas. The row recorder files texts and shadings by column with it, so it never has to guess a column
// back from device coordinates.
class CellObserver {
  public:
    virtual ~CellObserver() = default;

    // The next drawText is the text of this column.
    virtual void cellText(int column) = 0;
    // The next fillRect shades this column.
    virtual void cellShaded(int column) = 0;

  protected:
    CellObserver() = default;
    CellObserver(const CellObserver&) = default;
    CellObserver& operator=(const CellObserver&) = default;
};

} // namespace brevane::roster
