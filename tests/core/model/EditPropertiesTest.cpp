// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelTestSupport.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/CorpLeaderElement.h"
#include "model/InfantryElement.h"
#include "model/PropertyEditor.h"

using namespace brevane::model;
using brevane::model::test::armyForm;

namespace {

// Stands for the dialogs: remembers what it was shown, then changes every field of the working copy,
// those the dialog has no control for included, and confirms or cancels.
class FakeEditor final : public PropertyEditor {
  public:
    // The answer given by every edit method, whatever it has changed in the working copy.
    explicit FakeEditor(bool confirm)
        : m_confirm(confirm) {}

    // Subtracting from 1 flips a flag whatever its value was, so a field that is wrongly copied
    // back cannot go unnoticed by happening to match.
    bool editInfantry(InfantryElement& w) override {
        // Taken before the changes below, so it holds what the element handed to the dialog.
        shown = armyForm(w);
        shownKind = w.kind;
        w.name = "edited";
        w.moraleClass = 9;
        w.shock = 1 - w.shock;
        w.skirmish = 1 - w.skirmish;
        w.fanatic = 1 - w.fanatic;
        w.engineer = 1 - w.engineer;
        w.holyStandard = 1 - w.holyStandard;
        w.FormFeed = 1 - w.FormFeed;
        w.selected = 1 - w.selected;
        // The changes are made even when cancelling. A test that cancels thus shows that the
        // element ignores an altered copy, not merely that nothing was altered.
        return m_confirm;
    }
    bool editCavalry(CavalryElement& w) override {
        shown = armyForm(w);
        shownKind = w.kind;
        w.name = "edited";
        w.moraleClass = 0;
        w.typeLetter = 'C';
        w.shock = w.skirmish = w.fanatic = w.lance = w.carabines = w.bow = 1;
        // Flipped rather than set to 1 like the flags above, because the test starts with it at 1
        // and setting it again would change nothing.
        w.holyStandard = 1 - w.holyStandard;
        w.FormFeed = 1 - w.FormFeed;
        return m_confirm;
    }
    bool editArtillery(ArtilleryElement& w) override {
        shown = armyForm(w);
        shownKind = w.kind;
        w.name = "edited";
        w.moraleClass = 1;
        w.typeLetter = 'R';
        w.horse = w.licorne = w.fanatic = 1;
        w.shock = 1 - w.shock;
        return m_confirm;
    }
    bool editLeader(LeaderElement& w) override {
        // Spelled out by hand so that the morale value and the total are visible next to the
        // edited fields. The two flags stand together without a separator, so 00 means neither is
        // set.
        shown = w.name + "|" + w.rating + "|" + std::to_string(w.level) + "|" + std::to_string(w.fanatic) +
                std::to_string(w.cavalry) + "|" + std::to_string(w.normalMorale) + "|" +
                std::to_string(w.CommandTotal);
        shownKind = w.kind;
        w.name = "edited";
        w.rating = 'E';
        // Level, the morale values and the total are altered on purpose, to show that they are not
        // taken over on confirming.
        w.level = 5;
        w.fanatic = 1;
        w.cavalry = 1;
        w.normalMorale = 99;
        w.defenseMorale = 98;
        w.CommandTotal = 1.0;
        w.FormFeed = 1 - w.FormFeed;
        return m_confirm;
    }

    std::string shown;
    int shownKind = 0;

  private:
    bool m_confirm;
};

} // namespace

TEST(EditProperties, InfantryTakesOverOnlyWhatItsDialogEdits) {
    InfantryElement u;
    u.name = "Inf: Line(Shock)";
    u.moraleClass = 4;
    u.shock = 1;
    // The element written out as text serves as a snapshot, so one comparison covers every
    // attribute in it.
    const std::string before = armyForm(u);

    FakeEditor cancel(false);
    EXPECT_FALSE(u.EditProperties(cancel));
    EXPECT_EQ(cancel.shown, before); // the working copy carried every value
    EXPECT_EQ(cancel.shownKind, kInfantry);
    EXPECT_EQ(armyForm(u), before);

    FakeEditor ok(true);
    EXPECT_TRUE(u.EditProperties(ok));
    EXPECT_EQ(u.name, "edited");
    EXPECT_EQ(u.moraleClass, 9);
    // The four flags start at 0 and the editor flips each to 1, so a sum of 4 means that all were
    // taken over.
    EXPECT_EQ(u.skirmish + u.fanatic + u.engineer + u.holyStandard, 4);
    EXPECT_EQ(u.shock, 1);    // no control: kept
    EXPECT_EQ(u.FormFeed, 0); // not the dialog's
    EXPECT_EQ(u.selected, 0);
}

