// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog of the bundled France.xml: loading the nation, filling the tree for a year and building the
// army fragment of every entry, each beside what pugixml alone does with the same file or elements.
#include "Goals.h"
#include "RatioTimer.h"

#include "catalog/CatalogItem.h"
#include "catalog/CatalogTree.h"
#include "xml/Element.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using brevane::bench::RatioTimer;
using brevane::catalog::CatalogItem;
using brevane::catalog::CatalogTree;

const std::string kNationFile = std::string(BREVANE_DATA_DIR) + "/Nations/France.xml";
constexpr std::uint64_t kSeed = 1809;

void catalogYears(benchmark::internal::Benchmark* b) {
    b->ArgName("year")->Arg(1792)->Arg(1809)->Arg(1815);
}

std::vector<const CatalogItem*> entries(const CatalogTree& tree) {
    std::vector<const CatalogItem*> found;
    tree.forEachItem([&found](const CatalogItem& item, int) {
        if (item.type == CatalogItem::Type::Entry)
            found.push_back(&item);
    });
    return found;
}

// Every element and attribute of the document once, with pugixml's own traversal.
long long walkDocument(const pugi::xml_document& doc) {
    long long count = 0;
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node n = root; n;) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            ++count;
        ++count;
        if (pugi::xml_node child = n.first_child()) {
            n = child;
            continue;
        }
        while (n != root && !n.next_sibling())
            n = n.parent();
        if (n == root)
            break;
        n = n.next_sibling();
    }
    return count;
}

// LoadNation (which fills the tree for the year) into a new tree, beside pugixml's load_file of the same
// file (x_parse).
void BM_LoadNation(benchmark::State& state) {
    const int year = static_cast<int>(state.range(0));
    int messages = 0;
    const brevane::Reporter reporter = [&messages](const std::string&) { ++messages; };
    RatioTimer timer(state);
    std::size_t items = 0;
    for (auto _ : state) {
        auto tree = std::make_unique<CatalogTree>(kSeed);
        tree->FillTree(year); // with nothing loaded, this only sets the year
        bool loaded = false;
        timer.measure([&] { loaded = tree->LoadNation(kNationFile, reporter); });
        if (!loaded || messages != 0) {
            state.SkipWithError("France.xml did not load cleanly");
            break;
        }
        items = entries(*tree).size();
        tree.reset();
        timer.baseline("parse", [&] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(kNationFile.c_str()));
        });
    }
    timer.report();
    state.counters["entries"] = static_cast<double>(items);
}
BENCHMARK(BM_LoadNation)->Apply(catalogYears)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.1);

// FillTree for the year on a loaded tree (a change of year in the catalog pane), beside one traversal of
// every element of the nation document (x_walk).
void BM_FillTree(benchmark::State& state) {
    const int year = static_cast<int>(state.range(0));
    CatalogTree tree(kSeed);
    pugi::xml_document doc;
    if (!tree.LoadNation(kNationFile, {}) || !doc.load_file(kNationFile.c_str())) {
        state.SkipWithError("France.xml did not load");
        return;
    }
    RatioTimer timer(state);
    for (auto _ : state) {
        bool filled = false;
        timer.measure([&] { filled = tree.FillTree(year); });
        if (!filled) {
            state.SkipWithError("FillTree failed");
            break;
        }
        timer.baseline("walk", [&] { benchmark::DoNotOptimize(walkDocument(doc)); });
    }
    timer.report();
    state.counters["entries"] = static_cast<double>(entries(tree).size());
}
BENCHMARK(BM_FillTree)->Apply(catalogYears)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.1);

// BuildFragment of every entry of the tree, random leaders included, beside printing each entry's nation
// element to text (x_print).
void BM_BuildFragments(benchmark::State& state) {
    const int year = static_cast<int>(state.range(0));
    CatalogTree tree(kSeed);
    tree.FillTree(year);
    if (!tree.LoadNation(kNationFile, {})) {
        state.SkipWithError("France.xml did not load");
        return;
    }
    const std::vector<const CatalogItem*> all = entries(tree);
    RatioTimer timer(state);
    std::string text;
    for (auto _ : state) {
        std::size_t built = 0;
        timer.measure([&] {
            for (const CatalogItem* item : all)
                built += tree.BuildFragment(item, text) != brevane::catalog::kNoFragment;
        });
        if (built != all.size()) {
            state.SkipWithError("an entry gave no fragment");
            break;
        }
        timer.baseline("print", [&] {
            std::size_t size = 0;
            for (const CatalogItem* item : all)
                size += item->element.xml().size();
            benchmark::DoNotOptimize(size);
        });
    }
    timer.report();
    state.counters["entries"] = static_cast<double>(all.size());
}
BENCHMARK(BM_BuildFragments)
    ->Apply(catalogYears)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1);

} // namespace

// These figures are details behind the goals of the other programs; they have no goal of their own.
BREVANE_BENCH_MAIN([] {})
