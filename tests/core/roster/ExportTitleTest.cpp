// SPDX-License-Identifier: GPL-3.0-or-later
// The nation in an export's title comes from the army file and may hold any character.
#include "model/InfantryElement.h"
#include "roster/RosterExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brevane;
using namespace brevane::roster;

TEST(ExportTitle, LineBreaksInTheNationStayOnTheTitleLine) {
    model::InfantryElement unit;
    unit.name = "Inf: Line";
    unit.moraleClass = 4;
    const std::vector<const model::ArmyElement*> elements{&unit};
    const RosterSheet sheet = recordRoster(elements, 0, "Upper\nLower\r|Tab\t", 1809);

    EXPECT_EQ(toText(sheet).substr(0, toText(sheet).find('\n')), "Upper Lower |Tab , 1809");
    const std::string markdown = toMarkdown(sheet);
    EXPECT_EQ(markdown.substr(0, markdown.find('\n')), "## Upper Lower \\|Tab , 1809");
    EXPECT_EQ(markdown.find("\n|"), markdown.find("\n| Unitname"));
}