TEST(EditProperties, CavalryKeepsItsHolyStandard) {
    CavalryElement u;
    u.moraleClass = 3;
    u.typeLetter = 'L';
    // Has to start at 1: the editor turns it to 0, and only then does a kept 1 prove anything.
    u.holyStandard = 1;
    const std::string before = armyForm(u);

    FakeEditor cancel(false);
    EXPECT_FALSE(u.EditProperties(cancel));
    EXPECT_EQ(cancel.shown, before);
    EXPECT_EQ(armyForm(u), before);

    FakeEditor ok(true);
    EXPECT_TRUE(u.EditProperties(ok));
    EXPECT_EQ(u.name, "edited");
    EXPECT_EQ(u.moraleClass, 0);
    EXPECT_EQ(u.typeLetter, 'C');
    // Six flags are taken over; the seventh, checked next, is not.
    EXPECT_EQ(u.shock + u.skirmish + u.fanatic + u.lance + u.carabines + u.bow, 6);
    EXPECT_EQ(u.holyStandard, 1);
    EXPECT_EQ(u.FormFeed, 0);
}

TEST(EditProperties, ArtilleryKeepsItsShock) {
    ArtilleryElement u;
    u.moraleClass = 5;
    u.typeLetter = 'S';
    const std::string before = armyForm(u);

    FakeEditor cancel(false);
    EXPECT_FALSE(u.EditProperties(cancel));
    EXPECT_EQ(cancel.shown, before);
    EXPECT_EQ(armyForm(u), before);

    FakeEditor ok(true);
    EXPECT_TRUE(u.EditProperties(ok));
    EXPECT_EQ(u.name, "edited");
    EXPECT_EQ(u.moraleClass, 1);
    EXPECT_EQ(u.typeLetter, 'R');
    EXPECT_EQ(u.horse + u.licorne + u.fanatic, 3);
    // The editor had set it to 1 in the copy, so 0 is the element's own value.
    EXPECT_EQ(u.shock, 0);
}

TEST(EditProperties, LeaderEditsNameRatingAndFlagsOnAPlainCopy) {
    CorpLeaderElement l;
    l.name = "CorpCommand: Nord";
    l.rating = 'B';
    // The morale values and total differ from both the defaults and the editor's numbers, so the
    // checks can tell a kept value from a reset or copied one.
    l.normalMorale = 55;
    l.defenseMorale = 70;
    l.CommandTotal = 42.5;
    const std::string before = armyForm(l);

    // The expected text ends in -1 and 0.000000 because a fresh copy has those defaults, not the
    // 55 and 42.5 set above.
    FakeEditor cancel(false);
    EXPECT_FALSE(l.EditProperties(cancel));
    // The copy carries name, rating, level and the flags; the morale values and the total stay behind.
    EXPECT_EQ(cancel.shown, "CorpCommand: Nord|B|1|00|-1|0.000000");
    EXPECT_EQ(cancel.shownKind, kCorpLeader);
    EXPECT_EQ(armyForm(l), before);
    EXPECT_EQ(l.CommandTotal, 42.5);

    FakeEditor ok(true);
    EXPECT_TRUE(l.EditProperties(ok));
    EXPECT_EQ(l.name, "edited");
    EXPECT_EQ(l.rating, 'E');
    EXPECT_EQ(l.fanatic, 1);
    EXPECT_EQ(l.cavalry, 1);
    // The copy came back with level 5, but the leader keeps its own.
    EXPECT_EQ(l.level, 1);
    EXPECT_EQ(l.normalMorale, 55);
    EXPECT_EQ(l.defenseMorale, 70);
    EXPECT_EQ(l.CommandTotal, 42.5);
    EXPECT_EQ(l.FormFeed, 1);
}
