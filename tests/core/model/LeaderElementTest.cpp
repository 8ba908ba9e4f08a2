// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelTestSupport.h"
#include "model/ArmyLeaderElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"

#include <array>

using namespace brevane::model;
using brevane::model::test::armyForm;
using brevane::model::test::ParsedXml;

namespace {

// Each echelon has a different letter, so a leader that reads the wrong attribute ends up with a
// visibly wrong rating.
constexpr const char* kNordData = "<LDRDATA NAME=\"Nord\" ARMY=\"C\" CORP=\"B\" DIVISION=\"A\"/>";

// Places the same data under whichever root tag is given. The morale figure sits on the root and
// not on LDRDATA.
std::string nordFragment(const std::string& root) {
    return "<" + root + " NORMALMORALE=\"55\">" + kNordData + "</" + root + ">";
}

} // namespace

// The level is 0 for army, 1 for corps and 2 for division, which is why the loop index can be
// compared with it. A blank rating and morale figures of -1 mean that nothing has been set.
TEST(LeaderElement, CreationDefaultsOfTheThreeEchelons) {
    const ArmyLeaderElement army;
    const CorpLeaderElement corps;
    const DivisionLeaderElement division;
    const LeaderElement* leaders[] = {&army, &corps, &division};
    const int kinds[] = {kArmyLeader, kCorpLeader, kDivisionLeader};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LeaderElement& l = *leaders[i];
        EXPECT_EQ(l.kind, kinds[i]);
        EXPECT_EQ(l.level, i);
        EXPECT_EQ(l.FormFeed, i == 0 ? 0 : 1);
        EXPECT_EQ(l.rating, ' ');
        EXPECT_EQ(l.normalMorale, -1);
        EXPECT_EQ(l.defenseMorale, -1);
        EXPECT_EQ(l.CommandTotal, 0.0);
        EXPECT_EQ(l.fanatic + l.cavalry + l.selected, 0);
    }
}

