// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/WindowPlace.h"

#include <gtest/gtest.h>

using namespace brevane::roster;

// Checks that a saved window place is kept while enough of it can be reached on some screen, and
// is otherwise moved to the middle of the screen left.
TEST(WindowPlace, StaysWhereItWasOrComesBackToTheScreen) {
    const Rect primary{0, 0, 1920, 1050};
    const Rect right{1920, 0, 3200, 1000};
    struct Case {
        const char* what;
        Rect saved;
        std::vector<Rect> screens;
        Rect placed;
    };
    // Centring an 800 by 600 window on 1920 by 1050 gives left (1920 - 800) / 2 = 560 and top
    // (1050 - 600) / 2 = 225. A strip 120 wide is enough to keep the place, one of 40 is not.
    const Case cases[] = {
        {"on the primary screen", {100, 80, 1300, 900}, {primary}, {100, 80, 1300, 900}},
        {"on the second screen", {2000, 50, 2800, 650}, {primary, right}, {2000, 50, 2800, 650}},
        {"the second screen is gone", {2000, 50, 2800, 650}, {primary}, {560, 225, 1360, 825}},
        {"mostly off the right edge, a corner still to take",
         {1800, 100, 2600, 700},
         {primary},
         {1800, 100, 2600, 700}},
        {"too little left to take", {1880, 100, 2680, 700}, {primary}, {560, 225, 1360, 825}},
        {"its title bar above the screen", {100, -300, 900, 500}, {primary}, {560, 125, 1360, 925}},
        {"larger than the screen left", {-5000, -5000, 0, -1000}, {primary}, {0, 0, 1920, 1050}},
        {"no screen at all", {-5000, 10, -4000, 500}, {}, {-5000, 10, -4000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeOnScreens(c.saved, c.screens), c.placed);
    }
}
