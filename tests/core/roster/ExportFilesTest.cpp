// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExportFiles.h"

#include <gtest/gtest.h>
#include <string>

namespace brevane::roster {
namespace {

// The extension is given without its dot. Several may lead to one kind, as "htm" and "HTML" do,
// and one that is not listed, the empty one included, gives a null pointer.
TEST(ExportFiles, AnExtensionNamesItsKindInAnyCase) {
    struct Case {
        const char* suffix;
        std::optional<ExportFileType> type;
    };
    const Case cases[] = {
        {"pdf", ExportFileType::Pdf},
        {"HTML", ExportFileType::Html},
        {"htm", ExportFileType::Html},
        {"csv", ExportFileType::Csv},
        {"txt", ExportFileType::Text},
        {"md", ExportFileType::Markdown},
        {"Markdown", ExportFileType::Markdown},
        {"bva", std::nullopt},
        {"", std::nullopt},
        {"tsv", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const ExportFileEntry* entry = exportFileForExtension(c.suffix);
        // Stops the test on a mismatch, so past this point a found entry means that the case holds
        // a type and *c.type may be read.
        ASSERT_EQ(entry != nullptr, c.type.has_value());
        if (entry) {
            EXPECT_EQ(entry->type, *c.type);
        }
    }
}

// The lookup by type must return the very entry of the list, not an equal copy, hence the
// comparison of addresses. Each entry also needs at least one extension.
TEST(ExportFiles, EveryTextKindHasItsWriterAndThePdfNone) {
    ASSERT_EQ(exportFileTypes().size(), 5u);
    for (const ExportFileEntry& entry : exportFileTypes()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(&exportFileOf(entry.type), &entry);
        EXPECT_EQ(entry.format.has_value(), entry.type != ExportFileType::Pdf);
        ASSERT_NE(entry.extensions[0], nullptr);
    }
    EXPECT_EQ(exportFileOf(ExportFileType::Markdown).format, ExportFormat::Markdown);
}

} // namespace
} // namespace brevane::roster

// A PDF's file name from the army's title: no character a file name may not hold, and no longer than a
// file name may be, however long the title in the army file.
TEST(ExportFiles, APdfIsNamedAfterTheTitleCutToAFileName) {
    // The limit counts characters, not bytes, and leaves out ".pdf". In the case of 99 x's and two
    // accented letters, the first of these is the hundredth character and stays whole with its two
    // bytes.
    const std::string hundred(brevane::roster::kMaxPdfTitleCharacters, 'x');
    const struct {
        std::string title;
        std::string name;
    } cases[] = {
        {"Corps 1/2", "Corps 1_2.pdf"},
        {"a\\b\tc\x7F\xC2\x85"
         "d",
         "a_b_c__d.pdf"},
        {"Grande Arm\xC3\xA9"
         "e",
         "Grande Arm\xC3\xA9"
         "e.pdf"},
        {hundred, hundred + ".pdf"},
        {hundred + "yyyy", hundred + ".pdf"},
        {std::string(99, 'x') + "\xC3\xA9\xC3\xA9", std::string(99, 'x') + "\xC3\xA9.pdf"},
        {std::string(50 << 20, 'z'), std::string(brevane::roster::kMaxPdfTitleCharacters, 'z') + ".pdf"},
    };
    // The message shows only the start of the title, as one case is 50 MiB long.
    for (const auto& c : cases)
        EXPECT_EQ(brevane::roster::pdfFileName(c.title), c.name) << c.title.substr(0, 40);
}
