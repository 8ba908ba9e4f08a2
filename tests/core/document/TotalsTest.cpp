// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace brevane::document::test {
namespace {

// Builds an army from a compact description: "a40" army leader of 40 points, "c20" corps, "d5" division,
// "u10" unit; and gives back the leaders' totals in list order.
std::unique_ptr<model::ArmyElement> make(const std::string& token) {
    const double p = std::stod(token.substr(1));
    const std::string n = token;
    switch (token[0]) {
    case 'a':
        return std::make_unique<TestArmyLeader>(n, p);
    case 'c':
        return std::make_unique<TestCorpLeader>(n, p);
    case 'd':
        return std::make_unique<TestDivisionLeader>(n, p);
    default:
        return unit(n, p);
    }
}

void build(CDoc& doc, const std::string& army) {
    std::istringstream in(army);
    std::string token;
    while (in >> token)
        appendElement(doc, make(token));
}

std::string totals(const CDoc& doc) {
    std::ostringstream out;
    for (const model::ArmyElement& e : doc.elements())
        if (const auto* l = dynamic_cast<const model::LeaderElement*>(&e))
            out << (out.tellp() > 0 ? " " : "") << l->CommandTotal;
    return out.str();
}

TEST(Totals, CommandTotalsFollowTheOrder) {
    struct Case {
        const char* army;
        const char* expected;
    };
    const Case cases[] = {
        {"d5 u10 u15", "30"},
        {"c20 d5 u10 u15", "50 30"},
        {"a40 c20 d5 u10 u15", "90 50 30"},
        // A division ends at the next leader of any echelon; a corps at the next corps or army.
        {"a40 c20 d5 u10 d3 u1 c7 u2", "88 39 15 4 9"},
        // Units directly under a corps count for the corps and the army.
        {"a1 c2 u4 d8 u16", "31 30 24"},
        // Units before the first leader count nowhere; a second army starts anew.
        {"u100 a1 u2 a3 u4", "3 7"},
        {"d1 d2 u4", "1 6"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.army);
        CDoc doc;
        build(doc, c.army);
        EXPECT_EQ(totals(doc), c.expected);
    }
}

TEST(Totals, UndoingAnInsertionTakesItOutOfTheTotals) {
    CDoc doc;
    build(doc, "a40 c20 d5 u10");
    EXPECT_EQ(totals(doc), "75 35 15");
    appendElement(doc, unit("u15", 15));
    EXPECT_EQ(totals(doc), "90 50 30");
    doc.Undo();
    EXPECT_EQ(totals(doc), "75 35 15");
    doc.Redo();
    EXPECT_EQ(totals(doc), "90 50 30");
}

TEST(Totals, AGroupUpdatesTheTotalsWhenItEndsOrAborts) {
    CDoc doc;
    FakeRosterPane pane;
    doc.AttachRosterPane(&pane);
    build(doc, "d5 u10");
    doc.BeginGroup("Paste");
    appendElement(doc, unit("u15", 15));
    appendElement(doc, unit("u1", 1));
    const int repaints = pane.invalidateAllCount;
    doc.EndGroup();
    EXPECT_EQ(totals(doc), "31");
    EXPECT_GT(pane.invalidateAllCount, repaints); // the rows show the new totals

    doc.BeginGroup("Move");
    appendElement(doc, unit("u100", 100));
    doc.DeleteElement(byName(doc, "u10"));
    doc.RecalculateTotals(); // looking in between
    EXPECT_EQ(totals(doc), "121");
    doc.AbortGroup();
    EXPECT_EQ(totals(doc), "31");

    doc.Undo();
    EXPECT_EQ(totals(doc), "15");
    doc.DetachRosterPane(&pane);
}

} // namespace
} // namespace brevane::document::test
