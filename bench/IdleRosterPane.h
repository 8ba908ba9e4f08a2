// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/RosterPane.h"

namespace brevane::bench {

// Stands for the army view: a window always has one, so the document's notices are part of every edit's
// cost. A real view only marks regions for repainting here, which costs next to nothing.
class IdleRosterPane final : public document::RosterPane {
  public:
    model::ArmyElement* currentRow() const override { return m_current; }
    void setCurrentRow(model::ArmyElement* element) override { m_current = element; }
    void onChange(const document::CDoc&, const document::DocumentChange&) override { ++m_invalidations; }

    long long invalidations() const { return m_invalidations; }

  private:
    model::ArmyElement* m_current = nullptr;
    long long m_invalidations = 0;
};

} // namespace brevane::bench
