// SPDX-License-Identifier: GPL-3.0-or-later
// The army's export written row by row (in parts, for a large army) gives the bytes of the export of its
// recorded sheet, in every format.
#include "document/CDoc.h"
#include "roster/RosterExport.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BREVANE_ADDRESS_SANITIZER 1
#endif

using namespace brevane;
using namespace brevane::roster;

namespace {

constexpr std::array<ExportFormat, 5> kFormats{ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Text,
                                               ExportFormat::Markdown, ExportFormat::Html};

// rows elements: units with a few leaders far apart (the first after some units), a page break now and
// then, and shaded units only near the end, so that parts start below and above leaders and only the
// last part sees a shaded unit.
std::string armyText(std::size_t rows) {
    std::string text = "<BV_ARMY NATION=\"Baden\" YEAR=\"1809\">\n";
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string feed = i % 1024 == 0 || i % 997 == 3 ? "yes" : "no";
        if (i % 13001 == 40) {
            text += "<BV_CORPLEADER NAME=\"CorpCommand: " + std::to_string(i) + "\" FormFeed=\"" + feed +
                    "\" RATING=\"B\" LEVEL=\"" + std::to_string(i % 3) +
                    "\" NORMALMORALE=\"50\" DEFENSEMORALE=\"-1\" FANATIC=\"no\" CAVALRY=\"no\"/>\n";
            continue;
        }
        const char* morale = i + 5 >= rows ? "Unt. Militia" : (i % 2 ? "Veteran" : "Crack");
        text += "<BV_INFANTRY NAME=\"Inf: " + std::to_string(i) +
                (i % 7 ? "" : " | *a*, &quot;b&quot; &lt;c&gt;") + "\" FormFeed=\"" + feed + "\" MORALE=\"" +
                morale +
                "\" SHOCK=\"no\" SKIRMISH=\"yes\" FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>\n";
    }
    return text + "</BV_ARMY>\n";
}

void expectSameExports(std::size_t rows, std::initializer_list<unsigned short> scales) {
    xml::Document file;
    ASSERT_TRUE(file.parse(armyText(rows), "army.bva"));
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file, "army.bva", {}));
    ASSERT_EQ(doc.elementCount(), rows);
    for (const unsigned short scale : scales) {
        const RosterSheet sheet = recordRoster(doc, scale);
        for (const ExportFormat format : kFormats) {
            SCOPED_TRACE(testing::Message()
                         << rows << " rows, scale " << scale << ", format " << static_cast<int>(format));
            std::string streamed = "kept:";
            exportRoster(doc, scale, format, streamed);
            const std::string expected = "kept:" + exportRoster(sheet, format);
            // The exports run to megabytes: only the place where they part is shown.
            const std::size_t at = static_cast<std::size_t>(
                std::mismatch(streamed.begin(), streamed.end(), expected.begin(), expected.end()).first -
                streamed.begin());
            EXPECT_TRUE(streamed == expected) << "from byte " << at << ": [" << streamed.substr(at, 120)
                                              << "] instead of [" << expected.substr(at, 120) << "]";
        }
    }
}

#if defined(__linux__) && !defined(BREVANE_ADDRESS_SANITIZER)
// The process's address space in bytes (VmSize), 0 when unknown.
unsigned long long addressSpace() {
    unsigned long long kib = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib * 1024;
}
#endif

} // namespace

TEST(StreamedExport, IsTheExportOfTheSheet) {
    for (const std::size_t rows : {0u, 1u, 45u})
        expectSameExports(rows, {0, 2});
}

TEST(StreamedExport, IsTheExportOfTheSheetWhenWrittenInParts) {
    // Parts of 2048 or 3072 rows on as many threads as the process may use processors: each part starts
    // at a page break, most below a leader further up.
    expectSameExports(24'576, {0});
}

// Where the system starts no more threads, the threads that did start (the calling one at least) write every
// part: the same bytes, and the program goes on. The child process is left without the address space
// another thread's stack takes.
TEST(StreamedExport, IsTheSameWhereNoThreadStarts) {
#if !defined(__linux__) || defined(BREVANE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "needs Linux, and an address space the sanitizer does not take for itself";
#else
    xml::Document file;
    ASSERT_TRUE(file.parse(armyText(8'192), "army.bva"));
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file, "army.bva", {}));
    std::string expected;
    exportRoster(doc, 0, ExportFormat::Tsv, expected);
    ASSERT_FALSE(expected.empty());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Threads that end leave their stacks for new ones: as many as can start are started and kept.
        std::atomic<bool> release{false};
        std::vector<std::thread> holders;
        holders.reserve(64);
        std::string streamed;
        streamed.reserve(expected.size() + 1);
        const unsigned long long room = addressSpace() + (12ull << 20);
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(4);
        try {
            while (holders.size() < holders.capacity())
                holders.emplace_back([&release] {
                    while (!release)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
        } catch (const std::system_error&) {
        }
        if (holders.size() == holders.capacity())
            _exit(3); // the limit did not keep threads from starting
        exportRoster(doc, 0, ExportFormat::Tsv, streamed);
        release = true;
        for (std::thread& holder : holders)
            holder.join();
        _exit(streamed == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended on signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), 3) << "threads still started under the limit";
    EXPECT_NE(WEXITSTATUS(status), 4) << "the limit could not be set";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the export differs";
#endif
}
