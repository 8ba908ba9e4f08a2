// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelTestSupport.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"

#include <array>

using namespace brevane::model;
using brevane::model::test::armyForm;
using brevane::model::test::ParsedXml;

namespace {

// Checks cavalry and artillery units against fixed texts for points, remark and fire ranges, then
// their reading from catalog XML and their army form. The two make functions turn a morale class,
// a type letter and a set of flags into a unit without going through XML, so a failure in the
// table tests lies in the computed texts and not in the reading. The catalog tests start from XML
// instead and look at the fields.
struct CavalryFlags {
    // The order matters: the tables name flags with designated initialisers, which must follow it,
    // and the row with seven bare ones fills them by position. Flags left out stay 0.
    int shock = 0, skirmish = 0, fanatic = 0, lance = 0, carabines = 0, bow = 0, holyStandard = 0;
};

CavalryElement makeCavalry(int moraleClass, char type, CavalryFlags f) {
    CavalryElement u;
    u.moraleClass = moraleClass;
    u.typeLetter = type;
    u.shock = f.shock;
    u.skirmish = f.skirmish;
    u.fanatic = f.fanatic;
    u.lance = f.lance;
    u.carabines = f.carabines;
    u.bow = f.bow;
    u.holyStandard = f.holyStandard;
    return u;
}

struct ArtilleryFlags {
    // The remark does not follow this order: with both set, "Licorne; " is expected before
    // "Fanatic; ".
    int shock = 0, horse = 0, fanatic = 0, licorne = 0;
};

ArtilleryElement makeArtillery(int moraleClass, char type, ArtilleryFlags f) {
    ArtilleryElement u;
    u.moraleClass = moraleClass;
    u.typeLetter = type;
    u.shock = f.shock;
    u.horse = f.horse;
    u.fanatic = f.fanatic;
    u.licorne = f.licorne;
    return u;
}

} // namespace

