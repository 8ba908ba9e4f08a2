// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/WholeNumber.h"

#include <gtest/gtest.h>
#include <string_view>

using brevane::catalog::parseWholeNumber;

// Checks parseWholeNumber from both sides: texts it must accept, with their values, and texts it
// must refuse without touching the target. Both tests run a table and preset the target to a
// number that no case expects.
TEST(CatalogWholeNumber, AcceptsSignedDecimalsWithBlanksAround) {
    struct Case {
        std::string_view text;
        int value;
    };
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    constexpr Case cases[] = {
        {"1805", 1805},
        {"  1805 ", 1805},
        {"-5", -5},
        {"+3", 3},
        {"0", 0},
        {"007", 7},
        {"\t42\n", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        int value = -99;
        EXPECT_TRUE(parseWholeNumber(c.text, value));
        EXPECT_EQ(value, c.value);
    }
}

TEST(CatalogWholeNumber, RefusesWhatIsNotExactlyAWholeNumber) {
    // Includes the first values past either end of int, and 1805 in Arabic-Indic digits.
    constexpr std::string_view cases[] = {
        "",       "   ", "-",   "+",   "abc",        "18o5",        "1805x",       "x1805", "1 805",
        "1805.0", "1e3", "--5", "+-5", "2147483648", "-2147483649", "99999999999", "0x10",  "١٨٠٥",
    };
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        int value = 123;
        EXPECT_FALSE(parseWholeNumber(text, value));
        EXPECT_EQ(value, 123) << "a refused text leaves the target alone";
    }
}
