// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTestSupport.h"

#include "document/ElementList.h"

#include <gtest/gtest.h>

#include <random>

using namespace brevane;
using namespace brevane::document;

// Positions by number and by element stay right through insertions and removals anywhere, whatever
// position was looked up last.
TEST(ElementList, PositionsStayRightThroughEditsAndLookupsAnywhere) {
    ElementList list;
    // Holds the expected order as bare pointers. The list owns the elements, so a pointer must
    // leave here as soon as its element is removed.
    std::vector<const model::ArmyElement*> model;
    std::mt19937 rng(7);
    // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap around, so an empty model goes
    // to the append branch before any position is picked.
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    for (int step = 0; step < 3000; ++step) {
        // 0 appends, 1 inserts before a random element, 2 removes, and 3 or 4 look up. Several
        // edits can pass between two lookups, so a position remembered from an earlier one may
        // have shifted.
        const std::size_t action = pick(5);
        if (action <= 1 || model.empty()) {
            std::unique_ptr<model::ArmyElement> e = test::unit("e" + std::to_string(step));
            const model::ArmyElement* raw = e.get();
            if (model.empty() || action == 0) {
                ASSERT_TRUE(list.pushBack(e));
                model.push_back(raw);
            } else {
                const std::size_t at = pick(model.size());
                ASSERT_TRUE(list.insertBefore(model[at], e));
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), raw);
            }
        } else if (action == 2) {
            const std::size_t at = pick(model.size());
            ASSERT_TRUE(list.remove(model[at]));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            for (int look = 0; look < 3 && !model.empty(); ++look) {
                const std::size_t at = pick(model.size());
                ASSERT_EQ(list.at(static_cast<long long>(at)), model[at]) << "step " << step;
                const std::size_t other = pick(model.size());
                ASSERT_EQ(list.indexOf(model[other]), static_cast<long long>(other)) << "step " << step;
            }
        }
        ASSERT_EQ(list.size(), model.size());
    }
    // One step past either end gives null, and a null element has position -1.
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(static_cast<long long>(model.size())), nullptr);
    EXPECT_EQ(list.indexOf(nullptr), -1);
}

