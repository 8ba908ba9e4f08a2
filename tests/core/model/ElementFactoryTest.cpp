// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelTestSupport.h"
#include "model/ArmyLeaderElement.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/CorpLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"

#include <typeinfo>
#include <vector>

using namespace brevane::model;
using brevane::model::test::armyForm;
using brevane::model::test::ParsedXml;

namespace {

// Follows army elements from XML to objects and back: creation from catalog tags and from army
// tags, writing as text, restoring from that text, and cloning. Loading and pasting share one
// creation function but differ in what they tell the caller: loading reports unknown tags and
// flags an unrecognised morale, pasting stays silent. Collected gathers the reported messages so
// that tests can check both their wording and their absence. The later tests write an element,
// read the text into another one and compare, with separate checks for fields that the text does
// not carry.
struct Collected {
    std::vector<std::string> messages;
    brevane::Reporter reporter() {
        // The callback holds a pointer to this object, so the object must stay in place for as
        // long as the reporter may be called.
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

} // namespace

TEST(ElementFactory, CatalogTagsMakeTheirKinds) {
    struct Case {
        const char* fragment;
        int kind; // 0: no element
    };
    // Tags match by exact case, and neither an army tag nor a child tag such as INFDATA makes an
    // element. An empty catalog element is enough for one. The marker 0 relies on no real kind
    // having that value.
    const Case cases[] = {
        {"<INFANTRY><INFTYPE NAME=\"a\"/></INFANTRY>", kInfantry},
        {"<CAVALRY/>", kCavalry},
        {"<ARTILLERY/>", kArtillery},
        {"<ARMYLEADER/>", kArmyLeader},
        {"<CORPLEADER/>", kCorpLeader},
        {"<DIVISIONLEADER/>", kDivisionLeader},
        {"<infantry/>", 0},
        {"<BV_INFANTRY MORALE=\"Veteran\"/>", 0},
        {"<INFDATA/>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        ParsedXml x(c.fragment);
        const std::unique_ptr<ArmyElement> e = CreateElementFromCatalog(x.root());
        if (c.kind == 0) {
            EXPECT_FALSE(e);
            continue;
        }
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, c.kind);
    }
    // A default-constructed Element refers to no node; it must give no element.
    EXPECT_FALSE(CreateElementFromCatalog(brevane::xml::Element()));
}

TEST(ElementFactory, CorpsFromTheCatalogSavesItsPageBreak) {
    ParsedXml x("<CORPLEADER><LDRDATA NAME=\"Nord\" CORP=\"B\"/></CORPLEADER>");
    const std::unique_ptr<ArmyElement> e = CreateElementFromCatalog(x.root());
    ASSERT_TRUE(e);
    // The spaces around the attribute keep the search from matching part of a longer name. The
    // catalog entry has no FormFeed, so the "yes" comes from the corps's own default.
    EXPECT_NE(armyForm(*e).find(" FormFeed=\"yes\" "), std::string::npos);
}

TEST(ElementFactory, ArmyTagsAndTheirCreationDefaults) {
    struct Case {
        const char* text;
        int kind;
        int formFeed;
    };
    // Without FormFeed the default of the kind stands: 1 for corps and division leaders, 0 for the
    // others. A FormFeed that is present replaces it, so "Yes", which is not the exact "yes",
    // turns a corps's 1 into 0.
    const Case cases[] = {
        {"<BV_CORPLEADER NAME=\"c\"/>", kCorpLeader, 1},
        {"<BV_CORPLEADER NAME=\"c\" FormFeed=\"no\"/>", kCorpLeader, 0},
        {"<BV_CORPLEADER NAME=\"c\" FormFeed=\"Yes\"/>", kCorpLeader, 0},
        {"<BV_DIVISIONLEADER NAME=\"d\"/>", kDivisionLeader, 1},
        {"<BV_ARMYLEADER NAME=\"a\"/>", kArmyLeader, 0},
        {"<BV_ARMYLEADER NAME=\"a\" FormFeed=\"yes\"/>", kArmyLeader, 1},
        {"<BV_INFANTRY MORALE=\"Militia\"/>", kInfantry, 0},
        {"<BV_CAVALRY MORALE=\"Militia\"/>", kCavalry, 0},
        {"<BV_ARTILLERY MORALE=\"Militia\"/>", kArtillery, 0},
    };
    for (const Case& c : cases) {
        // The defaults must not depend on the mode, and a known tag must give no message in either
        // one.
        for (ReadMode mode : {ReadMode::Load, ReadMode::Paste}) {
            SCOPED_TRACE(c.text);
            ParsedXml x(c.text);
            Collected collected;
            const std::unique_ptr<ArmyElement> e =
                CreateElementFromArmyXml(x.root(), mode, collected.reporter());
            ASSERT_TRUE(e);
            EXPECT_EQ(e->kind, c.kind);
            EXPECT_EQ(e->FormFeed, c.formFeed);
            EXPECT_TRUE(collected.messages.empty());
        }
    }
}

TEST(ElementFactory, UnknownArmyTagIsReportedOnlyWhenLoading) {
    for (const char* text :
         {"<BV_ARTILERY NAME=\"x\"/>", "<bv_infantry MORALE=\"Veteran\"/>", "<INFANTRY/>"}) {
        // The three texts are a misspelt tag, one in lower case and a catalog tag, which is not
        // valid in an army file.
        SCOPED_TRACE(text);
        ParsedXml x(text);
        Collected loading;
        EXPECT_FALSE(CreateElementFromArmyXml(x.root(), ReadMode::Load, loading.reporter()));
        // Stops the test when the count is wrong, since the next line reads the first message.
        ASSERT_EQ(loading.messages.size(), 1u);
        EXPECT_EQ(loading.messages[0], "unbekannter Knoten \"" + x.root().name() + "\" wird ignoriert");

        Collected pasting;
        EXPECT_FALSE(CreateElementFromArmyXml(x.root(), ReadMode::Paste, pasting.reporter()));
        EXPECT_TRUE(pasting.messages.empty());
    }
}

TEST(ElementFactory, UnitWithUnrecognisedMoraleIsKeptWithItsClassUnset) {
    // The space after Veteran makes the morale unknown. SKIRMISH and ENGINEER stand after it and
    // must still be read, so the reader may not give up at the bad value.
    ParsedXml x("<BV_INFANTRY NAME=\"Inf: Line\" MORALE=\"Veteran \" SKIRMISH=\"yes\" ENGINEER=\"yes\"/>");
    for (ReadMode mode : {ReadMode::Load, ReadMode::Paste}) {
        Collected collected;
        // Declared inside the loop so that the paste pass starts from false again; otherwise the
        // value set while loading would carry over.
        bool unrecognised = false;
        const std::unique_ptr<ArmyElement> e =
            CreateElementFromArmyXml(x.root(), mode, collected.reporter(), &unrecognised);
        ASSERT_TRUE(e);
        const auto& u = dynamic_cast<const InfantryElement&>(*e);
        EXPECT_EQ(u.moraleClass, -1);
        EXPECT_EQ(u.name, "Inf: Line");
        EXPECT_EQ(u.skirmish, 1);
        EXPECT_EQ(u.engineer, 1);
        EXPECT_EQ(unrecognised, mode == ReadMode::Load);
        EXPECT_TRUE(collected.messages.empty());
    }
    // A recognised morale leaves the caller's flag alone.
    ParsedXml good("<BV_INFANTRY MORALE=\"Veteran\"/>");
    bool unrecognised = false;
    EXPECT_TRUE(CreateElementFromArmyXml(good.root(), ReadMode::Load, {}, &unrecognised));
    EXPECT_FALSE(unrecognised);
    // Without a flag to set, loading still succeeds.
    EXPECT_TRUE(CreateElementFromArmyXml(x.root(), ReadMode::Load, {}));
}

TEST(ElementFactory, ArmyFileWithAnUnknownNodeAndAnUnknownMorale) {
    brevane::xml::Document doc;
    ASSERT_TRUE(doc.loadFile(BREVANE_FIXTURES_DIR "/model/army-with-unknown-node-and-bad-morale.bva"));
    Collected collected;
    bool unrecognised = false;
    std::vector<std::unique_ptr<ArmyElement>> army;
    // An unknown node gives a null pointer and is skipped, so the elements behind it move up and
    // the indices below count the kept ones.
    for (brevane::xml::Element child : brevane::xml::children(doc.root()))
        if (auto e = CreateElementFromArmyXml(child, ReadMode::Load, collected.reporter(), &unrecognised))
            army.push_back(std::move(e));

    EXPECT_EQ(collected.messages,
              std::vector<std::string>{"unbekannter Knoten \"BV_ARTILERY\" wird ignoriert"});
    // One flag serves the whole file. The cavalry read after the bad infantry has a valid morale
    // and must not clear it.
    EXPECT_TRUE(unrecognised);
    ASSERT_EQ(army.size(), 5u);
    const int kinds[] = {kArmyLeader, kInfantry, kCavalry, kCorpLeader, kDivisionLeader};
    for (std::size_t i = 0; i < army.size(); ++i)
        EXPECT_EQ(army[i]->kind, kinds[i]) << i;
    // A cast to a reference throws std::bad_cast on a wrong type, where a pointer cast would give
    // null.
    const auto& inf = dynamic_cast<const InfantryElement&>(*army[1]);
    EXPECT_EQ(inf.moraleClass, -1);
    EXPECT_EQ(inf.holyStandard, 1);
    const auto& cav = dynamic_cast<const CavalryElement&>(*army[2]);
    EXPECT_EQ(cav.typeLetter, 'L');
    EXPECT_EQ(cav.moraleClass, 5);
    EXPECT_EQ(army[3]->FormFeed, 1); // corps without FormFeed
    // A division without FormFeed would come out as 1, so this 0 has to come from the file.
    EXPECT_EQ(army[4]->FormFeed, 0);
}

namespace {

// Writes the element, reads the text back into a fresh element made from the same army form, and gives
// the text of that one, so that any attribute lost on the way shows as a difference.
std::string roundTrip(const ArmyElement& original, std::unique_ptr<ArmyElement>& restored) {
    std::string text;
    EXPECT_TRUE(ToXmlText(original, text));
    ParsedXml x(text);
    restored = CreateElementFromArmyXml(x.root(), ReadMode::Paste, {});
    EXPECT_TRUE(restored);
    // The function returns a value, so it cannot use ASSERT_TRUE, which needs a void function. The
    // empty text makes the caller's comparison fail as well.
    if (!restored)
        return {};
    std::string again;
    EXPECT_TRUE(ToXmlText(*restored, again));
    return again;
}

} // namespace

TEST(ElementFactory, EveryKindSurvivesWritingAndReading) {
    InfantryElement inf;
    // The name holds characters that XML must escape, and the cavalry's name one beyond ASCII.
    inf.name = "Inf: Line & \"Guard\" <1st>";
    inf.moraleClass = 9;
    inf.shock = inf.fanatic = inf.holyStandard = 1;
    inf.FormFeed = 1;
    CavalryElement cav;
    cav.name = "Cav: Élite";
    cav.moraleClass = 0;
    cav.typeLetter = 'E';
    cav.lance = cav.bow = cav.holyStandard = 1;
    ArtilleryElement ari;
    ari.moraleClass = 2;
    ari.typeLetter = 'R';
    ari.shock = ari.horse = 1;
    ArmyLeaderElement army;
    army.rating = 'C';
    army.normalMorale = 60;
    army.defenseMorale = 75;
    army.cavalry = 1;
    CorpLeaderElement corps;
    // A corps read without FormFeed gets 1, so 0 is the value that would show the loss of the
    // attribute.
    corps.FormFeed = 0;
    corps.rating = 'H';
    corps.fanatic = 1;
    DivisionLeaderElement division;
    division.level = -3;

    const ArmyElement* all[] = {&inf, &cav, &ari, &army, &corps, &division};
    for (const ArmyElement* e : all) {
        SCOPED_TRACE(armyForm(*e));
        std::unique_ptr<ArmyElement> restored;
        EXPECT_EQ(roundTrip(*e, restored), armyForm(*e));
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->kind, e->kind);
        EXPECT_EQ(restored->name, e->name);
        EXPECT_EQ(restored->FormFeed, e->FormFeed);
    }
    // Written in turn through one document kept for all of them, each gives its own text.
    brevane::xml::Document scratch;
    // The second pass makes the infantry, too, start on a document that still holds another
    // element, here the division.
    for (int pass = 0; pass < 2; ++pass)
        for (const ArmyElement* e : all) {
            std::string text;
            ASSERT_TRUE(ToXmlText(*e, text, scratch));
            EXPECT_EQ(text, armyForm(*e));
        }
}

TEST(ElementFactory, LoadFromXmlTextRestoresSavedFieldsOnly) {
    InfantryElement before;
    before.name = "Inf: Line";
    before.moraleClass = 4;
    before.skirmish = 1;
    std::string text;
    ASSERT_TRUE(ToXmlText(before, text));

    InfantryElement u;
    u.name = "changed";
    u.moraleClass = 7;
    u.skirmish = 0;
    // The saved text has "no" for ENGINEER and FormFeed, so loading must reset these to 0 and not
    // merely set what is "yes".
    u.engineer = 1;
    u.selected = 1;
    u.FormFeed = 1;
    EXPECT_TRUE(LoadFromXmlText(u, text));
    EXPECT_EQ(armyForm(u), text);
    EXPECT_EQ(u.selected, 1); // not part of the saved form

    // A leader's command total is computed, never saved or read.
    ArmyLeaderElement leader;
    leader.rating = 'A';
    leader.CommandTotal = 55.5;
    leader.selected = 1;
    ASSERT_TRUE(ToXmlText(leader, text));
    // Searching for the digits finds the total under any attribute name; it works as long as no
    // other saved value contains 55.
    EXPECT_EQ(text.find("55"), std::string::npos);
    EXPECT_EQ(text.find("selected"), std::string::npos);
    ArmyLeaderElement other;
    EXPECT_TRUE(LoadFromXmlText(other, text));
    EXPECT_EQ(other.rating, 'A');
    EXPECT_EQ(other.CommandTotal, 0.0);
    EXPECT_EQ(other.selected, 0);
}

TEST(ElementFactory, LoadFromXmlTextOfAnUnsetUnitRestoresIt) {
    // An undo snapshot of a unit with no morale class carries MORALE "???"; taking it back must work.
    CavalryElement before;
    before.typeLetter = 'M';
    before.lance = 1;
    std::string text;
    ASSERT_TRUE(ToXmlText(before, text));
    CavalryElement u;
    // Both values differ from the saved ones, so the -1 and the 'M' below can only come from the
    // text.
    u.moraleClass = 6;
    u.typeLetter = 'H';
    EXPECT_TRUE(LoadFromXmlText(u, text));
    EXPECT_EQ(u.moraleClass, -1);
    EXPECT_EQ(u.typeLetter, 'M');
    EXPECT_EQ(u.lance, 1);
}

TEST(ElementFactory, LoadFromXmlTextLeavesTheElementAloneOnBadText) {
    InfantryElement u;
    u.name = "kept";
    u.moraleClass = 3;
    // The last text is complete but repeats an attribute, which is not well-formed XML. Its first
    // NAME is readable, so the text must be checked as a whole before a field changes. One element
    // serves all the texts, so a partial change would also show in later rounds.
    for (const char* text :
         {"", "<BV_INFANTRY NAME=\"x\"", "not xml", "<BV_INFANTRY NAME=\"x\" NAME=\"y\"/>"}) {
        EXPECT_FALSE(LoadFromXmlText(u, text)) << text;
        EXPECT_EQ(u.name, "kept");
        EXPECT_EQ(u.moraleClass, 3);
    }
}

TEST(ElementFactory, ElementsCopyThemselves) {
    CavalryElement cav;
    cav.name = "Cav: Dragoons";
    cav.typeLetter = 'M';
    cav.carabines = 1;
    // Neither this field nor a leader's CommandTotal is in the army form, so comparing the forms
    // would not notice their loss; both get their own check below.
    cav.selected = 1;
    DivisionLeaderElement division;
    division.rating = 'F';
    division.CommandTotal = 12.5;
    const ArmyElement* all[] = {&cav, &division};
    for (const ArmyElement* e : all) {
        const std::unique_ptr<ArmyElement> copy = e->clone();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), e);
        const ArmyElement& copied = *copy;
        // Applied to a reference to a polymorphic object, typeid gives the dynamic type, so a
        // clone made as some base class would fail here.
        EXPECT_EQ(typeid(copied), typeid(*e));
        EXPECT_EQ(armyForm(*copy), armyForm(*e));
        EXPECT_EQ(copy->selected, e->selected);
    }
    // The temporary pointer returned by clone lives to the end of the full expression, long enough
    // for the total to be read and compared.
    EXPECT_EQ(dynamic_cast<const LeaderElement&>(*division.clone()).CommandTotal, 12.5);
}

TEST(StripNamespaceDeclarations, ArmyFormOfANameWithTheLettersIsUnchanged) {
    InfantryElement u;
    // The name looks like a namespace declaration, quotes included, and must survive the writing
    // with nothing but its quotes escaped.
    u.name = "xmlns fan \"xmlns=\"";
    u.moraleClass = 1;
    std::string text;
    ASSERT_TRUE(ToXmlText(u, text));
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the text begins this way; the attributes after MORALE are left open.
    EXPECT_EQ(text.rfind(
                  "<BV_INFANTRY NAME=\"xmlns fan &quot;xmlns=&quot;\" FormFeed=\"no\" MORALE=\"Militia\"", 0),
              0u);
    InfantryElement back;
    ASSERT_TRUE(LoadFromXmlText(back, text));
    EXPECT_EQ(back.name, u.name);
}
