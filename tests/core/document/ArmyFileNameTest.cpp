// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ArmyFileName.h"

#include <gtest/gtest.h>

namespace brevane::document {
namespace {

// Runs a table of names through withArmyExtension: an ending already present in upper, lower or
// mixed case stays as typed, "army.xml" gains a second ending, "bva" without its dot gains one,
// and an empty name stays empty.
TEST(ArmyFileName, ASavedArmyEndsInBva) {
    struct Case {
        const char* given;
        const char* saved;
    };
    const Case cases[] = {
        {"", ""},
        {"army", "army.bva"},
        {"army.bva", "army.bva"},
        {"ARMY.BVA", "ARMY.BVA"},
        {"army.Bva", "army.Bva"},
        {"army.xml", "army.xml.bva"},
        {"bva", "bva.bva"},
        {"/home/x/.bva", "/home/x/.bva"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(withArmyExtension(c.given), c.saved);
    }
}

} // namespace
} // namespace brevane::document
