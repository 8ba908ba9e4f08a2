// SPDX-License-Identifier: GPL-3.0-or-later
// The army's export written row by row (in parts, for a large army) gives the bytes of the export of its
// recorded sheet, in every format.
#include "core/NoThreadStarts.h"
#include "document/CDoc.h"
#include "roster/RosterExport.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

using namespace brevane;
using namespace brevane::roster;

namespace {

constexpr std::array<ExportFormat, 5> kFormats{ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Text,
                                               ExportFormat::Markdown, ExportFormat::Html};

// rows elements: units with a few leaders far apart (the first after some units), a page break now and
// then, and Militia units only near the end, so that parts start below and above leaders and only the
// last part sees a Militia unit. With crackFrom, every unit before that row is Crack (no value shaded)
// and every one from it on Militia.
std::string armyText(std::size_t rows, std::size_t crackFrom = std::string::npos) {
    const std::size_t militiaFrom = crackFrom != std::string::npos ? crackFrom : rows >= 5 ? rows - 5 : 0;
    std::string text = "<BV_ARMY NATION=\"Baden\" YEAR=\"1809\">\n";
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string feed = i % 1024 == 0 || i % 997 == 3 ? "yes" : "no";
        if (i % 13001 == 40) {
            text += "<BV_CORPLEADER NAME=\"CorpCommand: " + std::to_string(i) + "\" FormFeed=\"" + feed +
                    "\" RATING=\"B\" LEVEL=\"" + std::to_string(i % 3) +
                    "\" NORMALMORALE=\"50\" DEFENSEMORALE=\"-1\" FANATIC=\"no\" CAVALRY=\"no\"/>\n";
            continue;
        }
        const char* morale = i >= militiaFrom                               ? "Unt. Militia"
                             : crackFrom != std::string::npos || i % 2 == 0 ? "Crack"
                                                                            : "Veteran";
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
            // Handed out in pieces (small ones here), the same bytes.
            std::string pieces = "kept:";
            std::size_t count = 0;
            exportRoster(
                doc, scale, format,
                [&](std::string_view piece) {
                    pieces += piece;
                    ++count;
                },
                4096);
            EXPECT_TRUE(pieces == expected);
            const bool inPieces = format != ExportFormat::Text && format != ExportFormat::Markdown;
            if (inPieces && expected.size() > 3 * 4096) {
                EXPECT_GT(count, 2u);
            }
        }
    }
}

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
// part: the same bytes, and the program goes on.
TEST(StreamedExport, IsTheSameWhereNoThreadStarts) {
#if !defined(BREVANE_CAN_STOP_THREADS)
    GTEST_SKIP() << "needs Linux, and an address space the sanitizer does not take for itself";
#else
    xml::Document file;
    ASSERT_TRUE(file.parse(armyText(8'192), "army.bva"));
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file, "army.bva", {}));
    std::string expected;
    exportRoster(doc, 0, ExportFormat::Tsv, expected);
    ASSERT_FALSE(expected.empty());
    std::string streamed;
    streamed.reserve(expected.size() + 1);
    const auto sameExport = [&] {
        exportRoster(doc, 0, ExportFormat::Tsv, streamed);
        return streamed == expected;
    };
    EXPECT_EQ(brevane::test::runWhereNoThreadStarts(sameExport, 12ull << 20), "");
#endif
}

// Text and Markdown put the legend of shaded values above the rows only when a row has them: they are held
// until the first such row and then handed out in pieces too; without one, in one piece with no legend.
TEST(StreamedExport, TextAndMarkdownGoInPiecesOnceTheLegendIsSettled) {
    for (const std::size_t shadedFrom : {std::size_t{100}, std::size_t{6'000}}) {
        xml::Document file;
        ASSERT_TRUE(file.parse(armyText(6'000, shadedFrom), "army.bva"));
        document::CDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(file, "army.bva", {}));
        const RosterSheet sheet = recordRoster(doc, 0);
        for (const ExportFormat format : {ExportFormat::Text, ExportFormat::Markdown}) {
            SCOPED_TRACE(testing::Message()
                         << "shaded from " << shadedFrom << ", format " << static_cast<int>(format));
            std::string pieces;
            std::size_t count = 0;
            exportRoster(
                doc, 0, format,
                [&](std::string_view piece) {
                    pieces += piece;
                    ++count;
                },
                4096);
            const std::string expected = exportRoster(sheet, format);
            EXPECT_TRUE(pieces == expected);
            EXPECT_EQ(expected.find("Morale values in [brackets]") != std::string::npos, shadedFrom < 6'000);
            if (shadedFrom < 6'000)
                EXPECT_GT(count, 2u);
            else
                EXPECT_EQ(count, 1u);
        }
    }
}
