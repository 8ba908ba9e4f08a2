// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/MoraleClass.h"
#include "ModelTestSupport.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/InfantryElement.h"

#include <array>

using namespace brevane::model;
using brevane::model::test::ParsedXml;

// Checks the ten morale classes from two sides. The first tests set moraleClass on an
// InfantryElement directly and read back the name, CF, morale value and remark, and compare them
// with lists written out here. The later ones start from XML text, parsed by ParsedXml, and check
// which index the catalog form and the army form leave in moraleClass. Both sides meet in that
// index: 0 to 9 pick an entry of kMoraleClasses, and -1 means that no class is set.
TEST(MoraleClass, NamesDialogEntriesAndCF) {
    const std::array<const char*, 10> names{"Unt. Militia", "Militia", "Landwehr",  "Conscript", "Veteran",
                                            "Crack",        "Elite",   "Grenadier", "Guard",     "Old Guard"};
    // The steps are uneven: two up to Veteran's 14, then one up to Guard's 18, then two again for
    // Old Guard's 20. No single formula on the index gives them, so they are listed.
    const std::array<int, 10> cf{6, 8, 10, 12, 14, 15, 16, 17, 18, 20};
    InfantryElement unit;
    for (int i = 0; i < kMoraleClassCount; ++i) {
        SCOPED_TRACE(i);
        unit.moraleClass = i;
        EXPECT_EQ(unit.GetMoraleName(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(unit.GetCF(), cf[static_cast<std::size_t>(i)]);
        // Class 0 has two spellings, one for the dialog and one for the roster. The other nine
        // share one text, so a change to a name must keep both uses in step.
        const std::string_view dialog = kMoraleClasses[static_cast<std::size_t>(i)].dialogEntry;
        EXPECT_EQ(dialog, i == 0 ? "Untr. Militia" : names[static_cast<std::size_t>(i)]);
        // The roster name leads back to the index it came from, which makes the names usable as
        // keys.
        EXPECT_EQ(MoraleClassFromName(names[static_cast<std::size_t>(i)]), i);
    }
}

TEST(MoraleClass, MoraleValuesOfEveryClass) {
    struct Row {
        int moraleClass;
        std::array<int, 11> values; // columns 4..14
    };
    // Classes 3 to 5 are the row before moved one column to the right behind a new first value:
    // class 2 starts 48, 42, 38 and class 3 starts 52, 48, 42, 38. Class 6 breaks that pattern
    // with 63, 59, 54, so the rows cannot be derived from each other.
    const Row rows[] = {
        {0, {42, 34, 28, 24, 19, 15, 12, 10, 8, 6, 4}},    {1, {45, 38, 34, 28, 24, 19, 15, 12, 10, 8, 6}},
        {2, {48, 42, 38, 34, 28, 24, 19, 15, 12, 10, 8}},  {3, {52, 48, 42, 38, 34, 28, 24, 19, 15, 12, 10}},
        {4, {57, 52, 48, 42, 38, 34, 28, 24, 19, 15, 12}}, {5, {60, 57, 52, 48, 42, 38, 34, 28, 24, 19, 15}},
        {6, {63, 59, 54, 50, 44, 40, 36, 31, 26, 21, 17}}, {7, {65, 60, 57, 52, 48, 42, 38, 34, 29, 25, 21}},
        {8, {75, 70, 65, 63, 60, 57, 54, 48, 40, 34, 29}}, {9, {85, 75, 70, 65, 63, 60, 57, 54, 48, 40, 34}},
    };
    InfantryElement unit;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.moraleClass);
        unit.moraleClass = row.moraleClass;
        // Column x is stored at index x - 4: column 4 is index 0 and column 14 is index 10.
        for (int x = 4; x <= 14; ++x)
            EXPECT_EQ(unit.GetMoraleValue(x), row.values[static_cast<std::size_t>(x - 4)]) << "column " << x;
    }
}

// The shape of the scale: a higher morale column always reads lower, a better class always higher.
TEST(MoraleClass, MoraleValuesFallAlongEachRowAndRiseWithTheClass) {
    for (int c = 0; c < kMoraleClassCount; ++c) {
        const auto& row = kMoraleClasses[static_cast<std::size_t>(c)].moraleValues;
        for (std::size_t x = 1; x < row.size(); ++x) {
            EXPECT_LT(row[x], row[x - 1]) << "class " << c << ", column " << x + 4;
        }
        // Class 0 has no class beneath it, and going on would index the table with -1.
        if (c == 0)
            continue;
        const auto& below = kMoraleClasses[static_cast<std::size_t>(c - 1)].moraleValues;
        for (std::size_t x = 0; x < row.size(); ++x)
            EXPECT_GT(row[x], below[x]) << "class " << c << ", column " << x + 4;
    }
}

