// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving army files, each beside the same work done the plainest way with pugixml alone.
//
// Open: CDoc::OnOpenDocument of a generated army file into a new document, which is then destroyed, beside
// pugixml's load_file of the same file and a walk that reads every attribute of every element into a small
// struct kept in a vector; both free what they built inside the timing, each from a heap whose free top was
// given back to the system (as in a program that starts to open a file), the file written from an army that
// is gone by then. From 100,000 rows on all, two and one processors. Each repetition of a million rows also
// opens the army of 100,000 rows, right before or after it in turns, for the ratio of the two sizes.
//
// Save: CDoc::OnSaveDocument of the army, beside appending the same bytes from plain structs (tag and
// attributes of every element) in a plain loop into one buffer and writing that to a temporary file in the
// same folder with fsync, renaming it over the file and syncing the folder. The floor's bytes are checked
// against the saved file first.
//
// Each repetition measures the operation and its floor one after the other, in alternating order; the goals
// compare medians.
#include "CpuLimit.h"
#include "GeneratedArmy.h"
#include "Goals.h"
#include "TempFolder.h"

#include "document/CDoc.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using brevane::bench::secondsOf;
using brevane::bench::TempFolder;
using brevane::document::CDoc;

constexpr int kRepetitions = 11;

// Any message means the generated army did not open or save cleanly, which would spoil the figure.
struct MessageCount {
    int messages = 0;
    brevane::Reporter reporter() {
        return [this](const std::string&) { ++messages; };
    }
};

std::uintmax_t fileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Times the operation and its floor one right after the other, in turns the one first and the other, so
// that neither always runs in what the other left in the caches or the allocator. before() runs ahead of
// each, outside the timing.
template <typename Op, typename Floor, typename Before>
std::pair<double, double> pairOf(Op&& op, Floor&& floor, Before&& before) {
    static bool floorFirst = false;
    floorFirst = !floorFirst;
    if (floorFirst) {
        before();
        const double f = secondsOf(floor);
        before();
        return {secondsOf(op), f};
    }
    before();
    const double o = secondsOf(op);
    before();
    return {o, secondsOf(floor)};
}

template <typename Op, typename Floor> std::pair<double, double> pairOf(Op&& op, Floor&& floor) {
    return pairOf(op, floor, [] {});
}

// Gives the heap's free memory at its top back to the system, as a program that starts to open an army
// has none: the open and its floor then start alike at every size. (Without it, what an open of 100,000
// rows freed stays in the heap for the next one, while a million rows' is mostly given back as it is freed,
// so that only the smaller open ran in memory already faulted in and sorted in the allocator's lists.)
void trimHeap() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

std::string key(const char* what, std::size_t rows) {
    return std::string(what) + "/" + std::to_string(rows);
}

// ---- the open floor --------------------------------------------------------------------------------------

// One row as the plainest reader keeps it: every attribute of the element lands in a field.
struct PlainRow {
    int kind = 0;
    std::string name;
    std::string morale;
    char letter = 0;
    int level = 0;
    int normalMorale = 0;
    int defenseMorale = 0;
    unsigned flags = 0; // every yes/no attribute, one bit each in the order read
};

int plainKind(const char* tag) {
    static constexpr const char* kTags[] = {"BV_ARMYLEADER", "BV_CORPLEADER", "BV_DIVISIONLEADER",
                                            "BV_INFANTRY",   "BV_CAVALRY",    "BV_ARTILLERY"};
    for (int i = 0; i < 6; ++i)
        if (std::strcmp(tag, kTags[i]) == 0)
            return i + 2;
    return 0;
}

// Parses the file and reads every attribute of every element; returns the rows read.
std::size_t plainOpen(const std::string& path) {
    pugi::xml_document xml;
    if (!xml.load_file(path.c_str()))
        return 0;
    const pugi::xml_node root = xml.document_element();
    const std::string nation = root.attribute("NATION").value();
    const int year = std::atoi(root.attribute("YEAR").value());
    benchmark::DoNotOptimize(year);
    std::vector<PlainRow> rows;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        PlainRow& row = rows.emplace_back();
        row.kind = plainKind(n.name());
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            const char* value = a.value();
            if (std::strcmp(name, "NAME") == 0)
                row.name = value;
            else if (std::strcmp(name, "MORALE") == 0)
                row.morale = value;
            else if (std::strcmp(name, "RATING") == 0 || std::strcmp(name, "KIND") == 0)
                row.letter = value[0];
            else if (std::strcmp(name, "LEVEL") == 0)
                row.level = std::atoi(value);
            else if (std::strcmp(name, "NORMALMORALE") == 0)
                row.normalMorale = std::atoi(value);
            else if (std::strcmp(name, "DEFENSEMORALE") == 0)
                row.defenseMorale = std::atoi(value);
            else
                row.flags = (row.flags << 1) | (std::strcmp(value, "yes") == 0 ? 1U : 0U);
        }
    }
    benchmark::DoNotOptimize(rows.data());
    return rows.size();
}

