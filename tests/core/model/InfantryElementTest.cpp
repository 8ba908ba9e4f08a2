// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InfantryElement.h"
#include "ModelTestSupport.h"

#include <array>

using namespace brevane::model;
using brevane::model::test::armyForm;
using brevane::model::test::ParsedXml;

namespace {

// The cases name these fields with designated initializers, which C++ accepts only in declaration
// order: {.skirmish = 1, .holyStandard = 1} compiles because skirmish stands before holyStandard.
// The all-ones case {1, 1, 1, 1, 1} fills them by position. A flag that a case leaves out is 0.
struct Flags {
    int shock = 0, skirmish = 0, fanatic = 0, engineer = 0, holyStandard = 0;
};

// Sets the public fields directly, with no XML reading involved, so the points, remark and range
// tests don't depend on the readers. The name keeps its default, and -1 is passed through
// unchecked to stand for an unset morale class.
InfantryElement makeInfantry(int moraleClass, Flags f) {
    InfantryElement u;
    u.moraleClass = moraleClass;
    u.shock = f.shock;
    u.skirmish = f.skirmish;
    u.fanatic = f.fanatic;
    u.engineer = f.engineer;
    u.holyStandard = f.holyStandard;
    return u;
}

} // namespace

// The unset class is -1 because 0 is a real morale class, worth half a point in the cases of the
// next test.
TEST(InfantryElement, NewElementDefaults) {
    InfantryElement u;
    EXPECT_EQ(u.kind, kInfantry);
    EXPECT_EQ(u.moraleClass, -1);
    EXPECT_EQ(u.FormFeed, 0);
    EXPECT_EQ(u.selected, 0);
    EXPECT_EQ(u.shock + u.skirmish + u.fanatic + u.engineer + u.holyStandard, 0);
}