TEST(MoraleClass, UnsetClassOrColumnOutsideTheTable) {
    InfantryElement unit;
    EXPECT_EQ(unit.moraleClass, -1);
    EXPECT_EQ(unit.GetMoraleName(), "???");
    // The two getters signal a missing class differently: CF falls back to 0, a morale value to
    // -1.
    EXPECT_EQ(unit.GetCF(), 0);
    for (int x = 4; x <= 14; ++x)
        EXPECT_EQ(unit.GetMoraleValue(x), -1);
    EXPECT_EQ(unit.GetRemark(), "");
    // The loop runs one index past both ends of the table, so columns 3 and 15 are refused for
    // valid classes as well as for -1 and 10.
    for (int c = -1; c <= 10; ++c) {
        unit.moraleClass = c;
        EXPECT_EQ(unit.GetMoraleValue(3), -1) << c;
        EXPECT_EQ(unit.GetMoraleValue(15), -1) << c;
    }
    // Index 10 is one past the last class and reads like an unset one.
    unit.moraleClass = 10;
    EXPECT_EQ(unit.GetMoraleName(), "???");
    EXPECT_EQ(unit.GetCF(), 0);
}

TEST(MoraleClass, RemarkShowsCFAboveFourteen) {
    struct Case {
        int moraleClass;
        const char* remark;
    };
    // The limit lies between Veteran with 14, which gives no remark, and Crack with 15. The text
    // ends in a separator and a blank, which belong to the result.
    const Case cases[] = {{4, ""},        {5, "CF=15; "}, {6, "CF=16; "}, {7, "CF=17; "},
                          {8, "CF=18; "}, {9, "CF=20; "}, {0, ""}};
    for (const Case& c : cases) {
        InfantryElement unit;
        unit.moraleClass = c.moraleClass;
        EXPECT_EQ(unit.GetRemark(), c.remark) << c.moraleClass;
    }
}

TEST(MoraleClass, CatalogSpellings) {
    struct Case {
        const char* value;
        int infantry;         // class read by an infantry data element
        int cavalryArtillery; // by a cavalry or artillery one
    };
    // Spellings are matched exactly, including case and trailing blanks. The two columns differ in
    // one entry: "Unt. Mil." is class 0 for cavalry and artillery but unknown to infantry. Neither
    // accepts the roster's own "Unt. Militia".
    const Case cases[] = {
        {"Unt.Mil.", 0, 0},
        {"Unt. Mil.", -1, 0},
        {"Unt. Militia", -1, -1},
        {"Militia", 1, 1},
        {"LWr", 2, 2},
        {"Landwehr", 2, 2},
        {"Con", 3, 3},
        {"Conscript", 3, 3},
        {"Vet", 4, 4},
        {"Veteran", 4, 4},
        {"Crack", 5, 5},
        {"Elite", 6, 6},
        {"Gdr", 7, 7},
        {"Grenadier", 7, 7},
        {"Guard", 8, 8},
        {"OldGuard", 9, 9},
        {"Old Gd", 9, 9},
        {"Old Guard", 9, 9},
        {"vet", -1, -1},
        {"Vet ", -1, -1},
        {"", -1, -1},
        {"Untr. Militia", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string value = c.value;
        ParsedXml inf("<INFANTRY><INFTYPE NAME=\"X\"/><INFDATA MORALE=\"" + value + "\"/></INFANTRY>");
        InfantryElement i;
        i.ReadFromCatalog(inf.root());
        EXPECT_EQ(i.moraleClass, c.infantry);

        ParsedXml cav("<CAVALRY><CAVTYPE NAME=\"X\"/><CAVDATA MORALE=\"" + value + "\"/></CAVALRY>");
        CavalryElement k;
        k.ReadFromCatalog(cav.root());
        EXPECT_EQ(k.moraleClass, c.cavalryArtillery);

        ParsedXml ari("<ARTILLERY><ARITYPE NAME=\"X\"/><ARIDATA MORALE=\"" + value + "\"/></ARTILLERY>");
        ArtilleryElement a;
        a.ReadFromCatalog(ari.root());
        EXPECT_EQ(a.moraleClass, c.cavalryArtillery);
    }
}

TEST(MoraleClass, ArmyFormAcceptsOnlyTheRosterNames) {
    struct Case {
        const char* attribute; // the MORALE attribute as written, or empty for none
        int moraleClass;
        bool read;
    };
    // Catalog short forms do not count here: "OldGuard" is class 9 in a catalog but makes this
    // read fail. A missing attribute fails in the same way as an unknown name.
    const Case cases[] = {
        {"MORALE=\"Old Guard\"", 9, true},
        {"MORALE=\"Unt. Militia\"", 0, true},
        {"MORALE=\"OldGuard\"", -1, false},
        {"MORALE=\"Veteran \"", -1, false},
        {"MORALE=\"veteran\"", -1, false},
        {"MORALE=\"???\"", -1, false},
        {"", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        ParsedXml x(std::string("<BV_INFANTRY NAME=\"n\" ") + c.attribute + "/>");
        InfantryElement unit;
        unit.moraleClass = 3; // a failed read unsets it
        EXPECT_EQ(unit.ReadAttributes(x.root()), c.read);
        EXPECT_EQ(unit.moraleClass, c.moraleClass);
    }
}
