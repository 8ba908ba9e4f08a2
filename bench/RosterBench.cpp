// SPDX-License-Identifier: GPL-3.0-or-later
// The passes over the whole roster: the command totals, recording every row through the row painters and
// the TSV export, each beside a simpler pass over the same rows.
#include "GeneratedArmy.h"
#include "Goals.h"
#include "RatioTimer.h"

#include "document/CDoc.h"
#include "roster/FontSettings.h"
#include "roster/HeaderElement.h"
#include "roster/RosterCanvas.h"
#include "roster/RosterExport.h"
#include "roster/RosterMetrics.h"
#include "roster/RowPainters.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using brevane::bench::RatioTimer;
using brevane::document::CDoc;
namespace roster = brevane::roster;

// A device that draws nothing: painting onto it costs what the row painters themselves cost, the layout
// and the texts of every cell, without a screen's or a recorder's share.
class NullCanvas final : public roster::RosterCanvas {
  public:
    int dpiX() const override { return 96; }
    int dpiY() const override { return 96; }
    int textWidth(std::string_view text, const roster::FontSettings&) const override {
        return 7 * static_cast<int>(text.size());
    }
    void drawLine(int, int, int, int, const roster::Pen&) override { ++m_operations; }
    void fillRect(const roster::Rect&, roster::Rgb) override { ++m_operations; }
    void drawText(const roster::Rect&, roster::HAlign, std::string_view text,
                  const roster::FontSettings&) override {
        m_operations += static_cast<long long>(text.size());
    }
    void invertRect(const roster::Rect&) override { ++m_operations; }
    void drawIcon(int, int, int, int, roster::Icon) override { ++m_operations; }

    long long operations() const { return m_operations; }

  private:
    long long m_operations = 0;
};

// The heading and every row painted one below the other, as a repaint of the whole roster does.
long long paintRoster(const CDoc& doc, int scale) {
    NullCanvas canvas;
    roster::RosterMetrics m(canvas);
    m.SetupFonts(nullptr, roster::FontSettings{});
    m.scale = scale;
    m.dc = &canvas;
    m.rowBottom = roster::RosterMetrics::kLeftMargin;
    m.rowBottom += roster::DrawRow(m, roster::HeaderElement{});
    for (const brevane::model::ArmyElement& element : doc.elements())
        m.rowBottom += roster::DrawRow(m, element);
    return canvas.operations();
}

// Every cell text of the sheet joined by TABs, one row a line: what an export writes at the least.
std::string joinCells(const roster::RosterSheet& sheet) {
    std::string out;
    for (const roster::RecordedRow& row : sheet.rows) {
        for (const std::string& text : row.cells) {
            out += text;
            out += '\t';
        }
        out += '\n';
    }
    return out;
}

// RecalculateTotals beside one walk over the rows (x_walk).
void BM_RecalculateTotals(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    CDoc& doc = brevane::bench::sharedArmy(rows);
    RatioTimer timer(state);
    for (auto _ : state) {
        timer.measure([&] { doc.RecalculateTotals(); });
        timer.baseline("walk", [&] { benchmark::DoNotOptimize(brevane::bench::walkRows(doc)); });
    }
    timer.report(static_cast<double>(rows));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecalculateTotals)
    ->Apply(brevane::bench::armySizes)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1)
    ->Complexity(benchmark::oN);

// recordRoster of the whole army beside painting the same rows onto a device that draws nothing (x_paint:
// the recorder's share).
void BM_RecordRoster(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    CDoc& doc = brevane::bench::sharedArmy(rows);
    RatioTimer timer(state);
    roster::RosterSheet sheet;
    for (auto _ : state) {
        timer.measure([&] { sheet = roster::recordRoster(doc, 0); });
        if (sheet.rows.size() != rows + 1) {
            state.SkipWithError("the sheet does not have a row per element");
            break;
        }
        sheet = roster::RosterSheet{};
        timer.baseline("paint", [&] { benchmark::DoNotOptimize(paintRoster(doc, 0)); });
    }
    timer.report(static_cast<double>(rows));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordRoster)
    ->Apply(brevane::bench::armySizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.4)
    ->Complexity(benchmark::oN);

// toTsv of the recorded roster beside joining its cell texts with TABs (x_join: escaping, numbers and
// the shaded columns).
void BM_ToTsv(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const roster::RosterSheet sheet = roster::recordRoster(brevane::bench::sharedArmy(rows), 0);
    RatioTimer timer(state);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string tsv;
        timer.measure([&] { tsv = roster::toTsv(sheet); });
        bytes = tsv.size();
        timer.baseline("join", [&] { benchmark::DoNotOptimize(joinCells(sheet).size()); });
    }
    timer.report(static_cast<double>(rows));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ToTsv)
    ->Apply(brevane::bench::armySizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1)
    ->Complexity(benchmark::oN);

} // namespace

// These figures are details behind the goals of the other programs; they have no goal of their own.
BREVANE_BENCH_MAIN([] {})