// The rating letter selects a row, and the echelon decides how it is used. Army and corps share
// one column of action points, division has its own, and army adds 10 to the command radius, so
// 'A' gives 42 for an army and 32 for the others.
TEST(LeaderElement, RatingTable) {
    struct Row {
        char rating;
        const char* name;
        int points, radius, apArmyCorps, apDivision, roll;
        const char* note;
    };
    const Row rows[] = {
        {'A', "Superior", 20, 32, 18, 13, 9, ""},
        {'B', "Exceptional", 18, 28, 14, 11, 8, ""},
        {'C', "Inspirational", 16, 24, 11, 9, 7, ""},
        {'D', "Gallant", 14, 18, 9, 7, 6, ""},
        {'E', "Career", 12, 15, 7, 5, 5, ""},
        {'F', "Despicable", 10, 12, 5, 4, 4, ""},
        {'G', "Apathetic", 8, 12, 4, 3, 3, "(+10 to morale)"},
        {'H', "unreliable", 6, 8, 3, 2, 2, "(+15 to morale)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rating);
        ArmyLeaderElement army;
        CorpLeaderElement corps;
        DivisionLeaderElement division;
        army.rating = corps.rating = division.rating = r.rating;
        EXPECT_EQ(corps.GetPoints(), r.points);
        EXPECT_EQ(corps.GetRatingName(), r.name);
        EXPECT_EQ(corps.GetMoraleNote(), r.note);
        EXPECT_EQ(army.GetActionPoints(), r.apArmyCorps);
        EXPECT_EQ(corps.GetActionPoints(), r.apArmyCorps);
        EXPECT_EQ(division.GetActionPoints(), r.apDivision);
        EXPECT_EQ(army.GetCommandRadius(), r.radius + 10);
        EXPECT_EQ(corps.GetCommandRadius(), r.radius);
        EXPECT_EQ(division.GetCommandRadius(), r.radius);
        // The roll is 74 minus the character code: 'A' is 65 and gives 9, 'H' is 72 and gives 2.
        EXPECT_EQ(division.GetActivationRoll(), r.roll);
    }
}

// '@' and 'I' are the neighbours just below 'A' and just above 'H', so they catch a bounds check
// that is off by one. Lower case is not accepted either.
TEST(LeaderElement, RatingOutsideTheTable) {
    for (char rating : {' ', 'I', 'a', '@', '\0'}) {
        // Printed as a number because a blank or a null character would not be readable in the
        // trace.
        SCOPED_TRACE(static_cast<int>(rating));
        ArmyLeaderElement l;
        l.rating = rating;
        EXPECT_EQ(l.GetPoints(), 0.0);
        EXPECT_EQ(l.GetRatingName(), "");
        EXPECT_EQ(l.GetActionPoints(), 0);
        // The army's extra 10 must not be added when there is no rating, or this would be 10.
        EXPECT_EQ(l.GetCommandRadius(), 0);
        EXPECT_EQ(l.GetMoraleNote(), "");
        // No limit is applied, so the result can leave the range of the table: a blank (32) gives
        // 42 and 'a' (97) gives -23.
        EXPECT_EQ(l.GetActivationRoll(), 74 - rating); // the formula holds for any letter
    }
    // A plain leader of no echelon has no action points even with a rating.
    LeaderElement copy(kHeader);
    copy.rating = 'A';
    EXPECT_EQ(copy.GetActionPoints(), 0);
    EXPECT_EQ(copy.GetPoints(), 20.0);
}

// One data node is read under three roots, and the root decides the kind, the name prefix and
// which of the three rating attributes counts.
TEST(LeaderElement, CatalogFragmentUnderEachEchelon) {
    struct Case {
        const char* root;
        int kind, level, formFeed;
        const char* name;
        char rating;
        int actionPoints, activationRoll, radius;
    };
    // The army leader takes ARMY="C": 11 action points, a roll of 74 - 67 = 7, and a radius of 24
    // + 10 = 34.
    const Case cases[] = {
        {"CORPLEADER", kCorpLeader, 1, 1, "CorpCommand: Nord", 'B', 14, 8, 28},
        {"DIVISIONLEADER", kDivisionLeader, 2, 1, "DivisionCommand: Nord", 'A', 13, 9, 32},
        {"ARMYLEADER", kArmyLeader, 0, 0, "ArmyCommand: Nord", 'C', 11, 7, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        ParsedXml x(nordFragment(c.root));
        const std::unique_ptr<ArmyElement> e = CreateElementFromCatalog(x.root());
        ASSERT_TRUE(e);
        const auto* l = dynamic_cast<const LeaderElement*>(e.get());
        // The cast gives null if the factory made something other than a leader, and the checks
        // below would then read through it.
        ASSERT_TRUE(l);
        EXPECT_EQ(l->kind, c.kind);
        EXPECT_EQ(l->level, c.level);
        EXPECT_EQ(l->FormFeed, c.formFeed);
        EXPECT_EQ(l->name, c.name);
        EXPECT_EQ(l->rating, c.rating);
        EXPECT_EQ(l->GetActionPoints(), c.actionPoints);
        EXPECT_EQ(l->GetActivationRoll(), c.activationRoll);
        EXPECT_EQ(l->GetCommandRadius(), c.radius);
        EXPECT_EQ(l->normalMorale, 55);
        // The root has no DEFENSEMORALE, so this figure is -1 while the normal morale beside it is
        // read.
        EXPECT_EQ(l->defenseMorale, -1);
    }
}

TEST(LeaderElement, ReadFromCatalogAsDetails) {
    // Both morale figures; a rating attribute missing for the echelon keeps the rating.
    ParsedXml x("<ARMYLEADER NORMALMORALE=\"60\" DEFENSEMORALE=\"75\"><LDRDATA CORP=\"B\"/></ARMYLEADER>");
    ArmyLeaderElement l;
    l.normalMorale = 10;
    // The method is handed the LDRDATA node but also reads the morale figures from its parent, so
    // the node must still be attached to its document.
    EXPECT_TRUE(l.ReadFromCatalog(x.root().child("LDRDATA")));
    EXPECT_EQ(l.name, "ArmyCommand: ");
    // An army leader looks for ARMY. The CORP attribute in the fragment is no substitute, and the
    // rating stays blank.
    EXPECT_EQ(l.rating, ' ');
    EXPECT_EQ(l.normalMorale, 60);
    EXPECT_EQ(l.defenseMorale, 75);

    // Morale figures absent from the root reset to none.
    ParsedXml y("<CORPLEADER><LDRDATA NAME=\"Sud\" CORP=\"Ex\"/></CORPLEADER>");
    CorpLeaderElement c;
    c.normalMorale = 40;
    c.defenseMorale = 50;
    c.fanatic = 1;
    EXPECT_TRUE(c.ReadFromCatalog(y.root().child("LDRDATA")));
    // Of "Ex" just the first letter is used.
    EXPECT_EQ(c.rating, 'E');
    EXPECT_EQ(c.normalMorale, -1);
    EXPECT_EQ(c.defenseMorale, -1);
    // The fragment says nothing about fanatic, and reading it leaves the flag as it was, unlike
    // the morale figures above.
    EXPECT_EQ(c.fanatic, 1);
    EXPECT_EQ(c.level, 1);
}

// Without LDRDATA nothing is read at all. Even the NORMALMORALE on the root is ignored and the
// name lacks its prefix, which leaves a leader with its creation defaults.
TEST(LeaderElement, FragmentWithoutDataStillGivesALeader) {
    ParsedXml x("<DIVISIONLEADER NORMALMORALE=\"55\"/>");
    const std::unique_ptr<ArmyElement> e = CreateElementFromCatalog(x.root());
    ASSERT_TRUE(e);
    const auto& l = dynamic_cast<const LeaderElement&>(*e);
    EXPECT_EQ(l.kind, kDivisionLeader);
    EXPECT_EQ(l.name, "");
    EXPECT_EQ(l.rating, ' ');
    EXPECT_EQ(l.normalMorale, -1);
    EXPECT_EQ(l.FormFeed, 1);
}

TEST(LeaderElement, CommandPointsAndRemark) {
    DivisionLeaderElement l;
    // Whole totals are shown without decimals, and a tiny fraction such as 0.0005 is dropped,
    // while 30.5 keeps its half.
    const std::pair<double, const char*> totals[] = {{30, "30"}, {30.0005, "30"}, {30.5, "30.5"}, {0, "0"}};
    for (const auto& [total, text] : totals) {
        l.CommandTotal = total;
        EXPECT_EQ(l.FormatCommandPoints(), text) << total;
    }
    EXPECT_EQ(l.GetRemark(), "");
    l.fanatic = 1;
    EXPECT_EQ(l.GetRemark(), "Fanatic; ");
    l.cavalry = 1;
    // Cavalry follows Fanatic, and each entry brings its own "; ", so the remark ends with a
    // separator and needs no joining logic.
    EXPECT_EQ(l.GetRemark(), "Fanatic; Cavalry; ");
    l.fanatic = 0;
    EXPECT_EQ(l.GetRemark(), "Cavalry; ");
    l.rating = 'E';
    EXPECT_EQ(l.FormatPoints(), "12"); // its own points, not the command total
}

// Unset values are written too, as a blank RATING and morale figures of -1, so that reading the
// text back restores the unset state instead of keeping an old value.
TEST(LeaderElement, ArmyFormOfEachEchelon) {
    ArmyLeaderElement a;
    a.name = "ArmyCommand: Nord";
    a.rating = 'C';
    a.normalMorale = 60;
    a.defenseMorale = 75;
    EXPECT_EQ(armyForm(a),
              "<BV_ARMYLEADER NAME=\"ArmyCommand: Nord\" FormFeed=\"no\" RATING=\"C\" LEVEL=\"0\" "
              "NORMALMORALE=\"60\" DEFENSEMORALE=\"75\" FANATIC=\"no\" CAVALRY=\"no\"/>");
    CorpLeaderElement c;
    c.fanatic = 1;
    EXPECT_EQ(armyForm(c),
              "<BV_CORPLEADER NAME=\"\" FormFeed=\"yes\" RATING=\" \" LEVEL=\"1\" NORMALMORALE=\"-1\" "
              "DEFENSEMORALE=\"-1\" FANATIC=\"yes\" CAVALRY=\"no\"/>");
    DivisionLeaderElement d;
    d.cavalry = 1;
    d.rating = 'H';
    EXPECT_EQ(armyForm(d), "<BV_DIVISIONLEADER NAME=\"\" FormFeed=\"yes\" RATING=\"H\" LEVEL=\"2\" "
                           "NORMALMORALE=\"-1\" DEFENSEMORALE=\"-1\" FANATIC=\"no\" CAVALRY=\"yes\"/>");
}

// Attributes that are absent keep the leader's current values. For the morale figures this differs
// from ReadFromCatalog, which resets missing ones to -1.
TEST(LeaderElement, ReadAttributesKeepsAbsentValuesAndAnyLevel) {
    ParsedXml x("<BV_CORPLEADER NAME=\"n\" RATING=\"D\" LEVEL=\"7\" CAVALRY=\"yes\"/>");
    CorpLeaderElement l;
    // Not the default of -1, so a reader that reset the missing figure would be caught.
    l.normalMorale = 45;
    EXPECT_TRUE(l.ReadAttributes(x.root()));
    EXPECT_EQ(l.name, "n");
    EXPECT_EQ(l.FormFeed, 1); // absent: the creation value stays
    EXPECT_EQ(l.rating, 'D');
    EXPECT_EQ(l.level, 7);
    EXPECT_EQ(l.normalMorale, 45);
    EXPECT_EQ(l.defenseMorale, -1);
    EXPECT_EQ(l.cavalry, 1);
    EXPECT_EQ(l.fanatic, 0);
    // A level outside 0..2 is saved as it was read.
    EXPECT_NE(armyForm(l).find(" LEVEL=\"7\" "), std::string::npos);
}
