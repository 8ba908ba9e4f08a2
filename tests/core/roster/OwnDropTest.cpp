// SPDX-License-Identifier: GPL-3.0-or-later
// Rows dragged and dropped on their own roster are copied as they are instead of being written and read
// again: the copies must be the rows that their text gives any other army, row for row and figure for
// figure.
#include "RosterTestSupport.h"

#include "document/ArmyFileText.h"
#include "model/ArmyLeaderElement.h"
#include "model/DivisionLeaderElement.h"
#include "roster/RosterExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace brevane;
using namespace brevane::roster;
using namespace brevane::roster::test;

namespace {

struct Window {
    explicit Window(const std::string& path)
        : controller(doc, surface) {
        EXPECT_TRUE(doc.OnOpenDocument(path, {}));
        controller.OnInitialUpdate();
    }
    // A point below the last row: dropped rows go to the end.
    Point belowRows() const {
        return {100, static_cast<int>(layout::rowTop(controller.metrics(),
                                                     static_cast<long long>(doc.elementCount()) + 2))};
    }
    std::vector<const model::ArmyElement*> rows() const {
        std::vector<const model::ArmyElement*> out;
        for (const model::ArmyElement& e : doc.elements())
            out.push_back(&e);
        return out;
    }

    document::CDoc doc;
    FakeSurface surface;
    RosterController controller;
};

// Every field the roster and the file show: the army form, and each format of the roster's figures.
std::string figures(const Window& w) {
    const std::vector<const model::ArmyElement*> rows = w.rows();
    const document::ArmyFileText file = document::armyFileText(rows, "Nation", 1809);
    const RosterSheet sheet = recordRoster(rows, 0);
    return (file.written ? file.text : file.reason) + "\n" + toTsv(sheet) + toText(sheet);
}

void addOddRows(document::CDoc& doc) {
    // Rows as made before any value is set, and values the dialogs and files seldom give.
    std::vector<std::unique_ptr<model::ArmyElement>> odd;
    odd.push_back(std::make_unique<model::InfantryElement>());
    odd.push_back(std::make_unique<model::CavalryElement>());
    odd.push_back(std::make_unique<model::ArtilleryElement>());
    odd.push_back(std::make_unique<model::ArmyLeaderElement>());
    auto leader = std::make_unique<model::DivisionLeaderElement>();
    leader->name = "DivisionCommand: odd";
    leader->rating = 'Z';
    leader->level = 7;
    leader->normalMorale = -40;
    leader->CommandTotal = 1234.5;
    odd.push_back(std::move(leader));
    auto unit = std::make_unique<model::InfantryElement>();
    unit->name = "Inf: \"odd\" & <odd>\t\xC3\xA9";
    unit->moraleClass = 3;
    unit->skirmish = 1;
    unit->FormFeed = 1;
    odd.push_back(std::move(unit));
    for (auto& row : odd)
        ASSERT_TRUE(doc.InsertElementAfter(row, nullptr));
}

} // namespace

TEST(RosterDrop, RowsMovedWithinTheArmyAreTheRowsTheirTextGivesAnotherArmy) {
    for (const char* fixture :
         {"/roster/every-kind.bva", "/document/unknown-morale.bva", "/document/army.bva"}) {
        SCOPED_TRACE(fixture);
        Window source(std::string(BREVANE_FIXTURES_DIR) + fixture);
        addOddRows(source.doc);
        Window target(BREVANE_FIXTURES_DIR "/roster/empty-army.bva");
        for (model::ArmyElement& e : source.doc.elements())
            e.selected = 1;
        // The drag's rows go to the other army as text, then are dropped on their own roster.
        source.surface.onDrag = [&](std::string_view payload) {
            EXPECT_TRUE(target.controller.drop(target.belowRows(), std::nullopt, std::string(payload)));
            return source.controller.drop(source.belowRows(), std::nullopt, payload);
        };
        const std::size_t count = source.doc.elementCount();
        const Point p{100, static_cast<int>(layout::rowTop(source.controller.metrics(), 0)) + 2};
        source.controller.press(p, kNoModifier);
        source.controller.move({p.x + 10, p.y});
        ASSERT_EQ(source.doc.elementCount(), count);
        ASSERT_EQ(target.doc.elementCount(), count);
        EXPECT_EQ(figures(source), figures(target));
        for (const model::ArmyElement& e : source.doc.elements())
            EXPECT_EQ(e.selected, 0) << e.name;
        // One step, which gives the rows back as they were.
        ASSERT_TRUE(source.doc.Undo());
        EXPECT_EQ(source.doc.elementCount(), count);
    }
}