// The morale class gives its own number as points, except class 0, which gives 0.5. Skirmish adds
// 5, fanatic and engineer together 12, and the holy standard 10. With class 9 and every flag that
// is 9 + 5 + 12 + 10 = 36. In the remark, CF appears for the tested classes 5, 8 and 9 but not for
// 4 or below, and Skirmisher comes before Shock although the fields are declared the other way
// round.
TEST(InfantryElement, PointsAndRemark) {
    struct Case {
        int moraleClass;
        Flags flags;
        const char* points;
        const char* remark;
    };
    const Case cases[] = {
        {4, {.skirmish = 1}, "9", "Skirmisher; "},
        {0, {}, "0.5", ""},
        {-1, {}, "-1", ""},
        {4, {.shock = 1}, "4", "Shock; "}, // shock costs nothing
        {8, {.skirmish = 1, .holyStandard = 1}, "23", "CF=18; Skirmisher; Holy Standard; "},
        {9, {1, 1, 1, 1, 1}, "36", "CF=20; Skirmisher; Shock; Fanatic; Engineer; Holy Standard; "},
        {0, {.fanatic = 1, .engineer = 1}, "12.5", "Fanatic; Engineer; "},
        {5, {}, "5", "CF=15; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remark);
        const InfantryElement u = makeInfantry(c.moraleClass, c.flags);
        EXPECT_EQ(u.FormatPoints(), c.points);
        EXPECT_EQ(u.GetRemark(), c.remark);
    }
}

TEST(InfantryElement, SmallArmsOfEveryClassAtTheFirstScale) {
    const std::array<const char*, 10> expected{
        "<2=30% / <5=25% / <9=20% / <12=3%",   "<2=35% / <5=30% / <9=25% / <12=5%",
        "<2=45% / <5=40% / <9=30% / <12=10%",  "<2=50% / <5=45% / <9=35% / <12=15%",
        "<2=60% / <5=55% / <9=40% / <12=20%",  "<2=65% / <5=60% / <9=45% / <12=25%",
        "<2=75% / <5=70% / <9=50% / <12=30%",  "<2=85% / <5=80% / <9=65% / <12=35%",
        "<2=105% / <5=95% / <9=80% / <12=50%", "<2=120% / <5=105% / <9=90% / <12=65%",
    };
    // The class is the index into the expected texts, so their order matters: entry 4 is the one
    // for Veteran. The class is added to a failure's message, since the loop has no trace of its
    // own.
    for (int c = 0; c < 10; ++c) {
        const InfantryElement u = makeInfantry(c, {});
        EXPECT_EQ(u.GetSmallArms(0), expected[static_cast<std::size_t>(c)]) << c;
    }
    EXPECT_EQ(makeInfantry(-1, {}).GetSmallArms(0), "????");
}

// Only the distances change with the scale; the percentages stay. Each distance is multiplied and
// rounded to a whole number, halves upwards: at 1.5 the 5 becomes 7.5 and then 8, at 0.5 it
// becomes 2.5 and then 3, and at 1.27 the 9 becomes 11.43 and then 11.
TEST(InfantryElement, SmallArmsRangesFollowTheGroundScale) {
    const std::array<const char*, 5> veteran{
        "<2=60% / <5=55% / <9=40% / <12=20%",  // 1
        "<3=60% / <8=55% / <14=40% / <18=20%", // 1.5
        "<1=60% / <3=55% / <5=40% / <6=20%",   // 0.5
        "<3=60% / <6=55% / <11=40% / <15=20%", // 1.27
        "<2=60% / <5=55% / <9=40% / <12=20%",  // 1
    };
    const InfantryElement u = makeInfantry(4, {});
    for (unsigned short scale = 0; scale < 5; ++scale) {
        EXPECT_EQ(u.GetSmallArms(scale), veteran[scale]) << scale;
    }
    // A scale outside the list leaves the rule inches.
    for (const int scale : {-1, 5, 65535})
        EXPECT_EQ(u.GetSmallArms(scale), veteran[0]) << scale;
}

// The catalog spells morale in its own short forms, such as "Vet" for 4 and "Con" for 3. A missing
// or unknown morale leaves -1, yet the read still returns true. Only the exact text "yes" sets a
// flag. Skirmish and shock also add "(S)" and "(Shock)" to the name, while the other three flags
// leave it alone.
TEST(InfantryElement, ReadFromCatalog) {
    struct Case {
        const char* fragment;
        const char* name;
        int moraleClass;
        Flags flags;
    };
    const Case cases[] = {
        {"<INFANTRY><INFTYPE NAME=\"Line\" SKIRMISH=\"yes\" SHOCK=\"yes\"/><INFDATA "
         "MORALE=\"Vet\"/></INFANTRY>",
         "Inf: Line(S)(Shock)",
         4,
         {.shock = 1, .skirmish = 1}},
        {"<INFANTRY><INFTYPE NAME=\"Line\" SKIRMISH=\"Yes\"/><INFDATA MORALE=\"Con\"/></INFANTRY>",
         "Inf: Line",
         3,
         {}},
        {"<INFANTRY><INFTYPE NAME=\"Sappers\" FANATIC=\"yes\" ENGINEER=\"yes\" HOLYSTANDARD=\"yes\"/>"
         "<INFDATA MORALE=\"Elite\"/></INFANTRY>",
         "Inf: Sappers",
         6,
         {.fanatic = 1, .engineer = 1, .holyStandard = 1}},
        {"<INFANTRY><INFTYPE/><INFDATA MORALE=\"Unt. Militia\"/></INFANTRY>", "Inf: ", -1, {}},
        {"<INFANTRY><INFDATA MORALE=\"Guard\"/></INFANTRY>", "Inf: ", 8, {}},
        {"<INFANTRY><INFTYPE NAME=\"Jäger &amp; Co\" SHOCK=\"no\"/></INFANTRY>", "Inf: Jäger & Co", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        ParsedXml x(c.fragment);
        // A new element for each case, so that no flag or morale class from the case before can
        // pass for one read from this fragment.
        InfantryElement u;
        EXPECT_TRUE(u.ReadFromCatalog(x.root()));
        EXPECT_EQ(u.name, c.name);
        EXPECT_EQ(u.moraleClass, c.moraleClass);
        EXPECT_EQ(u.shock, c.flags.shock);
        EXPECT_EQ(u.skirmish, c.flags.skirmish);
        EXPECT_EQ(u.fanatic, c.flags.fanatic);
        EXPECT_EQ(u.engineer, c.flags.engineer);
        EXPECT_EQ(u.holyStandard, c.flags.holyStandard);
    }
}

// Follows the -1 from the catalog into what is shown: each of the three texts has its own form for
// an unset class.
TEST(InfantryElement, UnrecognisedCatalogMoraleGivesAnUnsetUnit) {
    ParsedXml x("<INFANTRY><INFTYPE NAME=\"Line\"/><INFDATA MORALE=\"Unt. Militia\"/></INFANTRY>");
    InfantryElement u;
    u.ReadFromCatalog(x.root());
    EXPECT_EQ(u.GetMoraleName(), "???");
    EXPECT_EQ(u.GetSmallArms(0), "????");
    EXPECT_EQ(u.FormatPoints(), "-1");
}

// Compares the whole text, so the order of the attributes counts as much as their values. Flags
// that are off are written as "no" rather than left out.
TEST(InfantryElement, ArmyFormInAttributeOrder) {
    InfantryElement u = makeInfantry(4, {.skirmish = 1, .holyStandard = 1});
    u.name = "Inf: Line(S)";
    EXPECT_EQ(armyForm(u),
              "<BV_INFANTRY NAME=\"Inf: Line(S)\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" "
              "SKIRMISH=\"yes\" FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"yes\"/>");
    InfantryElement unset;
    unset.FormFeed = 1;
    EXPECT_EQ(armyForm(unset), "<BV_INFANTRY NAME=\"\" FormFeed=\"yes\" MORALE=\"???\" SHOCK=\"no\" "
                               "SKIRMISH=\"no\" FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>");
}

TEST(InfantryElement, ReadAttributesKeepsAbsentFlagsAndReadsThemDespiteAnUnknownMorale) {
    ParsedXml x("<BV_INFANTRY MORALE=\"Crack\" SKIRMISH=\"yes\" FANATIC=\"Yes\"/>");
    InfantryElement u;
    // Both fields get a value first, because a new element's empty name and zero flag could not
    // tell an attribute that resets its field from one that leaves it.
    u.name = "old";
    u.shock = 1;
    EXPECT_TRUE(u.ReadAttributes(x.root()));
    EXPECT_EQ(u.name, ""); // an absent NAME empties the name
    EXPECT_EQ(u.moraleClass, 5);
    EXPECT_EQ(u.shock, 1); // absent: kept
    EXPECT_EQ(u.skirmish, 1);
    EXPECT_EQ(u.fanatic, 0); // not exactly "yes"

    // The blank after "Crack" is enough to make the morale unknown, as the text is not trimmed.
    // The read then returns false but has still filled in the name and the flags, wherever they
    // stand around MORALE.
    ParsedXml bad("<BV_INFANTRY NAME=\"n\" MORALE=\"Crack \" SKIRMISH=\"yes\" HOLYSTANDARD=\"yes\"/>");
    InfantryElement v;
    EXPECT_FALSE(v.ReadAttributes(bad.root()));
    EXPECT_EQ(v.moraleClass, -1);
    EXPECT_EQ(v.name, "n");
    EXPECT_EQ(v.skirmish, 1);
    EXPECT_EQ(v.holyStandard, 1);
}