// Writes a generated army of that many rows to path from a document that is gone before anything is timed,
// so that every size opens beside the same: no army but the one it reads (a shared army of a million rows,
// with the holes its generation left in the heap, would be beside the large open only).
bool writeArmyFile(std::size_t rows, const std::string& path) {
    CDoc doc;
    doc.setNation("France");
    doc.setYear(1809);
    return brevane::bench::fillDocument(doc, rows) && doc.OnSaveDocument(path, {});
}

// Opens the army file into a new document, which is destroyed before it returns; false when the file did not
// open cleanly into that many rows.
bool openArmy(const std::string& path, std::size_t rows, MessageCount& messages) {
    auto doc = std::make_unique<CDoc>();
    return doc->OnOpenDocument(path, messages.reporter()) && doc->elementCount() == rows &&
           messages.messages == 0;
}

// The open of a million rows is compared with that of 100,000 measured in the same repetitions, one right
// before or after it in turns: on a machine shared with other work, two sizes measured a minute apart (all
// repetitions of the one, then all of the other) see different loads, which moved the ratio by 30%.
constexpr std::size_t kBesideRows = 100'000;

void BM_Open(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    const std::string besidePath = folder.file("beside.bva");
    const bool beside = rows == 1'000'000;
    MessageCount messages;
    if (!folder.valid() || !writeArmyFile(rows, path) ||
        (beside && !writeArmyFile(kBesideRows, besidePath))) {
        state.SkipWithError("could not write the army file");
        return;
    }
    // From 100,000 rows each repetition opens on as many processors as the benchmark may use, then held to
    // two and to one (CpuLimit.h).
    const std::span<const brevane::bench::CpuCount> counts =
        std::span<const brevane::bench::CpuCount>(brevane::bench::kCpuCounts).first(rows >= 100'000 ? 3 : 1);
    bool besideFirst = false;
    for (auto _ : state) {
        for (const brevane::bench::CpuCount& cpus : counts) {
            const brevane::bench::CpuLimit limit(cpus.cpus);
            bool opened = false;
            bool besideOpened = true;
            std::size_t plainCount = 0;
            double besideOp = 0;
            const auto openBeside = [&] {
                trimHeap();
                besideOp = secondsOf([&] { besideOpened = openArmy(besidePath, kBesideRows, messages); });
            };
            besideFirst = !besideFirst;
            if (beside && besideFirst)
                openBeside();
            const auto [op, floor] = pairOf([&] { opened = openArmy(path, rows, messages); },
                                            [&] { plainCount = plainOpen(path); }, trimHeap);
            if (beside && !besideFirst)
                openBeside();
            if (!limit.held(cpus.cpus) || !opened || !besideOpened || plainCount != rows) {
                state.SkipWithError("the army file did not open cleanly");
                return;
            }
            brevane::bench::record(key("open", rows) + cpus.suffix, op);
            brevane::bench::record(key("open-floor", rows) + cpus.suffix, floor);
            if (beside)
                brevane::bench::record(key("open-beside", rows) + cpus.suffix, besideOp);
            if (cpus.cpus != 0)
                continue;
            state.SetIterationTime(op);
            state.counters["floor_ms"] = floor * 1e3;
            state.counters["x_floor"] = op / floor;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize(path)));
}
BENCHMARK(BM_Open)
    ->Apply(brevane::bench::fileSizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// ---- the save floor --------------------------------------------------------------------------------------

// One element of the army file as plain data: its tag and its attributes in file order.
struct PlainElement {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
};

std::vector<PlainElement> plainElements(const pugi::xml_node& node) {
    std::vector<PlainElement> elements;
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        PlainElement& e = elements.emplace_back();
        e.tag = n.name();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            e.attributes.emplace_back(a.name(), a.value());
    }
    return elements;
}

// The atomic replacement in its plainest form: a temporary file beside the target, written and synced,
// renamed over it, then the folder synced.
bool plainWrite(const std::string& folder, const std::string& path, const std::string& data) {
    const std::string temp = folder + "/.army.bva.tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    ok = ::fsync(folderFd) == 0 && ok;
    ::close(folderFd);
    return ok;
}

// A value between double quotes, escaped as the army file escapes it, one character at a time.
void appendEscaped(std::string& out, const std::string& value) {
    for (const char c : value)
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#09;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
}

// The bytes of the army file appended from the plain elements in one loop into one buffer.
std::string plainText(const std::vector<PlainElement>& elements, const PlainElement& rootElement) {
    std::string text = "<BV_ARMY";
    const auto appendAttributes = [&text](const PlainElement& e) {
        for (const auto& [name, value] : e.attributes) {
            text += ' ';
            text += name;
            text += "=\"";
            appendEscaped(text, value);
            text += '"';
        }
    };
    appendAttributes(rootElement);
    text += '>';
    for (const PlainElement& e : elements) {
        text += '<';
        text += e.tag;
        appendAttributes(e);
        text += "/>";
    }
    text += "</BV_ARMY>";
    return text;
}

bool plainSave(const std::vector<PlainElement>& elements, const PlainElement& rootElement,
               const std::string& folder, const std::string& path) {
    return plainWrite(folder, path, plainText(elements, rootElement));
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_Save(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    CDoc& doc = brevane::bench::sharedArmy(rows);
    TempFolder folder;
    const std::string path = folder.file("army.bva");
    MessageCount messages;
    pugi::xml_document saved;
    if (!folder.valid() || !doc.OnSaveDocument(path, messages.reporter()) || !saved.load_file(path.c_str())) {
        state.SkipWithError("could not write the army file");
        return;
    }
    const std::vector<PlainElement> elements = plainElements(saved.document_element());
    const PlainElement rootElement = plainElements(saved).front();
    const std::string folderPath = path.substr(0, path.rfind('/'));
    if (plainText(elements, rootElement) != fileText(path)) {
        state.SkipWithError("the floor does not write the bytes of the saved file");
        return;
    }
    // At 100,000 rows each repetition saves on as many processors as the benchmark may use, then held to
    // two and to one (CpuLimit.h).
    const std::span<const brevane::bench::CpuCount> counts =
        std::span<const brevane::bench::CpuCount>(brevane::bench::kCpuCounts).first(rows == 100'000 ? 3 : 1);
    for (auto _ : state) {
        for (const brevane::bench::CpuCount& count : counts) {
            const brevane::bench::CpuLimit limit(count.cpus);
            bool ok = false;
            bool plainOk = false;
            const auto [op, floor] =
                pairOf([&] { ok = doc.OnSaveDocument(path, messages.reporter()); },
                       [&] { plainOk = plainSave(elements, rootElement, folderPath, path); });
            if (!limit.held(count.cpus) || !ok || !plainOk || messages.messages != 0) {
                state.SkipWithError("the army could not be saved");
                return;
            }
            brevane::bench::record(key("save", rows) + count.suffix, op);
            brevane::bench::record(key("save-floor", rows) + count.suffix, floor);
            if (count.cpus != 0)
                continue;
            state.SetIterationTime(op);
            state.counters["floor_ms"] = floor * 1e3;
            state.counters["x_floor"] = op / floor;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize(path)));
}
BENCHMARK(BM_Save)
    ->Apply(brevane::bench::fileSizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void checkGoals() {
    using brevane::bench::ratioGoal;
    for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts) {
        ratioGoal(std::string("open 100k") + count.label, std::string("open/100000") + count.suffix,
                  "pugixml parse + read every attribute", std::string("open-floor/100000") + count.suffix,
                  1.5);
        ratioGoal(std::string("open 1M / open 100k") + count.label,
                  std::string("open/1000000") + count.suffix, "open 100k, same repetitions",
                  std::string("open-beside/1000000") + count.suffix, 10.5);
    }
    for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts)
        ratioGoal(std::string("save 100k") + count.label, std::string("save/100000") + count.suffix,
                  "plain loop into a buffer + synced write", std::string("save-floor/100000") + count.suffix,
                  1.5);
}

} // namespace

BREVANE_BENCH_MAIN(checkGoals)
