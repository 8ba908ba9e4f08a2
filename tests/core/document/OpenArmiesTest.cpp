// SPDX-License-Identifier: GPL-3.0-or-later
// The open armies and their windows: which window comes forward for a file, which window's close asks to
// save, and the numbers in the titles, as windows open and go.
#include "document/OpenArmies.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Army {
    std::string path;
    const std::string& pathName() const { return path; }
};

using Window = int; // 0 is none
using Armies = brevane::document::OpenArmies<Window, Army>;

struct Case {
    const char* what;
    // Windows as they open (window, index of its army: 0 "a.bva", 1 "b.bva", 2 a new army), then those
    // that go.
    std::vector<std::pair<Window, int>> opened;
    std::vector<Window> gone;
    // The window that comes forward for a.bva and for b.bva.
    Window forA;
    Window forB;
    // For each window left, in the order they opened: its title number and whether its close asks.
    std::vector<std::pair<std::size_t, bool>> left;
    // The armies open, by index, in the order of their first windows.
    std::vector<int> armies;
};

TEST(OpenArmies, WindowsAsTheyOpenAndGo) {
    const std::vector<Case> cases = {
        {"nothing open", {}, {}, 0, 0, {}, {}},
        {"one window of each army", {{1, 0}, {2, 1}}, {}, 1, 2, {{0, true}, {0, true}}, {0, 1}},
        // A new army has no file: no file brings it forward.
        {"a new army", {{1, 2}}, {}, 0, 0, {{0, true}}, {2}},
        {"two windows on one army: neither asks, the first comes forward",
         {{1, 0}, {2, 1}, {3, 0}},
         {},
         1,
         2,
         {{1, false}, {0, true}, {2, false}},
         {0, 1}},
        {"the first of two windows went: the other comes forward and asks",
         {{1, 0}, {2, 1}, {3, 0}},
         {1},
         3,
         2,
         {{0, true}, {0, true}},
         {1, 0}},
        {"three windows, the middle one went: the numbers close up",
         {{1, 0}, {2, 0}, {3, 0}},
         {2},
         1,
         0,
         {{1, false}, {2, false}},
         {0}},
        {"a window said twice that it went, one never listed",
         {{1, 0}, {2, 0}},
         {2, 2, 9},
         1,
         0,
         {{0, true}},
         {0}},
        {"every window went", {{1, 0}, {2, 1}}, {1, 2}, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Army> army = {{"/armies/a.bva"}, {"/armies/b.bva"}, {""}};
        Armies open;
        for (const auto& [window, index] : c.opened)
            open.add(window, army[static_cast<std::size_t>(index)]);
        for (Window window : c.gone)
            open.remove(window);
        EXPECT_EQ(open.windowOfFile("/armies/a.bva"), c.forA);
        EXPECT_EQ(open.windowOfFile("/armies/b.bva"), c.forB);
        EXPECT_EQ(open.windowOfFile(""), 0);
        EXPECT_EQ(open.windowOfFile("/armies/c.bva"), 0);
        std::vector<std::pair<std::size_t, bool>> left;
        std::size_t windows = 0;
        for (const auto& [window, index] : c.opened) {
            if (!open.armyOf(window))
                continue;
            EXPECT_EQ(open.armyOf(window), &army[static_cast<std::size_t>(index)]);
            left.emplace_back(open.titleNumber(window), open.asksToSave(window));
            ++windows;
        }
        EXPECT_EQ(left, c.left);
        std::vector<int> armies;
        for (const Army* a : open.armies()) {
            armies.push_back(static_cast<int>(a - army.data()));
            windows -= open.windowsOf(*a).size();
        }
        EXPECT_EQ(armies, c.armies);
        EXPECT_EQ(windows, 0u); // every window left is one of an open army's
    }
}

// A save under another name moves the army to that file; while the windows close after the player has
// answered for their armies, none asks.
TEST(OpenArmies, FollowsTheArmysFileAndTheAnsweredClose) {
    Army a{"/armies/a.bva"};
    Army fresh{""};
    Armies open;
    open.add(1, a);
    open.add(2, fresh);
    fresh.path = "/armies/saved.bva";
    a.path = "/armies/renamed.bva";
    EXPECT_EQ(open.windowOfFile("/armies/saved.bva"), 2);
    EXPECT_EQ(open.windowOfFile("/armies/renamed.bva"), 1);
    EXPECT_EQ(open.windowOfFile("/armies/a.bva"), 0);

    open.setAnswered(true);
    EXPECT_FALSE(open.asksToSave(1));
    EXPECT_FALSE(open.asksToSave(2));
    open.setAnswered(false);
    EXPECT_TRUE(open.asksToSave(1));
    EXPECT_EQ(open.windowsOf(a), std::vector<Window>{1});
}

} // namespace