// The index finds every element of the list and none of those taken out, through long runs of removals
// and insertions that reuse the slots they freed.
TEST(ElementList, IndexKnowsExactlyTheElementsInTheList) {
    ElementList list;
    list.reserve(64);
    std::vector<const model::ArmyElement*> in;
    std::vector<std::unique_ptr<model::ArmyElement>> out; // kept alive, so no address is reused
    std::mt19937 rng(11);
    for (int step = 0; step < 4000; ++step) {
        // Below 50 elements a step always inserts; from there on insertion and removal are equally
        // likely, so slots are freed and filled again throughout the run.
        if (in.size() < 50 || rng() % 2 == 0) {
            std::unique_ptr<model::ArmyElement> e = test::unit("e" + std::to_string(step));
            in.push_back(e.get());
            ASSERT_TRUE(list.pushBack(e));
        } else {
            const std::size_t at = rng() % in.size();
            // remove returns ownership of the element, which out then keeps. in[at] is still
            // needed for the call, so the model drops it only afterwards.
            out.push_back(list.remove(in[at]));
            ASSERT_TRUE(out.back());
            in.erase(in.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_TRUE(list.contains(in[i]));
        // The ends have no neighbour: for a, b, c both prev(a) and next(c) are null.
        EXPECT_EQ(list.prev(in[i]), i == 0 ? nullptr : in[i - 1]);
        EXPECT_EQ(list.next(in[i]), i + 1 == in.size() ? nullptr : in[i + 1]);
    }
    for (const auto& e : out)
        EXPECT_FALSE(list.contains(e.get()));
    EXPECT_EQ(list.size(), in.size());
}

// Appending many at once takes them in their order after the elements already there, every one found by
// identity; an empty element, one already in the list or one given twice fails the whole append, leaving the
// list and the elements given as they were.
TEST(ElementList, AppendTakesAllInOrderOrNone) {
    ElementList list;
    std::unique_ptr<model::ArmyElement> first = test::unit("first");
    const model::ArmyElement* firstRaw = first.get();
    ASSERT_TRUE(list.pushBack(first));

    std::vector<std::unique_ptr<model::ArmyElement>> more;
    std::vector<const model::ArmyElement*> order{firstRaw};
    for (int i = 0; i < 100; ++i) {
        more.push_back(test::unit("e" + std::to_string(i)));
        order.push_back(more.back().get());
    }
    ASSERT_TRUE(list.append(more));
    for (const auto& e : more)
        EXPECT_FALSE(e);
    ASSERT_EQ(list.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(list.at(static_cast<long long>(i)), order[i]);
        EXPECT_EQ(list.prev(order[i]), i == 0 ? nullptr : order[i - 1]);
    }
    EXPECT_TRUE(list.remove(order[50]));
    EXPECT_EQ(list.next(order[49]), order[51]);

    struct Case {
        const char* what;
        int bad; // where in the batch: 0 empty, 1 an element of the list, 2 the batch's first again
    };
    for (const Case& c : {Case{"an empty element", 0}, Case{"an element of the list", 1},
                          Case{"an element given twice", 2}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<model::ArmyElement>> batch;
        for (int i = 0; i < 40; ++i)
            batch.push_back(test::unit("b" + std::to_string(i)));
        std::unique_ptr<model::ArmyElement> listed;
        if (c.bad == 1)
            listed = std::unique_ptr<model::ArmyElement>(const_cast<model::ArmyElement*>(order[10]));
        else if (c.bad == 2)
            listed = std::unique_ptr<model::ArmyElement>(batch.front().get());
        batch.insert(batch.begin() + 30, std::move(listed));
        std::vector<const model::ArmyElement*> given;
        for (const auto& e : batch)
            given.push_back(e.get());
        const std::size_t sizeBefore = list.size();

        EXPECT_FALSE(list.append(batch));
        // The borrowed pointer is not the batch's to free.
        std::vector<const model::ArmyElement*> back;
        for (auto& e : batch)
            back.push_back(e.get());
        batch[30].release();
        EXPECT_EQ(back, given);
        EXPECT_EQ(list.size(), sizeBefore);
        for (std::size_t i = 0; i < given.size(); ++i)
            EXPECT_TRUE(i == 30 || !list.contains(given[i])) << i;
        EXPECT_TRUE(list.contains(order[10]));
        EXPECT_EQ(list.next(order[9]), order[10]);
    }
}

// A long list's index and nodes lie in blocks mapped on their own: the list stays right through appends,
// removals, a move into another list and an emptying, after which new nodes and blocks are taken again.
TEST(ElementList, LongListsStayRightThroughMovesAndEmptying) {
    constexpr int kRows = 100'000;
    ElementList list;
    std::vector<std::unique_ptr<model::ArmyElement>> rows;
    std::vector<const model::ArmyElement*> order;
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(test::unit("r"));
        order.push_back(rows.back().get());
    }
    ASSERT_TRUE(list.append(rows));
    std::vector<std::unique_ptr<model::ArmyElement>> out; // kept alive, so no address is reused
    for (int i = 0; i < kRows; i += 2) {
        out.push_back(list.remove(order[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(out.back());
    }
    std::unique_ptr<model::ArmyElement> late = test::unit("late");
    const model::ArmyElement* lateRaw = late.get();
    ASSERT_TRUE(list.insertAfter(order[1], late));

    ElementList moved;
    moved = std::move(list);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(moved.size(), static_cast<std::size_t>(kRows / 2 + 1));
    EXPECT_EQ(moved.next(order[1]), lateRaw);
    EXPECT_EQ(moved.next(lateRaw), order[3]);
    EXPECT_EQ(moved.last(), order[kRows - 1]);
    EXPECT_FALSE(moved.contains(order[0]));

    moved.clear();
    EXPECT_TRUE(moved.empty());
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<model::ArmyElement> again = test::unit("again");
        ASSERT_TRUE(moved.pushBack(again));
        ASSERT_TRUE(list.pushFront(again = test::unit("other")));
    }
    EXPECT_EQ(moved.size(), 3U);
    EXPECT_EQ(list.size(), 3U);
}
