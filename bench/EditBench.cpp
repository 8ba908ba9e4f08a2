// SPDX-License-Identifier: GPL-3.0-or-later
// Single-row edits in the middle of the army, their undo and their redo, each beside one walk over the rows.
// Every edit recomputes the command totals, so each should cost a small, constant number of walks (x_walk)
// at any size.
#include "GeneratedArmy.h"
#include "Goals.h"
#include "RatioTimer.h"

#include "document/CDoc.h"
#include "model/InfantryElement.h"
#include "model/UnitElement.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using brevane::bench::RatioTimer;
using brevane::document::CDoc;
using brevane::model::ArmyElement;

enum class Step { Do, Undo, Redo };

// A new battalion goes in after the middle row.
class InsertMiddle {
  public:
    explicit InsertMiddle(CDoc& doc)
        : m_doc(doc)
        , m_reference(brevane::bench::rowAt(doc, doc.elementCount() / 2)) {}

    void prepare() {
        auto battalion = std::make_unique<brevane::model::InfantryElement>();
        battalion->name = "Inf: 4e Ligne";
        battalion->moraleClass = 4;
        m_element = std::move(battalion);
    }
    bool apply() { return m_doc.InsertElementAfter(m_element, m_reference); }

  private:
    CDoc& m_doc;
    const ArmyElement* m_reference;
    std::unique_ptr<ArmyElement> m_element;
};

// The middle row goes; undo puts the same element back, so every iteration deletes the same row.
class DeleteMiddle {
  public:
    explicit DeleteMiddle(CDoc& doc)
        : m_doc(doc)
        , m_target(brevane::bench::rowAt(doc, doc.elementCount() / 2)) {}

    void prepare() {}
    bool apply() { return m_doc.DeleteElement(m_target); }

  private:
    CDoc& m_doc;
    const ArmyElement* m_target;
};

// The Properties dialog of a unit near the middle changes its morale class, which changes its points and
// so the totals of its leaders.
class ChangeMiddle {
  public:
    explicit ChangeMiddle(CDoc& doc)
        : m_doc(doc) {
        for (ArmyElement* e = brevane::bench::rowAt(doc, doc.elementCount() / 2); e && !m_unit;
             e = doc.GetNextElement(e))
            m_unit = dynamic_cast<brevane::model::UnitElement*>(e);
    }

    void prepare() {}
    bool apply() {
        if (!m_unit || !m_doc.BeginElementChange(m_unit))
            return false;
        m_unit->moraleClass = m_unit->moraleClass == 4 ? 5 : 4;
        return m_doc.EndElementChange(m_unit);
    }

  private:
    CDoc& m_doc;
    brevane::model::UnitElement* m_unit = nullptr;
};

// Times one step of the edit; whatever restores the army in between is untimed, so every iteration finds
// the army as the benchmark found it.
template <typename Edit> void runEdit(benchmark::State& state, Step step) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    CDoc& doc = brevane::bench::sharedArmy(rows);
    Edit edit(doc);
    RatioTimer timer(state);
    bool ok = true;
    if (step == Step::Redo) {
        edit.prepare();
        ok = edit.apply() && doc.Undo();
    }
    for (auto _ : state) {
        if (!ok)
            break;
        switch (step) {
        case Step::Do:
            edit.prepare();
            timer.measure([&] { ok = edit.apply(); });
            ok = doc.Undo() && ok;
            break;
        case Step::Undo:
            edit.prepare();
            ok = edit.apply();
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
        state.SkipWithError("the edit failed or did not leave the army as it was");
    timer.report(static_cast<double>(rows));
}

void BM_Insert(benchmark::State& state) {
    runEdit<InsertMiddle>(state, Step::Do);
}
void BM_InsertUndo(benchmark::State& state) {
    runEdit<InsertMiddle>(state, Step::Undo);
}
void BM_InsertRedo(benchmark::State& state) {
    runEdit<InsertMiddle>(state, Step::Redo);
}
void BM_Delete(benchmark::State& state) {
    runEdit<DeleteMiddle>(state, Step::Do);
}
void BM_DeleteUndo(benchmark::State& state) {
    runEdit<DeleteMiddle>(state, Step::Undo);
}
void BM_DeleteRedo(benchmark::State& state) {
    runEdit<DeleteMiddle>(state, Step::Redo);
}
void BM_PropertyEdit(benchmark::State& state) {
    runEdit<ChangeMiddle>(state, Step::Do);
}
void BM_PropertyEditUndo(benchmark::State& state) {
    runEdit<ChangeMiddle>(state, Step::Undo);
}
void BM_PropertyEditRedo(benchmark::State& state) {
    runEdit<ChangeMiddle>(state, Step::Redo);
}

void editSettings(benchmark::internal::Benchmark* b) {
    brevane::bench::armySizes(b);
    b->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.05);
}

BENCHMARK(BM_Insert)->Apply(editSettings);
BENCHMARK(BM_InsertUndo)->Apply(editSettings);
BENCHMARK(BM_InsertRedo)->Apply(editSettings);
BENCHMARK(BM_Delete)->Apply(editSettings);
BENCHMARK(BM_DeleteUndo)->Apply(editSettings);
BENCHMARK(BM_DeleteRedo)->Apply(editSettings);
BENCHMARK(BM_PropertyEdit)->Apply(editSettings);
BENCHMARK(BM_PropertyEditUndo)->Apply(editSettings);
BENCHMARK(BM_PropertyEditRedo)->Apply(editSettings);

} // namespace

// These figures are details behind the goals of the other programs; they have no goal of their own.
BREVANE_BENCH_MAIN([] {})
