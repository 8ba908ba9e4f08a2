// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting a selection of k = n/3 rows as one undo step, its undo and its redo. Each deletion inside the
// group finds its row by identity and the totals are recomputed once at the end, so a step must cost
// O(n + k), a few walks over the rows at any size: x_walk stays flat from 2,000 to 100,000 rows. A walk of
// the list inside each deletion would make it O(n * k) and x_walk grow with k, into the thousands at
// 100,000 rows. ns_row (time per row of n + k) and the fitted complexity rise a little above N because
// the rows outgrow the processor's caches; the walk they are compared with rises in the same way.
#include "GeneratedArmy.h"
#include "Goals.h"
#include "RatioTimer.h"

#include "document/CDoc.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

using brevane::bench::RatioTimer;
using brevane::document::CDoc;
using brevane::model::ArmyElement;

enum class Step { Do, Undo, Redo };

// Every third row from the second on, the way a scattered selection lies in the roster.
std::vector<const ArmyElement*> selection(const CDoc& doc) {
    std::vector<const ArmyElement*> selected;
    const std::size_t k = doc.elementCount() / 3;
    selected.reserve(k);
    std::size_t index = 0;
    for (const ArmyElement& element : doc.elements()) {
        if (selected.size() == k)
            break;
        if (index++ % 3 == 1)
            selected.push_back(&element);
    }
    return selected;
}

bool deleteSelection(CDoc& doc, const std::vector<const ArmyElement*>& selected) {
    if (!doc.BeginGroup("Delete"))
        return false;
    bool ok = true;
    for (const ArmyElement* element : selected)
        ok = doc.DeleteElement(element) && ok;
    return doc.EndGroup() && ok;
}

// Ending a group drops the redo stack, here the undone deletion of the previous iteration. A small edit
// and its undo drop it outside the timed part, so the deletion is timed alone.
bool dropRedo(CDoc& doc) {
    ArmyElement* first = doc.elements().first();
    if (!doc.BeginElementChange(first))
        return false;
    return doc.EndElementChange(first) && doc.Undo();
}

void runGroupDelete(benchmark::State& state, Step step) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    CDoc& doc = brevane::bench::sharedArmy(rows);
    const std::vector<const ArmyElement*> selected = selection(doc);
    RatioTimer timer(state);
    bool ok = true;
    if (step == Step::Redo)
        ok = deleteSelection(doc, selected) && doc.Undo();
    for (auto _ : state) {
        if (!ok)
            break;
        switch (step) {
        case Step::Do:
            ok = dropRedo(doc);
            timer.measure([&] { ok = deleteSelection(doc, selected) && ok; });
            ok = doc.Undo() && ok;
            break;
        case Step::Undo:
            ok = deleteSelection(doc, selected);
            timer.measure([&] { ok = doc.Undo() && ok; });
            break;
        case Step::Redo:
            timer.measure([&] { ok = doc.Redo(); });
            ok = doc.Undo() && ok;
            break;
        }
        timer.baseline("walk", [&] { benchmark::DoNotOptimize(brevane::bench::walkRows(doc)); });
    }
    if (!ok || doc.elementCount() != rows)
        state.SkipWithError("the grouped delete failed or did not leave the army as it was");
    timer.report(static_cast<double>(rows + selected.size()));
    state.counters["k"] = static_cast<double>(selected.size());
    state.SetComplexityN(state.range(0));
}

void BM_GroupDelete(benchmark::State& state) {
    runGroupDelete(state, Step::Do);
}
void BM_GroupDeleteUndo(benchmark::State& state) {
    runGroupDelete(state, Step::Undo);
}
void BM_GroupDeleteRedo(benchmark::State& state) {
    runGroupDelete(state, Step::Redo);
}

void groupSettings(benchmark::internal::Benchmark* b) {
    brevane::bench::armySizes(b);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.1)->Complexity();
}

BENCHMARK(BM_GroupDelete)->Apply(groupSettings);
BENCHMARK(BM_GroupDeleteUndo)->Apply(groupSettings);
BENCHMARK(BM_GroupDeleteRedo)->Apply(groupSettings);

} // namespace

// These figures are details behind the goals of the other programs; they have no goal of their own.
BREVANE_BENCH_MAIN([] {})