TEST(CavalryElement, PointsRemarkAndSmallArms) {
    struct Case {
        int moraleClass;
        char type;
        CavalryFlags flags;
        const char* points;
        const char* remark;
        const char* smallArms; // at the first ground scale
    };
    // Points are compared as text, so 5.5 keeps its decimal and 19 has none. Class 3 without a
    // valid type gives 3, and the same class with a bow gives 5, so the bow accounts for 2.
    // Carabines or a bow alone bring the small arms text, and both together do not change it. A
    // class of -1 still gives the type's points.
    const Case cases[] = {
        {4, 'H', {.lance = 1, .carabines = 1}, "19", "Lance; Carabines; ", "<2=35% / <5=30%"},
        {9, 'L', {}, "12", "CF=20; ", ""},
        {-1, 'M', {}, "4", "", ""},
        {3, 'D', {}, "3", "", ""}, // D is no cavalry type
        {3, '\0', {.bow = 1}, "5", "Bow; ", "<2=35% / <5=30%"},
        {0, 'C', {}, "5.5", "", ""},
        {2, 'E', {}, "12", "", ""},
        {4,
         'L',
         {1, 1, 1, 1, 1, 1, 1},
         "44",
         "Skirmisher; Shock; Fanatic; Lance; Carabines; Bow; Holy Standard; ",
         "<2=35% / <5=30%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remark);
        const CavalryElement u = makeCavalry(c.moraleClass, c.type, c.flags);
        EXPECT_EQ(u.FormatPoints(), c.points);
        EXPECT_EQ(u.GetRemark(), c.remark);
        EXPECT_EQ(u.GetSmallArms(0), c.smallArms);
    }
}

TEST(CavalryElement, CarabinesRangesAtEveryScale) {
    // The second and third entries fit 1.5 times and half the first distances, with halves rounded
    // up: 5 gives 7.5, shown as 8, and 2.5, shown as 3. The last entry equals the first.
    const std::array<const char*, 5> expected{"<2=35% / <5=30%", "<3=35% / <8=30%", "<1=35% / <3=30%",
                                              "<3=35% / <6=30%", "<2=35% / <5=30%"};
    const CavalryElement u = makeCavalry(1, 'L', {.carabines = 1});
    // The out-of-range scales tried after this loop include both -1 and 65535, which become the
    // same value if narrowed to a 16-bit unsigned short.
    for (unsigned short scale = 0; scale < 5; ++scale) {
        EXPECT_EQ(u.GetSmallArms(scale), expected[scale]) << scale;
    }
    // A scale outside the list leaves the rule inches.
    for (const int scale : {-1, 5, 65535})
        EXPECT_EQ(u.GetSmallArms(scale), expected[0]) << scale;
}

TEST(ArtilleryElement, PointsRemarkAndSmallArms) {
    struct Case {
        int moraleClass;
        char type;
        ArtilleryFlags flags;
        const char* points;
        const char* remark;
        const char* smallArms; // at the first ground scale
    };
    // The ranges hang on the type letter, not on the flags: an unknown or unset letter gives an
    // empty text. The "CF=" part shows for classes 5 and 6 here, but not for 4 and below.
    const Case cases[] = {
        {5, 'S', {.licorne = 1}, "25", "CF=15; Licorne; ", "<6=45% / <32=30% / <62=15%"},
        {3, 'L', {.shock = 1, .horse = 1}, "18", "", "<3=15% / <12=10% / <18=5%"}, // shock, horse unlabelled
        {4, 'M', {.fanatic = 1}, "18", "Fanatic; ", "<4=25% / <18=15% / <35=7%"},
        {4, 'H', {.fanatic = 1, .licorne = 1}, "26", "Licorne; Fanatic; ", "<5=35% / <24=20% / <42=10%"},
        {2, 'R', {}, "10", "", "<20=10% / <40=5%"},
        {0, '\0', {}, "0.5", "", ""},
        {6, 'C', {}, "6", "CF=16; ", ""}, // C is no artillery type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smallArms);
        const ArtilleryElement u = makeArtillery(c.moraleClass, c.type, c.flags);
        EXPECT_EQ(u.FormatPoints(), c.points);
        EXPECT_EQ(u.GetRemark(), c.remark);
        EXPECT_EQ(u.GetSmallArms(0), c.smallArms);
    }
}

TEST(ArtilleryElement, FireRangesAtEveryScale) {
    struct Case {
        char type;
        std::array<const char*, 5> texts;
    };
    // Distances round after scaling: for 'L' the 3 becomes 4.5 and then 5 at scale 1, and 1.5 and
    // then 2 at scale 2. The percentages stay the same at each scale.
    const Case cases[] = {
        {'S',
         {"<6=45% / <32=30% / <62=15%", "<9=45% / <48=30% / <93=15%", "<3=45% / <16=30% / <31=15%",
          "<8=45% / <41=30% / <79=15%", "<6=45% / <32=30% / <62=15%"}},
        {'R',
         {"<20=10% / <40=5%", "<30=10% / <60=5%", "<10=10% / <20=5%", "<25=10% / <51=5%",
          "<20=10% / <40=5%"}},
        {'L',
         {"<3=15% / <12=10% / <18=5%", "<5=15% / <18=10% / <27=5%", "<2=15% / <6=10% / <9=5%",
          "<4=15% / <15=10% / <23=5%", "<3=15% / <12=10% / <18=5%"}},
    };
    for (const Case& c : cases) {
        const ArtilleryElement u = makeArtillery(4, c.type, {});
        for (unsigned short scale = 0; scale < 5; ++scale) {
            EXPECT_EQ(u.GetSmallArms(scale), c.texts[scale]) << c.type << " at scale " << scale;
        }
        // A scale outside the list leaves the rule inches.
        for (const int scale : {-1, 5, 65535})
            EXPECT_EQ(u.GetSmallArms(scale), c.texts[0]) << c.type << " at scale " << scale;
    }
}

TEST(CavalryElement, ReadFromCatalogSuffixesInFlagOrder) {
    // LANCE stands before SHOCK and SKIRMISH here, yet the name must end in (S)(Shock)(Lance), so
    // the suffix order cannot come from the XML. The bow and the holy standard are set but add no
    // suffix, and FANATIC="YES" counts as not set because of its capitals.
    ParsedXml x(
        "<CAVALRY><CAVTYPE NAME=\"Uhlans\" CAVKIND=\"M\" LANCE=\"yes\" SHOCK=\"yes\" SKIRMISH=\"yes\" "
        "BOW=\"yes\" CARABINES=\"no\" HOLYSTANDARD=\"yes\" FANATIC=\"YES\"/>"
        "<CAVDATA MORALE=\"Unt. Mil.\"/></CAVALRY>");
    CavalryElement u;
    EXPECT_TRUE(u.ReadFromCatalog(x.root()));
    EXPECT_EQ(u.name, "Cav: Uhlans(S)(Shock)(Lance)");
    EXPECT_EQ(u.typeLetter, 'M');
    EXPECT_EQ(u.moraleClass, 0);
    EXPECT_EQ(u.skirmish, 1);
    EXPECT_EQ(u.shock, 1);
    EXPECT_EQ(u.lance, 1);
    EXPECT_EQ(u.bow, 1);
    EXPECT_EQ(u.holyStandard, 1);
    EXPECT_EQ(u.carabines, 0);
    EXPECT_EQ(u.fanatic, 0);

    // With both child elements present but without attributes, the name is just its prefix, the
    // type letter is NUL and the class is -1, not 0, which is a real class.
    ParsedXml bare("<CAVALRY><CAVTYPE/><CAVDATA/></CAVALRY>");
    CavalryElement v;
    v.ReadFromCatalog(bare.root());
    EXPECT_EQ(v.name, "Cav: ");
    EXPECT_EQ(v.typeLetter, '\0');
    EXPECT_EQ(v.moraleClass, -1);
}

TEST(ArtilleryElement, ReadFromCatalog) {
    // ARIKIND is a whole word of which the first letter is kept. Of the four flags set, shock
    // alone shows in the name.
    ParsedXml x("<ARTILLERY><ARITYPE NAME=\"Horse Battery\" ARIKIND=\"Light\" SHOCK=\"yes\" HORSE=\"yes\" "
                "LICORNE=\"yes\" FANATIC=\"yes\"/><ARIDATA MORALE=\"Gdr\"/></ARTILLERY>");
    ArtilleryElement u;
    EXPECT_TRUE(u.ReadFromCatalog(x.root()));
    EXPECT_EQ(u.name, "Ari: Horse Battery(Shock)");
    EXPECT_EQ(u.typeLetter, 'L');
    EXPECT_EQ(u.moraleClass, 7);
    // With each flag 0 or 1, a sum of 4 means that all four were read.
    EXPECT_EQ(u.shock + u.horse + u.licorne + u.fanatic, 4);
}

TEST(CavalryArtillery, ArmyFormInAttributeOrder) {
    CavalryElement c = makeCavalry(4, 'H', {.lance = 1, .carabines = 1});
    c.name = "Cav: Cuirassiers";
    // The whole text is compared, so a change in attribute order fails here even if the values are
    // right.
    EXPECT_EQ(armyForm(c),
              "<BV_CAVALRY NAME=\"Cav: Cuirassiers\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" "
              "SKIRMISH=\"no\" FANATIC=\"no\" LANCE=\"yes\" CARABINES=\"yes\" BOW=\"no\" "
              "HOLYSTANDARD=\"no\" KIND=\"H\"/>");
    ArtilleryElement a = makeArtillery(5, 'S', {.horse = 1, .licorne = 1});
    a.name = "Ari: Siege";
    EXPECT_EQ(armyForm(a), "<BV_ARTILLERY NAME=\"Ari: Siege\" FormFeed=\"no\" MORALE=\"Crack\" SHOCK=\"no\" "
                           "HORSE=\"yes\" FANATIC=\"no\" LICORNE=\"yes\" KIND=\"S\"/>");
    ArtilleryElement untyped;
    EXPECT_EQ(armyForm(untyped),
              "<BV_ARTILLERY NAME=\"\" FormFeed=\"no\" MORALE=\"???\" SHOCK=\"no\" HORSE=\"no\" "
              "FANATIC=\"no\" LICORNE=\"no\" KIND=\"\"/>");
}
