// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GroundScale.h"

#include <gtest/gtest.h>

using namespace brevane::model;

TEST(GroundScale, DistancesAndUnitsAtEveryScale) {
    struct Case {
        int scale;
        int distance;
        int scaled;
        std::string_view unit;
    };
    // Products are rounded to the nearest whole number with halves going up: at scale 1, 3 * 1.5 =
    // 4.5 gives 5. Scales 5 and -1 are outside the table and return the distance unchanged with an
    // empty unit.
    const Case cases[] = {
        {0, 12, 12, "\""}, {1, 12, 18, "cm"}, {2, 12, 6, "\""}, {3, 12, 15, "cm"},
        {4, 12, 12, "cm"}, {3, 5, 6, "cm"},   {3, 2, 3, "cm"},  {1, 3, 5, "cm"},
        {2, 9, 5, "\""},   {5, 12, 12, ""},   {-1, 7, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " distance " << c.distance);
        EXPECT_EQ(ScaleDistance(c.scale, c.distance), c.scaled);
        EXPECT_EQ(DistanceUnit(c.scale), c.unit);
    }
}

// The bytes C2 BD are the UTF-8 form of the one-half sign.
TEST(GroundScale, TheOptionsTextsAreThoseOfTheScaleBox) {
    EXPECT_EQ(kGroundScales[0].optionsText, "1''=1\" (25mm figures)");
    EXPECT_EQ(kGroundScales[2].optionsText, "1\"=\xC2\xBD'' (15mm figures)");
    EXPECT_EQ(kGroundScales[3].optionsText, "1\"=\xC2\xBD'' in cm (15mm figures)");
}
