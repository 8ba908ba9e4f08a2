// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving army files, each beside what pugixml alone needs for the same text.
#include "GeneratedArmy.h"
#include "Goals.h"
#include "RatioTimer.h"
#include "TempFolder.h"

#include "document/AtomicFile.h"
#include "document/CDoc.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

using brevane::bench::RatioTimer;
using brevane::bench::TempFolder;
using brevane::document::CDoc;

// Any message means the generated army did not open or save cleanly, which would spoil the figure.
struct MessageCount {
    int messages = 0;
    brevane::Reporter reporter() {
        return [this](const std::string&) { ++messages; };
    }
};

// pugixml printing straight into a string, with nothing of ours in between.
class StringWriter final : public pugi::xml_writer {
  public:
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

std::uintmax_t fileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// OnOpenDocument of a generated army file into a new document, beside pugixml's load_file of the same file
// (x_parse: how much reading the rows into elements adds to the parse).
void BM_OpenArmy(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    MessageCount messages;
    if (!folder.valid() || !brevane::bench::sharedArmy(rows).OnSaveDocument(path, messages.reporter())) {
        state.SkipWithError("could not write the army file");
        return;
    }

    RatioTimer timer(state);
    for (auto _ : state) {
        auto doc = std::make_unique<CDoc>();
        bool opened = false;
        timer.measure([&] { opened = doc->OnOpenDocument(path, messages.reporter()); });
        if (!opened || doc->elementCount() != rows || messages.messages != 0) {
            state.SkipWithError("the army file did not open cleanly");
            break;
        }
        doc.reset();
        timer.baseline("parse", [&] {
            pugi::xml_document xml;
            benchmark::DoNotOptimize(xml.load_file(path.c_str()));
        });
    }
    timer.report(static_cast<double>(rows));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize(path)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenArmy)
    ->Apply(brevane::bench::armySizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Complexity(benchmark::oN);

// OnSaveDocument of the army, beside pugixml's print of the same document to a string (x_print) and the
// atomic write of the same bytes (x_disk: the part of a save that is the file system's).
void BM_SaveArmy(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    CDoc& doc = brevane::bench::sharedArmy(rows);
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    const std::string copyPath = folder.file("copy.bva");
    MessageCount messages;
    pugi::xml_document saved;
    if (!folder.valid() || !doc.OnSaveDocument(path, messages.reporter()) || !saved.load_file(path.c_str())) {
        state.SkipWithError("could not write the army file");
        return;
    }
    StringWriter printed;
    saved.document_element().print(printed, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string text = printed.text;

    RatioTimer timer(state);
    for (auto _ : state) {
        bool ok = false;
        timer.measure([&] { ok = doc.OnSaveDocument(path, messages.reporter()); });
        if (!ok || messages.messages != 0) {
            state.SkipWithError("the army could not be saved");
            break;
        }
        timer.baseline("print", [&] {
            StringWriter out;
            saved.document_element().print(out, "", pugi::format_raw, pugi::encoding_utf8);
            benchmark::DoNotOptimize(out.text.data());
        });
        timer.baseline("disk", [&] {
            std::string reason;
            benchmark::DoNotOptimize(brevane::document::writeFileAtomically(copyPath, text, reason));
        });
    }
    timer.report(static_cast<double>(rows));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveArmy)
    ->Apply(brevane::bench::armySizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Complexity(benchmark::oN);

} // namespace

// These figures are details behind the goals of the other programs; they have no goal of their own.
BREVANE_BENCH_MAIN([] {})
